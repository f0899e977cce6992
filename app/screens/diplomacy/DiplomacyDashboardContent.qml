// The dashboard's scrolling content: the feedback line, the overview card,
// the pending border tile trades, one card per known faction and every trade
// route, with the war confirmation above them. The sheet wraps it and the
// World Hub embeds it; everything it shows comes from its presenter.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

Item {
    id: dashboard
    required property GameViewModel viewModel
    readonly property alias presenter: presenter
    readonly property alias flickable: flick

    DiplomacyDashboardPresenter { id: presenter; viewModel: dashboard.viewModel }


    // Brings the faction's card to the top, after the layout settled.
    function scrollToFaction(id) {
        for (let i = 0; i < cards.count; ++i) {
            const card = cards.itemAt(i)
            if (card && card.faction.id === id) {
                const y = card.mapToItem(column, 0, 0).y
                scrollAnimation.to = Math.max(0, Math.min(y, flick.contentHeight - flick.height))
                scrollAnimation.restart()
                return
            }
        }
    }

    Component.onCompleted: {
        const target = presenter.appear()
        if (target !== "") Qt.callLater(scrollToFaction, target)
    }

    Flickable {
        id: flick
        objectName: "diplomacyScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        NumberAnimation { id: scrollAnimation; target: flick; property: "contentY"; duration: 340; easing.type: Easing.OutCubic }

        Column {
            id: column
            x: 16; y: 16
            width: flick.width - 32
            spacing: 18

            // Feedback line.
            Item {
                width: parent.width
                height: presenter.feedbackMessage !== "" ? feedback.height : 0
                visible: height > 0
                clip: true
                Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                ContinuousRect {
                    id: feedback
                    objectName: "feedbackLine"
                    width: parent.width
                    height: feedbackRow.implicitHeight + 20
                    radius: 12
                    fillColor: TiloraPalette.opacity(TiloraPalette.strideEmerald, 0.14)
                    borderColor: TiloraPalette.opacity(TiloraPalette.strideEmerald, 0.45)
                    borderWidth: 1
                    opacity: presenter.feedbackMessage !== "" ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 250 } }
                    RowLayout {
                        id: feedbackRow
                        anchors.fill: parent
                        anchors.leftMargin: 14; anchors.rightMargin: 14
                        spacing: 8
                        Symbol { name: "checkmark.circle.fill"; size: 16; color: TiloraPalette.strideEmerald }
                        Text {
                            Layout.fillWidth: true
                            text: presenter.feedbackMessage
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary
                        }
                    }
                }
            }

            // Overview card.
            GlassCard {
                objectName: "overviewCard"
                width: parent.width
                Column {
                    width: parent.width
                    spacing: 12
                    RowLayout {
                        width: parent.width
                        Column {
                            Layout.fillWidth: true
                            spacing: 3
                            Text {
                                width: parent.width
                                text: presenter.playerName; textFormat: Text.PlainText; elide: Text.ElideRight
                                font: TiloraTypography.title; color: TiloraPalette.textPrimary
                            }
                            Text { text: presenter.tickText; font: TiloraTypography.captionMono; color: TiloraPalette.textSecondary }
                        }
                        BadgePill {
                            text: presenter.neighborsText
                            systemImage: "flag.2.crossed.fill"
                            tint: TiloraPalette.electricCyanText
                        }
                    }
                    Rectangle { width: parent.width; height: 1; color: TiloraPalette.subtleBorder }
                    Row {
                        id: counterRow
                        width: parent.width
                        spacing: 10
                        Repeater {
                            model: presenter.counters
                            Column {
                                id: entry
                                required property var modelData
                                width: (counterRow.width - 30) / 4
                                spacing: 3
                                Row {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    spacing: 4
                                    Symbol { name: entry.modelData.icon; size: 11; color: PaletteTone.tone(entry.modelData.tint); anchors.verticalCenter: parent.verticalCenter }
                                    Text { text: entry.modelData.value; font: TiloraTypography.heroMetric; color: PaletteTone.tone(entry.modelData.tint) }
                                }
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: entry.modelData.title; font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary
                                    maximumLineCount: 1
                                }
                            }
                        }
                    }
                }
            }

            DiplomacyPendingTrades { width: parent.width; presenter: dashboard.presenter }
            DiplomacyTroopLoans { width: parent.width; presenter: dashboard.presenter }

            // Neighbour factions.
            Column {
                width: parent.width
                spacing: 10
                Text {
                    leftPadding: 4
                    text: qsTr("Discovered Neighbor Factions")
                    font: TiloraTypography.title; color: TiloraPalette.textPrimary
                }
                Repeater {
                    id: cards
                    model: presenter.factionCards
                    DiplomacyFactionCard {
                        required property var modelData
                        width: parent.width
                        faction: modelData
                        presenter: dashboard.presenter
                    }
                }
                GlassCard {
                    objectName: "noNeighbors"
                    visible: cards.count === 0
                    width: parent.width
                    Column {
                        width: parent.width
                        topPadding: 16; bottomPadding: 16
                        spacing: 8
                        Symbol { anchors.horizontalCenter: parent.horizontalCenter; name: "binoculars.fill"; size: 30; color: TiloraPalette.textSecondary }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("No Neighbor Factions Encountered Yet")
                            font: TiloraTypography.title; color: TiloraPalette.textPrimary
                        }
                        Text {
                            width: parent.width - 24
                            anchors.horizontalCenter: parent.horizontalCenter
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: qsTr("Explore the frontier or start a Walk to make First Contact with autonomous AI neighbors.")
                            font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                        }
                    }
                }
            }

            DiplomacyTradeRoutes { width: parent.width; presenter: dashboard.presenter }
        }
    }

    // The war confirmation; its buttons keep their order.
    Dialog {
        id: warDialog
        objectName: "dashboardWarDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(400, dashboard.width - 40)
        modal: true
        visible: presenter.showsWarAlert
        onClosed: presenter.warAlertClosed()
        background: ContinuousRect {
            radius: 16
            fillColor: TiloraPalette.obsidianElevated
            borderColor: TiloraPalette.subtleBorder
            borderWidth: 1
        }
        header: Text {
            padding: 16; bottomPadding: 4
            text: qsTr("Declare War?")
            font: TiloraTypography.title; color: TiloraPalette.textPrimary
        }
        contentItem: Text {
            text: presenter.warMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: TiloraTypography.body; color: TiloraPalette.textSecondary
        }
        footer: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            TiloraButton {
                objectName: "warCancel"
                isFullWidth: false
                variant: TiloraButtonColors.Ghost
                text: qsTr("Cancel")
                onClicked: presenter.cancelWar()
            }
            TiloraButton {
                objectName: "warConfirm"
                visible: presenter.offersWarButton
                isFullWidth: false
                variant: TiloraButtonColors.Destructive
                text: qsTr("Declare War ⚔️")
                onClicked: presenter.confirmWar()
            }
            Item { Layout.preferredWidth: 8 }
        }
    }
}
