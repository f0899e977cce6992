// The border tile trade offers that wait for an answer and involve the
// player: Accept and Decline for an incoming offer, Cancel for the player's
// own. Absent, title included, while there is none.
import QtQuick
import QtQuick.Layouts
import Tilora

Column {
    id: section
    required property DiplomacyDashboardPresenter presenter
    objectName: "pendingTrades"
    visible: presenter.pendingOffers.length > 0
    spacing: 8

    Text {
        leftPadding: 4
        text: qsTr("Pending Border Tile Trades")
        font: TiloraTypography.title; color: TiloraPalette.textPrimary
    }
    Repeater {
        model: section.presenter.pendingOffers
        GlassCard {
            id: entry
            required property var modelData
            objectName: "pendingOffer-" + modelData.id
            width: section.width
            borderColor: TiloraPalette.opacity(TiloraPalette.diplomaticTeal, 0.45)
            borderWidth: 1.2
            Column {
                width: parent.width
                spacing: 8
                RowLayout {
                    width: parent.width
                    Text {
                        Layout.fillWidth: true
                        text: entry.modelData.title; textFormat: Text.PlainText; elide: Text.ElideRight
                        font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                    }
                    BadgePill { text: qsTr("Pending"); tint: TiloraPalette.sovereignGold }
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: entry.modelData.exchange
                    font: TiloraTypography.captionMono; color: TiloraPalette.textSecondary
                }
                Text {
                    objectName: "acceptHexTradeReason"
                    width: parent.width
                    visible: entry.modelData.isIncoming && entry.modelData.acceptReason !== ""
                    wrapMode: Text.Wrap
                    text: "⚠️ " + entry.modelData.acceptReason; textFormat: Text.PlainText
                    font: TiloraTypography.caption; color: TiloraPalette.hostileCrimson
                }
                RowLayout {
                    width: parent.width
                    spacing: 8
                    TiloraButton {
                        objectName: "acceptHexTrade"
                        visible: entry.modelData.isIncoming
                        variant: TiloraButtonColors.Primary
                        text: qsTr("Accept Hex Trade")
                        enabled: entry.modelData.acceptEnabled
                        onClicked: section.presenter.acceptTileTrade(modelData.id)
                    }
                    TiloraButton {
                        objectName: "declineHexTrade"
                        visible: entry.modelData.isIncoming
                        isFullWidth: false
                        variant: TiloraButtonColors.Destructive
                        text: qsTr("Decline")
                        onClicked: section.presenter.declineTileTrade(modelData.id)
                    }
                    TiloraButton {
                        objectName: "cancelHexTrade"
                        visible: !entry.modelData.isIncoming
                        variant: TiloraButtonColors.Ghost
                        text: qsTr("Cancel Offer")
                        onClicked: section.presenter.declineTileTrade(modelData.id)
                    }
                }
            }
        }
    }
}
