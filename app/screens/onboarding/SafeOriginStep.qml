// The onboarding's privacy-safe origin step: why the Home Base sits away
// from home, and one card per proposed origin. A tap selects the card at
// once and moves the candidate Home Base to it; the list is drawn again
// around the new candidate with the mark kept on the same kind of origin.
import QtQuick
import Tilora

Item {
    id: step
    objectName: "originStep"
    required property OnboardingFlowPresenter presenter

    function styled(size, weight) { return TiloraTypography.font(size, weight, TiloraTypography.Standard) }

    Column {
        id: header
        y: 10
        width: parent.width
        spacing: 6
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Symbol { name: "shield.lefthalf.filled"; size: 20; color: ModeScreenColors.systemCyan; anchors.verticalCenter: parent.verticalCenter }
            Text { text: qsTr("Privacy-Safe Home Base"); font: step.styled(22, Font.Bold); color: "white" }
        }
        Text {
            x: 20; width: parent.width - 40
            text: qsTr("Tilora protects your home address by anchoring your capital in nearby public space or offset neighborhood tiles.")
            font: step.styled(13, Font.Normal)
            color: Qt.rgba(1, 1, 1, 0.70)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }

    Flickable {
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: cards.height + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: cards
            x: 16; y: 8
            width: parent.width - 32
            spacing: 12
            Repeater {
                model: step.presenter.originCards
                delegate: Item {
                    id: card
                    required property var modelData
                    required property int index
                    objectName: "originCard-" + modelData.id
                    readonly property bool selected: modelData.selected
                    readonly property color accent: modelData.isPrivacySafe ? ModeScreenColors.systemCyan : ModeScreenColors.systemRed
                    width: cards.width
                    height: Math.max(44, texts.implicitHeight) + 24
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.title
                    Accessible.onPressAction: step.presenter.tapOrigin(index)

                    ContinuousRect {
                        anchors.fill: parent
                        radius: 14
                        fillColor: TiloraPalette.opacity(ModeScreenColors.cardFill, 0.90)
                        borderColor: card.selected ? ModeScreenColors.systemCyan : Qt.rgba(1, 1, 1, 0.10)
                        borderWidth: card.selected ? 2 : 1
                    }
                    Item {
                        id: iconTile
                        x: 12
                        width: 44; height: 44
                        anchors.verticalCenter: parent.verticalCenter
                        ContinuousRect { anchors.fill: parent; radius: 12; fillColor: TiloraPalette.opacity(card.accent, card.selected ? 0.30 : 0.15) }
                        Symbol { anchors.centerIn: parent; name: card.modelData.iconName; size: 20; color: card.accent }
                    }
                    Column {
                        id: texts
                        anchors.left: iconTile.right
                        anchors.leftMargin: 12
                        anchors.right: mark.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 3
                        Row {
                            spacing: 6
                            Text {
                                text: card.modelData.title
                                textFormat: Text.PlainText
                                font: step.styled(15, Font.Bold)
                                color: "white"
                            }
                            Item {
                                visible: card.modelData.badge !== ""
                                anchors.verticalCenter: parent.verticalCenter
                                width: badgeText.implicitWidth + 12
                                height: badgeText.implicitHeight + 4
                                ContinuousRect { anchors.fill: parent; radius: height / 2; fillColor: TiloraPalette.opacity(ModeScreenColors.systemGreen, 0.25) }
                                Text {
                                    id: badgeText
                                    anchors.centerIn: parent
                                    text: card.modelData.badge
                                    textFormat: Text.PlainText
                                    font: TiloraTypography.font(8.5, Font.Black, TiloraTypography.Rounded)
                                    color: ModeScreenColors.systemGreen
                                }
                            }
                        }
                        Text {
                            width: parent.width
                            text: card.modelData.subtitle
                            textFormat: Text.PlainText
                            font: step.styled(11, Font.Normal)
                            color: Qt.rgba(1, 1, 1, 0.75)
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                    Symbol {
                        id: mark
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        name: card.selected ? "checkmark.circle.fill" : "circle"
                        size: 20
                        color: card.selected ? ModeScreenColors.systemCyan : Qt.rgba(1, 1, 1, 0.25)
                    }
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: step.presenter.tapOrigin(card.index) }
                }
            }
        }
    }
}
