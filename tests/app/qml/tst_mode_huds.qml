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
    Component { id: sizedView; MainGameView { id: sizedGameView; viewModel: testHooks.newViewModel(sizedGameView) } }
    Component { id: settingsEditor; SettingsFieldEditor {} }

    TiloraTestCase {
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
        function openHub(size) {
            const view = size ? createTemporaryObject(sizedView, root, size) : createTemporaryObject(mainView, root)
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

        // The biome strip takes its own drags and wheel turns (on the 3D
        // island and on the 2D map), opens on the chosen biome, shows it
        // chosen and shows that it scrolls.
        function test_the_sandbox_biome_strip_data() {
            return [{ tag: "region scene", layer: 2 }, { tag: "map", layer: 0 }]
        }
        function test_the_sandbox_biome_strip(data) {
            const view = openHub()
            const vm = view.viewModel
            startSolo(view, "Sandbox")
            vm.settings.selectMapLayer(data.layer)
            const sandbox = modePanel(view, "soloSandboxHud")
            tryVerify(() => findByName(view, "hubLoader").item === null, 5000)
            let camera
            if (data.layer === 0) {
                const loader = findByName(view, "mapLoader")
                tryVerify(() => loader.item !== null && loader.shown)
                const surface = loader.item.surface
                tryVerify(() => surface.pendingBasemapTiles === 0, 20000)
                camera = () => { tryVerify(() => !surface.isAnimating, 8000)
                                 return [surface.centerLatitude, surface.centerLongitude, surface.distance, surface.pitch, surface.heading].join(" ") }
            } else {
                const loader = findByName(view, "regionSceneLoader")
                tryVerify(() => loader.item !== null)
                const scene = loader.item
                // One step of the manual clock at a time, taken in by the scene's next frame.
                const step = () => {
                    const frame = scene.frameCount
                    testHooks.advanceClock(0.05)
                    if (scene.playing && scene.needsFrames)
                        tryVerify(() => scene.frameCount > frame, 3000, "the scene's next frame")
                    return scene.cameraSettled
                }
                camera = () => { tryVerify(step, 8000, "the island's camera comes to rest")
                                 return [scene.cameraTarget, scene.cameraYaw, scene.cameraPitch, scene.cameraDistance].join(" ") }
            }
            click(findByName(sandbox, "tool-Biome"))
            const strip = findByName(sandbox, "biomeStrip")
            tryVerify(() => strip.visible && strip.height > 0 && !strip.moving)
            // The chips are made anew with every change of the session.
            const chips = () => ["Forest", "Waterway", "Cobblestone", "Beach", "Swamp", "Grassland", "Desert"]
                .map(name => findByName(strip, "biome-" + name))
            const cut = edge => chips().some(chip => {
                const at = chip.mapToItem(strip, 0, 0)
                return edge < 0 ? at.x < -0.5 : at.x + chip.width > strip.width + 0.5
            })
            function checkStrip(what) {
                tryVerify(() => !strip.moving)
                const chosen = sandbox.presenter.biomes.find(b => b.highlighted)
                const chip = findByName(strip, "biome-" + chosen.name)
                const at = chip.mapToItem(strip, 0, 0)
                verify(at.x >= -0.5 && at.x + chip.width <= strip.width + 0.5,
                       what + ": the chosen " + chosen.name + " lies at " + at.x + " of a " + strip.width + " px strip")
                compare(chip.fill, TiloraPalette.strideEmerald, what + ": the chosen chip is filled")
                for (const edge of [-1, 1]) {
                    const fade = findByName(strip, edge < 0 ? "biomeStripMoreBefore" : "biomeStripMoreAfter")
                    verify(fade, "the strip's edge fades")
                    compare(fade.visible, cut(edge), what + ": the " + (edge < 0 ? "leading" : "trailing")
                            + " edge shows whether chips lie beyond it")
                }
            }
            // Grassland, chosen before the strip opened, is in view.
            verify(cut(-1) || cut(1), "seven chips are wider than the card")
            compare(sandbox.presenter.biomes.find(b => b.highlighted).name, "Grassland")
            checkStrip("on opening")
            shot(view, "sandbox-biome-strip-" + data.tag.replace(" ", "-"), 300)

            const before = camera()
            // A left drag along the strip scrolls it back to its start.
            const y = strip.height / 2
            mousePress(strip, 20, y)
            for (let i = 1; i <= 10; ++i) mouseMove(strip, 20 + i * 30, y, 20, Qt.LeftButton)
            mouseRelease(strip, 320, y)
            tryVerify(() => !strip.moving)
            compare(strip.contentX, 0, "the drag scrolled the strip")
            compare(camera(), before, "a drag on the strip moves the board")
            verify(cut(1), "chips beyond the trailing edge")
            compare(findByName(strip, "biomeStripMoreAfter").visible, true)
            compare(findByName(strip, "biomeStripMoreBefore").visible, false)
            shot(view, "sandbox-biome-strip-dragged-" + data.tag.replace(" ", "-"), 200)

            // The wheel over the strip scrolls it, and zooms nothing.
            mouseWheel(strip, strip.width / 2, y, 0, -120)
            tryVerify(() => strip.contentX > 0, 3000, "the wheel scrolled the strip")
            compare(camera(), before, "the wheel over the strip moves the board")

            // A drag across the card between its controls stays on the card.
            const header = findByName(sandbox, "sandboxGrant")
            const gap = header.mapToItem(sandbox, -12, header.height / 2)
            mousePress(sandbox, gap.x, gap.y)
            for (let i = 1; i <= 10; ++i) mouseMove(sandbox, gap.x - i * 20, gap.y + i * 8, 20, Qt.LeftButton)
            mouseRelease(sandbox, gap.x - 200, gap.y + 80)
            compare(camera(), before, "a drag on the card moves the board")

            // A chip tapped in view is chosen, and the strip keeps it in view.
            mouseWheel(strip, strip.width / 2, y, 0, 120)
            tryCompare(strip, "contentX", 0)
            click(findByName(strip, "biome-Forest"))
            tryVerify(() => sandbox.presenter.biomes.some(b => b.highlighted && b.name === "Forest"))
            checkStrip("after choosing Forest")
            compare(camera(), before, "a tap on a chip moves the board")
        }


        // The visible leaf item drawn topmost at a point of the window.
        function topmostAt(item, x, y) {
            if (!item.visible || item.opacity <= 0) return null
            const kids = Array.from(item.children).map((k, i) => ({ k: k, i: i }))
                .sort((a, b) => (a.k.z - b.k.z) || (a.i - b.i)).map(e => e.k)
            for (let i = kids.length - 1; i >= 0; --i) {
                const hit = topmostAt(kids[i], x, y)
                if (hit) return hit
            }
            // Empty slots and plain items draw nothing.
            if (kids.length > 0 || /^QQuick(Loader|Item)[(_]/.test(String(item))) return null
            const p = item.mapFromItem(null, x, y)
            return item.width > 0 && item.height > 0 && p.x >= 0 && p.y >= 0 && p.x < item.width && p.y < item.height
                   ? item : null
        }
        function within(item, ancestor) {
            for (let p = item; p; p = p.parent) if (p === ancestor) return true
            return false
        }

        // The mode's opening toast, sliding in from the top, passes under
        // the mode's panel and never covers its controls.
        function test_the_mode_panel_lies_above_the_toast_data() {
            return [{ tag: "battle", row: "Battle", hud: "soloBattleHud" },
                    { tag: "adventure", row: "Adventure", hud: "soloAdventureHud" }]
        }
        function test_the_mode_panel_lies_above_the_toast(data) {
            const view = openHub()
            startSolo(view, data.row)
            const panel = modePanel(view, data.hud)
            const toast = findByName(view, "hudToast")
            tryVerify(() => toast.shown && toast.opacity === 1, 5000, "the mode's opening toast")
            tryVerify(() => panel.opacity === 1, 5000)
            // Held part-way through its slide: its top reaches into the panel.
            const box = panel.mapToItem(null, 0, 0)
            const lift = toast.mapToItem(null, 0, 0).y - (box.y + panel.height - 24)
            verify(lift > 0, "the toast sits below the panel")
            toast.transform[0].y = -lift
            tryVerify(() => Math.abs(toast.transform[0].y + lift) < 0.5, 3000)
            const x = toast.mapToItem(null, toast.width / 2, 0).x
            const hit = topmostAt(view.Window.contentItem, x, box.y + panel.height - 8)
            verify(hit && within(hit, panel), "the toast is drawn over the mode's panel: " + hit)
            shot(view, "toast-under-" + data.tag + "-panel", 0)
        }


        // The objectives pill stays clear of the mode's panel, in a small
        // window too, where the panel reaches the window's left part.
        function test_the_objectives_pill_clears_the_mode_panel_data() {
            return [{ tag: "800x600-standard", width: 800, height: 600, scale: "standard" },
                    { tag: "800x600-large", width: 800, height: 600, scale: "large" },
                    { tag: "1100x820-standard", width: 1100, height: 820, scale: "standard" },
                    { tag: "1100x820-large", width: 1100, height: 820, scale: "large" }]
        }
        function test_the_objectives_pill_clears_the_mode_panel(data) {
            const view = openHub({ width: data.width, height: data.height })
            const editor = createTemporaryObject(settingsEditor, root, { viewModel: view.viewModel })
            if (data.scale !== "standard") verify(editor.setValue("accessibility.hudScale", data.scale))
            startSolo(view, "Adventure")
            const adventure = modePanel(view, "soloAdventureHud")
            const panel = findByName(adventure, "adventureChapterPill")
            let pill = null
            tryVerify(() => (pill = findByName(view, "objectivesPill")) !== null && pill.visible && pill.width > 0)
            tryVerify(() => adventure.opacity === 1 && pill.opacity === 1, 5000)
            const a = panel.mapToItem(view, 0, 0), b = pill.mapToItem(view, 0, 0)
            const apart = b.x >= a.x + panel.width || a.x >= b.x + pill.width
                       || b.y >= a.y + panel.height || a.y >= b.y + pill.height
            shot(view, "objectives-pill-" + data.tag, 300)
            verify(apart, "the objectives pill at " + [b.x, b.y, pill.width, pill.height]
                   + " overlaps the mode's panel at " + [a.x, a.y, panel.width, panel.height])
        }

        // A won battle keeps its result: the card greys a move on the board
        // after it and says why, and a tap on it changes nothing.
        function test_a_won_battle_takes_no_more_moves() {
            const view = openHub()
            const vm = view.viewModel
            startSolo(view, "Battle")
            const hud = modePanel(view, "soloBattleHud")
            for (let q = -4; q <= 4; ++q)
                for (let r = -4; r <= 4; ++r)
                    if (Math.abs(q + r) <= 4 && !(q === -2 && r === 1)) testHooks.putTile(vm, q, r, "player-local", 2)
            click(findByName(hud, "battleEndTurn"))
            tryVerify(() => hud.presenter.hasOutcome)
            const home = testHooks.selectedHex(vm)
            const before = testHooks.tileInfo(vm, home.q, home.r).lr
            testHooks.peekHex(vm, home.q, home.r)
            const loader = findByName(view, "bottomControlsLoader")
            tryVerify(() => loader.item !== null && loader.item.isSettled)
            let grow = null
            tryVerify(() => (grow = findByName(loader.item, "inspectorAction-grow")) !== null && grow.visible)
            tryVerify(() => !grow.enabled, 3000, "Grow is still offered after the result")
            compare(grow.note, "This match is over and its result stands. Choose what comes next on its card.")
            for (let p = grow.parent; p; p = p.parent) waitForItemPolished(p)
            mouseClick(grow, grow.width / 2, grow.height / 2)
            compare(testHooks.tileInfo(vm, home.q, home.r).lr, before)
            shot(view, "battle-won-move-refused", 300)
        }
    }
}
