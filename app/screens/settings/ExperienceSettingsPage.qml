// The Graphics & Feel page: appearance, graphics quality and its knobs,
// camera tilt, the sound mix and haptics, each taking effect at once.
import QtQuick
import QtQuick.Layouts
import Tilora

SettingsPageFrame {
    id: page
    required property GameViewModel viewModel
    title: qsTr("Graphics & Feel")

    SettingsFieldEditor {
        id: editor
        viewModel: page.viewModel
        watchedKeys: ["experience.prismHeightScale", "experience.hapticIntensity"]
    }
    ExperienceSettingsPresenter { id: presenter; viewModel: page.viewModel }
    readonly property int revision: editor.revision + presenter.revision
    function flag(key, revision) { return editor.value(key, revision) === true }
    function option(key, revision) { return editor.currentOption(key, revision) }
    readonly property string preset: editor.value("experience.graphicsPreset", revision) || ""
    readonly property var presetOptions: editor.options("experience.graphicsPreset")
    function presetCaption() {
        const figures = presenter.presetFigures
        switch (preset) {
        case "low": return qsTr("%1 FPS cap, flat lighting, and reduced ambient motion for longer walks.").arg(figures.low.frameRate)
        case "balanced": return qsTr("%1 FPS with lighter shadows and smooth ambient board motion.").arg(figures.balanced.frameRate)
        case "high": return qsTr("%1 FPS, crisp shadows, %2x anti-aliasing, and full board animations.").arg(figures.high.frameRate).arg(figures.high.antialiasing)
        default: return qsTr("Using your individually tuned graphics preferences.")
        }
    }
    function presetBadge() {
        switch (preset) {
        case "low": return qsTr("Battery Saver")
        case "balanced": return qsTr("Balanced")
        case "high": return qsTr("High")
        default: return qsTr("Custom")
        }
    }

    component ChoiceButton: TiloraButton {
        property bool chosen: false
        cornerRadius: 10
        variant: chosen ? TiloraButtonColors.Secondary : TiloraButtonColors.Ghost
        tint: chosen ? TiloraPalette.electricCyanText : null
        Layout.fillWidth: true
    }
    component TestButton: TiloraButton {
        variant: TiloraButtonColors.Secondary
        isFullWidth: false
        minHeight: 32
        horizontalPadding: 12
        verticalPadding: 6
        Layout.alignment: Qt.AlignRight
    }
    component Caption: Text {
        font: TiloraTypography.caption; color: TiloraPalette.textSecondary
        Layout.fillWidth: true; wrapMode: Text.WordWrap
    }

    SettingsCard {
        title: qsTr("Appearance & Theme"); systemImage: presenter.theme.symbol || ""; contentSpacing: 10
        HeaderRow { text: qsTr("Theme"); badge: presenter.theme.badge || "" }
        SegmentedPicker {
            objectName: "themePicker"
            label: qsTr("Appearance")
            options: presenter.themeOptions()
            currentId: presenter.themeMode
            onPicked: (id) => presenter.setThemeMode(id)
        }
        Caption { objectName: "themeDescription"; text: presenter.theme.description || "" }
    }

    SettingsCard {
        title: qsTr("Graphics & Visuals"); systemImage: "display"; contentSpacing: 14
        ColumnLayout {
            Layout.fillWidth: true; spacing: 8
            HeaderRow { text: qsTr("Quality Preset"); badge: page.presetBadge() }
            RowLayout {
                Layout.fillWidth: true; spacing: 8
                Repeater {
                    model: page.presetOptions
                    delegate: ChoiceButton {
                        required property var modelData
                        objectName: "preset-" + modelData.id
                        text: modelData.label
                        chosen: page.preset === modelData.id
                        onClicked: presenter.choosePreset(modelData.id)
                    }
                }
            }
            Caption { objectName: "presetCaption"; text: page.presetCaption() }
            Caption {
                objectName: "softwareRendererNote"
                visible: presenter.softwareRenderer !== ""
                textFormat: Text.PlainText
                text: qsTr("Software renderer: %1. Battery keeps the 3D region interactive; Balanced and High draw it more slowly.").arg(presenter.softwareRenderer)
            }
        }
        SettingsDivider {}
        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                spacing: 2; Layout.fillWidth: true
                Text { text: qsTr("Frame Rate Limit"); font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
                Caption { text: qsTr("Lower frame rate saves battery on long walks") }
            }
            SegmentedPicker {
                objectName: "frameRatePicker"
                Layout.fillWidth: false
                Layout.preferredWidth: 148
                label: qsTr("Frame Rate Limit")
                options: editor.options("experience.frameRateCap")
                currentId: editor.value("experience.frameRateCap", page.revision)
                onPicked: (id) => editor.setValue("experience.frameRateCap", id)
            }
        }
        SettingsDivider {}
        SettingsToggleRow {
            objectName: "shadowsRow"
            title: qsTr("3D Shadows & Smoothing")
            subtitle: qsTr("Soft directional shadows and edge smoothing in Tilora Realm")
            systemImage: "shadow"; tint: TiloraPalette.electricCyan
            checked: page.flag("experience.shadowsEnabled", page.revision)
            onToggled: (on) => editor.setValue("experience.shadowsEnabled", on)
        }
        SettingsDivider {}
        SettingsToggleRow {
            title: qsTr("Ambient Board Animations")
            subtitle: qsTr("Animated trade caravans, drifting clouds, and gentle tile motion")
            systemImage: "wind"; tint: TiloraPalette.strideEmerald
            checked: page.flag("experience.ambientAnimationsEnabled", page.revision)
            onToggled: (on) => editor.setValue("experience.ambientAnimationsEnabled", on)
        }
        SettingsDivider {}
        ColumnLayout {
            Layout.fillWidth: true; spacing: 8
            HeaderRow { text: qsTr("3D Tile Stack Height"); badge: page.option("experience.prismHeightScale", page.revision).badge || "" }
            SegmentedPicker {
                label: qsTr("3D Tile Stack Height")
                options: editor.options("experience.prismHeightScale")
                currentId: page.option("experience.prismHeightScale", page.revision).id
                onPicked: (id) => editor.setValue("experience.prismHeightScale", id)
            }
        }
    }

    SettingsCard {
        title: qsTr("3D Camera Tilt"); systemImage: "view.3d"; contentSpacing: 10
        RowLayout {
            Layout.fillWidth: true
            Text { text: qsTr("Tilt Angle"); font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary; Layout.fillWidth: true }
            StatChip { objectName: "pitchChip"; value: presenter.pitchChip; tint: TiloraPalette.electricCyanText }
        }
        SettingsSlider {
            objectName: "pitchSlider"
            from: 0; to: 70; stepSize: 1
            current: presenter.cameraPitch
            tint: TiloraPalette.electricCyan
            onPicked: (value) => presenter.setCameraPitch(value)
        }
        RowLayout {
            Layout.fillWidth: true; spacing: 10
            ChoiceButton {
                objectName: "flatPitchButton"
                text: qsTr("2D Top-Down (0°)"); chosen: presenter.flatPitchChosen
                onClicked: presenter.choosePitch(0)
            }
            ChoiceButton {
                objectName: "tiltedPitchButton"
                text: qsTr("Tactile 3D (32°)"); chosen: presenter.tiltedPitchChosen
                onClicked: presenter.choosePitch(32)
            }
        }
    }

    SettingsCard {
        title: qsTr("Sound & Mixing"); systemImage: "speaker.wave.2.fill"; contentSpacing: 14
        RowLayout {
            Layout.fillWidth: true; spacing: 10
            // Hung from the top as in the toggle rows (see SettingsToggleRow).
            Item {
                Layout.preferredWidth: 22; Layout.preferredHeight: 22
                Layout.alignment: Qt.AlignTop; Layout.topMargin: 6
                Symbol {
                    anchors.centerIn: parent; size: 15
                    name: presenter.muted ? "speaker.slash.fill" : "speaker.wave.3.fill"
                    color: presenter.muted ? TiloraPalette.hostileCrimson : TiloraPalette.electricCyanText
                }
            }
            ColumnLayout {
                spacing: 2; Layout.fillWidth: true; Layout.alignment: Qt.AlignTop
                Text { text: qsTr("Mute All Audio"); font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
                Caption { text: qsTr("Silence every sound effect, alert and chime") }
            }
            SettingsSwitch {
                objectName: "muteSwitch"
                Accessible.name: qsTr("Mute All Audio")
                Layout.alignment: Qt.AlignTop; Layout.topMargin: 4
                tint: TiloraPalette.hostileCrimson
                on: presenter.muted
                onFlipped: (value) => presenter.setMuted(value)
            }
        }
        SettingsDivider {}
        Repeater {
            model: [
                { title: qsTr("Master Volume"), symbol: "speaker.fill", master: true },
                { title: qsTr("Sound Effects (SFX)"), symbol: "waveform", master: false }
            ]
            delegate: ColumnLayout {
                id: entry
                required property var modelData
                Layout.fillWidth: true; spacing: 6
                RowLayout {
                    Layout.fillWidth: true
                    Item {
                        Layout.preferredWidth: 20; Layout.preferredHeight: 20
                        Symbol { anchors.centerIn: parent; name: entry.modelData.symbol; size: 14; color: TiloraPalette.textSecondary }
                    }
                    Text { text: entry.modelData.title; font: TiloraTypography.body; color: TiloraPalette.textPrimary; Layout.fillWidth: true }
                    StatChip {
                        value: entry.modelData.master ? presenter.masterVolumeChip : presenter.sfxVolumeChip
                        tint: TiloraPalette.electricCyanText
                    }
                }
                SettingsSlider {
                    objectName: entry.modelData.master ? "masterSlider" : "sfxSlider"
                    from: 0; to: 1; stepSize: 0.05
                    enabled: !presenter.muted
                    tint: TiloraPalette.electricCyan
                    current: entry.modelData.master ? presenter.masterVolume : presenter.sfxVolume
                    onPicked: (value) => modelData.master ? presenter.setMasterVolume(value) : presenter.setSfxVolume(value)
                }
            }
        }
        SettingsDivider {}
        SettingsToggleRow {
            title: qsTr("UI Click Sounds")
            subtitle: qsTr("Subtle clicks when tapping tiles, bookmarks, or walk steps")
            systemImage: "hand.tap.fill"; tint: TiloraPalette.electricCyan
            enabled: !presenter.muted
            checked: page.flag("experience.uiClickSoundsEnabled", page.revision)
            onToggled: (on) => editor.setValue("experience.uiClickSoundsEnabled", on)
        }
        SettingsDivider {}
        SettingsToggleRow {
            title: qsTr("Combat & Alert Sounds")
            subtitle: qsTr("Audio cues for beams, artillery, battles, and Raider warnings")
            systemImage: "flame.fill"; tint: TiloraPalette.sovereignGold
            enabled: !presenter.muted
            checked: page.flag("experience.combatAlertSoundsEnabled", page.revision)
            onToggled: (on) => editor.setValue("experience.combatAlertSoundsEnabled", on)
        }
        TestButton {
            objectName: "testChimeButton"
            text: qsTr("Test Audio Chime"); symbol: "play.circle.fill"
            enabled: presenter.testChimeEnabled
            onClicked: presenter.playTestChime()
        }
    }

    SettingsCard {
        title: qsTr("Tactile Haptics"); systemImage: "iphone.gen3.radiowaves.left.and.right"; contentSpacing: 14
        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                spacing: 2; Layout.fillWidth: true
                Text { text: qsTr("Enable Haptics"); font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
                Caption { text: qsTr("Physical vibration for taps, captures, pours, and combat") }
            }
            SettingsSwitch {
                objectName: "hapticsSwitch"
                on: presenter.hapticsEnabled
                onFlipped: (value) => presenter.setHapticsEnabled(value)
            }
        }
        SettingsDivider {}
        ColumnLayout {
            Layout.fillWidth: true; spacing: 8
            HeaderRow { text: qsTr("Vibration Intensity"); badge: page.option("experience.hapticIntensity", page.revision).badge || "" }
            SegmentedPicker {
                label: qsTr("Vibration Intensity")
                enabled: presenter.hapticsEnabled
                options: editor.options("experience.hapticIntensity")
                currentId: page.option("experience.hapticIntensity", page.revision).id
                onPicked: (id) => editor.setValue("experience.hapticIntensity", id)
            }
            TestButton {
                text: qsTr("Test Haptic"); symbol: "waveform.path"
                enabled: presenter.hapticsEnabled
                onClicked: presenter.playTestHaptic()
            }
        }
    }

    CategoryResetButton {
        objectName: "resetExperience"
        text: qsTr("Reset Graphics & Feel Defaults")
        onReset: presenter.resetCategory()
    }
}
