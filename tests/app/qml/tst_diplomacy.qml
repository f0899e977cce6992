// The diplomacy dashboard in a real window on the program's own view model:
// the overview and every card kind, each drawer open, the war confirmation
// and the empty dashboard, checked through the presenter and saved as
// screenshots; a troop loan lent, listed and recalled and a resource swap
// the rules would refuse, with the mouse; a solo battle's war after the
// rivals' own pact; a sandbox with a raider horde; and the main screen's
// slot opening the sheet from its flag.
import QtQuick
import QtTest
import Tilora
import TiloraTest

Item {
    id: root
    width: 760
    height: 900

    Component { id: vmComponent; QtObject { id: vmSlot; readonly property GameViewModel viewModel: testHooks.newViewModel(vmSlot) } }
    Component { id: sheetComponent; DiplomacyDashboardSheet { width: root.width; height: root.height } }
    Component { id: mainView; MainGameView { id: mainGameView; width: root.width; height: root.height; viewModel: testHooks.newViewModel(mainGameView) } }
    DiplomacyInboxScenes { id: scenes }

    TiloraTestCase {
        id: tc
        name: "Diplomacy"
        when: windowShown

        // `settle` lets animations finish for the picture only; checks wait on conditions.
        function shot(item, label, settle) {
            if (settle) wait(settle)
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

        // True once no shown item under `item` waits for its layout pass.
        function laidOut(item) {
            if (!item.visible) return true
            if (isPolishScheduled(item)) return false
            const kids = item.children
            for (let i = 0; i < kids.length; ++i)
                if (!laidOut(kids[i])) return false
            return true
        }

        // Scrolls the dashboard so the item shows once the cards are laid out.
        function reveal(sheet, item) {
            const flick = sheet.content.flickable
            tryVerify(() => laidOut(flick.contentItem), 3000, "the cards' layout")
            const y = item.mapToItem(flick.contentItem, 0, 0).y
            flick.contentY = Math.max(0, Math.min(y - 60, flick.contentHeight - flick.height))
            tryVerify(() => {
                const top = item.mapToItem(flick, 0, 0).y
                return top >= 0 && top < flick.height
            }, 3000, "item on screen")
        }

        function tap(sheet, item) {
            verify(item, "item to tap")
            reveal(sheet, item)
            mouseClick(item, item.width / 2, item.height / 2)
        }

        // `more` puts further tiles in place before the sheet opens.
        function openSheet(seed, more) {
            const vm = createTemporaryObject(vmComponent, root).viewModel
            verify(vm)
            tryCompare(vm, "bootState", GameViewModel.Failed)
            if (seed) scenes.seedDiplomacy(vm)
            if (more) more(vm)
            const sheet = createTemporaryObject(sheetComponent, root, { viewModel: vm })
            verify(sheet)
            tryVerify(() => sheet.content.flickable.contentHeight > 0 && laidOut(sheet), 3000, "the dashboard's layout")
            return sheet
        }

        function init() { testHooks.resetPreferences() }

        function test_overviewAndCards() {
            const sheet = openSheet(true)
            const p = sheet.content.presenter
            compare(p.playerName, "Captain Nova")
            // The raider horde takes no diplomacy: no card, no count.
            compare(p.neighborsText, "2 Neighbors")
            compare(p.pendingOffers.length, 2)
            shot(sheet, "overview")

            verify(!findByName(sheet, "factionCard-raider-horde-1"))
            const merchantCard = findByName(sheet, "factionCard-ai-merchant-verdant")
            verify(merchantCard)
            reveal(sheet, merchantCard)
            shot(sheet, "cards")

            const routes = findByName(sheet, "tradeRoutes")
            reveal(sheet, routes)
            shot(sheet, "routes")
        }

        // An incoming tile trade the rules would refuse: Accept greyed, the
        // rules' reason beside it.
        function test_aRefusedIncomingTradeSaysWhy() {
            const sheet = openSheet(true, vm => scenes.loseOfferedTradeTile(vm))
            const accept = findByName(sheet, "acceptHexTrade")
            verify(accept)
            tryVerify(() => !accept.enabled, 3000)
            const reason = findByName(sheet, "acceptHexTradeReason")
            verify(reason.visible)
            reveal(sheet, reason)
            shot(sheet, "incoming-trade-refused")
        }

        // A neighbour whose name a hostile server sent: its card shows it
        // cleaned and short, without overrides or control glyphs.
        function test_hostileNeighbourName() {
            const sheet = openSheet(true, vm => scenes.seedHostileInbox(vm))
            const card = findByName(sheet, "factionCard-rival-hostile")
            verify(card)
            reveal(sheet, card)
            let shown = false
            const name = "Adminx\uFFFD[2J\uFFFD \uFFFD live\uFFFD\u2026"
            const visit = item => {
                if (item.text !== undefined && String(item.text).indexOf(name) >= 0) shown = true
                for (let i = 0; i < item.children.length; ++i) visit(item.children[i])
            }
            visit(card)
            verify(shown)
            shot(sheet, "hostile-neighbour")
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
            // The dialog lies on the window's overlay, above the sheet.
            shot(root.parent, "war-confirmation", 150)
            sheet.content.presenter.confirmWar()
            tryVerify(() => sheet.content.presenter.feedbackMessage.indexOf("War declared against Verdant Merchant Guild") >= 0)
            sheet.content.flickable.contentY = 0
            shot(sheet, "war-feedback", 300)
        }

        function test_emptyDashboard() {
            const sheet = openSheet(false)
            compare(sheet.content.presenter.neighborsText, "0 Neighbors")
            verify(findByName(sheet, "noNeighbors").visible)
            verify(findByName(sheet, "noTradeRoutes").visible)
            verify(!findByName(sheet, "pendingTrades").visible)
            shot(sheet, "empty")
        }

        function test_troopLoanLentListedAndRecalledAndARefusedSwap() {
            // Our (0, 1) grows to 4 LR beside the allied Azure Citadel's (-1, 2).
            const sheet = openSheet(true, vm => testHooks.putTile(vm, 0, 1, "player-local", 4))
            const p = sheet.content.presenter
            const vm = sheet.viewModel
            const azure = () => findByName(sheet, "factionCard-ai-citadel-azure")
            tap(sheet, findByName(azure(), "loanDrawerButton"))
            tryVerify(() => findByName(azure(), "loanDrawer") !== null)
            tryVerify(() => findByName(azure(), "loanPair-0") !== null)
            tap(sheet, findByName(azure(), "loanChip-2"))
            tryVerify(() => findByName(azure(), "lendButton").text === "Lend ⬡2 LR to Azure Citadel")
            reveal(sheet, findByName(azure(), "loanDrawer"))
            shot(sheet, "loan-drawer")

            tap(sheet, findByName(azure(), "lendButton"))
            tryVerify(() => p.troopLoans.length === 1)
            tryVerify(() => findByName(sheet, "troopLoans").visible)
            compare(testHooks.tileInfo(vm, 0, 1).lr, 2)
            const loanCard = findByName(sheet, "troopLoan-" + p.troopLoans[0].id)
            verify(loanCard)
            sheet.content.flickable.contentY = 0
            reveal(sheet, loanCard)
            shot(sheet, "troop-loans")
            tap(sheet, findByName(loanCard, "recallLoan"))
            tryVerify(() => p.troopLoans.length === 0)
            compare(testHooks.tileInfo(vm, 0, 1).lr, 4)
            tryVerify(() => p.feedbackMessage === "↩️ Troops recalled from Azure Citadel.")

            // Verdant trades, but we hold no wood to give: the button is off
            // before it is pressed, and the rules say why.
            const merchant = () => findByName(sheet, "factionCard-ai-merchant-verdant")
            tap(sheet, findByName(merchant(), "resourceDrawerButton"))
            tryVerify(() => findByName(merchant(), "resourceDrawer") !== null)
            tap(sheet, findByName(merchant(), "get-2"))
            tryVerify(() => findByName(merchant(), "proposeSwapButton").text === "Give 1 Wood ⇄ Get 1 Stone")
            verify(!findByName(merchant(), "proposeSwapButton").enabled)
            verify(findByName(merchant(), "swapRefusal").visible)
            verify(findByName(merchant(), "swapRefusal").text.indexOf("Wood") >= 0)
            reveal(sheet, findByName(merchant(), "resourceDrawer"))
            shot(sheet, "swap-refused")
        }

        // War declared on Solaris Guild, then two turns in which the Verdant
        // Pact signs with both sides: Solaris still reads as at war.
        function test_soloBattleWarStaysWar() {
            const sheet = openSheet(false, vm => scenes.playSoloBattleWar(vm))
            const p = sheet.content.presenter
            const solaris = findByName(sheet, "factionCard-solo-rival-solaris")
            verify(solaris)
            compare(findByName(solaris, "relationBadge").text, "AT WAR")
            compare(p.counters[2].value, "1")
            // The trust chip says it is trust, beside the one relation badge.
            for (let i = 0; i < p.factionCards.length; ++i)
                compare(findByName(findByName(sheet, "factionCard-" + p.factionCards[i].id), "trustChip").title, "Trust")
            shot(sheet, "solo-battle-war")
            reveal(sheet, solaris)
            shot(sheet, "solo-battle-solaris")
        }

        // A sandbox with a raider horde beside it: neither the horde nor the
        // sparring camp has a card, as in every mode; the player holds
        // nothing, so the swap drawer's button is off and says why.
        function test_sandboxSwapWithNothingToGive() {
            const sheet = openSheet(false, vm => scenes.seedSandboxWithRaiders(vm))
            const p = sheet.content.presenter
            for (let i = 0; i < p.factionCards.length; ++i)
                verify(p.factionCards[i].id.indexOf("raider-horde-") !== 0, p.factionCards[i].id)
            verify(!findByName(sheet, "factionCard-raider-horde-sandbox_spar"))
            const spar = () => findByName(sheet, "factionCard-ai-merchant-sandbox")
            verify(spar())
            tap(sheet, findByName(spar(), "resourceDrawerButton"))
            tryVerify(() => findByName(spar(), "resourceDrawer") !== null)
            tap(sheet, findByName(spar(), "get-2"))
            tryVerify(() => findByName(spar(), "proposeSwapButton").text === "Give 1 Wood ⇄ Get 1 Stone")
            compare(findByName(spar(), "mineText").text, "You hold: None")
            verify(!findByName(spar(), "proposeSwapButton").enabled)
            verify(findByName(spar(), "swapRefusal").visible)
            reveal(sheet, findByName(spar(), "resourceDrawer"))
            shot(sheet, "sandbox-swap-drawer")
        }

        function test_mainScreenOpensTheSheetFromItsFlag() {
            const view = createTemporaryObject(mainView, root)
            verify(view)
            tryCompare(view.viewModel, "bootState", GameViewModel.Failed)
            view.viewModel.completeLaunchSplash()
            scenes.seedDiplomacy(view.viewModel)
            view.viewModel.diplomacy.openDiplomacySheet("ai-citadel-azure")
            const loader = findByName(view, "diplomacySheetLoader")
            tryVerify(() => loader.item !== null)
            tryCompare(loader.item.content.presenter, "highlightedFactionID", "ai-citadel-azure")
            shot(loader.item, "focused", 500)
            mouseClick(findByName(loader.item, "diplomacyDone"))
            tryVerify(() => loader.item === null)
        }
    }
}
