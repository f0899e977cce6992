// The home-base placement card of the dock: a golden tile icon, "Home Base"
// with its PREVIEW badge, the terrain of the proposed hex, and the one
// full-width button that builds the base there. It has no cancel control.
import QtQuick
import Tilora

HudCapsule {
    id: card
    property GameViewModel viewModel: null
    // The HUD scale's factor for the texts.
    property real textScale: 1
    readonly property alias presenter: presenter
    PlacementCardPresenter { id: presenter; viewModel: card.viewModel }
    HudClickShield { parent: card }

    radius: 20
    fillColor: Qt.rgba(0.06, 0.09, 0.16, 0.93)
    borderColor: Qt.rgba(0, 0.9, 1, 0.35)
    borderWidth: 1.2
    shadowOpacity: 0.38
    shadowRadius: 16
    shadowOffset: 6
    horizontalPadding: 14
    verticalPadding: 14
    implicitHeight: column.implicitHeight + 28

    Column {
        id: column
        width: card.width - 28
        spacing: 12
        Row {
            spacing: 12
            Item {
                width: 42
                height: 42
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Qt.rgba(0.98, 0.80, 0.18, 1) }
                        GradientStop { position: 1; color: Qt.rgba(0.88, 0.56, 0.08, 1) }
                    }
                }
                Symbol { anchors.centerIn: parent; name: "house.fill"; size: 20; color: "white" }
            }
            Column {
                spacing: 2
                anchors.verticalCenter: parent.verticalCenter
                Row {
                    spacing: 6
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Home Base")
                        color: "white"
                        font.pixelSize: Math.round(15 * card.textScale)
                        font.bold: true
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 12
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: badge.implicitWidth + 12
                        height: badge.implicitHeight + 4
                        radius: height / 2
                        color: Qt.rgba(1, 0.8, 0, 0.22)
                        Text {
                            id: badge
                            anchors.centerIn: parent
                            text: qsTr("PREVIEW")
                            color: Qt.rgba(1, 0.8, 0, 1)
                            font.pixelSize: Math.round(11 * card.textScale)
                            font.weight: Font.Black
                        }
                    }
                }
                Text {
                    objectName: "placementBiome"
                    text: presenter.biomeName
                    textFormat: Text.PlainText
                    color: TiloraPalette.fixed("electricCyan", true)
                    font: TiloraTypography.scaled(TiloraTypography.captionBold, card.textScale)
                }
            }
        }
        Item {
            id: button
            objectName: "buildBaseButton"
            width: parent.width
            height: 48
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Build Base Here")
            Accessible.onPressAction: presenter.confirm()
            ContinuousRect {
                anchors.fill: parent
                radius: 16
                fillColor: Qt.rgba(0.031, 0.58, 0.85, 1)
                borderColor: Qt.rgba(1, 1, 1, 0.3)
                borderWidth: 1.15
            }
            Row {
                anchors.centerIn: parent
                spacing: 6
                Item {
                    width: 26
                    height: 26
                    Rectangle { anchors.fill: parent; radius: 8; color: Qt.rgba(1, 1, 1, 0.2) }
                    Symbol { anchors.centerIn: parent; name: "house.fill"; size: 12.5; color: "white" }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Build Base Here")
                    color: "white"
                    font.pixelSize: Math.round(15 * card.textScale)
                    font.bold: true
                }
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: presenter.confirm() }
        }
    }
}
