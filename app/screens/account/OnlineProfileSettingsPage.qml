// The "Online & Profile" page of the settings hub: the realm's name and
// colours, the linked account and the realm's summary, online status and
// name privacy with the name rivals see, multiplayer preferences, the
// safety link and the online reset. Buttons that lead to another screen
// close the settings sheet first. Server-given texts (the e-mail address,
// names) are shown as plain text.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

SettingsPageFrame {
    id: page
    required property GameViewModel viewModel
    readonly property alias presenter: presenter
    // Closes the whole settings sheet.
    signal dismissSettings()
    // Rename and Link Email leave the settings for a screen of their own;
    // the player comes back to this page once it closes.
    signal leaveForAccountScreen()
    title: qsTr("Online & Profile")

    OnlineProfilePresenter { id: presenter; viewModel: page.viewModel }

    component Caption: Text {
        font: TiloraTypography.captionBold
        color: TiloraPalette.textSecondary
        textFormat: Text.PlainText
    }

    component SummaryRow: RowLayout {
        id: summary
        property string label
        property string value
        Layout.fillWidth: true
        Text { text: summary.label; font: TiloraTypography.caption; color: TiloraPalette.textSecondary; Layout.fillWidth: true }
        Text {
            objectName: "summaryValue"
            text: summary.value
            textFormat: Text.PlainText
            // Monospaced so the figures line up.
            font.family: TiloraTypography.captionMono.family
            font.pointSize: TiloraTypography.captionMono.pointSize
            font.bold: true
            color: TiloraPalette.textPrimary
        }
    }

    // One grid of preset circles; `picked` hands back the preset's colour.
    component SwatchGrid: GridLayout {
        id: grid
        property var swatches: []
        property real diameter: 28
        property real selectedBorder: 2.4
        property string prefix
        signal picked(string hex)
        Layout.fillWidth: true
        columns: 7
        columnSpacing: 8
        rowSpacing: 10
        Repeater {
            model: grid.swatches
            delegate: Item {
                id: cell
                required property var modelData
                objectName: grid.prefix + modelData.id
                readonly property bool selected: modelData.selected
                Layout.fillWidth: true
                Layout.minimumWidth: 10
                implicitHeight: grid.diameter
                Rectangle {
                    anchors.centerIn: parent
                    width: grid.diameter; height: grid.diameter; radius: width / 2
                    color: cell.modelData.hex
                    border.color: cell.selected ? "white" : TiloraPalette.subtleBorder
                    border.width: cell.selected ? grid.selectedBorder : 1
                }
                Accessible.role: Accessible.Button
                Accessible.name: modelData.name
                TapHandler { onTapped: grid.picked(cell.modelData.hex) }
            }
        }
    }

    // 1. Realm identity and colours.
    SettingsCard {
        title: qsTr("Realm Identity & Colors"); systemImage: "person.crop.circle.badge.checkmark"; contentSpacing: 14
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Item {
                implicitWidth: 36; implicitHeight: 36
                Rectangle {
                    anchors.centerIn: parent
                    width: 48; height: 48; radius: 24
                    color: TiloraPalette.tinted(region.color, 0.18)
                }
                Rectangle {
                    id: region
                    objectName: "identityCircle"
                    anchors.fill: parent; radius: 18
                    color: presenter.regionColorHex
                    border.color: TiloraPalette.tinted(color, 0.55); border.width: 3
                }
                Symbol { anchors.centerIn: parent; name: "star.fill"; size: 15; color: "white" }
            }
            Text {
                objectName: "identityName"
                text: presenter.displayName
                textFormat: Text.PlainText
                font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            TiloraButton {
                objectName: "renameButton"
                text: qsTr("Rename"); symbol: "pencil"
                variant: TiloraButtonColors.Secondary
                isFullWidth: false; minHeight: 30; horizontalPadding: 12; verticalPadding: 6
                onClicked: { page.leaveForAccountScreen(); page.dismissSettings(); presenter.rename() }
            }
        }
        SettingsDivider {}
        Caption { text: qsTr("Region Color (Enemies stay Crimson)") }
        SwatchGrid {
            objectName: "regionSwatches"
            prefix: "region-"
            swatches: presenter.regionSwatches
            onPicked: (hex) => presenter.chooseRegionColor(hex)
        }
        RowLayout {
            Layout.fillWidth: true
            Caption { text: qsTr("Explorer Beacon (Walk Mode)"); Layout.fillWidth: true }
            Text {
                id: matchRegion
                objectName: "matchRegionButton"
                enabled: presenter.canMatchRegion
                text: qsTr("Match Region")
                font: TiloraTypography.captionBold
                color: enabled ? TiloraPalette.electricCyanText : TiloraPalette.textMuted
                opacity: enabled ? 1 : 0.6
                Accessible.role: Accessible.Button
                Accessible.name: text
                TapHandler { enabled: matchRegion.enabled; onTapped: presenter.matchRegion() }
            }
        }
        Text {
            text: qsTr("Shown on your tile when Walk Mode is active")
            font: TiloraTypography.microBadge; color: TiloraPalette.textMuted
            Layout.topMargin: -10
        }
        SwatchGrid {
            objectName: "beaconSwatches"
            prefix: "beacon-"
            diameter: 26; selectedBorder: 2.2
            swatches: presenter.beaconSwatches
            onPicked: (hex) => presenter.chooseBeaconColor(hex)
        }
    }

    // 2. Account and realm summary.
    SettingsCard {
        title: qsTr("Account & Realm"); systemImage: "envelope.fill"; contentSpacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "accountTitle"
                    text: presenter.accountTitle
                    textFormat: Text.PlainText
                    font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                    elide: Text.ElideMiddle; maximumLineCount: 1
                    Layout.fillWidth: true
                }
                Text {
                    objectName: "accountSubtitle"
                    text: presenter.accountSubtitle
                    font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                    Layout.fillWidth: true
                }
            }
            TiloraButton {
                objectName: "signOutButton"
                visible: presenter.isLinked
                text: qsTr("Sign Out")
                variant: TiloraButtonColors.Secondary
                isFullWidth: false; minHeight: 30; horizontalPadding: 12; verticalPadding: 6
                onClicked: presenter.signOut()
            }
            TiloraButton {
                objectName: "linkEmailButton"
                visible: !presenter.isLinked
                text: qsTr("Link Email")
                variant: TiloraButtonColors.Primary
                isFullWidth: false; minHeight: 30; horizontalPadding: 12; verticalPadding: 6
                onClicked: { page.leaveForAccountScreen(); page.dismissSettings(); presenter.linkEmail() }
            }
        }
        SettingsDivider {}
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            SummaryRow { objectName: "ownedTerritoryRow"; label: qsTr("Owned Territory"); value: presenter.ownedTerritoryText }
            SummaryRow { label: qsTr("Reserve LR"); value: presenter.reserveText }
            SummaryRow { label: qsTr("Tick Income"); value: presenter.tickIncomeText }
        }
    }

    // 3. Online visibility and name privacy.
    SettingsCard {
        title: qsTr("Online Visibility & Privacy"); systemImage: "eye.slash.fill"; contentSpacing: 14
        RowLayout {
            Layout.fillWidth: true
            Text { text: qsTr("Online Status"); font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary; Layout.fillWidth: true }
            BadgePill { objectName: "presenceBadge"; text: presenter.presenceLabel; tint: TiloraPalette.electricCyan }
        }
        SegmentedPicker {
            objectName: "presencePicker"
            label: qsTr("Online Status")
            options: presenter.presenceNames.map((name, i) => ({ id: i, label: name }))
            currentId: presenter.presenceVisibility
            onPicked: (id) => presenter.choosePresenceVisibility(id)
        }
        Text {
            objectName: "presenceDescription"
            text: presenter.presenceDescription
            font: TiloraTypography.caption; color: TiloraPalette.textSecondary
            Layout.fillWidth: true; wrapMode: Text.WordWrap
            Layout.topMargin: -6
        }
        SettingsDivider {}
        Text { text: qsTr("Display Name Visibility"); font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
        SegmentedPicker {
            objectName: "namePrivacyPicker"
            label: qsTr("Display Name Visibility")
            options: presenter.usernameModeNames.map((name, i) => ({ id: i, label: name }))
            currentId: presenter.usernameMode
            onPicked: (id) => presenter.chooseUsernameMode(id)
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: previewRow.implicitHeight + 16
            radius: 8
            color: TiloraPalette.subtleFill
            RowLayout {
                id: previewRow
                anchors.fill: parent
                anchors.leftMargin: 10; anchors.rightMargin: 10; anchors.topMargin: 8; anchors.bottomMargin: 8
                spacing: 6
                Text { text: qsTr("Shown to rivals:"); font: TiloraTypography.caption; color: TiloraPalette.textSecondary }
                Text {
                    objectName: "rivalPreview"
                    text: presenter.previewNameForRivals
                    textFormat: Text.PlainText
                    font: TiloraTypography.captionMono; color: TiloraPalette.electricCyanText
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
            }
        }
        SettingsDivider {}
        SettingsToggleRow {
            objectName: "delayWalkRow"
            title: qsTr("Delay Walk Broadcast")
            subtitle: qsTr("Share claimed walk tiles only after ending your walk")
            systemImage: "figure.walk.motion"; tint: TiloraPalette.diplomaticTeal
            checked: presenter.delayWalkBroadcast
            onToggled: (on) => presenter.setDelayWalkBroadcast(on)
        }
    }

    // 4. Multiplayer preferences and the safety link.
    SettingsCard {
        title: qsTr("Multiplayer Preferences"); systemImage: "antenna.radiowaves.left.and.right"; contentSpacing: 14
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text { text: qsTr("Preferred Region"); font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
                Text { text: qsTr("Matchmaking and live world routing"); font: TiloraTypography.caption; color: TiloraPalette.textSecondary }
            }
            Item { Layout.fillWidth: true }
            ComboBox {
                id: regionPicker
                objectName: "regionPicker"
                model: presenter.regionNames
                currentIndex: presenter.preferredRegion
                Layout.preferredWidth: 170
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                font: TiloraTypography.captionBold
                Accessible.name: qsTr("Preferred Region")
                palette.buttonText: TiloraPalette.electricCyanText
                palette.button: TiloraPalette.subtleFill
                palette.window: TiloraPalette.obsidianElevated
                palette.text: TiloraPalette.textPrimary
                palette.windowText: TiloraPalette.textPrimary
                palette.base: TiloraPalette.obsidianElevated
                palette.highlight: TiloraPalette.electricCyan
                palette.highlightedText: TiloraPalette.onCyanFill
                onActivated: (index) => presenter.choosePreferredRegion(index)
                // The open list is opaque: the rows of the page never show
                // through it.
                popup.background: Rectangle {
                    objectName: "regionPickerList"
                    readonly property color base: TiloraPalette.obsidianElevated
                    color: Qt.rgba(base.r, base.g, base.b, 1)
                    border.color: TiloraPalette.subtleBorder
                    radius: 8
                }
                delegate: ItemDelegate {
                    id: regionRow
                    required property string modelData
                    required property int index
                    width: ListView.view ? ListView.view.width : regionPicker.width
                    highlighted: regionPicker.highlightedIndex === index
                    contentItem: Text {
                        text: regionRow.modelData
                        textFormat: Text.PlainText
                        font: TiloraTypography.captionBold
                        color: regionRow.highlighted ? TiloraPalette.onCyanFill : TiloraPalette.textPrimary
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    background: Rectangle {
                        radius: 6
                        color: regionRow.highlighted ? TiloraPalette.electricCyan : "transparent"
                    }
                }
            }
        }
        SettingsDivider {}
        SettingsToggleRow {
            objectName: "tradeRoutesRow"
            title: qsTr("Trade Route Proposals")
            subtitle: qsTr("Allow neighboring realms to propose recurring trade routes")
            systemImage: "arrow.left.arrow.right"; tint: TiloraPalette.diplomaticTeal
            checked: presenter.allowTradeRouteProposals
            onToggled: (on) => presenter.setAllowTradeRouteProposals(on)
        }
        SettingsDivider {}
        SettingsToggleRow {
            objectName: "allianceInvitesRow"
            title: qsTr("Alliance Invites")
            subtitle: qsTr("Receive diplomatic alliance requests from nearby players")
            systemImage: "person.2.fill"; tint: TiloraPalette.electricCyan
            checked: presenter.allowAllianceInvites
            onToggled: (on) => presenter.setAllowAllianceInvites(on)
        }
        SettingsDivider {}
        SettingsToggleRow {
            objectName: "crossPlayRow"
            title: qsTr("Cross-Platform Play")
            subtitle: qsTr("Share live worlds with players on iPhone, Mac, and Web")
            systemImage: "laptopcomputer.and.iphone"; tint: TiloraPalette.strideEmerald
            checked: presenter.crossPlayEnabled
            onToggled: (on) => presenter.setCrossPlayEnabled(on)
        }
        SettingsDivider {}
        RowLayout {
            objectName: "safetyRow"
            Layout.fillWidth: true
            spacing: 10
            Item {
                Layout.preferredWidth: 22; Layout.preferredHeight: 22
                Symbol { anchors.centerIn: parent; name: "hand.raised.fill"; size: 15; color: TiloraPalette.diplomaticTeal }
            }
            ColumnLayout {
                spacing: 2; Layout.fillWidth: true
                Text { text: qsTr("Blocked Players & Safety"); font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
                Text {
                    objectName: "safetySubtitle"
                    text: presenter.safetySubtitle
                    font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                    Layout.fillWidth: true; wrapMode: Text.WordWrap
                }
            }
            Symbol { name: "chevron.right"; size: 12; color: TiloraPalette.textMuted }
            TapHandler {
                onTapped: {
                    presenter.playSelectionCue()
                    page.dismissSettings()
                    presenter.openSafetySheet()
                }
            }
        }
    }

    CategoryResetButton {
        objectName: "resetOnlineButton"
        text: qsTr("Reset Online Preferences")
        onReset: presenter.resetOnlinePreferences()
    }
}
