// The interactive tutorial's panel in the mode slot: the stage pill (badge,
// progress pips, hint toggle, Exit, instruction, optional hint) while a
// playable stage runs, the victory card (Enter Live World, Replay, Menu)
// once the tutorial is completed. Draws nothing without a tutorial.
import QtQuick
import Tilora

Item {
    id: overlay
    objectName: "tutorialOverlay"
    required property GameViewModel viewModel
    property bool isCompactLandscape: false
    readonly property alias presenter: presenter
    readonly property bool compact: isCompactLandscape

    TutorialOverlayPresenter { id: presenter; viewModel: overlay.viewModel; isCompactLandscape: overlay.isCompactLandscape }

    visible: presenter.isPresent
    implicitHeight: presenter.isPresent ? (presenter.isVictory ? victory.height : pill.height) : 0
    readonly property real panelWidth: Math.min(width, compact ? 440 : 450)

    PanelEntrance { target: overlay; active: presenter.isPresent }

    ModePanel {
        id: pill
        objectName: "tutorialStagePill"
        visible: presenter.isPresent && !presenter.isVictory
        width: overlay.panelWidth
        anchors.horizontalCenter: parent.horizontalCenter
        radius: overlay.compact ? 14 : 16
        borderColor: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.38)
        horizontalPadding: overlay.compact ? 10 : 13
        verticalPadding: overlay.compact ? 6 : 10
        spacing: overlay.compact ? 4 : 7

        // Header: one row when it fits at its natural width, else two.
        Item {
            id: header
            width: parent.width
            readonly property real gap: overlay.compact ? 6 : 8
            readonly property real minimumPips: overlay.compact ? 28 : 36
            readonly property bool oneRow: badge.implicitWidth + gap + minimumPips + gap + 4 + gap + actions.implicitWidth <= width
            height: oneRow ? Math.max(badge.height, actions.height)
                           : Math.max(badge.height, actions.height) + (overlay.compact ? 4 : 6) + pips.height

            PanelPill {
                id: badge
                objectName: "stageBadge"
                interactive: false
                text: presenter.badgeText
                symbol: presenter.badgeIcon
                symbolSize: overlay.compact ? 11 : 12
                spacing: 5
                font: overlay.compact ? TiloraTypography.microBadge : TiloraTypography.captionBold
                foreground: TiloraPalette.electricCyanText
                fill: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.16)
                horizontalPadding: overlay.compact ? 7 : 8
                verticalPadding: overlay.compact ? 2 : 3
                minimumScale: 0.85
                width: Math.min(implicitWidth, header.width - actions.implicitWidth - 2 * header.gap - 4)
                anchors.left: parent.left
                y: header.oneRow ? (Math.max(badge.height, actions.height) - height) / 2 : 0
            }
            Row {
                id: pips
                objectName: "progressPips"
                readonly property real pipSpacing: overlay.compact ? 3 : 4
                spacing: pipSpacing
                x: header.oneRow ? badge.width + header.gap : 0
                width: header.oneRow ? Math.max(header.minimumPips, actions.x - header.gap - 4 - x) : header.width
                height: overlay.compact ? 3 : 3.5
                y: header.oneRow ? (Math.max(badge.height, actions.height) - height) / 2
                                 : Math.max(badge.height, actions.height) + (overlay.compact ? 4 : 6)
                Repeater {
                    model: presenter.pips
                    delegate: ContinuousRect {
                        required property var modelData
                        width: (pips.width - 5 * pips.pipSpacing) / 6
                        height: pips.height
                        radius: height / 2
                        fillColor: modelData === TutorialOverlayPresenter.PipDone ? TiloraPalette.strideEmerald
                                 : modelData === TutorialOverlayPresenter.PipCurrent ? TiloraPalette.electricCyan
                                 : Qt.rgba(1, 1, 1, 0.18)
                    }
                }
            }
            Row {
                id: actions
                anchors.right: parent.right
                y: header.oneRow ? (Math.max(badge.height, actions.height) - height) / 2 : 0
                spacing: overlay.compact ? 4 : 6
                Item {
                    id: hintToggle
                    objectName: "hintToggle"
                    width: overlay.compact ? 22 : 26
                    height: width
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Toggle Tutorial Hint")
                    Accessible.onPressAction: presenter.toggleHint()
                    Symbol {
                        anchors.centerIn: parent
                        name: presenter.isShowingHint ? "questionmark.circle.fill" : "questionmark.circle"
                        size: overlay.compact ? 15 : 16
                        color: presenter.isShowingHint ? ModeScreenColors.systemYellow : Qt.rgba(1, 1, 1, 0.68)
                    }
                    MouseArea { anchors.fill: parent; onClicked: presenter.toggleHint() }
                }
                PanelPill {
                    objectName: "tutorialExit"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Exit")
                    accessibleName: qsTr("Exit Tutorial")
                    foreground: Qt.rgba(1, 1, 1, 0.75)
                    fill: Qt.rgba(1, 1, 1, 0.10)
                    horizontalPadding: overlay.compact ? 7 : 8
                    verticalPadding: overlay.compact ? 3 : 4
                    onClicked: presenter.exitToMenu()
                }
            }
        }

        Text {
            objectName: "stagePrompt"
            width: parent.width
            text: presenter.prompt
            textFormat: Text.PlainText
            color: "white"
            font: overlay.compact ? TiloraTypography.captionBold : TiloraTypography.bodyBold
            wrapMode: Text.WordWrap
            maximumLineCount: overlay.compact ? 2 : 1000
            fontSizeMode: overlay.compact ? Text.Fit : Text.FixedSize
            minimumPixelSize: Math.floor(font.pixelSize * 0.88)
            elide: overlay.compact ? Text.ElideRight : Text.ElideNone
        }

        Item {
            id: hintBox
            objectName: "stageHint"
            width: parent.width
            visible: presenter.isShowingHint
            height: visible ? hintRow.implicitHeight + 2 * (overlay.compact ? 4 : 6) : 0
            opacity: visible ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.InOutQuad } }
            ContinuousRect { anchors.fill: parent; radius: 9; fillColor: Qt.rgba(0, 0, 0, 0.32) }
            Row {
                id: hintRow
                x: overlay.compact ? 8 : 9
                y: overlay.compact ? 4 : 6
                width: parent.width - 2 * x
                spacing: 6
                Symbol { name: "lightbulb.fill"; size: 11; color: ModeScreenColors.systemYellow; y: 2 }
                Text {
                    width: parent.width - 17
                    text: presenter.hint
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.84)
                    font: overlay.compact ? TiloraTypography.microBadge : TiloraTypography.caption
                    wrapMode: Text.WordWrap
                }
            }
        }
    }

    ModePanel {
        id: victory
        objectName: "tutorialVictoryCard"
        visible: presenter.isPresent && presenter.isVictory
        width: overlay.panelWidth
        anchors.horizontalCenter: parent.horizontalCenter
        radius: 18
        fillColor: ModeScreenColors.tutorialVictoryFill
        borderColor: TiloraPalette.opacity(TiloraPalette.strideEmerald, 0.55)
        shadowColor: TiloraPalette.opacity(TiloraPalette.strideEmerald, 0.24)
        shadowRadius: 14
        horizontalPadding: 14
        verticalPadding: 14
        spacing: 10

        Row {
            width: parent.width
            spacing: 10
            Item {
                width: 36; height: 36
                anchors.verticalCenter: parent.verticalCenter
                Rectangle { anchors.fill: parent; radius: 18; color: TiloraPalette.opacity(TiloraPalette.strideEmerald, 0.20) }
                Symbol { anchors.centerIn: parent; name: "checkmark.seal.fill"; size: 18; color: TiloraPalette.strideEmerald }
            }
            Column {
                width: parent.width - 46
                spacing: 2
                anchors.verticalCenter: parent.verticalCenter
                Text { text: presenter.victoryTitle; textFormat: Text.PlainText; font: TiloraTypography.title; color: "white" }
                Text {
                    width: parent.width
                    text: presenter.victoryLine
                    textFormat: Text.PlainText
                    font: TiloraTypography.caption
                    color: Qt.rgba(1, 1, 1, 0.82)
                    wrapMode: Text.WordWrap
                }
            }
        }
        Item {
            width: parent.width
            height: enterLive.height
            Row {
                spacing: 8
                PanelPill {
                    id: enterLive
                    objectName: "enterLiveWorld"
                    text: qsTr("Enter Live World")
                    symbol: "globe.americas.fill"
                    symbolSize: 12
                    spacing: 5
                    font: TiloraTypography.captionBold
                    foreground: "black"
                    fill: TiloraPalette.strideEmerald
                    horizontalPadding: 13; verticalPadding: 8
                    onClicked: presenter.enterLiveWorld()
                }
                PanelPill {
                    objectName: "replayTutorial"
                    text: qsTr("Replay")
                    font: TiloraTypography.captionBold
                    foreground: Qt.rgba(1, 1, 1, 0.90)
                    fill: Qt.rgba(1, 1, 1, 0.12)
                    horizontalPadding: 11; verticalPadding: 8
                    onClicked: presenter.replay()
                }
            }
            PanelPill {
                objectName: "tutorialMenu"
                anchors.right: parent.right
                text: qsTr("Menu")
                font: TiloraTypography.captionBold
                foreground: Qt.rgba(1, 1, 1, 0.75)
                horizontalPadding: 10; verticalPadding: 8
                onClicked: presenter.exitToMenu()
            }
        }
    }
}
