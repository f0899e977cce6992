// The inbox in a real window on the program's own view model: every card
// kind, the filters, the counter-offer editor, an accepted offer losing its
// buttons, an offer's sender blocked after the confirmation, the empty feed
// and a long feed scrolled, checked through the presenter and saved as
// screenshots; and the main screen's slot.
import QtQuick
import QtTest
import Tilora
import TiloraTest

Item {
    id: root
    width: 760
    height: 1000

    Component { id: vmComponent; QtObject { id: vmSlot; readonly property GameViewModel viewModel: testHooks.newViewModel(vmSlot) } }
    Component { id: sheetComponent; InboxActivityFeedSheet { width: root.width; height: root.height } }
    Component { id: mainView; MainGameView { id: mainGameView; width: root.width; height: root.height; viewModel: testHooks.newViewModel(mainGameView) } }
    DiplomacyInboxScenes { id: scenes }

    TiloraTestCase {
        id: tc
        name: "Inbox"
        when: windowShown

        // `settle` lets animations finish for the picture only; checks wait on conditions.
        function shot(item, label, settle) {
            if (settle) wait(settle)
            grabImage(item).save(testHooks.screenshotDir + "/inbox-" + label + ".png")
        }

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            const kids = item.children
            if (!kids) return null
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name)
                if (found) return found
            }
            return null
        }

        function openSheet(seed) {
            const vm = createTemporaryObject(vmComponent, root).viewModel
            verify(vm)
            tryCompare(vm, "bootState", GameViewModel.Failed)
            if (seed) scenes.seedInbox(vm)
            const sheet = createTemporaryObject(sheetComponent, root, { viewModel: vm })
            verify(sheet)
            // A seeded feed has drawn its first card.
            tryVerify(() => sheet.feed.list.width > 0
                            && (!seed || findByName(sheet.feed.list.contentItem, "inboxItem-0") !== null), 3000)
            return sheet
        }

        function cardAt(sheet, row) {
            const list = sheet.feed.list
            list.positionViewAtIndex(row, ListView.Beginning)
            tryVerify(() => findByName(list.contentItem, "inboxItem-" + row) !== null, 3000, "card " + row)
            return findByName(list.contentItem, "inboxItem-" + row)
        }

        // The cards shown in the list that start above `reach`.
        function cardsWithin(list, reach) {
            let n = 0
            const kids = list.contentItem.children
            for (let i = 0; i < kids.length; ++i) {
                if (kids[i].objectName.startsWith("inboxItem-") && kids[i].visible && kids[i].y < reach) ++n
            }
            return n
        }

        function init() { testHooks.resetPreferences() }

        // Offline, what the rivals do on this device reaches the feed.
        function test_offline_world_events_reach_the_feed() {
            const sheet = openSheet(false)
            testHooks.playRivalsOffline(sheet.viewModel)
            tryVerify(() => sheet.feed.presenter.headerText !== "0 Notifications", 3000)
            const card = cardAt(sheet, 0)
            compare(card.title, "World Event")
            verify(sheet.viewModel.unreadInboxCount > 0)
            shot(sheet, "offline-world-events", 200)
        }

        // Offline, a raider horde growing up to the base is told in the feed
        // when it arrives.
        function test_a_raider_horde_at_the_border_is_told_once() {
            const sheet = openSheet(false)
            const vm = sheet.viewModel
            vm.completeLaunchSplash()
            vm.launchMode(0)
            vm.isShowingOnboardingFlow = false
            vm.tile.tapHex(0, 0)
            vm.tile.confirmHomeBasePlacement()
            vm.settings.spawnRaiderFactionNearby()
            const warnings = () => {
                let n = 0
                for (let row = 0; row < sheet.feed.list.count; ++row) {
                    const card = cardAt(sheet, row)
                    if (card.subtitle.endsWith(" reached your border")) ++n
                }
                return n
            }
            // Ten turns at a time, each batch taken by the view model's own turn check.
            for (let batch = 0; batch < 8 && warnings() === 0; ++batch) {
                const before = testHooks.lastTurnTime(vm)
                testHooks.advanceClock(600)
                tryVerify(() => testHooks.lastTurnTime(vm) > before, 10000, "no turn passed")
            }
            compare(warnings(), 1, "the horde's arrival at the border is told once")
            sheet.feed.list.positionViewAtBeginning()
            shot(sheet, "raiders-at-the-border", 200)
        }

        function test_everyCardKind() {
            const sheet = openSheet(true)
            const p = sheet.feed.presenter
            compare(p.headerText, "2 Unread")
            compare(p.chips.length, 4)
            shot(sheet, "feed-top")
            cardAt(sheet, 2)
            shot(sheet, "feed-tile-and-pact")
            cardAt(sheet, 4)
            sheet.feed.list.positionViewAtEnd()
            shot(sheet, "feed-bottom", 60)
        }

        function test_counterEditorAndSingleAnswer() {
            const sheet = openSheet(true)
            const trade = cardAt(sheet, 1)
            verify(trade)
            mouseClick(findByName(trade, "counterTrade"))
            tryVerify(() => findByName(trade, "counterEditor").visible)
            shot(sheet, "counter-editor", 60)
            mouseClick(findByName(trade, "sendCounter"))
            tryVerify(() => !findByName(cardAt(sheet, 1), "acceptTrade").visible)
            shot(sheet, "countered")

            const tile = cardAt(sheet, 2)
            mouseClick(findByName(tile, "acceptTileTrade"))
            tryVerify(() => findByName(cardAt(sheet, 2), "acceptTileTrade") === null
                            || !findByName(cardAt(sheet, 2), "acceptTileTrade").visible)
            shot(sheet, "tile-accepted")
        }

        // A tile trade the rules would refuse is greyed and says why.
        function test_aRefusedTileTradeSaysWhy() {
            const sheet = openSheet(true)
            scenes.loseOfferedTradeTile(sheet.viewModel)
            const tile = cardAt(sheet, 2)
            tryVerify(() => !findByName(cardAt(sheet, 2), "acceptTileTrade").enabled, 3000)
            const reason = findByName(cardAt(sheet, 2), "tileTradeAcceptReason")
            verify(reason.visible)
            verify(reason.text.length > 3)
            shot(sheet, "tile-refused", 60)
        }

        function test_blockingAnOffersSenderAsksFirst() {
            const sheet = openSheet(true)
            const vm = sheet.viewModel
            const trade = cardAt(sheet, 1)
            verify(trade)
            compare(findByName(trade, "offerSender").children[0].text, "From Verdant Merchant Guild")
            mouseClick(findByName(trade, "blockSender"))
            const confirm = sheet.feed.blockConfirmation
            tryVerify(() => confirm.opened)
            compare(confirm.title, "Block Verdant Merchant Guild?")
            shot(root.parent, "block-sender-confirmation", 150)
            // Cancel blocks nobody.
            mouseClick(findByName(confirm.contentItem, "cancelButton"))
            tryVerify(() => !confirm.visible)
            verify(findByName(cardAt(sheet, 1), "blockSender").visible)

            mouseClick(findByName(cardAt(sheet, 1), "blockSender"))
            tryVerify(() => confirm.opened)
            mouseClick(findByName(confirm.contentItem, "confirmButton"))
            // The tile swap from the same sender says so as well.
            tryVerify(() => findByName(cardAt(sheet, 1), "senderBlockedPill").visible)
            tryVerify(() => findByName(cardAt(sheet, 2), "senderBlockedPill").visible)
            compare(vm.statusBanner, "Blocked player: ai-merchant-verdant")
            cardAt(sheet, 1)
            shot(sheet, "sender-blocked")
        }

        function test_filtersAndEmpty() {
            const sheet = openSheet(true)
            mouseClick(findByName(sheet.feed, "chip-1"))
            tryCompare(sheet.feed.list, "count", 1)
            shot(sheet, "filter-alerts")
            sheet.feed.presenter.clearAll()
            tryVerify(() => sheet.feed.presenter.isEmpty)
            compare(sheet.feed.presenter.headerText, "0 Notifications")
            shot(sheet, "empty", 60)
        }

        // Nineteen items of a hostile rival: each card holds a few lines,
        // its name without overrides or control glyphs.
        function test_hostileTextsMakeShortCards() {
            const vm = createTemporaryObject(vmComponent, root).viewModel
            tryCompare(vm, "bootState", GameViewModel.Failed)
            scenes.seedHostileInbox(vm)
            const started = Date.now()
            const sheet = createTemporaryObject(sheetComponent, root, { viewModel: vm })
            tryCompare(sheet.feed.list, "count", 20)
            tryVerify(() => findByName(sheet.feed.list.contentItem, "inboxItem-0") !== null, 3000)
            waitForRendering(sheet)
            console.log("hostile inbox shown after " + (Date.now() - started) + " ms")
            const offer = cardAt(sheet, 0)
            compare(offer.title, "Border Hex Trade from Adminx\uFFFD[2J\uFFFD \uFFFD live\uFFFD\u2026")
            verify(offer.height < 400, offer.height)
            const line = cardAt(sheet, 1)
            const said = "Adminx\uFFFD[2J\uFFFD \uFFFD live\uFFFD says \uD83D\uDE00"
            verify(line.subtitle.startsWith(said), line.subtitle.substring(0, 40))
            verify(line.subtitle.endsWith("\u2026"))
            verify(line.height < 400, line.height)
            sheet.feed.list.positionViewAtBeginning()
            shot(sheet, "hostile", 60)
        }

        function test_longFeedScrolls() {
            const vm = createTemporaryObject(vmComponent, root).viewModel
            tryCompare(vm, "bootState", GameViewModel.Failed)
            scenes.seedLongInbox(vm, 1000)
            const sheet = createTemporaryObject(sheetComponent, root, { viewModel: vm })
            tryCompare(sheet.feed.list, "count", 1000)
            // The first layout builds only the cards it shows: each card
            // knows its height when the list places it, so none is built as
            // a sliver only to be pushed out of view.
            const list = sheet.feed.list
            list.forceLayout()
            const built = cardsWithin(list, Infinity)
            verify(built >= 1)
            tryVerify(() => findByName(list.contentItem, "inboxItem-0") !== null, 3000)
            waitForRendering(list)
            const reach = list.contentY + list.height + list.cacheBuffer
            verify(built <= cardsWithin(list, reach), built + " cards built, " + cardsWithin(list, reach) + " within reach")
            verify(list.contentItem.children.length < 40)
            sheet.feed.list.positionViewAtIndex(600, ListView.Beginning)
            tryVerify(() => findByName(sheet.feed.list.contentItem, "inboxItem-600") !== null, 3000)
            shot(sheet, "long-feed")
        }

        function test_mainScreenSlotAndFlyTo() {
            const view = createTemporaryObject(mainView, root)
            verify(view)
            tryCompare(view.viewModel, "bootState", GameViewModel.Failed)
            view.viewModel.completeLaunchSplash()
            scenes.seedInbox(view.viewModel)
            scenes.showInbox(view.viewModel)
            const loader = findByName(view, "inboxSheetLoader")
            tryVerify(() => loader.item !== null)
            const first = findByName(loader.item.feed.list.contentItem, "inboxItem-0")
            verify(first)
            verify(findByName(first, "flyToButton").visible)
            loader.item.feed.presenter.flyTo(0)
            tryVerify(() => loader.item === null)
            compare(view.viewModel.unreadInboxCount, 1)  // the other unread item stays
        }
    }
}
