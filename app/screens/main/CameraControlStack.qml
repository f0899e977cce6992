// The camera controls at the right edge of the top HUD: a navy capsule with
// home, map layer, locate and (when the settings ask) 3D buttons, and below
// it the compass while the map is turned off north. The buttons only raise
// view-model requests; the map moves the camera.
import QtQuick
import Tilora

Item {
    id: stack
    property GameViewModel viewModel: null
    readonly property real rowHeight: 42
    // The HUD scale's factor for the stack's texts.
    property real textScale: 1
    readonly property alias presenter: presenter
    CameraStackPresenter { id: presenter; viewModel: stack.viewModel }

    implicitWidth: 44
    implicitHeight: column.implicitHeight

    component StackButton: Item {
        id: cell
        property string accessibleName: ""
        signal clicked()
        width: 44
        height: stack.rowHeight
        Accessible.role: Accessible.Button
        Accessible.name: accessibleName
        Accessible.onPressAction: cell.clicked()
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: { TactileFeedbackService.triggerSelectionChanged(); cell.clicked() } }
    }
    component CapsuleDivider: Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 28
        height: 0.8
        color: TiloraPalette.fixed("subtleBorder", true)
    }

    Column {
        id: column
        anchors.right: parent.right
        spacing: 8
        HudCapsule {
            id: capsule
            width: 44
            height: buttons.implicitHeight
            radius: 22
            shadowRadius: 14
            shadowOffset: 5
            HudClickShield { parent: capsule }
            Column {
                id: buttons
                width: 44
                StackButton {
                    objectName: "homeButton"
                    accessibleName: qsTr("Center Camera on Home Base")
                    onClicked: presenter.recenterHome()
                    Symbol { anchors.centerIn: parent; name: "house.fill"; size: 15; color: "white" }
                }
                CapsuleDivider {}
                MapLayerSwitcher {
                    objectName: "mapLayerSwitcher"
                    viewModel: stack.viewModel
                    buttonHeight: stack.rowHeight
                    textScale: stack.textScale
                    width: 44
                    height: stack.rowHeight
                }
                CapsuleDivider {}
                StackButton {
                    objectName: "locateButton"
                    accessibleName: presenter.locateAccessibilityLabel
                    onClicked: presenter.locate()
                    Rectangle {
                        visible: presenter.locateShowsDisc
                        anchors.centerIn: parent
                        width: Math.min(parent.width, parent.height) - 10
                        height: width
                        radius: width / 2
                        color: Qt.rgba(0, 0.9, 1, 0.16)
                    }
                    Symbol {
                        anchors.centerIn: parent
                        name: presenter.locateSymbol
                        size: 15
                        color: presenter.locateTint === CameraStackPresenter.Cyan ? TiloraPalette.fixed("electricCyan", true)
                             : presenter.locateTint === CameraStackPresenter.DimWhite ? Qt.rgba(1, 1, 1, 0.85)
                             : "white"
                    }
                }
                CapsuleDivider { visible: presenter.showsPitchButton }
                StackButton {
                    objectName: "pitchButton"
                    visible: presenter.showsPitchButton
                    accessibleName: qsTr("Toggle 3D Map Tilt")
                    onClicked: presenter.togglePitch()
                    Text {
                        anchors.centerIn: parent
                        text: presenter.pitchCaption
                        color: "white"
                        font: TiloraTypography.font(14 * stack.textScale, 600, TiloraTypography.Standard)
                    }
                }
            }
        }
        Item {
            id: compass
            objectName: "compassButton"
            // Arrives and leaves scaling from 0.75 about its centre while
            // fading; the stack's spring carries the move.
            readonly property bool shown: presenter.showsCompass
            visible: opacity > 0.01
            opacity: shown ? 1 : 0
            width: 44
            height: shown ? 44 : 0
            scale: shown ? 1 : 0.75
            Behavior on opacity { HudSpring { response: 0.26; dampingFraction: 0.8 } }
            Behavior on scale { HudSpring { response: 0.26; dampingFraction: 0.8 } }
            Behavior on height { HudSpring { response: 0.26; dampingFraction: 0.8 } }
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Reset Map Orientation to North")
            Accessible.onPressAction: presenter.resetNorth()
            CompassRoseDial { anchors.fill: parent; heading: presenter.heading }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: { TactileFeedbackService.triggerSelectionChanged(); presenter.resetNorth() } }
        }
    }
}
