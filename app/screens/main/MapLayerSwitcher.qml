// The map layer button of the camera controls and its layer panel: three
// rows (earth map, strategy grid, region island), the current one marked.
// While the home base is being placed a click explains instead of opening.
import QtQuick
import Tilora

Item {
    id: switcher
    property GameViewModel viewModel: null
    property real buttonHeight: 42
    // The HUD scale's factor for the panel's texts.
    property real textScale: 1
    readonly property alias presenter: presenter
    LayerSwitcherPresenter { id: presenter; viewModel: switcher.viewModel }
    Component.onDestruction: presenter.collapse()
    onVisibleChanged: if (!visible) presenter.collapse()

    implicitWidth: 44
    implicitHeight: buttonHeight
    z: 1

    Item {
        id: button
        objectName: "layerSwitcherButton"
        anchors.fill: parent
        Accessible.role: Accessible.Button
        Accessible.name: presenter.accessibilityLabel
        Accessible.onPressAction: presenter.tapButton()
        Rectangle {
            visible: presenter.isActive
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height) - 10
            height: width
            radius: width / 2
            color: TiloraPalette.tinted(TiloraPalette.electricCyan, 0.16)
        }
        Symbol {
            anchors.centerIn: parent
            name: presenter.buttonSymbol
            size: 16
            color: presenter.isActive ? TiloraPalette.electricCyan : "white"
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: presenter.tapButton() }
    }

    // Opens beside the button: trailing edge 52 points left of the button's.
    HudCapsule {
        id: panel
        objectName: "layerPanel"
        // Comes and goes fading and scaling from 0.9 at its top-trailing
        // corner, with the spring of the click that toggled it.
        readonly property bool shown: presenter.isExpanded
        visible: opacity > 0.01
        enabled: shown
        opacity: shown ? 1 : 0
        scale: shown ? 1 : 0.9
        transformOrigin: Item.TopRight
        Behavior on opacity { HudSpring { response: 0.26; dampingFraction: 0.82 } }
        Behavior on scale { HudSpring { response: 0.26; dampingFraction: 0.82 } }
        // Wide enough for every row's description in full at the default
        // text size; a larger text size wraps it rather than cutting it.
        width: 272
        height: rows.implicitHeight + 16
        x: switcher.width - 52 - width
        y: 0
        radius: 18
        fillColor: Qt.rgba(0.06, 0.09, 0.16, 0.95)
        borderColor: Qt.rgba(1, 1, 1, 0.18)
        shadowOpacity: 0.45
        shadowRadius: 16
        shadowOffset: 6
        HudClickShield { parent: panel }
        Column {
            id: rows
            x: 8
            y: 8
            width: panel.width - 16
            spacing: 4
            Repeater {
                model: presenter.rows
                Item {
                    id: row
                    required property var modelData
                    objectName: "layerRow" + modelData.layer
                    width: rows.width
                    height: Math.max(40, texts.implicitHeight + 14)
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.accessibilityLabel
                    Accessible.onPressAction: presenter.chooseLayer(modelData.layer)
                    ContinuousRect {
                        anchors.fill: parent
                        radius: 11
                        fillColor: row.modelData.selected
                                   ? TiloraPalette.tinted(TiloraPalette.electricCyan, 0.12)
                                   : "transparent"
                    }
                    Row {
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        Item {
                            width: 24
                            height: 24
                            anchors.verticalCenter: parent.verticalCenter
                            ContinuousRect {
                                anchors.fill: parent
                                radius: 7
                                fillColor: row.modelData.selected
                                           ? TiloraPalette.tinted(TiloraPalette.electricCyan, 0.18)
                                           : TiloraPalette.fixed("subtleFill", true)
                            }
                            Symbol {
                                anchors.centerIn: parent
                                name: row.modelData.symbol
                                size: 13.5
                                color: row.modelData.selected ? TiloraPalette.electricCyan : Qt.rgba(1, 1, 1, 0.84)
                            }
                        }
                        Column {
                            id: texts
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 1
                            width: rows.width - 20 - 24 - 10 - 6 - 13 - 10
                            Text {
                                width: parent.width
                                text: row.modelData.title
                                color: row.modelData.selected ? TiloraPalette.electricCyan : "white"
                                font: TiloraTypography.scaled(TiloraTypography.captionBold, switcher.textScale)
                                elide: Text.ElideRight
                            }
                            Text {
                                width: parent.width
                                text: row.modelData.subtitle
                                color: Qt.rgba(1, 1, 1, 0.68)
                                font: TiloraTypography.scaled(TiloraTypography.microBadge, switcher.textScale)
                                wrapMode: Text.WordWrap
                            }
                        }
                    }
                    Symbol {
                        visible: row.modelData.selected
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        name: "checkmark.circle.fill"
                        size: 13
                        color: TiloraPalette.electricCyan
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: presenter.chooseLayer(row.modelData.layer) }
                }
            }
        }
    }
}
