// The running seasonal era's panel in the mode slot: the era badge and the
// time left, Standings and Exit, then the stats line with up to four twist
// chips beside End Turn. Draws nothing without an era run.
import QtQuick
import Tilora

Item {
    id: hud
    objectName: "seasonalEraHud"
    required property GameViewModel viewModel
    property bool isCompactLandscape: false
    readonly property alias presenter: presenter
    readonly property bool compact: isCompactLandscape

    SeasonalEraHudPresenter { id: presenter; viewModel: hud.viewModel; isCompactLandscape: hud.isCompactLandscape }

    visible: presenter.isPresent
    implicitHeight: presenter.isPresent ? pill.height : 0
    readonly property real panelWidth: Math.min(width, compact ? 440 : 460)

    PanelEntrance { target: hud; active: presenter.isPresent }

    ModePanel {
        id: pill
        objectName: "eraPill"
        visible: presenter.isPresent
        width: hud.panelWidth
        anchors.horizontalCenter: parent.horizontalCenter
        radius: hud.compact ? 14 : 16
        borderColor: TiloraPalette.opacity(TiloraPalette.sovereignGold, 0.38)
        horizontalPadding: hud.compact ? 10 : 13
        verticalPadding: hud.compact ? 6 : 10
        spacing: hud.compact ? 5 : 8

        Item {
            width: parent.width
            height: Math.max(badge.height, buttons.height)
            Row {
                spacing: hud.compact ? 6 : 8
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - buttons.width - 4
                PanelPill {
                    id: badge
                    objectName: "eraBadge"
                    interactive: false
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - remaining.implicitWidth - parent.spacing)
                    text: presenter.title
                    symbol: "trophy.fill"
                    symbolSize: hud.compact ? 11 : 12
                    font: hud.compact ? TiloraTypography.microBadge : TiloraTypography.captionBold
                    foreground: TiloraPalette.sovereignGold
                    fill: TiloraPalette.opacity(TiloraPalette.sovereignGold, 0.16)
                    horizontalPadding: hud.compact ? 7 : 8
                    verticalPadding: hud.compact ? 2 : 3
                    minimumScale: 0.85
                }
                Text {
                    id: remaining
                    objectName: "eraRemainingLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: presenter.remaining
                    textFormat: Text.PlainText
                    font: TiloraTypography.microBadge
                    color: Qt.rgba(1, 1, 1, 0.76)
                }
            }
            Row {
                id: buttons
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: hud.compact ? 6 : 8
                PanelPill {
                    objectName: "eraStandings"
                    text: qsTr("Standings")
                    foreground: TiloraPalette.electricCyan
                    fill: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.14)
                    horizontalPadding: hud.compact ? 7 : 8
                    verticalPadding: hud.compact ? 3 : 4
                    onClicked: presenter.openStandings()
                }
                PanelPill {
                    objectName: "eraExit"
                    text: qsTr("Exit")
                    accessibleName: qsTr("Exit Seasonal Era")
                    foreground: Qt.rgba(1, 1, 1, 0.78)
                    fill: Qt.rgba(1, 1, 1, 0.10)
                    horizontalPadding: hud.compact ? 7 : 8
                    verticalPadding: hud.compact ? 3 : 4
                    onClicked: presenter.exit()
                }
            }
        }

        Item {
            width: parent.width
            height: Math.max(stats.height, endTurn.height)
            Column {
                id: stats
                width: parent.width - endTurn.width - (hud.compact ? 6 : 8)
                anchors.verticalCenter: parent.verticalCenter
                spacing: hud.compact ? 2 : 3
                Text {
                    objectName: "eraStats"
                    width: parent.width
                    text: presenter.stats
                    textFormat: Text.PlainText
                    font: TiloraTypography.captionBold
                    color: "white"
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.floor(font.pixelSize * 0.82)
                    elide: Text.ElideRight
                }
                Flickable {
                    objectName: "eraChips"
                    width: parent.width
                    height: chipRow.height
                    contentWidth: chipRow.width
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Row {
                        id: chipRow
                        spacing: 5
                        Repeater {
                            model: presenter.chips
                            delegate: PanelPill {
                                required property string modelData
                                interactive: false
                                text: modelData
                                foreground: TiloraPalette.electricCyan
                                fill: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.14)
                                horizontalPadding: 6
                                verticalPadding: 2
                            }
                        }
                    }
                }
            }
            PanelPill {
                id: endTurn
                objectName: "eraEndTurn"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("End Turn")
                accessibleName: qsTr("End Era Turn")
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
}
