// The onboarding's last step: the seal, "Ready to Command" and the summary
// of the chosen origin, the stored playstyle and the starting balance.
import QtQuick
import Tilora

Item {
    id: step
    objectName: "summaryStep"
    required property OnboardingFlowPresenter presenter

    function styled(size, weight) { return TiloraTypography.font(size, weight, TiloraTypography.Standard) }

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 20

        Item {
            width: 88; height: 88
            anchors.horizontalCenter: parent.horizontalCenter
            Rectangle { anchors.fill: parent; radius: 44; color: TiloraPalette.opacity(ModeScreenColors.systemGreen, 0.20) }
            Symbol { anchors.centerIn: parent; name: "checkmark.seal.fill"; size: 44; color: ModeScreenColors.systemGreen }
        }
        Column {
            width: parent.width
            spacing: 6
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Ready to Command")
                font: step.styled(22, Font.Bold)
                color: "white"
            }
            // No guide follows the flow here: the starter quests show the way.
            Text {
                objectName: "summaryLead"
                x: 24; width: parent.width - 48
                text: qsTr("Your faction is primed. Your starter quests under Profile › Getting Started show the first moves on the map.")
                font: step.styled(13, Font.Normal)
                color: Qt.rgba(1, 1, 1, 0.75)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }
        Item {
            x: 20; width: parent.width - 40
            height: rows.height + 32
            ContinuousRect {
                anchors.fill: parent
                radius: 16
                fillColor: TiloraPalette.opacity(ModeScreenColors.cardFill, 0.90)
                borderColor: Qt.rgba(1, 1, 1, 0.12)
                borderWidth: 1
            }
            Column {
                id: rows
                x: 16; y: 16
                width: parent.width - 32
                spacing: 10
                Repeater {
                    model: [
                        { label: qsTr("Home Origin"), value: step.presenter.summaryOriginValue, icon: step.presenter.summaryOriginSymbol, name: "summaryOrigin" },
                        { label: qsTr("Playstyle"), value: step.presenter.summaryPlaystyleValue, icon: step.presenter.summaryPlaystyleSymbol, name: "summaryPlaystyle" },
                        { label: qsTr("Starting Balance"), value: step.presenter.summaryBalanceValue, icon: "hexagon.fill", name: "summaryBalance" }
                    ]
                    delegate: Item {
                        id: entry
                        required property var modelData
                        objectName: modelData.name
                        readonly property string value: modelData.value
                        width: rows.width
                        height: Math.max(valueText.implicitHeight, 16)
                        Item {
                            id: iconFrame
                            width: 20; height: parent.height
                            Symbol { anchors.centerIn: parent; name: entry.modelData.icon; size: 13; color: ModeScreenColors.systemCyan }
                        }
                        Text {
                            anchors.left: iconFrame.right
                            anchors.leftMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.modelData.label
                            font: step.styled(12, Font.Normal)
                            color: Qt.rgba(1, 1, 1, 0.65)
                        }
                        Text {
                            id: valueText
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.modelData.value
                            textFormat: Text.PlainText
                            font: step.styled(12, Font.Bold)
                            color: "white"
                        }
                    }
                }
            }
        }
    }
}
