// The Accessibility page: colour-vision palette with its live preview,
// motion and contrast, HUD text size and tile numbers, and the reset.
import QtQuick
import QtQuick.Layouts
import Tilora

SettingsPageFrame {
    id: page
    required property GameViewModel viewModel
    title: qsTr("Accessibility")

    SettingsFieldEditor {
        id: editor
        viewModel: page.viewModel
        watchedKeys: ["accessibility.colorblindMode", "accessibility.hudScale"]
    }
    readonly property int revision: editor.revision
    readonly property var paletteOption: editor.currentOption("accessibility.colorblindMode", revision)
    readonly property var hud: editor.currentOption("accessibility.hudScale", revision)
    function flag(key, revision) { return editor.value(key, revision) === true }

    SettingsCard {
        title: qsTr("Color Vision Palette"); systemImage: "eye.fill"
        HeaderRow { text: qsTr("Colorblind Mode"); badge: page.paletteOption.badge || "" }
        SegmentedPicker {
            objectName: "colorblindPicker"
            label: qsTr("Colorblind Mode")
            options: editor.options("accessibility.colorblindMode")
            currentId: page.paletteOption.id
            onPicked: (id) => editor.setValue("accessibility.colorblindMode", id)
        }
        Text {
            objectName: "colorblindDescription"
            text: page.paletteOption.description || ""
            font: TiloraTypography.caption; color: TiloraPalette.textSecondary
            Layout.fillWidth: true; wrapMode: Text.WordWrap
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: swatches.implicitHeight + 16
            radius: 12
            color: TiloraPalette.subtleFill
            RowLayout {
                id: swatches
                anchors.fill: parent
                anchors.margins: 8
                Repeater {
                    model: [
                        { label: qsTr("Hostile"), color: page.paletteOption.hostile },
                        { label: qsTr("Ally"), color: page.paletteOption.ally },
                        { label: qsTr("Neutral"), color: page.paletteOption.neutral },
                        { label: qsTr("Walk"), color: page.paletteOption.walk }
                    ]
                    // Each swatch takes an equal share of the strip.
                    delegate: Item {
                        id: swatch
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: chip.implicitHeight
                        Column {
                            id: chip
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 4
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 20; height: 20; radius: 10
                                color: swatch.modelData.color || "transparent"
                                border.color: Qt.rgba(1, 1, 1, 0.65); border.width: 1.2
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: swatch.modelData.label
                                font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary
                            }
                        }
                    }
                }
            }
        }
    }

    SettingsCard {
        title: qsTr("Motion & Visual Contrast"); systemImage: "circle.lefthalf.striped.horizontal.inverse"
        SettingsToggleRow {
            objectName: "reduceMotionRow"
            title: qsTr("Reduce Motion")
            subtitle: qsTr("Calms ambient animations, drifting clouds, and HUD transitions")
            systemImage: "tortoise.fill"; tint: TiloraPalette.electricCyan
            checked: page.flag("accessibility.reduceMotion", page.revision)
            onToggled: (on) => editor.setValue("accessibility.reduceMotion", on)
        }
        SettingsDivider {}
        SettingsToggleRow {
            title: qsTr("High-Contrast Hex Borders")
            subtitle: qsTr("Thickens territory perimeters and wild grid outlines on the map")
            systemImage: "hexagon"; tint: TiloraPalette.electricCyan
            checked: page.flag("accessibility.highContrastBorders", page.revision)
            onToggled: (on) => editor.setValue("accessibility.highContrastBorders", on)
        }
    }

    SettingsCard {
        title: qsTr("Text & Board Legibility"); systemImage: "textformat.size"
        HeaderRow { text: qsTr("HUD Text Size"); badge: page.hud.badge || "" }
        SegmentedPicker {
            label: qsTr("HUD Text Size")
            options: editor.options("accessibility.hudScale")
            currentId: page.hud.id
            onPicked: (id) => editor.setValue("accessibility.hudScale", id)
        }
        Text {
            text: page.hud.description || ""
            font: TiloraTypography.caption; color: TiloraPalette.textSecondary
            Layout.fillWidth: true; wrapMode: Text.WordWrap
        }
        SettingsDivider {}
        SettingsToggleRow {
            title: qsTr("Larger Tile Numbers")
            subtitle: qsTr("Boosts tile LR badge size for easier reading at street zoom")
            systemImage: "number.circle.fill"; tint: TiloraPalette.electricCyan
            checked: page.flag("accessibility.largerTileLabels", page.revision)
            onToggled: (on) => editor.setValue("accessibility.largerTileLabels", on)
        }
    }

    CategoryResetButton {
        objectName: "resetAccessibility"
        text: qsTr("Reset Accessibility Defaults")
        onReset: editor.resetCategory("accessibility")
    }
}
