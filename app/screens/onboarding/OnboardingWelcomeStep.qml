// The onboarding's welcome: the globe emblem, the title and the game's
// three pillars.
import QtQuick
import Tilora

Item {
    id: step
    objectName: "welcomeStep"

    function styled(size, weight) { return TiloraTypography.font(size, weight, TiloraTypography.Standard) }

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 24

        Item {
            width: 96; height: 96
            anchors.horizontalCenter: parent.horizontalCenter
            Rectangle {
                anchors.fill: parent
                radius: 48
                gradient: Gradient {
                    GradientStop { position: 0; color: TiloraPalette.opacity(ModeScreenColors.systemCyan, 0.35) }
                    GradientStop { position: 1; color: TiloraPalette.opacity(ModeScreenColors.systemBlue, 0.15) }
                }
            }
            Symbol { anchors.centerIn: parent; name: "globe.americas.fill"; size: 50; color: ModeScreenColors.systemCyan }
        }

        Column {
            width: parent.width
            spacing: 8
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Welcome to Tilora")
                font: TiloraTypography.font(28, Font.Bold, TiloraTypography.Rounded)
                color: "white"
            }
            Text {
                x: 24; width: parent.width - 48
                text: qsTr("A tactile geospatial strategy MMO built on Earth's real-world geography.")
                font: step.styled(15, Font.Normal)
                color: Qt.rgba(1, 1, 1, 0.75)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }

        Column {
            x: 20; width: parent.width - 40
            spacing: 12
            Repeater {
                model: [
                    { icon: "cube.transparent.fill", tint: ModeScreenColors.systemCyan, title: qsTr("#1 Tactile 3D Hex World"),
                      subtitle: qsTr("Crisp hexagonal prisms woven over the real map of the Earth.") },
                    { icon: "shield.checkered", tint: ModeScreenColors.systemRed, title: qsTr("#2 Territorial Tension"),
                      subtitle: qsTr("Diplomacy, border encirclement and N-1 tactical marches decide every frontier.") },
                    { icon: "figure.walk", tint: ModeScreenColors.systemGreen, title: qsTr("#3 Real-World Wanderlust"),
                      subtitle: qsTr("GPS walks are free (0 LR), lift the fog and uncover natural resources.") }
                ]
                delegate: Item {
                    id: entry
                    required property var modelData
                    width: parent.width
                    height: pillarRow.height + 20
                    ContinuousRect { anchors.fill: parent; radius: 12; fillColor: TiloraPalette.opacity(ModeScreenColors.cardFill, 0.70) }
                    Row {
                        id: pillarRow
                        x: 10; y: 10
                        width: parent.width - 20
                        spacing: 12
                        Item {
                            width: 38; height: 38
                            anchors.verticalCenter: parent.verticalCenter
                            ContinuousRect { anchors.fill: parent; radius: 10; fillColor: TiloraPalette.opacity(entry.modelData.tint, 0.18) }
                            Symbol { anchors.centerIn: parent; name: entry.modelData.icon; size: 17; color: entry.modelData.tint }
                        }
                        Column {
                            width: parent.width - 50
                            spacing: 2
                            anchors.verticalCenter: parent.verticalCenter
                            Text { text: entry.modelData.title; font: step.styled(12, Font.Bold); color: "white" }
                            Text {
                                width: parent.width
                                text: entry.modelData.subtitle
                                font: step.styled(11, Font.Normal)
                                color: Qt.rgba(1, 1, 1, 0.70)
                                wrapMode: Text.WordWrap
                            }
                        }
                    }
                }
            }
        }
    }
}
