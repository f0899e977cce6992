// The diplomacy dashboard in a real window on the program's own view model:
// the overview and every card kind, each drawer open, the war confirmation
// and the empty dashboard, checked through the presenter and saved as
// screenshots; and the main screen's slot opening the sheet from its flag.
import QtQuick
import QtTest
import Tilora
import TiloraTest

Item {
    id: root
    width: 760
    height: 900

    Component { id: vmComponent; GameViewModel {} }
    Component { id: sheetComponent; DiplomacyDashboardSheet { width: root.width; height: root.height } }
    Component { id: mainView; MainGameView { width: root.width; height: root.height } }
    DiplomacyInboxScenes { id: scenes }

    TestCase {
        id: tc
        name: "Diplomacy"
        when: windowShown

        function shot(item, label) {
            grabImage(item).save(testHooks.screenshotDir + "/diplomacy-" + label + ".png")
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

        // Scrolls the dashboard so the item shows, then lets it draw.
        function reveal(sheet, item) {
            wait(60)  // the cards' layout settles first
            const flick = sheet.content.flickable
            const y = item.mapToItem(flick.contentItem, 0, 0).y
            flick.contentY = Math.max(0, Math.min(y - 60, flick.contentHeight - flick.height))
            wait(60)
        }

        function tap(sheet, item) {
            verify(item, "item to tap")
            reveal(sheet, item)
            mouseClick(item, item.width / 2, item.height / 2)
            wait(30)
        }

        function openSheet(seed) {
            const vm = createTemporaryObject(vmComponent, root)
            verify(vm)
            tryCompare(vm, "bootState", GameViewModel.Failed)
            if (seed) scenes.seedDiplomacy(vm)
            const sheet = createTemporaryObject(sheetComponent, root, { viewModel: vm })
            verify(sheet)
            wait(80)
            return sheet
        }

        function init() { testHooks.resetPreferences() }

        function test_overviewAndCards() {
            const sheet = openSheet(true)
            const p = sheet.content.presenter
            compare(p.playerName, "Captain Nova")
            compare(p.neighborsText, "3 Neighbors")
            compare(p.pendingOffers.length, 2)
            shot(sheet, "overview")

            const raider = findByName(sheet, "factionCard-raider-horde-1")
            verify(raider)
            reveal(sheet, raider)
            verify(!findByName(raider, "declareWarButton").visible)
            shot(sheet, "cards")

            const routes = findByName(sheet, "tradeRoutes")
            reveal(sheet, routes)
            shot(sheet, "routes")
        }

        function test_drawers() {
            const sheet = openSheet(true)
            const p = sheet.content.presenter
            // Every revision rebuilds the cards, so each look finds the card anew.
            const merchant = () => findByName(sheet, "factionCard-ai-merchant-verdant")
            p.toggleDrawer("ai-merchant-verdant", "swap")
            tryVerify(() => findByName(merchant(), "swapDrawer") !== null)
            p.chooseSwapAmount(5)
            tryVerify(() => findByName(merchant(), "sendButton").text.indexOf("⬡5") >= 0)
            reveal(sheet, findByName(merchant(), "swapDrawer"))
            shot(sheet, "send-drawer")

            p.toggleDrawer("ai-merchant-verdant", "route")
            tryVerify(() => findByName(merchant(), "routeDrawer") !== null)
            verify(findByName(merchant(), "swapDrawer") === null)
            reveal(sheet, findByName(merchant(), "routeDrawer"))
            shot(sheet, "route-drawer")

            p.toggleDrawer("ai-merchant-verdant", "tile")
            tryVerify(() => findByName(merchant(), "tileDrawer") !== null)
            compare(findByName(merchant(), "borderHexBadge").text, "2 Border Hexes")
            p.chooseRequestedTile(2, 0)
            tryVerify(() => findByName(merchant(), "proposeTileButton").text === "Propose Tile Swap 📜")
            reveal(sheet, findByName(merchant(), "tileDrawer"))
            shot(sheet, "tile-drawer")
        }

        function test_warConfirmation() {
            const sheet = openSheet(true)
            tap(sheet, findByName(findByName(sheet, "factionCard-ai-merchant-verdant"), "declareWarButton"))
            tryVerify(() => sheet.content.presenter.showsWarAlert)
            wait(150)
            // The dialog lies on the window's overlay, above the sheet.
            shot(root.parent, "war-confirmation")
            sheet.content.presenter.confirmWar()
            tryVerify(() => sheet.content.presenter.feedbackMessage.indexOf("War declared against Verdant Merchant Guild") >= 0)
            sheet.content.flickable.contentY = 0
            wait(300)
            shot(sheet, "war-feedback")
        }

        function test_emptyDashboard() {
            const sheet = openSheet(false)
            compare(sheet.content.presenter.neighborsText, "0 Neighbors")
            verify(findByName(sheet, "noNeighbors").visible)
            verify(findByName(sheet, "noTradeRoutes").visible)
            verify(!findByName(sheet, "pendingTrades").visible)
            shot(sheet, "empty")
        }

        function test_mainScreenOpensTheSheetFromItsFlag() {
            const view = createTemporaryObject(mainView, root)
            verify(view)
            tryCompare(view.viewModel, "bootState", GameViewModel.Failed)
            view.viewModel.completeLaunchSplash()
            scenes.seedDiplomacy(view.viewModel)
            view.viewModel.openDiplomacySheet("ai-citadel-azure")
            const loader = findByName(view, "diplomacySheetLoader")
            tryVerify(() => loader.item !== null)
            tryCompare(loader.item.content.presenter, "highlightedFactionID", "ai-citadel-azure")
            wait(500)
            shot(loader.item, "focused")
            mouseClick(findByName(loader.item, "diplomacyDone"))
            tryVerify(() => loader.item === null)
        }
    }
}
