// The Interface page: the map layer rows, resource details, the tile card's
// gestures and default state, the HUD shortcuts, and the reset (which also
// returns the map to Earth & Tilora).
import QtQuick
import QtQuick.Layouts
import Tilora

SettingsPageFrame {
    id: page
    required property GameViewModel viewModel
    title: qsTr("Interface")

    SettingsFieldEditor {
        id: editor
        viewModel: page.viewModel
        watchedKeys: ["interface.inspectorDefaultMode"]
    }
    readonly property int revision: editor.revision
    readonly property var inspector: editor.currentOption("interface.inspectorDefaultMode", revision)
    function flag(key, revision) { return editor.value(key, revision) === true }

    SettingsCard {
        title: qsTr("Map Layer & Visuals"); systemImage: "square.3.layers.3d.top.filled"
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: [
                    { mode: 0, title: qsTr("Earth & Tilora"), subtitle: qsTr("Live map + 3D hexes"), symbol: "map.fill" },
                    { mode: 1, title: qsTr("Strategy Grid"), subtitle: qsTr("High-contrast hex board"), symbol: "scope" },
                    { mode: 2, title: qsTr("Tilora Realm"), subtitle: qsTr("Cozy 3D floating island"), symbol: "mountain.2.fill" }
                ]
                delegate: ContinuousRect {
                    id: layerRow
                    required property var modelData
                    readonly property bool selected: page.viewModel.mapLayerMode === modelData.mode
                    objectName: "layer-" + modelData.mode
                    Layout.fillWidth: true
                    implicitHeight: layerContent.implicitHeight + 16
                    radius: 12
                    fillColor: selected ? TiloraPalette.tinted(TiloraPalette.electricCyan, 0.10) : TiloraPalette.subtleFill
                    borderColor: selected ? TiloraPalette.tinted(TiloraPalette.electricCyan, 0.45) : TiloraPalette.subtleBorder
                    borderWidth: 1
                    RowLayout {
                        id: layerContent
                        anchors.fill: parent
                        anchors.leftMargin: 10; anchors.rightMargin: 10
                        spacing: 12
                        ContinuousRect {
                            implicitWidth: 32; implicitHeight: 32; radius: 9
                            fillColor: layerRow.selected ? TiloraPalette.tinted(TiloraPalette.electricCyan, 0.14)
                                                         : TiloraPalette.tinted(TiloraPalette.textMuted, 0.14)
                            Symbol {
                                anchors.centerIn: parent; name: layerRow.modelData.symbol; size: 15
                                color: layerRow.selected ? TiloraPalette.electricCyanText : TiloraPalette.textSecondary
                            }
                        }
                        ColumnLayout {
                            spacing: 2
                            Layout.fillWidth: true
                            Text { text: layerRow.modelData.title; font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary; Layout.fillWidth: true }
                            Text { text: layerRow.modelData.subtitle; font: TiloraTypography.caption; color: TiloraPalette.textSecondary; Layout.fillWidth: true }
                        }
                        Symbol {
                            name: layerRow.selected ? "checkmark.circle.fill" : "circle"; size: 16
                            color: layerRow.selected ? TiloraPalette.electricCyanText : TiloraPalette.textMuted
                        }
                    }
                    MouseArea { anchors.fill: parent; onClicked: page.viewModel.settings.selectMapLayer(layerRow.modelData.mode) }
                }
            }
        }
        SettingsDivider {}
        SettingsToggleRow {
            title: qsTr("Map Resource Details")
            subtitle: qsTr("Show natural resource clusters on zoomed-in tiles")
            systemImage: "leaf.fill"; tint: TiloraPalette.strideEmerald
            checked: page.flag("interface.showResourceIconsOnMap", page.revision)
            onToggled: (on) => editor.setValue("interface.showResourceIconsOnMap", on)
        }
    }

    SettingsCard {
        title: qsTr("Tile Card & Gestures"); systemImage: "hand.draw.fill"
        contentSpacing: 14
        SettingsToggleRow {
            title: qsTr("Tile Card Swipe Gestures")
            subtitle: qsTr("Swipe left or right on the compact tile card for quick actions")
            systemImage: "arrow.left.and.right.square.fill"; tint: TiloraPalette.electricCyan
            checked: page.flag("interface.enableInspectorSwipeGestures", page.revision)
            onToggled: (on) => editor.setValue("interface.enableInspectorSwipeGestures", on)
        }
        SettingsDivider {}
        HeaderRow { text: qsTr("Default Tile Card State"); badge: page.inspector.badge || "" }
        SegmentedPicker {
            objectName: "inspectorPicker"
            label: qsTr("Default Tile Card State")
            options: editor.options("interface.inspectorDefaultMode")
            currentId: page.inspector.id
            onPicked: (id) => editor.setValue("interface.inspectorDefaultMode", id)
        }
        Text {
            text: page.inspector.description || ""
            font: TiloraTypography.caption; color: TiloraPalette.textSecondary
            Layout.fillWidth: true; wrapMode: Text.WordWrap
        }
    }

    SettingsCard {
        title: qsTr("HUD & Screen Layout"); systemImage: "rectangle.inset.filled.and.person.filled"
        contentSpacing: 14
        SettingsToggleRow {
            title: qsTr("2D / 3D Quick Toggle")
            subtitle: qsTr("Show a quick camera tilt button on the right-hand map rail")
            systemImage: "view.3d"; tint: TiloraPalette.electricCyan
            checked: page.flag("interface.showCameraPitchShortcut", page.revision)
            onToggled: (on) => editor.setValue("interface.showCameraPitchShortcut", on)
        }
        SettingsDivider {}
        SettingsToggleRow {
            title: qsTr("Version Pill")
            subtitle: qsTr("Display the subtle build version badge at the bottom of the screen")
            systemImage: "tag.fill"; tint: TiloraPalette.electricCyan
            checked: page.flag("interface.showBuildWatermark", page.revision)
            onToggled: (on) => editor.setValue("interface.showBuildWatermark", on)
        }
    }

    CategoryResetButton {
        text: qsTr("Reset Interface Defaults")
        onReset: editor.resetCategory("interface")
    }
}
