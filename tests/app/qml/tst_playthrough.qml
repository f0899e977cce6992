// A newcomer's first game, played with the mouse and the keyboard on the
// real main screen from a fresh install with no backend: through the splash
// and the hub into the live world, the home base placed on the map, tiles
// claimed and reinforced, a market built, a unit trained, a rival attacked
// after a declaration of war, and a turn ticking over on the turn timer's
// clock. The map is clicked where the map surface projects each hex (the
// board's own coordinate-to-hex path). After every step the world is
// checked and a screenshot saved. The rival is seeded, and extra power
// granted, through the developer tools sheet, clicked like everything else.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 1100
    height: 820

    Component { id: mainView; MainGameView { id: mainGameView; width: root.width; height: root.height; viewModel: testHooks.newViewModel(mainGameView) } }

    TiloraTestCase {
        id: tc
        name: "PlayThrough"
        when: windowShown

        property int step: 0
        // `settle` lets animations finish for the picture only; checks wait on conditions.
        function shot(view, label, settle) {
            if (settle) wait(settle)
            step += 1
            const n = (step < 10 ? "0" : "") + step
            grabImage(view).save(testHooks.screenshotDir + "/playthrough-" + n + "-" + label + ".png")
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
        function findByTitle(item, title) {
            if (!item) return null
            if (item.title === title && item.visible) return item
            const kids = item.children
            for (let i = 0; i < kids.length; ++i) {
                const found = findByTitle(kids[i], title)
                if (found) return found
            }
            return null
        }
        function click(item) {
            verify(item, "nothing to click")
            tryVerify(() => item.visible && item.width > 0)
            // A card that just changed (a drawer tab, a new line) lays out
            // anew: every positioner above the item has placed its children.
            for (let p = item.parent; p; p = p.parent) waitForItemPolished(p)
            mouseClick(item, item.width / 2, item.height / 2)
        }

        function surfaceOf(view) {
            const loader = findByName(view, "mapLoader")
            tryVerify(() => loader.item !== null)
            return loader.item.surface
        }
        // Clicks the window where the map shows the centre of hex (q, r).
        function clickHex(view, q, r) {
            const surface = surfaceOf(view)
            tryVerify(() => !surface.isAnimating, 5000)
            const centre = testHooks.hexCentre(view.viewModel, q, r)
            const p = surface.projectCoordinate(centre.latitude, centre.longitude)
            verify(p !== undefined, "hex " + q + "," + r + " is off screen")
            const at = surface.mapToItem(view, p.x, p.y)
            mouseClick(view, at.x, at.y)
        }
        function tile(view, q, r) { return testHooks.tileInfo(view.viewModel, q, r) }
        function dock(view) {
            const loader = findByName(view, "bottomControlsLoader")
            tryVerify(() => loader.item !== null)
            return loader.item
        }
        // Selects a tile on the map and presses one of its card's actions.
        function actOnTile(view, q, r, action) {
            const p = dock(view).presenter
            // A click on the selected tile would let go of it.
            if (!(p.card === BottomDockPresenter.TileCard && p.selectedQ === q && p.selectedR === r)) clickHex(view, q, r)
            tryVerify(() => dock(view).presenter.card === BottomDockPresenter.TileCard
                            && dock(view).presenter.selectedQ === q && dock(view).presenter.selectedR === r)
            tryVerify(() => dock(view).isSettled)
            const button = findByName(dock(view), "inspectorAction-" + action)
            verify(button, "no action " + action + " on " + q + "," + r)
            tryVerify(() => button.enabled)
            click(button)
        }
        function closeCard(view) {
            const close = findByName(dock(view), "tileCloseButton")
            if (close) click(close)
            tryVerify(() => view.viewModel.stateVersion >= 0 && dock(view).presenter.card !== BottomDockPresenter.TileCard)
        }
        // Reinforces a tile one click at a time until it holds `lr`.
        function reinforceTo(view, q, r, lr) {
            while (tile(view, q, r).lr < lr) {
                const before = tile(view, q, r).lr
                actOnTile(view, q, r, "grow")
                tryVerify(() => tile(view, q, r).lr === before + 1)
            }
            closeCard(view)
        }
        // A click lands on the item once it is laid out on the window.
        function clickable(view, item) {
            if (!item || !item.visible || item.width <= 0 || item.height <= 0) return false
            const c = item.mapToItem(view, item.width / 2, item.height / 2)
            return c.x >= 0 && c.y >= 0 && c.x <= view.width && c.y <= view.height
        }
        function developerTool(view, title) {
            click(findByName(view, "developerToolsButton"))
            let row = null
            tryVerify(() => (row = findByTitle(findByName(view, "sheets"), title)) !== null && clickable(view, row))
            click(row)
            shot(view, "developer-tools")
            if (view.viewModel.isShowingDeveloperToolsSheet) click(findByName(findByName(view, "sheets"), "sheetDone"))
            tryVerify(() => !view.viewModel.isShowingDeveloperToolsSheet)
        }

        function init() {
            testHooks.resetPreferences()
            // A developer account, for the developer tools sheet.
            testHooks.setLinkedEmail("dev@tilora.test")
        }

        function test_a_first_game_with_mouse_and_keyboard() {
            const view = createTemporaryObject(mainView, root)
            verify(view)
            const vm = view.viewModel
            tryCompare(vm, "bootState", GameViewModel.Failed)

            // Splash: once its reveals ran, a click enters the hub.
            const splash = findByName(view, "splashLoader")
            tryVerify(() => splash.item !== null)
            for (let i = 0; i < 6 && vm.stage === GameViewModel.Splash; ++i) {
                testHooks.advanceClock(0.25); splash.item.timeline.tick()
                mouseClick(view, 60, 60)
            }
            tryCompare(vm, "stage", GameViewModel.HomeHub)
            const hub = findByName(view, "hubLoader")
            tryVerify(() => hub.item !== null && hub.opacity === 1)
            shot(view, "hub")

            // Online, then the live world.
            click(findByName(hub.item, "card-online"))
            let infinite = null
            tryVerify(() => (infinite = findByName(hub.item, "modeRow-Infinite")) !== null && !hub.item.stack.busy)
            click(findByName(infinite, "modeButton"))
            tryCompare(vm, "stage", GameViewModel.InGame)
            verify(vm.isPlacingHomeBase)
            // The first entry opens the onboarding (its own test walks it);
            // this walk-through places the base on the map instead.
            tryVerify(() => vm.isShowingOnboardingFlow)
            vm.isShowingOnboardingFlow = false
            tryCompare(dock(view).presenter, "card", BottomDockPresenter.PlacementCard)
            shot(view, "live-world-placing", 400)

            // The home base: a hex clicked on the map, then the card's button.
            clickHex(view, 1, 1)
            tryVerify(() => testHooks.candidateHex(vm).q === 1 && testHooks.candidateHex(vm).r === 1)
            tryVerify(() => dock(view).isSettled)
            click(findByName(dock(view), "buildBaseButton"))
            tryVerify(() => !vm.isPlacingHomeBase)
            // The grid is anchored on the new base: it is hex (0, 0) from now on.
            compare(tile(view, 0, 0).owner, "mine")
            verify(tile(view, 0, 0).isHomeBase)
            shot(view, "home-base-placed", 300)
            const startReserve = vm.tile.reserveLR()

            // Power first: the home base grows to 2 LR so it can expand.
            const homeLR = tile(view, 0, 0).lr
            actOnTile(view, 0, 0, "grow")
            tryVerify(() => tile(view, 0, 0).lr === homeLR + 1)
            compare(vm.tile.reserveLR(), startReserve - 1)
            shot(view, "home-reinforced", 200)
            closeCard(view)

            // Claim the neighbour east of the base.
            actOnTile(view, 1, 0, "claim")
            tryVerify(() => tile(view, 1, 0).owner === "mine")
            shot(view, "tile-claimed", 200)
            closeCard(view)

            // More power through the developer tools, for the rest.
            developerTool(view, "Grant +10 Reserve LR")
            tryVerify(() => vm.tile.reserveLR() >= 10)

            // A market on the claimed tile: it is paid from the tile's own
            // power, so the tile is stacked to 6 LR first.
            reinforceTo(view, 1, 0, 6)
            actOnTile(view, 1, 0, "build")  // the Build tab of the drawer
            actOnTile(view, 1, 0, "build-market")
            tryVerify(() => tile(view, 1, 0).improvement === "Market")
            shot(view, "market-built", 200)
            closeCard(view)

            // A vanguard on the home base.
            actOnTile(view, 0, 0, "units")  // the Units tab of the drawer
            actOnTile(view, 0, 0, "train-vanguard")
            tryVerify(() => tile(view, 0, 0).unit === "Vanguard")
            shot(view, "vanguard-trained", 200)
            closeCard(view)

            // A rival appears nearby; the frontier grows towards it.
            developerTool(view, "Spawn AI Rival Faction Nearby")
            const rival = testHooks.rivalHome(vm)
            verify(rival.found)
            // Its outpost lies three hexes from the base, at (3, -1), with
            // (2, -1) between it and the claimed tile.
            compare(rival.q, 3)
            compare(rival.r, -1)
            compare(tile(view, 3, -1).owner, rival.id)
            shot(view, "rival-seeded", 200)

            developerTool(view, "Grant +10 Reserve LR")
            reinforceTo(view, 1, 0, 2)  // so it can expand
            actOnTile(view, 2, -1, "claim")  // the hex next to the rival
            tryVerify(() => tile(view, 2, -1).owner === "mine")
            closeCard(view)
            reinforceTo(view, 2, -1, 6)
            shot(view, "frontier-at-the-rival", 200)

            // The attack on the rival's outpost asks for war first.
            const rivalLR = tile(view, 3, -1).lr
            const sourceLR = tile(view, 2, -1).lr
            actOnTile(view, 3, -1, "attack")
            const dialog = findByName(view, "warDialog")
            tryVerify(() => dialog.visible)
            let declare = null
            tryVerify(() => (declare = findByName(view, "declareWarButton")) !== null && declare.visible)
            shot(view, "war-declaration", 300)
            click(declare)
            tryVerify(() => !dialog.visible)
            // The attack ran: the outpost or the attacking tile lost power,
            // or the outpost changed hands.
            tryVerify(() => tile(view, 3, -1).owner !== rival.id || tile(view, 3, -1).lr !== rivalLR
                            || tile(view, 2, -1).lr !== sourceLR)
            shot(view, "rival-attacked", 300)
            // The keyboard lets go of the selection.
            keyClick(Qt.Key_Escape)
            tryVerify(() => dock(view).presenter.card === BottomDockPresenter.NoCard)

            // A turn ticks over on the turn timer's clock.
            const lastTurn = testHooks.lastTurnTime(vm)
            const reserveBefore = vm.tile.reserveLR()
            const pill = findByName(view, "turnReservePill")
            testHooks.advanceClock(61)
            tryVerify(() => testHooks.lastTurnTime(vm) > lastTurn, 8000)
            verify(vm.tile.reserveLR() > reserveBefore, "the turn paid its income")
            tryVerify(() => pill.presenter.countdown !== "0:00", 3000)
            shot(view, "turn-ticked", 300)
        }
        // The sandbox on the hex map, its board drawn.
        function enterSandboxMap(view) {
            const vm = view.viewModel
            tryCompare(vm, "bootState", GameViewModel.Failed)
            vm.completeLaunchSplash()
            vm.launchMode(5)
            tryCompare(vm, "stage", GameViewModel.InGame)
            vm.settings.selectMapLayer(0)
            const surface = surfaceOf(view)
            tryVerify(() => surface.pendingBasemapTiles === 0, 20000)
            return surface
        }

        function test_reward_labels_fade_after_their_animation() {
            const view = createTemporaryObject(mainView, root)
            const vm = view.viewModel
            enterSandboxMap(view)
            verify(tile(view, 0, 0).isHomeBase)
            tryVerify(() => testHooks.boardLabels(vm).length === 0, 5000)
            const lr = tile(view, 0, 0).lr
            // Grow on the card the mode opens on, with the splash of the
            // launch maybe still fading out above it: the press is the card's.
            compare(dock(view).presenter.card, BottomDockPresenter.TileCard)
            compare(dock(view).presenter.selectedQ, 0)
            compare(dock(view).presenter.selectedR, 0)
            for (let i = 1; i <= 3; ++i) {
                actOnTile(view, 0, 0, "grow")
                tryVerify(() => tile(view, 0, 0).lr === lr + i)
            }
            verify(testHooks.boardLabels(vm).indexOf("+1 ⬡") >= 0, testHooks.boardLabels(vm))
            shot(view, "labels-rising")
            // A label lives for its 1.15 s animation once the board has
            // faded in from the hub.
            tryVerify(() => testHooks.boardLabels(vm).length === 0, 3000)
            shot(view, "labels-gone", 100)
        }

        // The player's zoom, taken with the mouse wheel, stays through a
        // claim, a visit to the World Hub and a trip through the region
        // layer and back.
        function test_the_players_zoom_is_kept() {
            const view = createTemporaryObject(mainView, root)
            const vm = view.viewModel
            let surface = enterSandboxMap(view)
            tryVerify(() => !surface.isAnimating, 5000)
            const start = surface.distance
            // A notch out: more of the territory on screen.
            mouseWheel(surface, surface.width / 2, surface.height / 2, 0, -120)
            tryVerify(() => surface.distance > start * 1.1, 3000, "the wheel zooms out")
            const zoom = surface.distance
            shot(view, "zoom-chosen")
            function kept(what) {
                tryVerify(() => !surface.isAnimating, 5000)
                verify(Math.abs(surface.distance - zoom) < zoom * 0.02,
                       what + ": " + surface.distance + " m, the player chose " + zoom + " m")
            }

            // A wild hex at the edge of the sandbox's territory.
            const ring = [[1, 0], [0, 1], [-1, 1], [-1, 0], [0, -1], [1, -1], [2, 0], [2, -1], [0, 2], [-2, 1]]
            const wild = ring.find(c => tile(view, c[0], c[1]).owner === "wild")
            verify(wild, "a wild hex next to the territory")
            actOnTile(view, wild[0], wild[1], "claim")
            tryVerify(() => tile(view, wild[0], wild[1]).owner === "mine")
            kept("after a claim")
            closeCard(view)

            click(findByName(view, "worldHubButton"))
            const hub = findByName(view, "regionSheetLoader")
            tryVerify(() => hub.item !== null && clickable(view, findByName(hub.item, "hubDone")))
            click(findByName(hub.item, "hubDone"))
            tryVerify(() => !hub.active)
            kept("after the World Hub")

            vm.settings.selectMapLayer(2)
            tryVerify(() => findByName(view, "regionSceneLoader").item !== null)
            vm.settings.selectMapLayer(0)
            surface = surfaceOf(view)
            tryVerify(() => surface.pendingBasemapTiles === 0, 20000)
            kept("after the region layer")
            shot(view, "zoom-kept")
        }
    }
}
