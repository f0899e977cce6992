// The Controls page: presets, the conflict banner, one card per category of
// actions with live key capture, the mouse reference and the reset.
import QtQuick
import QtQuick.Layouts
import Tilora

SettingsPageFrame {
    id: page
    required property GameViewModel viewModel
    title: qsTr("Controls")

    ControlsSettingsPresenter { id: presenter; viewModel: page.viewModel }
    readonly property int revision: presenter.revision
    readonly property var presets: presenter.presets(revision)
    readonly property var categories: presenter.categories(revision)
    // Leaving the page ends capture.
    Component.onDestruction: presenter.stopCapture()

    SettingsCard {
        title: qsTr("Control Preset"); systemImage: "slider.horizontal.3"
        RowLayout {
            Layout.fillWidth: true; spacing: 8
            Repeater {
                model: page.presets
                delegate: ContinuousRect {
                    id: tile
                    required property var modelData
                    objectName: "preset-" + modelData.id
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: tileContent.implicitHeight + 20
                    radius: 12
                    fillColor: modelData.selected ? TiloraPalette.tinted(TiloraPalette.electricCyan, 0.12) : TiloraPalette.subtleFill
                    borderColor: modelData.selected ? TiloraPalette.tinted(TiloraPalette.electricCyan, 0.55) : TiloraPalette.subtleBorder
                    borderWidth: 1
                    ColumnLayout {
                        id: tileContent
                        anchors.left: parent.left; anchors.right: parent.right; anchors.top: parent.top
                        anchors.margins: 10
                        spacing: 4
                        RowLayout {
                            spacing: 6; Layout.fillWidth: true
                            Text {
                                text: tile.modelData.title; font: TiloraTypography.bodyBold; Layout.fillWidth: true
                                color: tile.modelData.selected ? TiloraPalette.electricCyanText : TiloraPalette.textPrimary
                                elide: Text.ElideRight
                            }
                            Symbol {
                                name: tile.modelData.selected ? "checkmark.circle.fill" : "circle"; size: 14
                                color: tile.modelData.selected ? TiloraPalette.electricCyanText : TiloraPalette.textMuted
                            }
                        }
                        Text {
                            text: tile.modelData.subtitle; font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                            Layout.fillWidth: true; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight
                        }
                    }
                    MouseArea { anchors.fill: parent; onClicked: presenter.choosePreset(tile.modelData.id) }
                }
            }
        }
        RowLayout {
            visible: presenter.isCustom
            spacing: 6
            BadgePill { text: qsTr("Custom Layout"); systemImage: "pencil"; tint: TiloraPalette.sovereignGold }
            Text {
                text: qsTr("Pick a preset above or reset below anytime.")
                font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                Layout.fillWidth: true; wrapMode: Text.WordWrap
            }
        }
    }

    GlassCard {
        objectName: "conflictBanner"
        visible: presenter.conflictCount > 0
        width: parent.width
        cornerRadius: 16
        borderColor: TiloraPalette.tinted(TiloraPalette.hostileCrimson, 0.65)
        borderWidth: 1.2
        padding: 12
        RowLayout {
            width: parent.width
            spacing: 10
            Symbol { name: "exclamationmark.triangle.fill"; size: 18; color: TiloraPalette.hostileCrimson }
            ColumnLayout {
                spacing: 2; Layout.fillWidth: true
                Text { objectName: "conflictTitle"; text: presenter.conflictTitle; font: TiloraTypography.bodyBold; color: TiloraPalette.hostileCrimson }
                Text {
                    text: qsTr("Two or more actions share the same key. Rebind highlighted rows below.")
                    font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                    Layout.fillWidth: true; wrapMode: Text.WordWrap
                }
            }
        }
    }

    Repeater {
        model: page.categories
        delegate: SettingsCard {
            id: categoryCard
            required property var modelData
            title: modelData.title
            systemImage: modelData.symbol
            contentSpacing: 0
            Repeater {
                model: categoryCard.modelData.rows
                delegate: ColumnLayout {
                    id: bindingRow
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    SettingsDivider { visible: bindingRow.index > 0 }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 9; Layout.bottomMargin: 9
                        spacing: 10
                        Item {
                            Layout.preferredWidth: 24; Layout.preferredHeight: 20
                            Symbol {
                                anchors.centerIn: parent; name: bindingRow.modelData.symbol; size: 13
                                color: bindingRow.modelData.inConflict ? TiloraPalette.hostileCrimson : TiloraPalette.electricCyanText
                            }
                        }
                        ColumnLayout {
                            spacing: 2; Layout.fillWidth: true
                            RowLayout {
                                spacing: 6; Layout.fillWidth: true
                                Text { text: bindingRow.modelData.title; font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary; elide: Text.ElideRight; Layout.maximumWidth: 220 }
                                BadgePill {
                                    visible: bindingRow.modelData.inConflict
                                    text: bindingRow.modelData.conflictsWith
                                    systemImage: "exclamationmark.triangle.fill"
                                    tint: TiloraPalette.hostileCrimson
                                }
                                Item { Layout.fillWidth: true }
                            }
                            Text {
                                text: bindingRow.modelData.subtitle; font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                                Layout.fillWidth: true; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight
                            }
                        }
                        RowLayout {
                            visible: bindingRow.modelData.capturing
                            spacing: 6
                            ContinuousRect {
                                implicitWidth: pressLabel.implicitWidth + 20; implicitHeight: pressLabel.implicitHeight + 10
                                radius: 8; fillColor: TiloraPalette.electricCyan
                                Text { id: pressLabel; anchors.centerIn: parent; text: qsTr("Press key…"); font: TiloraTypography.captionBold; color: TiloraPalette.onCyanFill }
                            }
                            Symbol {
                                objectName: "cancelRebind-" + bindingRow.modelData.id
                                name: "xmark.circle.fill"; size: 15; color: TiloraPalette.textMuted
                                Accessible.name: qsTr("Cancel Rebind")
                                TapHandler { onTapped: presenter.stopCapture() }
                            }
                        }
                        ContinuousRect {
                            objectName: "keyBadge-" + bindingRow.modelData.id
                            visible: !bindingRow.modelData.capturing
                            implicitWidth: Math.max(52, keyLabel.implicitWidth + 20); implicitHeight: keyLabel.implicitHeight + 10
                            radius: 8
                            fillColor: bindingRow.modelData.inConflict ? TiloraPalette.tinted(TiloraPalette.hostileCrimson, 0.14) : TiloraPalette.obsidianSurface
                            borderColor: bindingRow.modelData.inConflict ? TiloraPalette.tinted(TiloraPalette.hostileCrimson, 0.65) : TiloraPalette.subtleBorder
                            borderWidth: 1
                            Accessible.name: bindingRow.modelData.accessibleName
                            Text {
                                id: keyLabel; anchors.centerIn: parent
                                text: bindingRow.modelData.key; font: TiloraTypography.captionMono
                                color: bindingRow.modelData.inConflict ? TiloraPalette.hostileCrimson : TiloraPalette.textPrimary
                            }
                            TapHandler { onTapped: presenter.startCapture(bindingRow.modelData.id) }
                        }
                    }
                }
            }
        }
    }

    SettingsCard {
        title: qsTr("Mouse & Trackpad"); systemImage: "computermouse.fill"; contentSpacing: 8
        Repeater {
            model: [
                { label: qsTr("Left Click"), detail: qsTr("Select tile or lift 2+ LR stack into command mode") },
                { label: qsTr("Left Drag (from lifted tile)"), detail: qsTr("Slingshot move, claim, transfer, or attack") },
                { label: qsTr("Right Click"), detail: qsTr("Quick-execute move onto adjacent tile, or +1 LR on selected") },
                { label: qsTr("Right Drag"), detail: qsTr("Smoothly orbit heading and adjust 3D tilt angle") },
                { label: qsTr("Scroll Wheel / Pinch"), detail: qsTr("Smooth cursor-anchored zoom in and out") }
            ]
            delegate: ColumnLayout {
                id: entry
                required property var modelData
                required property int index
                Layout.fillWidth: true; spacing: 8
                SettingsDivider { visible: entry.index > 0 }
                RowLayout {
                    Layout.fillWidth: true; spacing: 10
                    Text { text: entry.modelData.label; font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
                    Text {
                        text: entry.modelData.detail; font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                        horizontalAlignment: Text.AlignRight; Layout.fillWidth: true; wrapMode: Text.WordWrap
                    }
                }
            }
        }
    }

    CategoryResetButton {
        text: qsTr("Reset Controls to Defaults")
        onReset: presenter.resetToDefaults()
    }
}
