// The online match's panel in the mode slot: the match pill (format and
// turn, team or region, Exit, territory share, enemy sides, domination bar,
// End Turn) while the match runs, the outcome card (New Match, Live World,
// Menu) once it has ended. Draws nothing without a match.
import QtQuick
import Tilora

Item {
    id: hud
    objectName: "matchmakingHud"
    required property GameViewModel viewModel
    property bool isCompactLandscape: false
    readonly property alias presenter: presenter
    readonly property bool compact: isCompactLandscape

    MatchmakingHudPresenter { id: presenter; viewModel: hud.viewModel; isCompactLandscape: hud.isCompactLandscape }

    visible: presenter.isPresent
    implicitHeight: presenter.isPresent ? (presenter.hasOutcome ? card.height : pill.height) : 0
    readonly property real panelWidth: Math.min(width, compact ? 440 : 460)

    PanelEntrance { target: hud; active: presenter.isPresent }

    ModePanel {
        id: pill
        objectName: "matchPill"
        visible: presenter.isPresent && !presenter.hasOutcome
        width: hud.panelWidth
        anchors.horizontalCenter: parent.horizontalCenter
        radius: hud.compact ? 14 : 16
        borderColor: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.38)
        horizontalPadding: hud.compact ? 10 : 13
        verticalPadding: hud.compact ? 6 : 10
        spacing: hud.compact ? 5 : 8

        Item {
            width: parent.width
            height: Math.max(badge.height, exit.height)
            Row {
                spacing: hud.compact ? 6 : 8
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - exit.width - 4
                PanelPill {
                    id: badge
                    objectName: "matchTurnBadge"
                    interactive: false
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width * 0.62)
                    text: presenter.turnBadge
                    symbol: "person.2.fill"
                    symbolSize: hud.compact ? 11 : 12
                    spacing: 4
                    font: hud.compact ? TiloraTypography.microBadge : TiloraTypography.captionBold
                    foreground: TiloraPalette.electricCyan
                    fill: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.16)
                    horizontalPadding: hud.compact ? 7 : 8
                    verticalPadding: hud.compact ? 2 : 3
                    minimumScale: 0.85
                }
                Text {
                    objectName: "matchSideLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - badge.width - parent.spacing)
                    text: presenter.sideLabel
                    textFormat: Text.PlainText
                    font: TiloraTypography.microBadge
                    color: Qt.rgba(1, 1, 1, 0.78)
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.floor(font.pixelSize * 0.85)
                    elide: Text.ElideRight
                }
            }
            PanelPill {
                id: exit
                objectName: "matchExit"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Exit")
                accessibleName: qsTr("Exit Matchmaking")
                foreground: Qt.rgba(1, 1, 1, 0.78)
                fill: Qt.rgba(1, 1, 1, 0.10)
                horizontalPadding: hud.compact ? 7 : 8
                verticalPadding: hud.compact ? 3 : 4
                onClicked: presenter.exitToMenu()
            }
        }

        Item {
            width: parent.width
            height: Math.max(stats.height, endTurn.height)
            Column {
                id: stats
                width: parent.width - endTurn.width - (hud.compact ? 8 : 10)
                anchors.verticalCenter: parent.verticalCenter
                spacing: hud.compact ? 3 : 4
                Row {
                    width: parent.width
                    spacing: 5
                    Text {
                        objectName: "matchTerritory"
                        text: presenter.territory
                        textFormat: Text.PlainText
                        font: TiloraTypography.captionBold
                        color: "white"
                        width: Math.min(implicitWidth, parent.width * 0.6)
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.floor(font.pixelSize * 0.85)
                        elide: Text.ElideRight
                    }
                    Text { text: "·"; color: Qt.rgba(1, 1, 1, 0.45); font: TiloraTypography.caption }
                    Text {
                        objectName: "matchEnemySides"
                        text: presenter.enemySides
                        textFormat: Text.PlainText
                        font: hud.compact ? TiloraTypography.microBadge : TiloraTypography.caption
                        color: Qt.rgba(1, 1, 1, 0.78)
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.floor(font.pixelSize * 0.82)
                        elide: Text.ElideRight
                    }
                }
                PanelProgressBar {
                    objectName: "matchBar"
                    width: parent.width
                    implicitHeight: hud.compact ? 4 : 5
                    progress: presenter.barProgress
                    fillColor: TiloraPalette.electricCyan
                }
            }
            PanelPill {
                id: endTurn
                objectName: "matchEndTurn"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("End Turn")
                accessibleName: qsTr("End Match Turn")
                symbol: "forward.fill"
                symbolFirst: false
                symbolSize: 10
                font: hud.compact ? TiloraTypography.microBadge : TiloraTypography.captionBold
                foreground: TiloraPalette.onCyanFill
                fill: TiloraPalette.electricCyan
                horizontalPadding: hud.compact ? 10 : 12
                verticalPadding: hud.compact ? 5 : 7
                onClicked: presenter.endTurn()
            }
        }
    }

    OutcomeCard {
        id: card
        objectName: "matchOutcomeCard"
        visible: presenter.isPresent && presenter.hasOutcome
        width: hud.panelWidth
        anchors.horizontalCenter: parent.horizontalCenter
        accent: presenter.isVictory ? TiloraPalette.strideEmerald : ModeScreenColors.defeatAccent
        symbol: presenter.outcomeSymbol
        title: presenter.outcomeTitle
        reason: presenter.outcomeDetail
        primaryLabel: qsTr("New Match")
        primarySymbol: "arrow.clockwise"
        secondaryLabel: qsTr("Live World")
        onPrimaryClicked: presenter.newMatch()
        onSecondaryClicked: presenter.enterLiveWorld()
        onMenuClicked: presenter.exitToMenu()
    }
}
