// The card a finished mode shows in its panel's place: an emblem in the
// accent, the title line and the stored reason (wrapped in full), then a
// filled primary button, an optional secondary one and Menu at the
// trailing edge.
import QtQuick
import Tilora

ModePanel {
    id: card
    property color accent: TiloraPalette.strideEmerald
    property string symbol: ""
    property string title: ""
    property string reason: ""
    property string primaryLabel: ""
    property string primarySymbol: ""
    property bool primarySymbolFirst: true
    property string secondaryLabel: ""
    property string secondarySymbol: ""
    // The secondary button in the accent fill instead of the faint one.
    property bool secondaryIsPrimary: false
    signal primaryClicked()
    signal secondaryClicked()
    signal menuClicked()

    radius: 18
    fillColor: ModeScreenColors.outcomeFill
    borderColor: TiloraPalette.opacity(accent, 0.55)
    shadowColor: TiloraPalette.opacity(accent, 0.24)
    shadowRadius: 14
    horizontalPadding: 14
    verticalPadding: 14
    spacing: 10

    Row {
        width: parent.width
        spacing: 10
        Item {
            width: 36; height: 36
            anchors.verticalCenter: parent.verticalCenter
            Rectangle { anchors.fill: parent; radius: 18; color: TiloraPalette.opacity(card.accent, 0.20) }
            Symbol { anchors.centerIn: parent; name: card.symbol !== "" ? card.symbol : "circle"; size: 17; color: card.accent }
        }
        Column {
            width: parent.width - 46
            spacing: 2
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "outcomeTitle"
                width: parent.width
                text: card.title
                textFormat: Text.PlainText
                font: TiloraTypography.title
                color: "white"
                elide: Text.ElideRight
            }
            Text {
                objectName: "outcomeReason"
                width: parent.width
                text: card.reason
                textFormat: Text.PlainText
                font: TiloraTypography.caption
                color: Qt.rgba(1, 1, 1, 0.82)
                wrapMode: Text.WordWrap
            }
        }
    }
    Item {
        width: parent.width
        height: primary.height
        Row {
            spacing: 8
            PanelPill {
                id: primary
                objectName: "outcomePrimary"
                visible: card.primaryLabel !== ""
                text: card.primaryLabel
                symbol: card.primarySymbol
                symbolFirst: card.primarySymbolFirst
                symbolSize: 12
                spacing: 5
                font: TiloraTypography.captionBold
                foreground: "black"
                fill: card.accent
                horizontalPadding: 13; verticalPadding: 8
                onClicked: card.primaryClicked()
            }
            PanelPill {
                objectName: "outcomeSecondary"
                visible: card.secondaryLabel !== ""
                text: card.secondaryLabel
                symbol: card.secondarySymbol
                symbolSize: 12
                spacing: 5
                font: TiloraTypography.captionBold
                foreground: card.secondaryIsPrimary ? "black" : Qt.rgba(1, 1, 1, 0.92)
                fill: card.secondaryIsPrimary ? card.accent : Qt.rgba(1, 1, 1, 0.12)
                horizontalPadding: card.secondarySymbol !== "" ? 12 : 11; verticalPadding: 8
                onClicked: card.secondaryClicked()
            }
        }
        PanelPill {
            objectName: "outcomeMenu"
            anchors.right: parent.right
            text: qsTr("Menu")
            font: TiloraTypography.captionBold
            foreground: Qt.rgba(1, 1, 1, 0.75)
            horizontalPadding: 10; verticalPadding: 8
            onClicked: card.menuClicked()
        }
    }
}
