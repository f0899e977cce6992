// The World Feed tab as one list: the card's header with the refresh
// button, at most 25 events (or the empty text), the footnote and the
// version footer. Messages come from other players: plain text only.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

ListView {
    id: list
    required property GameViewModel viewModel
    signal dismissHub()
    signal unlockRequested()
    signal refreshRequested()
    readonly property alias feed: feedModel

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    WorldFeedModel { id: feedModel; viewModel: list.viewModel }
    model: feedModel

    header: Column {
        width: list.width
        Item { width: 1; height: 12 }
        HubCardSegment {
            objectName: "feedCard"
            part: "top"
            x: 16; width: parent.width - 32
            height: column.implicitHeight + 24
            Column {
                id: column
                x: 14; y: 14; width: parent.width - 28
                spacing: 10
                RowLayout {
                    width: parent.width
                    Symbol { name: "dot.radiowaves.left.and.right"; size: 15; color: TiloraPalette.textPrimary }
                    Text { Layout.fillWidth: true; text: qsTr("World Activity Feed"); font: TiloraTypography.title; color: TiloraPalette.textPrimary }
                    Item {
                        objectName: "feedRefreshButton"
                        implicitWidth: 24; implicitHeight: 24
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Refresh")
                        Symbol { anchors.centerIn: parent; name: "arrow.clockwise"; size: 13; color: TiloraPalette.electricCyanText }
                        TapHandler { onTapped: list.refreshRequested() }
                    }
                }
                Text {
                    objectName: "feedEmpty"
                    visible: feedModel.isEmpty
                    topPadding: 12; bottomPadding: 12
                    text: qsTr("No recent world activity recorded nearby yet.")
                    font: TiloraTypography.caption; color: TiloraPalette.textMuted
                }
                Rectangle { visible: !feedModel.isEmpty; width: parent.width; height: 1; color: TiloraPalette.subtleBorder }
            }
        }
    }

    delegate: HubCardSegment {
        id: segment
        required property int index
        required property string message
        required property string meta
        required property bool hasLocation
        objectName: "feedRow-" + index
        part: "middle"
        x: 16; width: list.width - 32
        height: eventRow.height + 8
        Item {
            id: eventRow
            x: 14; width: parent.width - 28
            height: content.implicitHeight + 16
            ContinuousRect { anchors.fill: parent; radius: 10; fillColor: TiloraPalette.obsidianElevated }
            RowLayout {
                id: content
                x: 8; y: 8; width: parent.width - 16
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "feedMessage"
                        Layout.fillWidth: true
                        text: segment.message; textFormat: Text.PlainText
                        // A word longer than the line (another player's) breaks anywhere.
                        font: TiloraTypography.caption; color: TiloraPalette.textPrimary; wrapMode: Text.Wrap
                    }
                    Text { Layout.fillWidth: true; text: segment.meta; font: TiloraTypography.microBadge; color: TiloraPalette.textMuted }
                }
                Item {
                    objectName: "locateButton"
                    visible: segment.hasLocation
                    implicitWidth: 24; implicitHeight: 24
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Locate")
                    Symbol { anchors.centerIn: parent; name: "scope"; size: 13; color: TiloraPalette.electricCyanText }
                    TapHandler { onTapped: { feedModel.locate(segment.index); list.dismissHub() } }
                }
            }
        }
    }

    footer: Column {
        width: list.width
        HubCardSegment {
            part: "bottom"
            x: 16; width: parent.width - 32
            height: footnote.implicitHeight + 16
            Text {
                id: footnote
                x: 14; y: 2; width: parent.width - 28
                text: qsTr("Your client node only subscribes to nearby HexShardIDs (~6km clusters) so distant updates never flood your device.")
                font: TiloraTypography.caption; color: TiloraPalette.textMuted; wrapMode: Text.WordWrap
            }
        }
        Item { width: 1; height: 18 }
        HubVersionFooter { x: 16; width: parent.width - 32; onUnlockRequested: list.unlockRequested() }
        Item { width: 1; height: 12 }
    }
}
