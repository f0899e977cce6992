// A border tile trade offered to the player: the hex received, what the
// player hands over (absent for a gift without a price), and the answers
// while the offer is still pending.
import QtQuick
import QtQuick.Layouts
import Tilora

Column {
    id: tile
    required property var payload
    required property int row
    required property InboxFeedPresenter presenter
    topPadding: 4
    spacing: 10

    ContinuousRect {
        width: parent.width
        height: header.implicitHeight + 14
        radius: 9
        fillColor: TiloraPalette.subtleFill
        borderColor: TiloraPalette.subtleBorder
        borderWidth: 0.9
        RowLayout {
            id: header
            anchors.fill: parent
            anchors.leftMargin: 10; anchors.rightMargin: 10
            spacing: 6
            Symbol { name: tile.payload.icon; size: 12; color: TiloraPalette.diplomaticTeal }
            Text { Layout.fillWidth: true; elide: Text.ElideRight; maximumLineCount: 1; text: tile.payload.headline; font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
            BadgePill { text: tile.payload.pill; tint: TiloraPalette.diplomaticTeal }
        }
    }
    RowLayout {
        width: parent.width
        spacing: 8
        Repeater {
            model: [
                { accent: TiloraPalette.strideEmerald, heading: qsTr("YOU RECEIVE HEX"), line: tile.payload.receiveLine,
                  coordinate: tile.payload.receiveCoordinate, resources: tile.payload.receiveResources, shown: true },
                { accent: TiloraPalette.sovereignGold, heading: qsTr("YOU TRANSFER"), line: tile.payload.transferLine,
                  coordinate: tile.payload.transferCoordinate, resources: tile.payload.transferResources, shown: tile.payload.showsTransfer }
            ]
            ContinuousRect {
                id: entry
                required property var modelData
                visible: modelData.shown
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: sideColumn.implicitHeight + 18
                radius: 10
                fillColor: TiloraPalette.opacity(modelData.accent, 0.10)
                borderColor: TiloraPalette.opacity(modelData.accent, 0.30)
                borderWidth: 0.9
                Column {
                    id: sideColumn
                    x: 9; y: 9
                    spacing: 3
                    Text { text: entry.modelData.heading; font: TiloraTypography.microBadge; color: entry.modelData.accent }
                    Text { visible: entry.modelData.line !== ""; text: entry.modelData.line; font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
                    Text { visible: entry.modelData.coordinate !== ""; text: entry.modelData.coordinate; font: TiloraTypography.captionMono; color: TiloraPalette.textSecondary }
                    Text { visible: entry.modelData.resources !== ""; text: entry.modelData.resources; font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary }
                }
            }
        }
    }
    Text {
        objectName: "tileTradeAcceptReason"
        visible: tile.payload.showsAnswers && tile.payload.acceptReason !== ""
        width: parent.width
        wrapMode: Text.Wrap
        text: "⚠️ " + tile.payload.acceptReason; textFormat: Text.PlainText
        font: TiloraTypography.caption; color: TiloraPalette.hostileCrimson
    }
    RowLayout {
        visible: tile.payload.showsAnswers
        width: parent.width
        spacing: 8
        TiloraButton {
            objectName: "acceptTileTrade"
            minHeight: 44
            variant: TiloraButtonColors.Primary
            symbol: "checkmark"
            text: qsTr("Accept")
            enabled: tile.payload.acceptEnabled
            onClicked: tile.presenter.accept(tile.row)
        }
        TiloraButton {
            objectName: "declineTileTrade"
            minHeight: 44
            variant: TiloraButtonColors.Destructive
            text: qsTr("Decline")
            onClicked: tile.presenter.decline(tile.row)
        }
    }
}
