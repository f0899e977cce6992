// The solo battle's panel in the mode slot: the match pill (turn badge,
// difficulty menu, Exit, territory share, rivals left, domination bar, End
// Turn) while the battle runs, the outcome card (Play Again, Live World,
// Menu) once it has ended. Draws nothing without a battle.
import QtQuick
import Tilora

Item {
    id: hud
    objectName: "soloBattleHud"
    required property GameViewModel viewModel
    property bool isCompactLandscape: false
    readonly property alias presenter: presenter
    readonly property alias difficultyMenu: difficultyMenu
    readonly property bool compact: isCompactLandscape

    SoloBattleHudPresenter { id: presenter; viewModel: hud.viewModel; isCompactLandscape: hud.isCompactLandscape }

    visible: presenter.isPresent
    implicitHeight: presenter.isPresent ? (presenter.hasOutcome ? card.height : pill.height) : 0
    readonly property real panelWidth: Math.min(width, compact ? 440 : 460)

    PanelEntrance { target: hud; active: presenter.isPresent }

    ModePanel {
        id: pill
        objectName: "battleMatchPill"
        visible: presenter.isPresent && !presenter.hasOutcome
        width: hud.panelWidth
        anchors.horizontalCenter: parent.horizontalCenter
        radius: hud.compact ? 14 : 16
        borderColor: TiloraPalette.opacity(TiloraPalette.sovereignGold, 0.38)
        horizontalPadding: hud.compact ? 10 : 13
        verticalPadding: hud.compact ? 6 : 10
        spacing: hud.compact ? 5 : 8

        Item {
            width: parent.width
            height: Math.max(turnBadge.height, difficulty.height, exit.height)
            Row {
                spacing: hud.compact ? 6 : 8
                anchors.verticalCenter: parent.verticalCenter
                PanelPill {
                    id: turnBadge
                    objectName: "battleTurnBadge"
                    interactive: false
                    anchors.verticalCenter: parent.verticalCenter
                    text: presenter.turnBadge
                    symbol: "shield.lefthalf.filled"
                    symbolSize: hud.compact ? 11 : 12
                    font: hud.compact ? TiloraTypography.microBadge : TiloraTypography.captionBold
                    foreground: TiloraPalette.sovereignGold
                    fill: TiloraPalette.opacity(TiloraPalette.sovereignGold, 0.16)
                    horizontalPadding: hud.compact ? 7 : 8
                    verticalPadding: hud.compact ? 2 : 3
                    minimumScale: 0.85
                }
                PanelPill {
                    id: difficulty
                    objectName: "difficultyMenuButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: presenter.difficultyShort
                    accessibleName: qsTr("Match Difficulty")
                    symbol: "chevron.down"
                    symbolFirst: false
                    symbolSize: 9
                    spacing: 3
                    foreground: Qt.rgba(1, 1, 1, 0.84)
                    fill: Qt.rgba(1, 1, 1, 0.10)
                    onClicked: difficultyMenu.open()
                    PanelMenu {
                        id: difficultyMenu
                        objectName: "difficultyMenu"
                        y: parent.height + 4
                        entries: presenter.difficultyEntries.map(e => ({ label: e.name, icon: e.checked ? "checkmark" : "", enabled: true }))
                        onChosen: index => presenter.chooseDifficulty(presenter.difficultyEntries[index].difficulty)
                    }
                }
            }
            PanelPill {
                id: exit
                objectName: "battleExit"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Exit")
                accessibleName: qsTr("Exit Solo Battle")
                foreground: Qt.rgba(1, 1, 1, 0.75)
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
                        objectName: "battleTerritory"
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
                        objectName: "battleRivals"
                        text: presenter.rivals
                        textFormat: Text.PlainText
                        font: hud.compact ? TiloraTypography.microBadge : TiloraTypography.caption
                        color: Qt.rgba(1, 1, 1, 0.78)
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.floor(font.pixelSize * 0.82)
                        elide: Text.ElideRight
                    }
                }
                PanelProgressBar {
                    objectName: "battleBar"
                    width: parent.width
                    implicitHeight: hud.compact ? 4 : 5
                    progress: presenter.barProgress
                    fillColor: TiloraPalette.electricCyan
                }
            }
            PanelPill {
                id: endTurn
                objectName: "battleEndTurn"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("End Turn")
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
        objectName: "battleOutcomeCard"
        visible: presenter.isPresent && presenter.hasOutcome
        width: hud.panelWidth
        anchors.horizontalCenter: parent.horizontalCenter
        accent: presenter.isVictory ? TiloraPalette.strideEmerald : ModeScreenColors.defeatAccent
        symbol: presenter.outcomeSymbol
        title: presenter.outcomeTitle
        reason: presenter.outcomeReason
        primaryLabel: qsTr("Play Again")
        primarySymbol: "arrow.clockwise"
        secondaryLabel: qsTr("Live World")
        onPrimaryClicked: presenter.playAgain()
        onSecondaryClicked: presenter.enterLiveWorld()
        onMenuClicked: presenter.exitToMenu()
    }
}
