// The World Hub sheet in a real window on the program's own view model: the
// globe button's way in, each World sub-tab with its cards (economy,
// bookmarks, colours, blueprints, players, feed), a player's row opening the
// diplomacy dashboard on them and blocking them (confirmed, then listed and
// unblocked on the privacy sheet), the developer danger zone and its
// confirmations, the section switch and "Done"; a crowded world opening on
// the Players tab with only the rows it shows. Each state is saved as a
// screenshot.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 760
    height: 900

    Component { id: vmComponent; QtObject { id: vmSlot; readonly property GameViewModel viewModel: testHooks.newViewModel(vmSlot) } }
    Component { id: sheetComponent; WorldHubSheet { width: root.width; height: root.height } }
    Component { id: mainView; MainGameView { id: mainGameView; width: root.width; height: root.height; viewModel: testHooks.newViewModel(mainGameView) } }
    Rectangle { anchors.fill: parent; color: "#27415a" }

    TiloraTestCase {
        id: tc
        name: "WorldHub"
        when: windowShown

        // `settle` lets animations finish for the picture only; checks wait on conditions.
        function shot(item, label, settle) {
            if (settle) wait(settle)
            grabImage(item).save(testHooks.screenshotDir + "/world-hub-" + label + ".png")
        }

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            const kids = item.children
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name)
                if (found) return found
            }
            return null
        }

        // Scrolls the item's list so the item is on screen, then clicks it.
        function tap(item) {
            verify(item, "item to tap")
            scrollTo(item)
            mouseClick(item, item.width / 2, item.height / 2)
        }

        // True once no shown item under `item` waits for its layout pass.
        function laidOut(item) {
            if (!item.visible) return true
            if (isPolishScheduled(item)) return false
            const kids = item.children
            for (let i = 0; i < kids.length; ++i)
                if (!laidOut(kids[i])) return false
            return true
        }

        function centreWithin(item, flick) {
            const c = item.mapToItem(flick, item.width / 2, item.height / 2)
            return c.x >= 0 && c.y >= 0 && c.x <= flick.width && c.y <= flick.height
        }

        function scrollTo(item) {
            let flick = null
            for (let p = item.parent; p; p = p.parent) {
                if (p.contentY !== undefined && p.contentItem !== undefined && p.flickableDirection !== undefined
                        && p.flickableDirection !== Flickable.HorizontalFlick) {
                    flick = p
                    const y = item.mapToItem(p.contentItem, 0, 0).y
                    if (y < p.contentY || y + item.height > p.contentY + p.height)
                        p.contentY = Math.max(p.originY, Math.min(y - p.height / 3, p.originY + p.contentHeight - p.height))
                    break
                }
            }
            // The click lands on the item once its flickable is laid out and shows its centre.
            tryVerify(() => item.visible && (!flick || (laidOut(flick) && centreWithin(item, flick))), 3000,
                      "item laid out on screen")
        }

        function liveWorld(scenario, unplaced) {
            const vm = createTemporaryObject(vmComponent, root).viewModel
            verify(vm)
            tryCompare(vm, "bootState", GameViewModel.Failed)
            if (unplaced) return vm
            vm.tile.tapHex(0, 0)
            vm.tile.confirmHomeBasePlacement()
            verify(!vm.isPlacingHomeBase)
            if (scenario !== "") testHooks.stageHubScenario(vm, scenario)
            return vm
        }

        function openSheet(vm) {
            const sheet = createTemporaryObject(sheetComponent, root, { viewModel: vm })
            verify(sheet)
            waitForRendering(sheet)
            return sheet
        }

        function tabList(sheet) { return sheet.sectionLoader.item.tabLoader.item }

        function init() {
            testHooks.resetPreferences()
            testHooks.setLinkedEmail("")
            Appearance.themeMode = Appearance.Dark
        }

        function test_globe_button_opens_players_and_done_closes() {
            const view = createTemporaryObject(mainView, root)
            tryCompare(view.viewModel, "bootState", GameViewModel.Failed)
            view.viewModel.completeLaunchSplash()
            view.viewModel.launchMode(0)
            view.viewModel.tile.confirmHomeBasePlacement()
            const top = findByName(view, "topHudLoader")
            tryVerify(() => top.item !== null)
            const globe = findByName(top.item, "worldHubButton")
            tryVerify(() => globe.visible)
            mouseClick(globe, globe.width / 2, globe.height / 2)
            const loader = findByName(view, "regionSheetLoader")
            tryVerify(() => loader.item !== null)
            const sheet = loader.item
            compare(sheet.presenter.activeSection, WorldHubPresenter.World)
            compare(sheet.presenter.selectedTab, WorldHubPresenter.Players)
            compare(sheet.presenter.feedRefreshCount, 1)
            tryVerify(() => findByName(sheet, "playerRow-0") !== null)
            waitForRendering(sheet)
            shot(view, "opened-from-globe")
            tap(findByName(sheet, "hubDone"))
            tryVerify(() => loader.item === null)
            verify(!view.viewModel.isShowingRegionSheet)
        }

        // The main screen in the live world with the placed base and the
        // staged players, the World Hub opened from its globe.
        function hubFromGlobe(view) {
            const vm = view.viewModel
            tryCompare(vm, "bootState", GameViewModel.Failed)
            vm.completeLaunchSplash()
            vm.tile.tapHex(0, 0)
            vm.tile.confirmHomeBasePlacement()
            testHooks.stageHubScenario(vm, "world")
            vm.launchMode(0)
            verify(!vm.isShowingOnboardingFlow)
            const top = findByName(view, "topHudLoader")
            tryVerify(() => top.item !== null)
            const globe = findByName(top.item, "worldHubButton")
            tryVerify(() => globe.visible)
            mouseClick(globe, globe.width / 2, globe.height / 2)
            const loader = findByName(view, "regionSheetLoader")
            tryVerify(() => loader.item !== null)
            tryVerify(() => findByName(loader.item, "playerRow-0") !== null)
            return loader
        }

        function rowNamed(list, name) {
            for (let i = 0; i < list.count; ++i) {
                const row = findByName(list, "playerRow-" + i)
                if (row && findByName(row, "playerName").text === name) return row
            }
            return null
        }

        function test_player_row_opens_the_dashboard_on_that_player() {
            const view = createTemporaryObject(mainView, root)
            const loader = hubFromGlobe(view)
            const list = tabList(loader.item)
            let row = null
            tryVerify(() => (row = rowNamed(list, "Ava Northwind")) !== null)
            tap(findByName(row, "openDiplomacy"))
            tryVerify(() => loader.item === null)
            const dashboard = findByName(view, "diplomacySheetLoader")
            tryVerify(() => dashboard.item !== null)
            tryCompare(dashboard.item.content.presenter, "highlightedFactionID", "p-ava")
            shot(view, "players-row-diplomacy", 500)
        }

        function test_blocking_a_player_asks_then_fills_the_privacy_list() {
            const view = createTemporaryObject(mainView, root)
            const vm = view.viewModel
            const loader = hubFromGlobe(view)
            const list = tabList(loader.item)
            let row = null
            tryVerify(() => (row = rowNamed(list, "Cyrus")) !== null)
            // The player's own row offers neither.
            verify(!findByName(findByName(list, "playerRow-0"), "blockPlayer").visible)
            tap(findByName(row, "blockPlayer"))
            const confirm = list.blockConfirmation
            tryVerify(() => confirm.opened)
            compare(confirm.title, "Block Cyrus?")
            shot(root.parent, "block-confirmation", 150)
            mouseClick(findByName(confirm.contentItem, "confirmButton"))
            tryVerify(() => findByName(rowNamed(list, "Cyrus"), "blockedPill").visible)
            verify(!findByName(rowNamed(list, "Cyrus"), "blockPlayer").visible)
            waitForRendering(loader.item)
            shot(view, "players-blocked")

            tap(findByName(loader.item, "hubDone"))
            tryVerify(() => loader.item === null)
            testHooks.showPrivacySheet(vm)
            const privacy = findByName(view, "privacySettingsSheetLoader")
            tryVerify(() => privacy.item !== null)
            const unblock = findByName(privacy.item, "unblock-p-cy")
            verify(unblock)
            scrollTo(unblock)
            shot(view, "privacy-lists-blocked", 100)
            tap(unblock)
            tryVerify(() => findByName(privacy.item, "noBlockedPlayers").visible)
        }

        function test_my_region_cards() {
            const vm = liveWorld("world")
            const sheet = openSheet(vm)
            const list = tabList(sheet)
            compare(list.objectName, "myRegionTab")
            compare(list.bookmarks.count, 3)
            verify(!findByName(list, "dangerZone").visible, "no danger zone without an allowed account")
            const reserve = findByName(findByName(list, "reserveLR"), "metricValue")
            verify(reserve.text.indexOf("⬡") === 0)
            // What the player holds, the stock's wood named apart from Timber.
            verify(findByName(list, "stockText").text.indexOf("🪵 Wood ") === 0, findByName(list, "stockText").text)
            verify(findByName(list, "unitResourcesText").text.length > 0)
            shot(sheet, "my-region-top")

            // A region colour through its swatch, stored and marked.
            const swatch = findByName(list, "swatch-violet")
            tap(swatch)
            compare(vm.localFactionColorHex, "#8B5CF6")
            tryVerify(() => findByName(list, "swatch-violet").modelData.selected)
            verify(!findByName(list, "matchRegionButton").enabled)
            tap(findByName(list, "swatch-avatar-lime"))
            tryVerify(() => findByName(list, "matchRegionButton").enabled)
            list.positionViewAtEnd()
            waitForRendering(sheet)
            shot(sheet, "my-region-colors-and-blueprints")

            // The swatch grid takes the height of its rows, no more: the
            // avatar row follows its last row closely.
            const grid = findByName(list, "regionGrid")
            let gridBottom = 0
            for (let i = 0; i < grid.children.length; ++i) {
                const child = grid.children[i]
                gridBottom = Math.max(gridBottom, grid.mapToItem(list, 0, child.y + child.height).y)
            }
            const avatarTop = findByName(list, "avatarRow").mapToItem(list, 0, 0).y
            verify(avatarTop - gridBottom < 60, "gap under the swatches: " + (avatarTop - gridBottom))
            tap(findByName(list, "matchRegionButton"))
            tryVerify(() => !findByName(list, "matchRegionButton").enabled)

            // Deleting a bookmark keeps the hub open.
            list.positionViewAtBeginning()
            tap(findByName(findByName(list, "bookmarkRow-2"), "deleteButton"))
            tryCompare(list.bookmarks, "count", 2)
            compare(vm.statusBanner, "Removed tile bookmark")
        }

        function test_danger_zone_for_an_allowed_developer() {
            testHooks.setLinkedEmail("dev@tilora.test")
            const vm = liveWorld("")
            const sheet = openSheet(vm)
            const list = tabList(sheet)
            tryVerify(() => findByName(list, "dangerZone").visible)
            list.positionViewAtEnd()
            waitForRendering(sheet)
            shot(sheet, "danger-zone")
            tap(findByName(list, "resetServerButton"))
            tryVerify(() => sheet.resetServerDialog.opened)
            waitForRendering(sheet)
            shot(sheet, "reset-server-dialog")
            // Cancel changes nothing and leaves the sheet open.
            const cancel = findByName(sheet.resetServerDialog.contentItem, "cancelButton")
            mouseClick(cancel, cancel.width / 2, cancel.height / 2)
            tryVerify(() => !sheet.resetServerDialog.visible)
            verify(!vm.isPlacingHomeBase)

            tap(findByName(list, "clearPlayerDataButton"))
            tryVerify(() => sheet.clearPlayerDialog.opened)
            waitForRendering(sheet)
            shot(sheet, "clear-player-dialog")
            let closed = false
            sheet.dismiss.connect(() => closed = true)
            const confirm = findByName(sheet.clearPlayerDialog.contentItem, "confirmButton")
            mouseClick(confirm, confirm.width / 2, confirm.height / 2)
            tryVerify(() => closed)
            verify(vm.isPlacingHomeBase, "the device starts afresh")
        }

        function test_players_tab_rows() {
            const vm = liveWorld("world")
            const sheet = openSheet(vm)
            tap(findByName(sheet, "tab-" + WorldHubPresenter.Players))
            tryCompare(tabList(sheet), "objectName", "playersTab")
            const list = tabList(sheet)
            tryCompare(list, "count", 6)
            waitForRendering(sheet)
            // No server is set up: the player here is not online.
            compare(findByName(findByName(list, "playerRow-0"), "presence").text, "Offline")
            shot(sheet, "players")
            // A press springs the button in and fades it to its pressed
            // colour; let go off the button, it springs back without a click.
            const button = findByName(findByName(list, "playerRow-1"), "openDiplomacy")
            mousePress(button, button.width / 2, button.height / 2)
            tryCompare(button, "scale", 0.96)
            tryVerify(() => Qt.colorEqual(button.fillColor, button.targetFillColor))
            shot(sheet, "players-button-pressed")
            mouseMove(button, -40, -40)
            mouseRelease(button, -40, -40)
            tryCompare(button, "scale", 1)
            tryVerify(() => Qt.colorEqual(button.fillColor, button.targetFillColor))
            compare(tabList(sheet).objectName, "playersTab")
            // Names from others are drawn as plain text.
            let bold = null
            for (let i = 0; i < list.count; ++i) {
                const row = findByName(list, "playerRow-" + i)
                if (row && findByName(row, "playerName").text.indexOf("<b>") >= 0) bold = findByName(row, "playerName")
            }
            verify(bold !== null)
            compare(bold.textFormat, Text.PlainText)
            list.positionViewAtEnd()
            waitForRendering(sheet)
            shot(sheet, "players-end")
        }

        // Opened on the Players tab, the sheet builds, before its first
        // frame, only rows that start inside the list: a list built before
        // the bars above it are laid out starts too tall and makes rows
        // below its bottom edge.
        function test_players_tab_opens_with_only_the_rows_on_screen_data() {
            return [
                { tag: "200 players", scenario: "crowd", count: 201, shot: "players-200" },
                { tag: "alone", scenario: "", count: 1, shot: "players-alone" },
            ]
        }
        function test_players_tab_opens_with_only_the_rows_on_screen(data) {
            const vm = liveWorld(data.scenario)
            const first = openSheet(vm)
            first.presenter.selectTab(WorldHubPresenter.Players)
            first.destroy()
            const sheet = createTemporaryObject(sheetComponent, root, { viewModel: vm })
            const list = tabList(sheet)
            compare(list.objectName, "playersTab")
            compare(list.count, data.count)
            let built = 0
            const items = list.contentItem.children
            for (let i = 0; i < items.length; ++i) {
                const item = items[i]
                if (!item.objectName.startsWith("playerRow-")) continue
                ++built
                verify(item.y < list.contentY + list.height, item.objectName + " starts below the list")
            }
            verify(built > 0)
            waitForRendering(sheet)
            shot(sheet, data.shot)
        }

        function test_players_rows_stack_when_narrow() {
            root.width = 420
            const vm = liveWorld("world")
            const sheet = openSheet(vm)
            tap(findByName(sheet, "tab-" + WorldHubPresenter.Players))
            tryVerify(() => findByName(sheet, "playerRow-0") !== null)
            waitForRendering(sheet)
            shot(sheet, "players-narrow")
            root.width = 760
        }

        // A rival's name and lines as a hostile server sends them: no
        // override turns the row around, no control draws as a glyph or
        // breaks the line, and each text is cut short with an ellipsis.
        function test_hostile_names_and_lines_are_clean_and_short() {
            const vm = liveWorld("hostile")
            const sheet = openSheet(vm)
            tap(findByName(sheet, "tab-" + WorldHubPresenter.Players))
            const list = tabList(sheet)
            tryCompare(list, "objectName", "playersTab")
            tryCompare(list, "count", 3)
            let name = null
            for (let i = 0; i < list.count; ++i) {
                const row = findByName(list, "playerRow-" + i)
                const text = row ? findByName(row, "playerName").text : ""
                if (text.startsWith("Adminx")) name = text
            }
            compare(name, "Adminx\uFFFD[2J\uFFFD \uFFFD live\uFFFD\u2026")
            waitForRendering(sheet)
            shot(sheet, "players-hostile")
            tap(findByName(sheet, "tab-" + WorldHubPresenter.ShardFeed))
            tryCompare(tabList(sheet), "objectName", "feedTab")
            const feed = tabList(sheet)
            tryVerify(() => findByName(feed, "feedRow-0") !== null)
            const message = findByName(findByName(feed, "feedRow-0"), "feedMessage")
            const said = "Adminx\uFFFD[2J\uFFFD \uFFFD live\uFFFD says \uD83D\uDE00"
            verify(message.text.startsWith(said), message.text.substring(0, 40))
            verify(message.text.endsWith("\u2026"))
            verify(message.text.length < 600, message.text.length)
            verify(message.height < 200, message.height)
            waitForRendering(sheet)
            shot(sheet, "feed-hostile")
        }

        function test_feed_tab_and_locate() {
            const vm = liveWorld("world")
            const sheet = openSheet(vm)
            tap(findByName(sheet, "tab-" + WorldHubPresenter.ShardFeed))
            tryCompare(tabList(sheet), "objectName", "feedTab")
            compare(sheet.presenter.feedRefreshCount, 2)
            const list = tabList(sheet)
            // The six fetched events and the engine's own of the home base.
            tryCompare(list, "count", 7)
            verify(!findByName(list, "feedEmpty").visible)
            waitForRendering(sheet)
            shot(sheet, "feed")
            tap(findByName(list, "feedRefreshButton"))
            compare(sheet.presenter.feedRefreshCount, 3)
            let closed = false
            sheet.dismiss.connect(() => closed = true)
            tap(findByName(findByName(list, "feedRow-0"), "locateButton"))
            tryVerify(() => closed)
        }

        function test_feed_empty_offline() {
            const vm = liveWorld("", true)
            const sheet = openSheet(vm)
            tap(findByName(sheet, "tab-" + WorldHubPresenter.ShardFeed))
            tryCompare(tabList(sheet), "objectName", "feedTab")
            verify(findByName(tabList(sheet), "feedEmpty").visible)
            waitForRendering(sheet)
            shot(sheet, "feed-empty")
        }

        function test_sections_start_afresh() {
            const vm = liveWorld("world")
            const sheet = openSheet(vm)
            tap(findByName(sheet, "section-Shop"))
            tryCompare(sheet.presenter, "activeSection", WorldHubPresenter.Shop)
            tryVerify(() => sheet.sectionLoader.item && sheet.sectionLoader.item.objectName === "shopView")
            sheet.sectionLoader.item.presenter.selectBucket(2)
            tap(findByName(sheet, "section-Inbox"))
            tryCompare(sheet.presenter, "activeSection", WorldHubPresenter.Inbox)
            tap(findByName(sheet, "section-Shop"))
            tryVerify(() => sheet.sectionLoader.item && sheet.sectionLoader.item.objectName === "shopView")
            compare(sheet.sectionLoader.item.presenter.selectedBucket, 0)
            tap(findByName(sheet, "section-World"))
            tryCompare(sheet.presenter, "activeSection", WorldHubPresenter.World)
        }

        // What each section shows, told apart by an item only it has.
        readonly property var sectionMarks: ({ "World": "tabBar", "Diplomacy": "diplomacyScroll",
                                               "Inbox": "filterChips", "Shop": "shopView" })
        function shownSections(sheet) {
            const shown = []
            for (const title in sectionMarks)
                if (findByName(sheet.sectionLoader.item, sectionMarks[title]) !== null) shown.push(title)
            return shown.join(",")
        }

        // Every ordered pair of sections, a section after itself included:
        // the content under the highlighted tab is that tab's, at once.
        function test_content_follows_the_tab_in_every_order() {
            const vm = liveWorld("world")
            const sheet = openSheet(vm)
            const titles = ["World", "Diplomacy", "Inbox", "Shop"]
            const order = ["World"]
            for (let a = 0; a < titles.length; ++a)
                for (let b = 0; b < titles.length; ++b)
                    order.push(titles[a], titles[b])
            tryVerify(() => shownSections(sheet) === "World", 3000)
            for (let i = 1; i < order.length; ++i) {
                const title = order[i]
                mouseClick(findByName(sheet, "section-" + title))
                verify(findByName(sheet, "section-" + title).active, title + " highlighted")
                for (const other of titles)
                    if (other !== title) verify(!findByName(sheet, "section-" + other).active, other + " not highlighted")
                // At once: well before a player would see the old content.
                tryVerify(() => shownSections(sheet) === title, 500,
                          "after " + order[i - 1] + " then " + title + " the sheet shows " + shownSections(sheet))
            }
            mouseClick(findByName(sheet, "section-Diplomacy"))
            mouseClick(findByName(sheet, "section-Inbox"))
            tryVerify(() => shownSections(sheet) === "Inbox", 500)
            waitForRendering(sheet)
            shot(sheet, "inbox-after-diplomacy")
        }

        function test_light_theme() {
            Appearance.themeMode = Appearance.Light
            const vm = liveWorld("world")
            const sheet = openSheet(vm)
            shot(sheet, "my-region-light")
            tap(findByName(sheet, "tab-" + WorldHubPresenter.Players))
            tryVerify(() => findByName(sheet, "playerRow-0") !== null)
            waitForRendering(sheet)
            shot(sheet, "players-light")
            Appearance.themeMode = Appearance.Dark
        }
    }
}
