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

    delegate: HubCardSegment {
        id: segment
        required property int index
        required property var model
        objectName: "playerRow-" + index
        part: "middle"
        x: 16; width: list.width - 32
        height: playerRow.implicitHeight + 12
        PlayerRow {
            id: playerRow
            x: 14; width: parent.width - 28
            backdrop: segment.fill
            name: segment.model.name; avatarColor: segment.model.avatarColor; isLocal: segment.model.isLocal
            badgeText: segment.model.badgeText; badgeColor: segment.model.badgeColor; isOnline: segment.model.isOnline
            tilesText: segment.model.tilesText; lrText: segment.model.lrText; trustText: segment.model.trustText
            trustColor: segment.model.trustColor; baseTitle: segment.model.baseTitle; baseWide: segment.model.baseWide
            baseStacked: segment.model.baseStacked; baseMuted: segment.model.baseMuted; canJump: segment.model.canJump
            isBlocked: segment.model.isBlocked
            onJump: { playersModel.jump(segment.index); list.dismissHub() }
            onOpenDiplomacy: playersModel.openDiplomacy(segment.index)
            onBlock: list.askToBlock(segment.index, segment.model.name)
        }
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
