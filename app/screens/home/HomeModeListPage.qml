// The online or solo mode list: one row per mode, "Resume" and a "New"
// button for a solo mode with a saved slot, and the status banner below.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

Item {
    id: page
    objectName: online ? "onlineModesPage" : "soloModesPage"
    required property GameViewModel viewModel
    property bool online: true
    signal back()
    // A mode's entry, run with the screen's progress feedback.
    signal enterRequested(var start)

    readonly property string title: online ? qsTr("Online Modes") : qsTr("Solo Modes")
    readonly property string subtitle: online ? qsTr("Global multiplayer, competitive/matchmaking games, and seasonal era servers")
                                              : qsTr("Singleplayer adventures, PvE battles, and cozy creative sandbox modes")
    readonly property string symbol: online ? "globe.americas.fill" : "person.fill"
    readonly property color accent: online ? TiloraPalette.electricCyan : TiloraPalette.sovereignGold
    readonly property var rows: HomePresenter.modeRows(viewModel, online, viewModel.stateVersion)

    PageHeader { id: bar; width: parent.width; title: page.title; onBack: page.back(); z: 1 }

    HubPageFrame {
        id: frame
        anchors.fill: parent
        anchors.topMargin: bar.height
        spacing: 14
        verticalPadding: 16

        GlassCard {
            width: frame.columnWidth
            cornerRadius: 18
            padding: 15
            shadowRadius: 0
            Column {
                width: frame.columnWidth - 30
                spacing: 12
                RowLayout {
                    width: parent.width
                    spacing: 10
                    Item {
                        implicitWidth: 32; implicitHeight: 32
                        ContinuousRect { anchors.fill: parent; radius: 9; fillColor: TiloraPalette.opacity(page.accent, 0.15) }
                        Symbol { anchors.centerIn: parent; name: page.symbol; size: 17; color: page.accent }
                    }
                    ColumnLayout {
                        spacing: 2
                        Layout.fillWidth: true
                        Text { text: page.title; font: TiloraTypography.title; color: TiloraPalette.textPrimary }
                        Text { Layout.fillWidth: true; text: page.subtitle; font: TiloraTypography.caption; color: TiloraPalette.textSecondary; wrapMode: Text.WordWrap }
                    }
                }
                Repeater {
                    model: page.rows
                    delegate: RowLayout {
                        id: row
                        required property var modelData
                        objectName: "modeRow-" + modelData.name
                        width: parent.width
                        spacing: 8
                        AbstractButton {
                            objectName: "modeButton"
                            Layout.fillWidth: true
                            Accessible.name: row.modelData.name + ", " + row.modelData.badge
                            implicitHeight: Math.max(58, rowContent.implicitHeight + 22)
                            onClicked: {
                                const mode = row.modelData.mode
                                if (row.modelData.entersBoard) page.enterRequested(() => page.viewModel.launchMode(mode))
                                else page.viewModel.launchMode(mode)
                            }
                            background: ContinuousRect {
                                radius: 13
                                fillColor: TiloraPalette.obsidianElevated
                                borderColor: TiloraPalette.opacity(page.accent, 0.4); borderWidth: 1
                            }
                            leftPadding: 12; rightPadding: 12; topPadding: 11; bottomPadding: 11
                            contentItem: RowLayout {
                                id: rowContent
                                spacing: 12
                                Item {
                                    implicitWidth: 36; implicitHeight: 36
                                    ContinuousRect { anchors.fill: parent; radius: 10; fillColor: TiloraPalette.opacity(page.accent, 0.14) }
                                    Symbol { anchors.centerIn: parent; name: row.modelData.symbol; size: 16; color: page.accent }
                                }
                                ColumnLayout {
                                    spacing: 2
                                    Layout.fillWidth: true
                                    Text { text: row.modelData.name; font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
                                    Text {
                                        objectName: "rowDetail"
                                        Layout.fillWidth: true
                                        text: row.modelData.hasSummary ? row.modelData.summary : row.modelData.description
                                        textFormat: Text.PlainText
                                        font: TiloraTypography.caption
                                        color: row.modelData.hasSummary ? TiloraPalette.electricCyanText : TiloraPalette.textMuted
                                        wrapMode: Text.WordWrap
                                    }
                                }
                                Item { Layout.minimumWidth: 6; implicitWidth: 6 }
                                Item {
                                    implicitWidth: badgeText.implicitWidth + 18; implicitHeight: badgeText.implicitHeight + 8
                                    ContinuousRect { anchors.fill: parent; radius: 999; fillColor: TiloraPalette.electricCyan }
                                    Text { id: badgeText; objectName: "rowBadge"; anchors.centerIn: parent; text: row.modelData.badge; font: TiloraTypography.microBadge; color: TiloraPalette.onCyanFill }
                                }
                                Symbol { name: "chevron.right"; size: 12; color: TiloraPalette.electricCyanText }
                            }
                        }
                        AbstractButton {
                            objectName: "newButton"
                            visible: row.modelData.hasSummary
                            Accessible.name: qsTr("Start New ") + row.modelData.name
                            implicitWidth: 48; implicitHeight: 58
                            onClicked: {
                                const mode = row.modelData.mode
                                page.enterRequested(() => page.viewModel.startFreshMode(mode))
                            }
                            background: ContinuousRect {
                                radius: 13
                                fillColor: TiloraPalette.obsidianElevated
                                borderColor: TiloraPalette.subtleBorder; borderWidth: 1
                            }
                            contentItem: Column {
                                spacing: 3
                                topPadding: 14
                                Symbol { anchors.horizontalCenter: parent.horizontalCenter; name: "arrow.counterclockwise"; size: 14; color: TiloraPalette.textSecondary }
                                Text { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("New"); font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary }
                            }
                        }
                    }
                }
            }
        }
        Item {
            objectName: "statusBox"
            visible: page.viewModel.hasStatusBanner
            width: frame.columnWidth
            height: visible ? bannerText.implicitHeight + 20 : 0
            ContinuousRect {
                anchors.fill: parent; radius: 12
                fillColor: TiloraPalette.obsidianElevated
                borderColor: TiloraPalette.subtleBorder; borderWidth: 1
            }
            Text {
                id: bannerText
                x: 14; y: 10
                width: parent.width - 28
                text: page.viewModel.statusBanner
                textFormat: Text.PlainText
                font: TiloraTypography.captionBold
                color: TiloraPalette.electricCyanText
                wrapMode: Text.WordWrap
            }
        }
    }
}
