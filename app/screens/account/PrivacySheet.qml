// "Privacy & Player Safety": name privacy with the rival's preview, the
// delayed walk broadcast, the fair-play filters, the alert opt-ins and the
// blocked players. Every value is the view model's; every change goes
// through its operations.
import QtQuick
import QtQuick.Layouts
import Tilora

AccountSheetFrame {
    id: sheet
    required property GameViewModel viewModel
    readonly property alias presenter: presenter
    signal dismiss()

    title: qsTr("Privacy & Player Safety")
    cancelText: qsTr("Done")
    preferredWidth: 560
    preferredHeight: 720
    onCloseRequested: { presenter.playSelectionCue(); sheet.dismiss() }

    PrivacySheetPresenter { id: presenter; viewModel: sheet.viewModel }

    component Card: ContinuousRect {
        id: card
        property string heading
        property string symbol
        default property alias body: cardBody.data
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 28
        radius: 12
        fillColor: TiloraPalette.subtleFill
        borderColor: TiloraPalette.subtleBorder
        borderWidth: 1
        ColumnLayout {
            id: cardColumn
            anchors.left: parent.left; anchors.right: parent.right; anchors.top: parent.top
            anchors.margins: 14
            spacing: 10
            RowLayout {
                spacing: 8
                Symbol { name: card.symbol; size: 15; color: TiloraPalette.electricCyanText }
                Text { text: card.heading; font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
            }
            ColumnLayout { id: cardBody; Layout.fillWidth: true; spacing: 10 }
        }
    }

    component ToggleRow: RowLayout {
        id: toggle
        property string title
        property string subtitle
        property bool checked
        signal toggled(bool on)
        Layout.fillWidth: true
        spacing: 10
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text { text: toggle.title; font: TiloraTypography.body; color: TiloraPalette.textPrimary; Layout.fillWidth: true; wrapMode: Text.Wrap }
            Text { text: toggle.subtitle; font: TiloraTypography.caption; color: TiloraPalette.textSecondary; Layout.fillWidth: true; wrapMode: Text.Wrap }
        }
        SettingsSwitch {
            on: toggle.checked
            onFlipped: (value) => toggle.toggled(value)
        }
    }

    component Rule: Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: TiloraPalette.subtleBorder }

    component FairPlayRow: RowLayout {
        id: fair
        property color dot
        property string title
        property string line
        property string badge
        property color badgeColor
        Layout.fillWidth: true
        spacing: 10
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            RowLayout {
                spacing: 6
                Rectangle { implicitWidth: 8; implicitHeight: 8; radius: 4; color: fair.dot }
                Text { text: fair.title; font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
            }
            Text { text: fair.line; font: TiloraTypography.caption; color: TiloraPalette.textSecondary; Layout.fillWidth: true; wrapMode: Text.Wrap }
        }
        Text { objectName: "badge-" + fair.title; text: fair.badge; font: TiloraTypography.captionMono; color: fair.badgeColor }
    }

    Card {
        heading: qsTr("Identity & Name Privacy")
        symbol: "person.crop.circle.fill"
        Text {
            Layout.fillWidth: true; wrapMode: Text.Wrap
            text: qsTr("Control how your display name appears to other players on the map and leaderboards.")
            font: TiloraTypography.caption; color: TiloraPalette.textSecondary
        }
        SegmentedPicker {
            objectName: "usernameModePicker"
            label: qsTr("Username Visibility")
            options: presenter.usernameModeNames.map((name, i) => ({ id: i, label: name }))
            currentId: presenter.usernameMode
            onPicked: (id) => presenter.chooseUsernameMode(id)
        }
        ContinuousRect {
            Layout.fillWidth: true
            implicitHeight: 52
            radius: 8
            fillColor: Qt.rgba(0, 0, 0, 0.25)
            RowLayout {
                anchors.fill: parent; anchors.margins: 10
                spacing: 10
                Symbol { name: "eye.fill"; size: 15; color: TiloraPalette.electricCyanText }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    Text { text: qsTr("Preview for Non-Allied Players:"); font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary }
                    Text { objectName: "previewName"; text: presenter.previewName; textFormat: Text.PlainText; font: TiloraTypography.captionMono; color: TiloraPalette.electricCyanText }
                }
            }
        }
        Text {
            objectName: "modeDescription"
            Layout.fillWidth: true; wrapMode: Text.Wrap
            text: presenter.usernameModeDescription
            font: TiloraTypography.caption; color: TiloraPalette.textSecondary
        }
    }

    Card {
        heading: qsTr("Live Walk Broadcasts")
        symbol: "figure.walk"
        ToggleRow {
            objectName: "delayWalkToggle"
            title: qsTr("Delay Walk Broadcast")
            subtitle: qsTr("Broadcast walk path only after ending a Walk, hiding live movement")
            checked: presenter.delayWalkBroadcast
            onToggled: (on) => presenter.setDelayWalkBroadcast(on)
        }
        ContinuousRect {
            objectName: "delayWalkNote"
            visible: presenter.delayWalkBroadcast
            Layout.fillWidth: true
            implicitHeight: noteRow.implicitHeight + 16
            radius: 6
            fillColor: TiloraPalette.subtleFill
            RowLayout {
                id: noteRow
                anchors.left: parent.left; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 8
                spacing: 8
                Symbol { name: "lock.shield.fill"; size: 13; color: TiloraPalette.diplomaticTeal; Layout.alignment: Qt.AlignTop }
                Text {
                    Layout.fillWidth: true; wrapMode: Text.Wrap
                    text: qsTr("Live GPS steps are kept local on your device. Completed territory claims are synced in batch upon walk completion.")
                    font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                }
            }
        }
    }

    Card {
        heading: qsTr("Fair Play & Anti-Spoofing")
        symbol: "shield.lefthalf.filled"
        FairPlayRow {
            dot: TiloraPalette.diplomaticTeal
            title: qsTr("Speed Anomaly Filter")
            line: qsTr("Enforces 35 km/h human walking speed limit and detects teleportation jumps.")
            badge: "<= 35 km/h"; badgeColor: TiloraPalette.electricCyanText
        }
        Rule {}
        FairPlayRow {
            dot: TiloraPalette.electricCyan
            title: qsTr("Stationary Jitter Tolerance")
            line: qsTr("Tolerates indoor GPS drift (< 15m) without false claims or unfair penalties.")
            badge: "15m Buffer"; badgeColor: TiloraPalette.electricCyanText
        }
        Rule {}
        FairPlayRow {
            dot: TiloraPalette.sovereignGold
            title: qsTr("Restricted Safe Zones")
            line: qsTr("Prevents interactions in active military, airport, or private property locations.")
            badge: presenter.restrictedZonesBadge; badgeColor: TiloraPalette.sovereignGold
        }
    }

    Card {
        heading: qsTr("Gameplay Notifications")
        symbol: "bell.badge.fill"
        ToggleRow {
            title: qsTr("Border Contests & Attacks ⚔️")
            subtitle: qsTr("Notify when a rival faction contests your frontier tiles")
            checked: presenter.borderContestAlerts
            onToggled: (on) => presenter.setAlert(0, on)
        }
        Rule {}
        ToggleRow {
            title: qsTr("Diplomatic Trade Offers 🤝")
            subtitle: qsTr("Notify when an ally proposes or updates a trade route")
            checked: presenter.tradeOfferAlerts
            onToggled: (on) => presenter.setAlert(1, on)
        }
        Rule {}
        ToggleRow {
            title: qsTr("24-Hour Bank Cap Full ⬡")
            subtitle: qsTr("Notify when reserve LR reaches maximum capacity")
            checked: presenter.bankCapAlerts
            onToggled: (on) => presenter.setAlert(2, on)
        }
    }

    Card {
        heading: qsTr("Blocked Players & Community Safety")
        symbol: "person.crop.circle.badge.xmark"
        RowLayout {
            objectName: "noBlockedPlayers"
            visible: presenter.blockedPlayerIDs.length === 0
            spacing: 8
            Symbol { name: "checkmark.circle.fill"; size: 14; color: TiloraPalette.diplomaticTeal }
            Text { text: qsTr("No blocked players. Your shard experience is clear."); font: TiloraTypography.caption; color: TiloraPalette.textSecondary }
        }
        Repeater {
            model: presenter.blockedPlayerIDs
            delegate: RowLayout {
                id: entry
                required property string modelData
                objectName: "blocked-" + modelData
                Layout.fillWidth: true
                Text { text: entry.modelData; textFormat: Text.PlainText; font: TiloraTypography.captionMono; color: TiloraPalette.textPrimary; Layout.fillWidth: true; elide: Text.ElideRight }
                Text {
                    objectName: "unblock-" + parent.modelData
                    text: qsTr("Unblock"); font: TiloraTypography.captionBold; color: TiloraPalette.hostileCrimson
                    TapHandler { onTapped: presenter.unblock(parent.parent.modelData) }
                }
            }
        }
        Rule {}
        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Symbol { name: "flag.fill"; size: 12; color: TiloraPalette.textSecondary; Layout.alignment: Qt.AlignTop }
            Text {
                Layout.fillWidth: true; wrapMode: Text.Wrap
                text: qsTr("To report offensive tile names or dangerous physical locations, tap the flag icon on any selected tile.")
                font: TiloraTypography.caption; color: TiloraPalette.textSecondary
            }
        }
    }
}
