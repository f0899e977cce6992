// The border tile trade drawer: the player's border hexes to offer, the
// partner's to request (or none, a gift), the summary of the trade and the
// propose button.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

DiplomacyDrawerFrame {
    id: drawer
    required property var faction
    required property DiplomacyDashboardPresenter presenter
    readonly property var trade: faction.tile
    objectName: "tileDrawer"
    accent: TiloraPalette.diplomaticTeal

    RowLayout {
        width: parent.width
        Symbol { name: "hexagon.fill"; size: 12; color: TiloraPalette.textPrimary }
        Text { text: qsTr("Border Tile Trade"); font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
        Item { Layout.fillWidth: true }
        BadgePill { objectName: "borderHexBadge"; text: drawer.trade.badgeText; tint: TiloraPalette.diplomaticTeal }
    }
    Text {
        visible: !drawer.trade.hasMyTiles
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: drawer.trade.emptyText
        font: TiloraTypography.caption; color: TiloraPalette.textSecondary
    }
    ContinuousRect {
        objectName: "tradeSummary"
        visible: drawer.trade.hasMyTiles && drawer.trade.hasSummary
        width: parent.width
        height: summaryRow.implicitHeight + 16
        radius: 9
        fillColor: TiloraPalette.opacity(TiloraPalette.diplomaticTeal, 0.12)
        borderColor: TiloraPalette.opacity(TiloraPalette.diplomaticTeal, 0.38)
        borderWidth: 1
        RowLayout {
            id: summaryRow
            anchors.fill: parent
            anchors.leftMargin: 10; anchors.rightMargin: 10
            spacing: 6
            Symbol {
                name: drawer.trade.isSwap ? "arrow.left.arrow.right.square.fill" : "arrow.right.square.fill"
                size: 13; color: TiloraPalette.diplomaticTeal
            }
            Text {
                Layout.fillWidth: true
                text: drawer.trade.summary || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary
            }
        }
    }
    Column {
        visible: drawer.trade.hasMyTiles
        width: parent.width
        spacing: 6
        Text { text: qsTr("YOUR ADJACENT BORDER HEX TO OFFER"); font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary }
        Flickable {
            width: parent.width
            height: mine.implicitHeight
            contentWidth: mine.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            clip: true
            Row {
                id: mine
                spacing: 8
                Repeater {
                    model: drawer.trade.myTiles || []
                    DiplomacyTilePickerCard {
                        required property var modelData
                        tile: modelData
                        accent: TiloraPalette.diplomaticTeal
                        onClicked: drawer.presenter.chooseOfferedTile(modelData.q, modelData.r)
                    }
                }
            }
        }
    }
    Column {
        visible: drawer.trade.hasMyTiles && (drawer.trade.theirTiles || []).length > 0
        width: parent.width
        spacing: 6
        Text { text: qsTr("OPTIONAL PARTNER BORDER HEX TO REQUEST"); font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary }
        Flickable {
            width: parent.width
            height: theirs.implicitHeight
            contentWidth: theirs.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            clip: true
            Row {
                id: theirs
                spacing: 8
                AbstractButton {
                    objectName: "giftCard"
                    implicitWidth: giftRows.implicitWidth + 20
                    implicitHeight: giftRows.implicitHeight + 16
                    onClicked: drawer.presenter.chooseNoRequestedTile()
                    background: ContinuousRect {
                        radius: 10
                        fillColor: drawer.trade.giftSelected ? TiloraPalette.opacity(TiloraPalette.electricCyan, 0.2) : TiloraPalette.subtleFill
                        borderColor: drawer.trade.giftSelected ? TiloraPalette.electricCyanText : TiloraPalette.subtleBorder
                        borderWidth: drawer.trade.giftSelected ? 1.4 : 1
                    }
                    contentItem: Item {}
                    Column {
                        id: giftRows
                        x: 10; y: 8
                        spacing: 2
                        Text { text: qsTr("🎁 Gift / Transfer"); font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
                        Text { text: qsTr("No tile requested"); font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary }
                    }
                }
                Repeater {
                    model: drawer.trade.theirTiles || []
                    DiplomacyTilePickerCard {
                        required property var modelData
                        tile: modelData
                        accent: TiloraPalette.sovereignGold
                        onClicked: drawer.presenter.chooseRequestedTile(modelData.q, modelData.r)
                    }
                }
            }
        }
    }
    TiloraButton {
        objectName: "proposeTileButton"
        visible: drawer.trade.hasMyTiles
        width: parent.width
        minHeight: 44
        variant: TiloraButtonColors.Primary
        tint: TiloraPalette.diplomaticTeal
        foregroundOverride: TiloraPalette.onCyanFill
        symbol: "arrow.left.arrow.right.square.fill"
        text: drawer.trade.proposeLabel || ""
        enabled: drawer.trade.proposeEnabled === true
        onClicked: drawer.presenter.proposeTileTrade(drawer.faction.id)
    }
}
