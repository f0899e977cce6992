// One inbox item: category badge, age and unread dot, title and subtitle,
// the payload's card, the offer's sender with Block, and the fly-to button.
// The item's texts come from other players and the server, so they are
// plain text.
import QtQuick
import QtQuick.Layouts
import Tilora

GlassCard {
    id: itemCard
    // Filled from the list model's roles.
    required property int index
    required property string itemID
    required property string title
    required property string subtitle
    required property var card
    required property var payload
    readonly property int row: index
    required property InboxFeedPresenter presenter
    signal flew()
    // Block asked for on the offer's sender; the feed confirms first.
    signal blockSenderRequested(int row, string senderName)
    objectName: "inboxItem-" + row
    borderColor: PaletteTone.tone(card.borderColor, card.borderOpacity)
    borderWidth: card.borderWidth
    isElevated: card.isElevated

    Column {
        width: parent.width
        spacing: 12
        opacity: itemCard.card.contentOpacity

        RowLayout {
            width: parent.width
            spacing: 8
            BadgePill {
                text: itemCard.card.badgeText
                emoji: itemCard.card.badgeEmoji
                tint: TiloraPalette.color(itemCard.card.accentHex)
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
            Text { text: itemCard.card.relativeTime; font: TiloraTypography.microBadge; color: TiloraPalette.textMuted }
            Rectangle { visible: itemCard.card.isElevated === true; width: 8; height: 8; radius: 4; color: TiloraPalette.electricCyan }
        }
        Column {
            width: parent.width
            spacing: 4
            Text {
                width: parent.width
                text: itemCard.title; textFormat: Text.PlainText; wrapMode: Text.Wrap
                font: TiloraTypography.title; color: TiloraPalette.textPrimary
            }
            Text {
                width: parent.width
                text: itemCard.subtitle; textFormat: Text.PlainText; wrapMode: Text.Wrap
                lineHeight: 1.1
                font: TiloraTypography.caption; color: TiloraPalette.textSecondary
            }
        }
        Loader {
            width: parent.width
            active: itemCard.payload.kind !== undefined
            visible: active
            sourceComponent: {
                switch (itemCard.payload.kind) {
                case "combat": return combatCard
                case "turns": return turnsCard
                case "trade": return tradeCard
                case "tileTrade": return tileTradeCard
                case "pact": return pactCard
                }
                return null
            }
        }
        RowLayout {
            objectName: "offerSender"
            visible: itemCard.payload.senderID !== undefined
            width: parent.width
            spacing: 8
            Text {
                Layout.fillWidth: true
                text: qsTr("From %1").arg(itemCard.payload.senderName || ""); textFormat: Text.PlainText
                elide: Text.ElideRight
                font: TiloraTypography.caption; color: TiloraPalette.textSecondary
            }
            BadgePill {
                objectName: "senderBlockedPill"
                visible: itemCard.payload.senderBlocked === true
                text: qsTr("BLOCKED")
                tint: TiloraPalette.hostileCrimson
            }
            TiloraButton {
                objectName: "blockSender"
                visible: itemCard.payload.senderBlocked === false
                isFullWidth: false
                variant: TiloraButtonColors.Ghost
                tint: TiloraPalette.hostileCrimson
                symbol: "xmark.octagon.fill"
                text: qsTr("Block Sender")
                horizontalPadding: 8; verticalPadding: 5; minHeight: 28
                onClicked: itemCard.blockSenderRequested(itemCard.row, itemCard.payload.senderName)
            }
        }
        TiloraButton {
            objectName: "flyToButton"
            visible: itemCard.card.hasTarget
            width: parent.width
            variant: TiloraButtonColors.Secondary
            cornerRadius: 10
            symbol: "location.north.line.fill"
            text: itemCard.card.flyLabel || ""
            onClicked: {
                itemCard.presenter.flyTo(itemCard.row)
                itemCard.flew()
            }
        }
    }

    Component { id: combatCard; InboxCombatCard { payload: itemCard.payload } }
    Component { id: turnsCard; InboxTurnSummaryCard { payload: itemCard.payload } }
    Component { id: tradeCard; InboxTradeProposalCard { payload: itemCard.payload; row: itemCard.row; presenter: itemCard.presenter } }
    Component { id: tileTradeCard; InboxTileTradeCard { payload: itemCard.payload; row: itemCard.row; presenter: itemCard.presenter } }
    Component {
        id: pactCard
        Column {
            visible: itemCard.payload.showsAnswers
            spacing: 6
            Text {
                objectName: "signPactReason"
                visible: itemCard.payload.acceptReason !== ""
                width: parent.width
                wrapMode: Text.Wrap
                text: "⚠️ " + itemCard.payload.acceptReason; textFormat: Text.PlainText
                font: TiloraTypography.caption; color: TiloraPalette.hostileCrimson
            }
            RowLayout {
                spacing: 8
                TiloraButton {
                    objectName: "signPact"
                    variant: TiloraButtonColors.Primary
                    text: qsTr("🕊️ Sign Pact")
                    enabled: itemCard.payload.acceptEnabled
                    onClicked: itemCard.presenter.accept(itemCard.row)
                }
                TiloraButton {
                    objectName: "declinePact"
                    isFullWidth: false
                    variant: TiloraButtonColors.Ghost
                    text: qsTr("Decline")
                    onClicked: itemCard.presenter.decline(itemCard.row)
                }
            }
        }
    }
}
