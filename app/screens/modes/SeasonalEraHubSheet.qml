// The seasonal era hub sheet: the featured era's hero card with its twists
// and entry button, the standings card, the awards and archive card, and
// the last loading error. Era and player names are plain text.
import QtQuick
import QtQuick.Layouts
import Tilora

AccountSheetFrame {
    id: sheet
    objectName: "seasonalEraHubSheet"
    required property GameViewModel viewModel
    readonly property alias presenter: presenter
    signal dismiss()

    title: qsTr("Seasonal Eras")
    cancelText: qsTr("Close")
    preferredWidth: 572
    preferredHeight: 780
    column.spacing: 14
    onCloseRequested: presenter.close()

    SeasonalEraHubPresenter { id: presenter; viewModel: sheet.viewModel }
    EraStandingsModel { id: standings; viewModel: sheet.viewModel }

    // ---- The featured era ----
    GlassCard {
        objectName: "eraHeroCard"
        Layout.fillWidth: true
        cornerRadius: 16
        borderColor: TiloraPalette.opacity(TiloraPalette.sovereignGold, 0.45)
        borderWidth: 1.2
        isElevated: false
        padding: 15
        shadowRadius: 0
        implicitHeight: hero.implicitHeight + 30
        ColumnLayout {
            id: hero
            width: parent.width
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                ContinuousRect {
                    implicitWidth: 42; implicitHeight: 42
                    radius: 12
                    fillColor: TiloraPalette.opacity(TiloraPalette.sovereignGold, 0.18)
                    Symbol { anchors.centerIn: parent; name: "trophy.fill"; size: 18; color: TiloraPalette.sovereignGold }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "eraTitle"
                        Layout.fillWidth: true
                        text: presenter.title
                        textFormat: Text.PlainText
                        font: TiloraTypography.title
                        color: TiloraPalette.textPrimary
                        elide: Text.ElideRight
                    }
                    Row {
                        spacing: 6
                        Text { objectName: "eraStatus"; text: presenter.statusWord; textFormat: Text.PlainText; font: TiloraTypography.microBadge; color: presenter.isStatusMuted ? TiloraPalette.textSecondary : TiloraPalette.strideEmerald }
                        Text { text: "·"; font: TiloraTypography.microBadge; color: TiloraPalette.textMuted }
                        Text { objectName: "eraRemaining"; text: presenter.remaining; textFormat: Text.PlainText; font: TiloraTypography.microBadge; color: TiloraPalette.sovereignGold }
                    }
                }
            }
            Text {
                objectName: "eraTheme"
                Layout.fillWidth: true
                text: presenter.themeSummary
                textFormat: Text.PlainText
                font: TiloraTypography.body
                color: TiloraPalette.textSecondary
                wrapMode: Text.Wrap
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Text { text: qsTr("Active Rule Twists"); font: TiloraTypography.captionBold; color: TiloraPalette.textSecondary }
                Repeater {
                    model: presenter.twists
                    delegate: RowLayout {
                        id: twistRow
                        required property var modelData
                        required property int index
                        objectName: "twist" + index
                        Layout.fillWidth: true
                        spacing: 8
                        Rectangle {
                            implicitWidth: 22; implicitHeight: 22; radius: 11
                            color: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.14)
                            Symbol { anchors.centerIn: parent; name: twistRow.modelData.icon; size: 12; color: TiloraPalette.electricCyanText }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1
                            Text { text: twistRow.modelData.title; textFormat: Text.PlainText; font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
                            Text { Layout.fillWidth: true; text: twistRow.modelData.summary; textFormat: Text.PlainText; font: TiloraTypography.caption; color: TiloraPalette.textSecondary; wrapMode: Text.Wrap }
                        }
                    }
                }
            }
            TiloraButton {
                objectName: "enterEra"
                text: presenter.entryLabel
                symbol: "play.fill"
                variant: TiloraButtonColors.Primary
                minHeight: 46
                onClicked: presenter.enter()
            }
        }
    }

    // ---- Standings ----
    OnlineCard {
        objectName: "standingsCard"
        RowLayout {
            Layout.fillWidth: true
            Text { Layout.fillWidth: true; text: qsTr("Era Standings"); font: TiloraTypography.title; color: TiloraPalette.textPrimary }
            Item {
                objectName: "standingsRefresh"
                implicitWidth: Math.max(reload.implicitWidth, 16)
                implicitHeight: reload.implicitHeight
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Refresh")
                PanelPill {
                    id: reload
                    visible: !presenter.isLoading
                    text: qsTr("Refresh")
                    symbol: "arrow.clockwise"
                    symbolSize: 12
                    font: TiloraTypography.captionBold
                    foreground: TiloraPalette.electricCyanText
                    horizontalPadding: 0; verticalPadding: 2
                    interactive: false
                }
                OnlineSpinner { objectName: "standingsSpinner"; visible: presenter.isLoading; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter }
                // Stays pressable while a refresh runs.
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: presenter.reload() }
            }
        }
        Repeater {
            model: standings
            delegate: ContinuousRect {
                id: standingRow
                required property string rank
                required property bool isPodium
                required property color color
                required property string name
                required property bool isLocal
                required property string detail
                required property string score
                required property int index
                objectName: "standing" + index
                Layout.fillWidth: true
                implicitHeight: standingLine.implicitHeight + 16
                radius: 10
                fillColor: isLocal ? TiloraPalette.opacity(TiloraPalette.electricCyan, 0.12) : TiloraPalette.obsidianElevated
                RowLayout {
                    id: standingLine
                    anchors.fill: parent
                    anchors.leftMargin: 10; anchors.rightMargin: 10
                    spacing: 10
                    Text {
                        Layout.preferredWidth: 28
                        text: standingRow.rank
                        font: TiloraTypography.captionMono
                        color: standingRow.isPodium ? TiloraPalette.sovereignGold : TiloraPalette.textSecondary
                    }
                    Rectangle { implicitWidth: 9; implicitHeight: 9; radius: 4.5; color: standingRow.color }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        Text {
                            Layout.fillWidth: true
                            text: standingRow.name
                            textFormat: Text.PlainText
                            font: TiloraTypography.bodyBold
                            color: standingRow.isLocal ? TiloraPalette.electricCyanText : TiloraPalette.textPrimary
                            elide: Text.ElideRight
                        }
                        Text { text: standingRow.detail; font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary }
                    }
                    Text { text: standingRow.score; font: TiloraTypography.captionMono; color: TiloraPalette.textPrimary }
                }
            }
        }
        Text {
            objectName: "standingsEmpty"
            visible: !presenter.hasStandings
            Layout.fillWidth: true
            text: presenter.standingsEmptyText
            font: TiloraTypography.caption
            color: TiloraPalette.textMuted
            wrapMode: Text.Wrap
        }
        RowLayout {
            objectName: "eraOfflineNote"
            visible: presenter.offlineNote !== ""
            Layout.fillWidth: true
            spacing: 6
            Symbol { name: "wifi.exclamationmark"; size: 13; color: TiloraPalette.sovereignGold }
            Text { Layout.fillWidth: true; text: presenter.offlineNote; font: TiloraTypography.caption; color: TiloraPalette.sovereignGold; wrapMode: Text.Wrap }
        }
    }

    // ---- Awards and archive ----
    OnlineCard {
        objectName: "awardsCard"
        spacing: 12
        Text { text: qsTr("Era Awards & Archive"); font: TiloraTypography.title; color: TiloraPalette.textPrimary }
        ColumnLayout {
            visible: presenter.awards.length > 0
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: presenter.awards
                delegate: ContinuousRect {
                    id: awardRow
                    required property var modelData
                    required property int index
                    objectName: "award" + index
                    Layout.fillWidth: true
                    implicitHeight: awardText.implicitHeight + 20
                    radius: 10
                    fillColor: TiloraPalette.obsidianElevated
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 10
                        Symbol { name: awardRow.modelData.symbol; size: 16; color: TiloraPalette.sovereignGold }
                        ColumnLayout {
                            id: awardText
                            Layout.fillWidth: true
                            spacing: 1
                            Text { Layout.fillWidth: true; text: awardRow.modelData.title; textFormat: Text.PlainText; font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary; elide: Text.ElideRight }
                            Text { text: awardRow.modelData.detail; textFormat: Text.PlainText; font: TiloraTypography.caption; color: TiloraPalette.textSecondary }
                        }
                    }
                }
            }
        }
        Text {
            objectName: "awardsEmpty"
            visible: presenter.awards.length === 0
            Layout.fillWidth: true
            text: presenter.awardsEmptyText
            font: TiloraTypography.caption
            color: TiloraPalette.textSecondary
            wrapMode: Text.Wrap
        }
        Rectangle { visible: presenter.hasArchive; Layout.fillWidth: true; implicitHeight: 1; color: TiloraPalette.subtleBorder }
        ColumnLayout {
            objectName: "eraArchive"
            visible: presenter.hasArchive
            Layout.fillWidth: true
            spacing: 6
            Text { Layout.fillWidth: true; text: presenter.archiveTitle; textFormat: Text.PlainText; font: TiloraTypography.captionBold; color: TiloraPalette.textSecondary; elide: Text.ElideRight }
            Repeater {
                model: presenter.archive
                delegate: RowLayout {
                    id: entry
                    required property var modelData
                    Layout.fillWidth: true
                    Text { Layout.fillWidth: true; text: entry.modelData.name; textFormat: Text.PlainText; font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary; elide: Text.ElideRight }
                    Text { text: entry.modelData.score; font: TiloraTypography.captionMono; color: TiloraPalette.sovereignGold }
                }
            }
        }
    }

    OnlineErrorBanner { objectName: "eraHubError"; text: presenter.errorText }
}
