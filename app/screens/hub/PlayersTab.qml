// The Players tab as one list: the card's header with the online count,
// one delegate per player (any number of them costs only the rows on
// screen), then the footnote and the version footer. Blocking a player asks
// first, in a confirmation built the first time it is needed.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

ListView {
    id: list
    required property GameViewModel viewModel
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
            RowLayout {
                id: header
                x: 14; y: 14; width: parent.width - 28
                Symbol { name: "person.2.fill"; size: 15; color: TiloraPalette.textPrimary }
                Text { Layout.fillWidth: true; text: qsTr("Players"); font: TiloraTypography.title; color: TiloraPalette.textPrimary }
                BadgePill { objectName: "onlinePill"; text: playersModel.onlineText; tint: TiloraPalette.strideEmerald }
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
