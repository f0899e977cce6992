// The solo adventure's panel in the mode slot: the chapter pill (chapter
// label, the turn menu with the chapters and Restart Chapter, Exit, the
// objective line and bar, End Turn) while a chapter runs, the outcome card
// (Next, Replay or Retry Chapter, Menu) once it is won or lost.
import QtQuick
import Tilora

Item {
    id: hud
    objectName: "soloAdventureHud"
    required property GameViewModel viewModel
    property bool isCompactLandscape: false
    readonly property alias presenter: presenter
    readonly property alias chapterMenu: chapterMenu
    readonly property bool compact: isCompactLandscape

    SoloAdventureHudPresenter { id: presenter; viewModel: hud.viewModel; isCompactLandscape: hud.isCompactLandscape }

    visible: presenter.isPresent
    implicitHeight: presenter.isPresent ? (presenter.hasOutcome ? card.height : pill.height) : 0
    readonly property real panelWidth: Math.min(width, compact ? 440 : 460)

    PanelEntrance { target: hud; active: presenter.isPresent }

    ModePanel {
        id: pill
        objectName: "adventureChapterPill"
        visible: presenter.isPresent && !presenter.hasOutcome
        width: hud.panelWidth
        anchors.horizontalCenter: parent.horizontalCenter
        radius: hud.compact ? 14 : 16
        borderColor: TiloraPalette.opacity(TiloraPalette.strideEmerald, 0.38)
        horizontalPadding: hud.compact ? 10 : 13
        verticalPadding: hud.compact ? 6 : 10
        spacing: hud.compact ? 5 : 8

        Item {
            width: parent.width
            height: Math.max(chapterLabel.height, turnMenu.height, exit.height)
            Row {
                spacing: hud.compact ? 6 : 8
                anchors.verticalCenter: parent.verticalCenter
                PanelPill {
                    id: chapterLabel
                    objectName: "adventureChapterLabel"
                    interactive: false
                    anchors.verticalCenter: parent.verticalCenter
                    text: presenter.chapterLabel
                    symbol: "map.fill"
                    symbolSize: hud.compact ? 11 : 12
                    font: hud.compact ? TiloraTypography.microBadge : TiloraTypography.captionBold
                    foreground: TiloraPalette.strideEmerald
                    fill: TiloraPalette.opacity(TiloraPalette.strideEmerald, 0.16)
                    horizontalPadding: hud.compact ? 7 : 8
                    verticalPadding: hud.compact ? 2 : 3
                    minimumScale: 0.85
                }
                PanelPill {
                    id: turnMenu
                    objectName: "chapterMenuButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: presenter.turnLabel
                    accessibleName: qsTr("Select Chapter")
                    symbol: "chevron.down"
                    symbolFirst: false
                    symbolSize: 9
                    spacing: 3
                    foreground: Qt.rgba(1, 1, 1, 0.84)
                    fill: Qt.rgba(1, 1, 1, 0.10)
                    onClicked: chapterMenu.open()
                    PanelMenu {
                        id: chapterMenu
                        objectName: "chapterMenu"
                        y: parent.height + 4
                        entries: presenter.chapterRows.map(r => ({ label: r.label, icon: r.icon, enabled: r.enabled }))
                                 .concat([{ label: qsTr("Restart Chapter"), icon: "arrow.clockwise", enabled: true, separatorBefore: true }])
                        onChosen: index => {
                            if (index < presenter.chapterRows.length) presenter.chooseChapter(presenter.chapterRows[index].chapter)
                            else presenter.restartChapter()
                        }
                    }
                }
            }
            PanelPill {
                id: exit
                objectName: "adventureExit"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Exit")
                accessibleName: qsTr("Exit Solo Adventure")
                foreground: Qt.rgba(1, 1, 1, 0.75)
                fill: Qt.rgba(1, 1, 1, 0.10)
                horizontalPadding: hud.compact ? 7 : 8
                verticalPadding: hud.compact ? 3 : 4
                onClicked: presenter.exitToMenu()
            }
        }

        Item {
            width: parent.width
            height: Math.max(objective.height, endTurn.height)
            Column {
                id: objective
                width: parent.width - endTurn.width - (hud.compact ? 8 : 10)
                anchors.verticalCenter: parent.verticalCenter
                spacing: hud.compact ? 3 : 4
                Row {
                    width: parent.width
                    spacing: 5
                    Text {
                        id: chapterTitle
                        text: presenter.chapterTitle
                        textFormat: Text.PlainText
                        font: TiloraTypography.captionBold
                        color: "white"
                        width: Math.min(implicitWidth, parent.width * 0.45)
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.floor(font.pixelSize * 0.85)
                        elide: Text.ElideRight
                    }
                    Text { text: "·"; color: Qt.rgba(1, 1, 1, 0.45); font: TiloraTypography.caption }
                    Text {
                        objectName: "adventureObjective"
                        text: presenter.objectiveStatus
                        textFormat: Text.PlainText
                        font: hud.compact ? TiloraTypography.microBadge : TiloraTypography.caption
                        color: Qt.rgba(1, 1, 1, 0.80)
                        width: Math.min(implicitWidth, parent.width - chapterTitle.width - 20)
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.floor(font.pixelSize * 0.82)
                        elide: Text.ElideRight
                    }
                }
                PanelProgressBar {
                    objectName: "adventureBar"
                    width: parent.width
                    implicitHeight: hud.compact ? 4 : 5
                    progress: presenter.progress
                    fillColor: TiloraPalette.strideEmerald
                }
            }
            PanelPill {
                id: endTurn
                objectName: "adventureEndTurn"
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
        objectName: "adventureOutcomeCard"
        visible: presenter.isPresent && presenter.hasOutcome
        width: hud.panelWidth
        anchors.horizontalCenter: parent.horizontalCenter
        accent: presenter.isVictory ? TiloraPalette.strideEmerald : ModeScreenColors.defeatAccent
        symbol: presenter.outcomeSymbol
        title: presenter.outcomeHeadline
        reason: presenter.outcomeReason
        primaryLabel: presenter.showsNext ? presenter.nextLabel : ""
        primarySymbol: "arrow.right"
        primarySymbolFirst: false
        secondaryLabel: presenter.retryLabel
        secondarySymbol: "arrow.clockwise"
        secondaryIsPrimary: presenter.retryIsPrimary
        onPrimaryClicked: presenter.nextChapter()
        onSecondaryClicked: presenter.restartChapter()
        onMenuClicked: presenter.exitToMenu()
    }
}
