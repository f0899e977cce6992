// The live server status: spinner and "Connecting", "Retry Server" after a
// failure, or the online player count. A tap retries or resynchronises.
import QtQuick
import QtQuick.Controls
import Tilora

AbstractButton {
    id: pill
    objectName: "serverStatusPill"
    required property GameViewModel viewModel
    readonly property int bootState: viewModel.bootState
    readonly property string label: bootState === GameViewModel.Connecting ? qsTr("Connecting")
        : bootState === GameViewModel.Failed ? qsTr("Retry Server")
        : HomePresenter.playersOnline(viewModel.onlinePlayersCount)
    property string lastAction: ""
    Accessible.name: qsTr("Server connection status")
    implicitWidth: row.implicitWidth + 22
    implicitHeight: 44
    onClicked: lastAction = HomePresenter.tapServerPill(viewModel, bootState === GameViewModel.Failed)

    background: Item {
        ContinuousRect {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width; height: 34; radius: 999
            fillColor: TiloraPalette.obsidianElevated
            borderColor: TiloraPalette.subtleBorder; borderWidth: 1
        }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            BusyIndicator {
                visible: pill.bootState === GameViewModel.Connecting
                running: visible
                padding: 0
                width: 14; height: 14
                scale: 0.75
                palette.dark: TiloraPalette.electricCyanText
                anchors.verticalCenter: parent.verticalCenter
            }
            Symbol {
                visible: pill.bootState === GameViewModel.Failed
                name: "arrow.clockwise"; size: 12; color: TiloraPalette.sovereignGold
                anchors.verticalCenter: parent.verticalCenter
            }
            Rectangle {
                visible: pill.bootState === GameViewModel.Connected
                width: 7; height: 7; radius: 3.5
                color: TiloraPalette.strideEmerald
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "pillText"
                text: pill.label
                font: TiloraTypography.microBadge
                color: pill.bootState === GameViewModel.Connecting ? TiloraPalette.textSecondary
                    : pill.bootState === GameViewModel.Failed ? TiloraPalette.sovereignGold
                    : TiloraPalette.textPrimary
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
