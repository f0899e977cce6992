// The matchmaking lobby sheet: the format and region cards always; then
// either the room the player waits in, or the quick actions and the open
// rooms; the error banner last. The format picked here starts at 1v1 on
// every opening. Room and player names are plain text.
import QtQuick
import QtQuick.Layouts
import Tilora

AccountSheetFrame {
    id: sheet
    objectName: "matchmakingLobbySheet"
    required property GameViewModel viewModel
    readonly property alias presenter: presenter
    readonly property alias regionMenu: regionMenu
    signal dismiss()

    title: qsTr("Matchmaking")
    cancelText: qsTr("Close")
    preferredWidth: 572
    preferredHeight: 760
    column.spacing: 14
    onCloseRequested: presenter.close()

    MatchmakingLobbyPresenter { id: presenter; viewModel: sheet.viewModel }
    OpenRoomsModel { id: openRooms; viewModel: sheet.viewModel }

    component CapsulePill: ContinuousRect {
        id: pill
        property string symbol
        property string text
        property color tint
        implicitWidth: pillRow.implicitWidth + 16
        implicitHeight: pillRow.implicitHeight + 8
        radius: height / 2
        fillColor: TiloraPalette.opacity(tint, 0.14)
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 4
            Symbol { name: pill.symbol; size: 11; color: pill.tint; anchors.verticalCenter: parent.verticalCenter }
            Text { text: pill.text; textFormat: Text.PlainText; font: TiloraTypography.microBadge; color: pill.tint }
        }
    }

    // ---- Match format ----
    OnlineCard {
        objectName: "formatCard"
        spacing: 12
        Text { text: qsTr("Match Format"); font: TiloraTypography.title; color: TiloraPalette.textPrimary }
        SegmentedPicker {
            objectName: "formatPicker"
            label: qsTr("Match Format")
            options: presenter.formatLabels.map((l, i) => ({ id: i, label: l }))
            currentId: presenter.selectedFormat
            onPicked: id => presenter.selectFormat(id)
        }
        Row {
            spacing: 8
            CapsulePill { objectName: "playersPill"; symbol: "person.2.fill"; text: presenter.playersPill; tint: TiloraPalette.electricCyanText }
            CapsulePill { objectName: "turnsPill"; symbol: "clock.fill"; text: presenter.turnsPill; tint: TiloraPalette.sovereignGold }
        }
        Text {
            objectName: "formatSubtitle"
            Layout.fillWidth: true
            text: presenter.formatSubtitle
            textFormat: Text.PlainText
            font: TiloraTypography.caption
            color: TiloraPalette.textSecondary
            wrapMode: Text.Wrap
        }
    }

    // ---- Match region ----
    OnlineCard {
        objectName: "regionCard"
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ContinuousRect {
                implicitWidth: 32; implicitHeight: 32
                radius: 8
                fillColor: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.14)
                Symbol { anchors.centerIn: parent; name: "globe"; size: 16; color: TiloraPalette.electricCyanText }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text { text: qsTr("Match Region"); font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Filters waiting rooms near your region.")
                    font: TiloraTypography.caption
                    color: TiloraPalette.textSecondary
                    wrapMode: Text.Wrap
                }
            }
            PanelPill {
                id: regionButton
                objectName: "regionPicker"
                Layout.leftMargin: 6
                text: presenter.regionNames[presenter.regionIndex] ?? ""
                accessibleName: qsTr("Region")
                symbol: "chevron.down"
                symbolFirst: false
                symbolSize: 9
                font: TiloraTypography.captionBold
                foreground: TiloraPalette.electricCyanText
                fill: TiloraPalette.subtleFill
                horizontalPadding: 10; verticalPadding: 6
                onClicked: regionMenu.open()
                PanelMenu {
                    id: regionMenu
                    objectName: "regionMenu"
                    x: regionButton.width - 212
                    y: regionButton.height + 4
                    entries: presenter.regionNames.map((n, i) => ({ label: n, icon: i === presenter.regionIndex ? "checkmark" : "", enabled: true }))
                    onChosen: index => presenter.selectRegion(index)
                }
            }
        }
    }

    // ---- The room the player waits in ----
    GlassCard {
        objectName: "activeRoomCard"
        visible: presenter.showsActiveRoom
        Layout.fillWidth: true
        cornerRadius: 16
        borderColor: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.45)
        borderWidth: 1.2
        isElevated: false
        padding: 14
        shadowRadius: 0
        implicitHeight: roomColumn.implicitHeight + 28
        ColumnLayout {
            id: roomColumn
            width: parent.width
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "roomTitle"
                        Layout.fillWidth: true
                        text: presenter.roomTitle
                        textFormat: Text.PlainText
                        font: TiloraTypography.title
                        color: TiloraPalette.textPrimary
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "roomSubtitle"
                        Layout.fillWidth: true
                        text: presenter.roomSubtitle
                        textFormat: Text.PlainText
                        font: TiloraTypography.caption
                        color: TiloraPalette.textSecondary
                        elide: Text.ElideRight
                    }
                }
                TiloraButton {
                    objectName: "roomRefresh"
                    variant: TiloraButtonColors.Secondary
                    symbol: "arrow.clockwise"
                    isFullWidth: false
                    horizontalPadding: 10; verticalPadding: 6
                    minHeight: 36
                    Accessible.name: qsTr("Refresh Room")
                    onClicked: presenter.refreshActiveRoom()
                }
            }
            Repeater {
                model: presenter.seats
                delegate: ContinuousRect {
                    id: seatRow
                    required property var modelData
                    required property int index
                    objectName: "seat" + index
                    Layout.fillWidth: true
                    implicitHeight: seatLine.implicitHeight + 16
                    radius: 10
                    fillColor: modelData.occupied ? TiloraPalette.obsidianElevated : TiloraPalette.subtleFill
                    RowLayout {
                        id: seatLine
                        anchors.fill: parent
                        anchors.leftMargin: 10; anchors.rightMargin: 10
                        spacing: 8
                        Rectangle {
                            visible: seatRow.modelData.occupied
                            implicitWidth: 10; implicitHeight: 10; radius: 5
                            color: seatRow.modelData.color
                        }
                        Text {
                            Layout.fillWidth: !seatRow.modelData.occupied || seatRow.modelData.teamPill === ""
                            text: seatRow.modelData.text
                            textFormat: Text.PlainText
                            font: seatRow.modelData.occupied ? TiloraTypography.bodyBold : TiloraTypography.caption
                            color: seatRow.modelData.occupied ? TiloraPalette.textPrimary : TiloraPalette.textMuted
                            elide: Text.ElideRight
                        }
                        ContinuousRect {
                            visible: seatRow.modelData.teamPill !== ""
                            implicitWidth: teamLabel.implicitWidth + 12
                            implicitHeight: teamLabel.implicitHeight + 4
                            radius: height / 2
                            fillColor: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.14)
                            Text { id: teamLabel; anchors.centerIn: parent; text: seatRow.modelData.teamPill; font: TiloraTypography.microBadge; color: TiloraPalette.electricCyanText }
                        }
                        Item { visible: seatRow.modelData.teamPill !== ""; Layout.fillWidth: true }
                        Text {
                            visible: seatRow.modelData.occupied
                            text: qsTr("Ready")
                            font: TiloraTypography.microBadge
                            color: TiloraPalette.strideEmerald
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                TiloraButton {
                    objectName: "startWithAIFill"
                    visible: presenter.isHost
                    text: qsTr("Start With AI Fill")
                    symbol: "play.fill"
                    variant: TiloraButtonColors.Primary
                    minHeight: 44
                    onClicked: presenter.startActiveRoom()
                }
                Text {
                    objectName: "guestWaitNote"
                    visible: !presenter.isHost
                    Layout.fillWidth: true
                    text: qsTr("Waiting for the host to start the match.")
                    font: TiloraTypography.caption
                    color: TiloraPalette.textSecondary
                    wrapMode: Text.Wrap
                }
                TiloraButton {
                    objectName: "leaveRoom"
                    text: presenter.leaveLabel
                    variant: TiloraButtonColors.Destructive
                    isFullWidth: false
                    minHeight: 44
                    onClicked: presenter.leaveActiveRoom()
                }
            }
        }
    }

    // ---- Quick actions ----
    OnlineCard {
        objectName: "quickActionsCard"
        visible: !presenter.showsActiveRoom
        TiloraButton {
            id: quickMatch
            objectName: "quickMatch"
            text: presenter.quickMatchText
            symbol: presenter.quickMatchBusy ? "" : "bolt.fill"
            variant: TiloraButtonColors.Primary
            minHeight: 46
            enabled: presenter.quickMatchEnabled
            onClicked: presenter.quickMatch()
            OnlineSpinner {
                visible: presenter.quickMatchBusy
                tint: TiloraPalette.onCyanFill
                anchors.verticalCenter: parent.verticalCenter
                x: quickMatch.contentItem.leftPadding + quickMatch.leftPadding - width - 5
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            TiloraButton {
                objectName: "createRoom"
                text: qsTr("Create Room")
                symbol: "plus.circle.fill"
                variant: TiloraButtonColors.Secondary
                minHeight: 44
                enabled: presenter.createRoomEnabled
                onClicked: presenter.createRoom()
            }
            TiloraButton {
                objectName: "launchAIFill"
                text: qsTr("Launch (AI Fill)")
                symbol: "play.fill"
                variant: TiloraButtonColors.Secondary
                minHeight: 44
                onClicked: presenter.launchWithAIFill()
            }
        }
        RowLayout {
            objectName: "lobbyOfflineNote"
            visible: presenter.offlineNote !== ""
            Layout.fillWidth: true
            spacing: 6
            Symbol { name: "wifi.exclamationmark"; size: 13; color: TiloraPalette.sovereignGold }
            Text {
                Layout.fillWidth: true
                text: presenter.offlineNote
                font: TiloraTypography.caption
                color: TiloraPalette.sovereignGold
                wrapMode: Text.Wrap
            }
        }
    }

    // ---- Open rooms ----
    OnlineCard {
        objectName: "openRoomsCard"
        visible: !presenter.showsActiveRoom
        RowLayout {
            Layout.fillWidth: true
            Text { Layout.fillWidth: true; text: qsTr("Open Rooms"); font: TiloraTypography.title; color: TiloraPalette.textPrimary }
            PanelPill {
                objectName: "openRoomsRefresh"
                text: qsTr("Refresh")
                symbol: "arrow.clockwise"
                symbolSize: 12
                font: TiloraTypography.captionBold
                foreground: TiloraPalette.electricCyanText
                horizontalPadding: 0; verticalPadding: 2
                interactive: presenter.openRoomsRefreshEnabled
                opacity: presenter.openRoomsRefreshEnabled ? 1 : 0.4
                onClicked: presenter.refreshOpenRooms()
            }
        }
        Repeater {
            model: openRooms
            delegate: ContinuousRect {
                id: roomRow
                required property string roomID
                required property string title
                required property string detail
                required property int index
                objectName: "openRoom" + index
                Layout.fillWidth: true
                implicitHeight: Math.max(roomText.implicitHeight, join.implicitHeight) + 16
                radius: 10
                fillColor: TiloraPalette.obsidianElevated
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 10; anchors.rightMargin: 10
                    spacing: 10
                    ColumnLayout {
                        id: roomText
                        Layout.fillWidth: true
                        spacing: 2
                        Text { Layout.fillWidth: true; text: roomRow.title; textFormat: Text.PlainText; font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary; elide: Text.ElideRight }
                        Text { Layout.fillWidth: true; text: roomRow.detail; textFormat: Text.PlainText; font: TiloraTypography.caption; color: TiloraPalette.textSecondary; elide: Text.ElideRight }
                    }
                    TiloraButton {
                        id: join
                        objectName: "joinRoom"
                        text: qsTr("Join")
                        variant: TiloraButtonColors.Primary
                        isFullWidth: false
                        verticalPadding: 6
                        minHeight: 36
                        onClicked: presenter.join(roomRow.roomID)
                    }
                }
            }
        }
        Text {
            objectName: "openRoomsEmpty"
            visible: openRooms.count === 0
            Layout.fillWidth: true
            topPadding: 6; bottomPadding: 6
            text: presenter.openRoomsEmptyText
            font: TiloraTypography.caption
            color: TiloraPalette.textMuted
            wrapMode: Text.Wrap
        }
    }

    OnlineErrorBanner { objectName: "lobbyError"; text: presenter.errorText }
}
