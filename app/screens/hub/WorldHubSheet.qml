// The World Hub sheet: a title bar with "Done", the selector of its four
// sections (World, Diplomacy, Inbox, Shop) and the chosen section below.
// The World section holds three sub-tabs (My Region, Players, World Feed),
// whose choice the view model keeps across presentations; every other
// section is built afresh each time it is chosen. The danger zone's two
// confirmations hang on the sheet, built the first time they are asked for.
// A section, and the World section's tab, is built once the bar above it is
// laid out: a list built before starts as tall as the space without the
// bars and makes rows it never shows.
import QtQuick
import QtQuick.Layouts
import Tilora

Item {
    id: sheet
    required property GameViewModel viewModel
    signal dismiss()
    readonly property alias presenter: hub
    readonly property alias dangerZone: danger
    readonly property alias sectionLoader: sectionLoader
    // Null until first asked for.
    property ConfirmationDialog clearPlayerDialog: null
    property ConfirmationDialog resetServerDialog: null

    WorldHubPresenter { id: hub; viewModel: sheet.viewModel }
    DangerZonePresenter { id: danger; viewModel: sheet.viewModel }
    Component.onCompleted: {
        hub.appeared()
        LayoutSettling.settle(sections)
        sectionLoader.active = true
    }

    function close() {
        sheet.dismiss()
    }
    function askToClearPlayerData() {
        if (!clearPlayerDialog) clearPlayerDialog = clearDialog.createObject(sheet)
        clearPlayerDialog.open()
    }
    function askToResetServer() {
        if (!resetServerDialog) resetServerDialog = resetDialog.createObject(sheet)
        resetServerDialog.open()
    }

    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.45) }
    MouseArea { anchors.fill: parent }  // the game below takes no input

    ContinuousRect {
        id: panel
        objectName: "worldHubPanel"
        anchors.centerIn: parent
        width: Math.min(680, sheet.width - 24)
        height: sheet.height - 32
        radius: 18
        fillColor: TiloraPalette.canvasBackground
        borderColor: TiloraPalette.subtleBorder
        borderWidth: 1

        Item {
            id: bar
            anchors.left: parent.left; anchors.right: parent.right; anchors.top: parent.top
            anchors.margins: 12
            height: 36
            Text {
                anchors.centerIn: parent
                text: qsTr("World Hub"); font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
            }
            Item {
                objectName: "hubDone"
                anchors.right: parent.right
                width: 70; height: parent.height
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Done")
                Text {
                    anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Done"); font: TiloraTypography.bodyBold; color: TiloraPalette.electricCyanText
                }
                TapHandler { onTapped: { hub.done(); sheet.close() } }
            }
        }

        RowLayout {
            id: sections
            objectName: "sectionBar"
            anchors.left: parent.left; anchors.right: parent.right; anchors.top: bar.bottom
            anchors.leftMargin: 16; anchors.rightMargin: 16; anchors.topMargin: 10
            spacing: 8
            Repeater {
                model: [
                    { section: WorldHubPresenter.World, title: qsTr("World"), icon: "globe" },
                    { section: WorldHubPresenter.Diplomacy, title: qsTr("Diplomacy"), icon: "flag.2.crossed.fill" },
                    { section: WorldHubPresenter.Inbox, title: qsTr("Inbox"), icon: "bell.fill" },
                    { section: WorldHubPresenter.Shop, title: qsTr("Shop"), icon: "bag.fill" }
                ]
                delegate: HubSelectorButton {
                    required property var modelData
                    objectName: "section-" + modelData.title
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    title: modelData.title
                    icon: modelData.icon
                    active: hub.activeSection === modelData.section
                    badge: modelData.section === WorldHubPresenter.World ? hub.onlineBadge
                         : modelData.section === WorldHubPresenter.Inbox && hub.showsInboxBadge ? hub.inboxBadge : ""
                    badgeColor: modelData.section === WorldHubPresenter.Inbox ? TiloraPalette.hostileCrimson : TiloraPalette.strideEmerald
                    onTapped: hub.selectSection(modelData.section)
                }
            }
        }

        Loader {
            id: sectionLoader
            objectName: "sectionLoader"
            anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
            anchors.top: sections.bottom; anchors.topMargin: 12
            anchors.bottomMargin: 8
            clip: true
            active: false
            // One component per section: a section that shared another's
            // component would keep the other's content under its tab.
            sourceComponent: hub.activeSection === WorldHubPresenter.World ? worldSection
                           : hub.activeSection === WorldHubPresenter.Shop ? shopSection
                           : hub.activeSection === WorldHubPresenter.Diplomacy ? diplomacySection
                           : inboxSection
        }
    }

    Component {
        id: worldSection
        Item {
            readonly property alias tabLoader: tabLoader
            Component.onCompleted: {
                LayoutSettling.settle(tabs)
                tabLoader.active = true
            }
            RowLayout {
                id: tabs
                objectName: "tabBar"
                anchors.left: parent.left; anchors.right: parent.right
                anchors.leftMargin: 16; anchors.rightMargin: 16
                spacing: 6
                Repeater {
                    model: [
                        { tab: WorldHubPresenter.MyRegion, title: qsTr("My Region"), icon: "hexagon.fill" },
                        { tab: WorldHubPresenter.Players, title: qsTr("Players"), icon: "person.2.fill" },
                        { tab: WorldHubPresenter.ShardFeed, title: qsTr("World Feed"), icon: "dot.radiowaves.left.and.right" }
                    ]
                    delegate: HubSelectorButton {
                        required property var modelData
                        objectName: "tab-" + modelData.tab
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        title: modelData.title
                        icon: modelData.icon
                        iconSize: 11
                        radius: 10
                        minHeight: 0
                        verticalPadding: 8
                        active: hub.selectedTab === modelData.tab
                        badge: modelData.tab === WorldHubPresenter.Players ? hub.onlineBadge : ""
                        onTapped: hub.selectTab(modelData.tab)
                    }
                }
            }
            Loader {
                id: tabLoader
                objectName: "tabLoader"
                anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
                anchors.top: tabs.bottom
                active: false
                sourceComponent: hub.selectedTab === WorldHubPresenter.Players ? playersTab
                               : hub.selectedTab === WorldHubPresenter.ShardFeed ? feedTab
                               : myRegionTab
            }
        }
    }
    Component {
        id: myRegionTab
        MyRegionTab {
            objectName: "myRegionTab"
            viewModel: sheet.viewModel
            showsDangerZone: danger.isOpen
            onDismissHub: sheet.close()
            onUnlockRequested: hub.unlockDeveloperMode()
            onClearPlayerDataRequested: sheet.askToClearPlayerData()
            onResetServerRequested: sheet.askToResetServer()
        }
    }
    Component {
        id: playersTab
        PlayersTab {
            objectName: "playersTab"
            viewModel: sheet.viewModel
            unreadableRowsNote: hub.unreadableRowsNote
            onDismissHub: sheet.close()
            onUnlockRequested: hub.unlockDeveloperMode()
        }
    }
    Component {
        id: feedTab
        WorldFeedTab {
            objectName: "feedTab"
            viewModel: sheet.viewModel
            onDismissHub: sheet.close()
            onUnlockRequested: hub.unlockDeveloperMode()
            onRefreshRequested: hub.refreshFeedNow()
        }
    }
    Component {
        id: shopSection
        ShopSheetView { objectName: "shopView"; viewModel: sheet.viewModel }
    }
    // The dashboard and the inbox come from their own screens, each built
    // with the shared view model (the inbox also closes the hub).
    component EmbeddedSection: Loader {
        required property string file
        Component.onCompleted: setSource(Qt.resolvedUrl(file), { viewModel: sheet.viewModel })
        onLoaded: if (item.dismiss !== undefined) item.dismiss.connect(sheet.close)
    }
    Component {
        id: diplomacySection
        EmbeddedSection { objectName: "diplomacyContent"; file: "../diplomacy/DiplomacyDashboardContent.qml" }
    }
    Component {
        id: inboxSection
        EmbeddedSection { objectName: "inboxContent"; file: "../inbox/InboxActivityFeedContent.qml" }
    }

    Component {
        id: clearDialog
        ConfirmationDialog {
            objectName: "clearPlayerDialog"
            title: qsTr("Clear Player Data?")
            message: qsTr("Resets your device as if freshly installed and clears your backend player identity and territory while keeping other players intact.")
            destructiveText: qsTr("Clear Player Data")
            onConfirmed: { danger.clearPlayerData(); sheet.close() }
        }
    }
    Component {
        id: resetDialog
        ConfirmationDialog {
            objectName: "resetServerDialog"
            title: qsTr("Reset Global Server?")
            message: qsTr("Wipes all players, territories, and shards globally so every device starts fresh in a pristine world.")
            destructiveText: qsTr("Reset Server (All Players)")
            onConfirmed: { danger.resetServer(); sheet.close() }
        }
    }
}
