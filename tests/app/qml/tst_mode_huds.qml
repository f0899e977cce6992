// The mode panels on the real main screen, driven by mouse clicks from the
// home hub: a solo battle played turn by turn to its outcome card, the
// tutorial run through its overlay (hint, placement, Exit), and the
// adventure and sandbox panels with their menus and tools. Every state is
// saved as a screenshot.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 1100
    height: 820

    Component { id: mainView; MainGameView { id: mainGameView; width: root.width; height: root.height; viewModel: testHooks.newViewModel(mainGameView) } }

    TestCase {
        id: tc
        name: "ModeHuds"
        when: windowShown

        property int step: 0
        // `settle` lets animations finish for the picture only; checks wait on conditions.
        function shot(view, label, settle) {
            if (settle) wait(settle)
            step += 1
            const n = (step < 10 ? "0" : "") + step
            grabImage(view).save(testHooks.screenshotDir + "/mode-huds-" + n + "-" + label + ".png")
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
        function click(item) {
            verify(item, "nothing to click")
            tryVerify(() => item.visible && item.width > 0, 5000, "cannot click " + item.objectName)
            mouseClick(item, item.width / 2, item.height / 2)
        }
        function openHub() {
            const view = createTemporaryObject(mainView, root)
            verify(view)
            const vm = view.viewModel
            tryCompare(vm, "bootState", GameViewModel.Failed)
            const splash = findByName(view, "splashLoader")
            tryVerify(() => splash.item !== null)
            for (let i = 0; i < 6 && vm.stage === GameViewModel.Splash; ++i) {
                testHooks.advanceClock(0.25); splash.item.timeline.tick()
                mouseClick(view, 60, 60)
            }
            tryCompare(vm, "stage", GameViewModel.HomeHub)
            return view
        }
        function hubOf(view) {
            const hub = findByName(view, "hubLoader")
            tryVerify(() => hub.item !== null && hub.opacity === 1)
            return hub.item
        }
        function startSolo(view, row) {
            const hub = hubOf(view)
            click(findByName(hub, "card-solo"))
            let found = null
            tryVerify(() => (found = findByName(hub, "modeRow-" + row)) !== null && !hub.stack.busy)
            click(findByName(found, "modeButton"))
            tryCompare(view.viewModel, "stage", GameViewModel.InGame)
        }
        function modePanel(view, name) {
            let panel = null
            tryVerify(() => (panel = findByName(view, name)) !== null && panel.visible && panel.height > 0)
            return panel
        }

        function init() { testHooks.resetPreferences() }

        function test_a_solo_battle_through_its_hud() {
            const view = openHub()
            const vm = view.viewModel
            startSolo(view, "Battle")
            // A restart shows the mode's screen again, with a new panel.
            let hud = modePanel(view, "soloBattleHud")
            compare(hud.presenter.turnBadge, "Battle · Turn 1")
            shot(view, "battle-turn-1", 400)

            click(findByName(hud, "battleEndTurn"))
            tryCompare(hud.presenter, "turnBadge", "Battle · Turn 2")
            click(findByName(hud, "battleEndTurn"))
            tryCompare(hud.presenter, "turnBadge", "Battle · Turn 3")
            shot(view, "battle-turn-3", 200)

            // The difficulty menu: the running one is checked; Casual restarts.
            click(findByName(hud, "difficultyMenuButton"))
            const casual = findByName(hud.difficultyMenu.contentItem, "menuEntry0")
            tryVerify(() => casual !== null && casual.visible)
            shot(view, "battle-difficulty-menu", 200)
            click(casual)
            tryVerify(() => vm.stateVersion >= 0 && findByName(view, "soloBattleHud") !== null
                            && findByName(view, "soloBattleHud").presenter.difficultyShort === "1v1")
            hud = modePanel(view, "soloBattleHud")
            compare(hud.presenter.turnBadge, "Battle · Turn 1")

            // The arena taken tile by tile, then one more turn: the card.
            for (let q = -4; q <= 4; ++q)
                for (let r = -4; r <= 4; ++r)
                    if (Math.abs(q + r) <= 4 && !(q === -2 && r === 1)) testHooks.putTile(vm, q, r, "player-local", 2)
            click(findByName(hud, "battleEndTurn"))
            tryVerify(() => hud.presenter.hasOutcome)
            verify(findByName(hud, "battleOutcomeCard").visible)
            compare(findByName(hud, "battleOutcomeCard").title, "Victory! · 1v1 Casual")
            shot(view, "battle-victory", 400)

            click(findByName(findByName(hud, "battleOutcomeCard"), "outcomeMenu"))
            tryCompare(vm, "stage", GameViewModel.HomeHub)
            tryVerify(() => findByName(view, "soloBattleHud") === null)
        }

        function test_the_tutorial_through_its_overlay() {
            const view = openHub()
            const vm = view.viewModel
            click(findByName(hubOf(view), "card-tutorial"))
            tryCompare(vm, "stage", GameViewModel.InGame)
            const overlay = modePanel(view, "tutorialOverlay")
            compare(findByName(overlay, "stageBadge").text, "1/6 · Place your Home Base")
            verify(!findByName(overlay, "stageHint").visible)
            shot(view, "tutorial-stage-1", 400)

            click(findByName(overlay, "hintToggle"))
            tryVerify(() => findByName(overlay, "stageHint").visible)
            shot(view, "tutorial-stage-1-hint", 300)

            // The placement card's own button places the base: stage 2, hint closed.
            const dockLoader = findByName(view, "bottomControlsLoader")
            tryVerify(() => dockLoader.item !== null && dockLoader.item.isSettled)
            click(findByName(dockLoader.item, "buildBaseButton"))
            tryCompare(overlay.presenter, "stageNumber", 2)
            verify(!findByName(overlay, "stageHint").visible)
            compare(findByName(overlay, "stageBadge").text, "2/6 · Grow your base")
            shot(view, "tutorial-stage-2", 300)

            // The remaining stages through the view model's own commands.
            verify(vm.tile.reinforceTile(0, 0, 4))
            vm.tile.executeDragAction(0, 0, 1, 0)
            verify(vm.tile.reinforceTile(1, 0, 2))
            vm.structure.buildImprovement(1, 0, 0)
            verify(vm.tile.reinforceTile(1, 0, 6))
            vm.tile.executeDragAction(1, 0, 2, 0)
            verify(vm.tile.reinforceTile(2, 0, 6))
            vm.tile.executeDragAction(2, 0, 3, 0)
            verify(vm.tile.reinforceTile(3, 0, 8))
            vm.tile.executeDragAction(3, 0, 4, 0)
            tryVerify(() => overlay.presenter.isVictory)
            verify(findByName(overlay, "tutorialVictoryCard").visible)
            shot(view, "tutorial-victory", 400)

            click(findByName(overlay, "replayTutorial"))
            tryCompare(overlay.presenter, "stageNumber", 1)
            shot(view, "tutorial-replayed", 200)

            click(findByName(overlay, "tutorialExit"))
            tryCompare(vm, "stage", GameViewModel.HomeHub)
        }

        // The live world's Home Base still waits after the tutorial, so its
        // first entry, and every later one before the placement, opens the
        // onboarding: the tutorial's own steps have nothing to do with it.
        function test_a_finished_tutorial_enters_the_live_world_through_the_onboarding() {
            const view = openHub()
            const vm = view.viewModel
            click(findByName(hubOf(view), "card-tutorial"))
            tryCompare(vm, "stage", GameViewModel.InGame)
            const overlay = modePanel(view, "tutorialOverlay")
            const dockLoader = findByName(view, "bottomControlsLoader")
            tryVerify(() => dockLoader.item !== null && dockLoader.item.isSettled)
            click(findByName(dockLoader.item, "buildBaseButton"))
            tryCompare(overlay.presenter, "stageNumber", 2)
            verify(vm.tile.reinforceTile(0, 0, 4))
            vm.tile.executeDragAction(0, 0, 1, 0)
            verify(vm.tile.reinforceTile(1, 0, 2))
            vm.structure.buildImprovement(1, 0, 0)
            verify(vm.tile.reinforceTile(1, 0, 6))
            vm.tile.executeDragAction(1, 0, 2, 0)
            verify(vm.tile.reinforceTile(2, 0, 6))
            vm.tile.executeDragAction(2, 0, 3, 0)
            verify(vm.tile.reinforceTile(3, 0, 8))
            vm.tile.executeDragAction(3, 0, 4, 0)
            tryVerify(() => overlay.presenter.isVictory)

            click(findByName(overlay, "enterLiveWorld"))
            tryCompare(vm, "stage", GameViewModel.InGame)
            verify(vm.isPlacingHomeBase)
            tryVerify(() => vm.isShowingOnboardingFlow, 3000, "the onboarding opens on entering the live world")
            tryVerify(() => findByName(view, "onboardingSheet") !== null)
            shot(view, "tutorial-then-live-world", 400)

            // Closed without placing: the next entry from the hub opens it again.
            vm.isShowingOnboardingFlow = false
            vm.returnToHomeHub()
            tryCompare(vm, "stage", GameViewModel.HomeHub)
            const hub = hubOf(view)
            // The entry's progress card does not stay over the hub.
            verify(!findByName(view, "gameEntryProgress").visible)
            // A click too soon after the last one would count as its double click.
            wait(Qt.styleHints.mouseDoubleClickInterval + 50)
            click(findByName(hub, "card-online"))
            let infinite = null
            tryVerify(() => (infinite = findByName(hub, "modeRow-Infinite")) !== null && !hub.stack.busy)
            click(findByName(infinite, "modeButton"))
            tryCompare(vm, "stage", GameViewModel.InGame)
            tryVerify(() => vm.isShowingOnboardingFlow, 3000, "the onboarding opens on a later entry too")
            shot(view, "tutorial-then-infinite", 400)
            // The flag belongs to the program, not to this window.
            vm.isShowingOnboardingFlow = false
        }

        // The chapter menu open takes the keys: Space and D change nothing on
        // the board behind it, Esc closes it, and then the keys act again.
        function test_an_open_menu_takes_the_keys_and_esc_closes_it() {
            const view = openHub()
            const vm = view.viewModel
            startSolo(view, "Adventure")
            const adventure = modePanel(view, "soloAdventureHud")
            keyClick(Qt.Key_H)
            let home = null
            tryVerify(() => (home = testHooks.selectedHex(vm)).q !== undefined, 3000, "H selected no tile")
            const lr = () => testHooks.tileInfo(vm, home.q, home.r).lr
            const before = lr()
            click(findByName(adventure, "chapterMenuButton"))
            const menu = adventure.chapterMenu
            tryVerify(() => menu.opened)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_D)
            compare(lr(), before, "Space reached the board behind the menu")
            compare(testHooks.selectedHex(vm), home, "D reached the board behind the menu")
            verify(menu.visible)
            shot(view, "adventure-menu-holds-keys", 100)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !menu.visible, 3000, "Esc left the menu open")
            compare(testHooks.selectedHex(vm), home, "Esc closed the menu and cleared the selection too")
            keyClick(Qt.Key_Space)
            tryVerify(() => lr() > before, 3000, "Space does not reach the board once the menu closed")
            // The keyboard's selection on the 3D board, in the light look.
            Appearance.themeMode = Appearance.Light
            shot(view, "adventure-selection-light", 400)
            Appearance.themeMode = Appearance.Dark
        }

        function test_adventure_and_sandbox_panels() {
            const view = openHub()
            const vm = view.viewModel
            startSolo(view, "Adventure")
            let adventure = modePanel(view, "soloAdventureHud")
            compare(adventure.presenter.chapterLabel, "Adventure · Ch. 1")
            shot(view, "adventure-chapter-1", 400)
            const before = adventure.presenter.turnLabel
            click(findByName(adventure, "adventureEndTurn"))
            tryVerify(() => adventure.presenter.turnLabel !== before)
            click(findByName(adventure, "chapterMenuButton"))
            tryVerify(() => findByName(adventure.chapterMenu.contentItem, "menuEntry1") !== null && findByName(adventure.chapterMenu.contentItem, "menuEntry1").visible)
            shot(view, "adventure-chapter-menu", 200)
            // The last entry restarts the chapter.
            click(findByName(adventure.chapterMenu.contentItem, "menuEntry5"))
            tryVerify(() => findByName(view, "soloAdventureHud") !== null
                            && findByName(view, "soloAdventureHud").presenter.turnLabel === before)
            adventure = modePanel(view, "soloAdventureHud")

            // The chapter's one camp taken, then a turn: the card offers chapter 2.
            const camp = testHooks.rivalHome(vm)
            verify(camp.found)
            testHooks.putTile(vm, camp.q, camp.r, "player-local", 3)
            click(findByName(adventure, "adventureEndTurn"))
            tryVerify(() => adventure.presenter.hasOutcome)
            const card = findByName(adventure, "adventureOutcomeCard")
            verify(card.visible)
            compare(card.title, "Chapter Cleared! · Ch. 1")
            compare(findByName(card, "outcomePrimary").text, "Next: Ch. 2")
            shot(view, "adventure-chapter-cleared", 400)
            click(findByName(card, "outcomePrimary"))
            tryVerify(() => findByName(view, "soloAdventureHud") !== null
                            && findByName(view, "soloAdventureHud").presenter.chapterLabel === "Adventure · Ch. 2")
            adventure = modePanel(view, "soloAdventureHud")
            shot(view, "adventure-chapter-2", 300)
            click(findByName(adventure, "adventureExit"))
            tryCompare(vm, "stage", GameViewModel.HomeHub)

            startSolo(view, "Sandbox")
            let sandbox = modePanel(view, "soloSandboxHud")
            compare(sandbox.presenter.turnLabel, "Turn 1")
            shot(view, "sandbox-fresh", 400)
            click(findByName(sandbox, "tool-Biome"))
            tryVerify(() => findByName(sandbox, "biomeStrip").visible)
            click(findByName(sandbox, "biome-Desert"))
            click(findByName(sandbox, "sandboxTurn"))
            tryCompare(sandbox.presenter, "turnLabel", "Turn 2")
            shot(view, "sandbox-biome-tool", 300)
            click(findByName(sandbox, "presetMenuButton"))
            tryVerify(() => findByName(sandbox.presetMenu.contentItem, "menuEntry0") !== null && findByName(sandbox.presetMenu.contentItem, "menuEntry0").visible)
            shot(view, "sandbox-preset-menu", 200)
            click(findByName(sandbox.presetMenu.contentItem, "menuEntry2"))
            tryVerify(() => findByName(view, "soloSandboxHud") !== null
                            && findByName(view, "soloSandboxHud").presenter.presetName === "Skirmish Arena")
            sandbox = modePanel(view, "soloSandboxHud")
            click(findByName(sandbox, "sandboxExit"))
            tryCompare(vm, "stage", GameViewModel.HomeHub)
        }
    }
}
