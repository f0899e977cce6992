// The live server status: spinner and "Connecting", "No Server" when none is
// set up, "Offline · Retrying" when it cannot be reached, or the online player
// count. A tap explains, retries or resynchronises.
import QtQuick
import QtQuick.Controls
import Tilora

AbstractButton {
    id: pill
    objectName: "serverStatusPill"
    required property GameViewModel viewModel
    readonly property int bootState: viewModel.bootState
    readonly property string label: HomePresenter.serverPill(viewModel, bootState, viewModel.onlinePlayersCount)
    // None set up: nothing to connect to, from the first frame on.
    readonly property bool noServer: bootState !== GameViewModel.Connected && viewModel.onlineModesNotice !== ""
    property string lastAction: ""
    readonly property alias explanation: explanation
    Accessible.name: qsTr("Server connection status")
    implicitWidth: row.implicitWidth + 22
    implicitHeight: 44
    onClicked: {
        lastAction = HomePresenter.tapServerPill(viewModel, bootState === GameViewModel.Failed)
        if (lastAction === "explain") explanation.open()
    }

    // Why there is nothing to retry, beside the pill where the tap was: to
    // its right, level with it, so it covers no card below.
    ToolTip {
        id: explanation
        objectName: "serverExplanation"
        text: HomePresenter.noServerText()
        timeout: 6000
        delay: 0
        padding: 10
        y: (pill.height - height) / 2
        x: pill.width + 8
        width: 300
        contentItem: Text {
            objectName: "serverExplanationText"
            text: explanation.text
            wrapMode: Text.WordWrap
            font: TiloraTypography.microBadge
            color: TiloraPalette.textPrimary
        }
        background: ContinuousRect {
            radius: 10
            fillColor: TiloraPalette.obsidianElevated
            borderColor: TiloraPalette.subtleBorder; borderWidth: 1
        }
    }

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
                visible: pill.bootState === GameViewModel.Connecting && !pill.noServer
                running: visible
                padding: 0
                width: 14; height: 14
                scale: 0.75
                palette.dark: TiloraPalette.electricCyanText
                anchors.verticalCenter: parent.verticalCenter
            }
            Symbol {
                visible: pill.bootState === GameViewModel.Failed || pill.noServer
                name: pill.noServer ? "wifi.slash" : "arrow.clockwise"; size: 12
                color: pill.noServer ? TiloraPalette.textSecondary : TiloraPalette.sovereignGold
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
                color: pill.bootState === GameViewModel.Connecting || pill.noServer ? TiloraPalette.textSecondary
                    : pill.bootState === GameViewModel.Failed ? TiloraPalette.sovereignGold
                    : TiloraPalette.textPrimary
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
