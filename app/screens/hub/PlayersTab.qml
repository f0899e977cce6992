// The Players tab as one list: the card's header with the online count
// (and the note on server rows that could not be read, when a pull left any
// out), one delegate per player (any number of them costs only the rows on
// screen), then the footnote and the version footer. Blocking a player asks
// first, in a confirmation built the first time it is needed.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

ListView {
    id: list
    required property GameViewModel viewModel
    // The sync status's note on server rows that could not be read; empty: none.
    property string unreadableRowsNote: ""
    signal dismissHub()
    signal unlockRequested()
    readonly property alias players: playersModel
    // Null until first asked for.
    property ConfirmationDialog blockConfirmation: null

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    PlayersModel { id: playersModel; viewModel: list.viewModel }
    model: playersModel

    header: Column {
        width: list.width
        Item { width: 1; height: 12 }
        HubCardSegment {
            objectName: "playersCard"
            part: "top"
            x: 16; width: parent.width - 32
            height: header.implicitHeight + 26
            ColumnLayout {
                id: header
                x: 14; y: 14; width: parent.width - 28
                spacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    Symbol { name: "person.2.fill"; size: 15; color: TiloraPalette.textPrimary }
                    Text { Layout.fillWidth: true; text: qsTr("Players"); font: TiloraTypography.title; color: TiloraPalette.textPrimary }
                    BadgePill { objectName: "onlinePill"; text: playersModel.onlineText; tint: TiloraPalette.strideEmerald }
                }
                // Server rows (players, tiles, events) the last pull could not read and left out.
                RowLayout {
                    objectName: "unreadableRowsNote"
                    Layout.fillWidth: true
                    visible: list.unreadableRowsNote.length > 0
                    spacing: 6
                    Symbol { name: "exclamationmark.triangle.fill"; size: 12; color: TiloraPalette.sovereignGold; Layout.alignment: Qt.AlignTop }
                    Text {
                        objectName: "unreadableRowsText"
                        Layout.fillWidth: true
                        text: list.unreadableRowsNote
                        font: TiloraTypography.caption; color: TiloraPalette.sovereignGold; wrapMode: Text.WordWrap
                    }
                }
            }
        }
    }

    delegate: PlayerRow {
        id: playerRow
        required property int index
        objectName: "playerRow-" + index
        x: 16; width: list.width - 32
        onJump: { playersModel.jump(playerRow.index); list.dismissHub() }
        onOpenDiplomacy: playersModel.openDiplomacy(playerRow.index)
        onBlock: list.askToBlock(playerRow.index, playerRow.name)
    }

    // The row asked about and its name, kept while the confirmation is open.
    property int blockRow: -1
    property string blockName: ""
    function askToBlock(row, name) {
        blockRow = row
        if (!blockConfirmation) blockConfirmation = blockDialog.createObject(list)
        blockName = name
        blockConfirmation.open()
    }
    Component {
        id: blockDialog
        ConfirmationDialog {
            objectName: "blockConfirmation"
            title: qsTr("Block %1?").arg(list.blockName)
            message: qsTr("%1 joins your blocked players. You can unblock them in Privacy & Safety.").arg(list.blockName)
            destructiveText: qsTr("Block Player")
            onConfirmed: playersModel.block(list.blockRow)
        }
    }

    footer: Column {
        width: list.width
        HubCardSegment {
            part: "bottom"
            x: 16; width: parent.width - 32
            height: footnote.implicitHeight + 14
            Text {
                id: footnote
                x: 14; width: parent.width - 28
                text: qsTr("Presence updates every 60s; players active within the last 3 minutes appear Online. Rival bases unlock once scouted or allied.")
                font: TiloraTypography.caption; color: TiloraPalette.textMuted; wrapMode: Text.WordWrap
            }
        }
        Item { width: 1; height: 18 }
        HubVersionFooter { x: 16; width: parent.width - 32; onUnlockRequested: list.unlockRequested() }
        Item { width: 1; height: 12 }
    }
}
