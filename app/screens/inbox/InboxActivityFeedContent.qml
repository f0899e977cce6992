// The inbox feed: the filter chips, then a list of item cards over the
// presenter's list model (only the cards on screen are built), with the
// header strip above the first card and the empty state when nothing
// matches. Blocking an offer's sender asks first. The World Hub embeds it
// too, with its own closing action.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

Item {
    id: feed
    required property GameViewModel viewModel
    readonly property alias presenter: presenter
    readonly property alias list: list
    readonly property alias blockConfirmation: blockConfirmation
    // After the fly-to button acted.
    signal dismiss()

    InboxFeedPresenter { id: presenter; viewModel: feed.viewModel }

    // The row whose sender is asked about, kept while the confirmation is open.
    property int blockRow: -1
    function askToBlockSender(row, senderName) {
        blockRow = row
        blockConfirmation.playerName = senderName
        blockConfirmation.open()
    }
    ConfirmationDialog {
        id: blockConfirmation
        objectName: "blockSenderConfirmation"
        property string playerName: ""
        title: qsTr("Block %1?").arg(playerName)
        message: qsTr("%1 joins your blocked players. You can unblock them in Privacy & Safety.").arg(playerName)
        destructiveText: qsTr("Block Player")
        onConfirmed: presenter.blockSender(feed.blockRow)
    }


    Flickable {
        id: chipBar
        objectName: "filterChips"
        anchors.left: parent.left; anchors.right: parent.right; anchors.top: parent.top
        height: chipRow.implicitHeight + 24
        contentWidth: chipRow.implicitWidth + 32
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        Row {
            id: chipRow
            x: 16; y: 12
            spacing: 8
            Repeater {
                model: presenter.chips
                AbstractButton {
                    id: entry
                    required property var modelData
                    objectName: "chip-" + modelData.filter
                    implicitWidth: chipLabel.implicitWidth + 24
                    implicitHeight: chipLabel.implicitHeight + 14
                    onClicked: presenter.selectFilter(modelData.filter)
                    background: ContinuousRect {
                        radius: 999
                        fillColor: entry.modelData.active ? TiloraPalette.electricCyan : TiloraPalette.subtleFill
                        borderColor: entry.modelData.active ? "transparent" : TiloraPalette.subtleBorder
                        borderWidth: 1
                    }
                    contentItem: Item {}
                    Row {
                        id: chipLabel
                        anchors.centerIn: parent
                        spacing: 5
                        Text {
                            text: entry.modelData.label
                            font: entry.modelData.active ? TiloraTypography.captionBold : TiloraTypography.caption
                            color: entry.modelData.active ? TiloraPalette.onCyanFill : TiloraPalette.textPrimary
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        ContinuousRect {
                            visible: entry.modelData.count >= 1
                            anchors.verticalCenter: parent.verticalCenter
                            width: countText.implicitWidth + 12; height: countText.implicitHeight + 4
                            radius: 999
                            fillColor: entry.modelData.active ? TiloraPalette.opacity(TiloraPalette.onCyanFill, 0.18)
                                                        : TiloraPalette.opacity(TiloraPalette.electricCyan, 0.2)
                            Text {
                                id: countText
                                anchors.centerIn: parent
                                text: entry.modelData.count
                                font: TiloraTypography.microBadge
                                color: entry.modelData.active ? TiloraPalette.onCyanFill : TiloraPalette.electricCyanText
                            }
                        }
                    }
                }
            }
        }
    }
    Rectangle { id: divider; anchors.top: chipBar.bottom; width: parent.width; height: 1; color: TiloraPalette.subtleBorder }

    ListView {
        id: list
        objectName: "inboxList"
        anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
        anchors.top: divider.bottom
        clip: true
        spacing: 16
        topMargin: 16; bottomMargin: 16
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: presenter.items
        reuseItems: true

        header: Item {
            width: list.width
            height: headerStrip.implicitHeight + 2 + 16 + (presenter.isEmpty ? empty.implicitHeight + 40 : 0)
            RowLayout {
                id: headerStrip
                x: 20; width: parent.width - 40
                spacing: 8
                Rectangle { width: 8; height: 8; radius: 4; color: TiloraPalette[presenter.headerDot] || TiloraPalette.textMuted }
                Text { objectName: "inboxHeader"; text: presenter.headerText; font: TiloraTypography.captionBold; color: TiloraPalette.textSecondary }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                AbstractButton {
                    objectName: "clearInbox"
                    visible: presenter.showsClear
                    Accessible.name: qsTr("Clear Notifications")
                    implicitWidth: clearRow.implicitWidth + 20
                    implicitHeight: clearRow.implicitHeight + 10
                    onClicked: presenter.clearAll()
                    background: ContinuousRect {
                        radius: 999
                        fillColor: TiloraPalette.opacity(TiloraPalette.hostileCrimson, 0.12)
                        borderColor: TiloraPalette.opacity(TiloraPalette.hostileCrimson, 0.32)
                        borderWidth: 0.9
                    }
                    contentItem: Item {}
                    Row {
                        id: clearRow
                        anchors.centerIn: parent
                        spacing: 5
                        Symbol { name: "trash.fill"; size: 11; color: TiloraPalette.hostileCrimson; anchors.verticalCenter: parent.verticalCenter }
                        Text { text: qsTr("Clear"); font: TiloraTypography.captionBold; color: TiloraPalette.hostileCrimson }
                    }
                }
            }
            Column {
                id: empty
                objectName: "inboxEmptyState"
                visible: presenter.isEmpty
                y: headerStrip.implicitHeight + 58
                width: parent.width
                spacing: 12
                Symbol { anchors.horizontalCenter: parent.horizontalCenter; name: "tray.fill"; size: 40; color: TiloraPalette.opacity(TiloraPalette.electricCyanText, 0.55) }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Feed All Caught Up")
                    font: TiloraTypography.title; color: TiloraPalette.textPrimary
                }
                Text {
                    width: parent.width - 32
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    lineHeight: 1.1
                    text: qsTr("No notifications match this filter.\nRealtime shard events and diplomacy alerts will appear here.")
                    font: TiloraTypography.body; color: TiloraPalette.textSecondary
                }
            }
        }

        delegate: InboxItemCard {
            id: card
            x: 16
            width: list.width - 32
            presenter: feed.presenter
            // Its real height before the list places the next card.
            Component.onCompleted: LayoutSettling.settle(card)
            ListView.onReused: LayoutSettling.settle(card)
            onFlew: feed.dismiss()
            onBlockSenderRequested: function(row, senderName) { feed.askToBlockSender(row, senderName) }
        }
    }
}
