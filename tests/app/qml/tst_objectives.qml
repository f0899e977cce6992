// The objectives overlay in a real window on the program's own view model:
// the pill and the card with no quests, with quests (one ready to claim)
// and after a claim and a playstyle switch, and its place on the game
// screen. Each state is saved as a screenshot.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 600
    height: 900

    Component { id: vmComponent; QtObject { id: vmSlot; readonly property GameViewModel viewModel: testHooks.newViewModel(vmSlot) } }
    Component { id: hudComponent; ObjectivesHUDView { x: 16; y: 16 } }
    Component { id: mainView; MainGameView { id: mainGameView; width: root.width; height: root.height; viewModel: testHooks.newViewModel(mainGameView) } }
    Rectangle { anchors.fill: parent; color: "#27415a" }

    TiloraTestCase {
        id: tc
        name: "Objectives"
        when: windowShown

        function shot(item, label) {
            grabImage(item).save(testHooks.screenshotDir + "/objectives-" + label + ".png")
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

        function liveWorld(scenario) {
            const vm = createTemporaryObject(vmComponent, root).viewModel
            tryCompare(vm, "bootState", GameViewModel.Failed)
            vm.tile.tapHex(0, 0)
            vm.tile.confirmHomeBasePlacement()
            if (scenario !== "") testHooks.stageHubScenario(vm, scenario)
            return vm
        }

        function init() {
            testHooks.resetPreferences()
            Appearance.themeMode = Appearance.Dark
        }

        function test_pill_and_card_with_quests() {
            const vm = liveWorld("quests")
            const hud = createTemporaryObject(hudComponent, root, { viewModel: vm })
            waitForRendering(hud)
            const p = hud.presenter
            compare(p.pillText, "Scout the Ridge")
            verify(p.pillOffersClaim)
            verify(findByName(hud, "pillClaimButton").visible)
            shot(root, "pill-ready")

            const expand = findByName(hud, "expandButton")
            mouseClick(expand, 10, expand.height / 2)
            tryVerify(() => p.isExpanded && findByName(hud, "objectivesCard").opacity === 1)
            compare(p.quests.length, 2)
            compare(findByName(hud, "showAllButton").text, "Show All (4)")
            waitForRendering(hud)
            shot(root, "card-top-two")
            const showAll = findByName(hud, "showAllButton")
            mouseClick(showAll, showAll.width / 2, showAll.height / 2)
            tryCompare(p.quests, "length", 4)
            waitForRendering(hud)
            shot(root, "card-all")

            const claim = findByName(findByName(hud, "quest-q-scout"), "questClaimButton")
            mouseClick(claim, claim.width / 2, claim.height / 2)
            tryCompare(vm, "statusBanner", "🌟 Mastery Tier 2 Unlocked! +25 LR & +40 XP")
            tryCompare(p, "tierCapsule", "Tier 2/3")
            const builder = findByName(hud, "chip-Builder")
            mouseClick(builder, builder.width / 2, builder.height / 2)
            tryCompare(p, "masteryName", "Builder Mastery")
            compare(vm.statusBanner, "Activated Builder Mastery • Tier 2")
            waitForRendering(hud)
            shot(root, "card-after-claim")
            const collapse = findByName(hud, "collapseButton")
            mouseClick(collapse, collapse.width / 2, collapse.height / 2)
            tryVerify(() => !p.isExpanded)
            verify(p.showAllQuests, "the list choice stays")
        }

        function test_no_quests_and_no_mastery() {
            const vm = createTemporaryObject(vmComponent, root).viewModel
            tryCompare(vm, "bootState", GameViewModel.Failed)
            const hud = createTemporaryObject(hudComponent, root, { viewModel: vm, initiallyExpanded: true })
            waitForRendering(hud)
            compare(hud.presenter.pillText, "Mastery & Yields")
            verify(findByName(hud, "noQuestsText").visible || hud.presenter.questCount > 0)
            shot(root, "card-fresh")
        }

        function test_on_the_game_screen() {
            const view = createTemporaryObject(mainView, root)
            tryCompare(view.viewModel, "bootState", GameViewModel.Failed)
            view.viewModel.completeLaunchSplash()
            view.viewModel.launchMode(0)
            view.viewModel.tile.confirmHomeBasePlacement()
            const loader = findByName(view, "objectivesLoader")
            tryVerify(() => loader.item !== null)
            tryVerify(() => findByName(view, "hubLoader").item === null)
            waitForRendering(view)
            shot(view, "on-game-screen")
        }
    }
}
