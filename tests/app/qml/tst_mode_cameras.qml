// The player's camera in each mode on the real main screen, entered from the
// home hub with the mouse: the tutorial played with clicks on the map after
// a turn of the wheel keeps that zoom through its steps (the claim that
// meets the raiders turns the camera to them without zooming), and every
// solo mode and the live world open framed on what they ask the player to
// do first, at a readable zoom: the home base spot, the rivals' home bases,
// the raider camp, the sandbox's home base. Every state is saved as a
// screenshot.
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
        name: "ModeCameras"
        when: windowShown


        property int step: 0
        // `settle` lets animations finish for the picture only; checks wait on conditions.
        function shot(view, label, settle) {
            if (settle) wait(settle)
            step += 1
            const n = (step < 10 ? "0" : "") + step
            grabImage(view).save(testHooks.screenshotDir + "/mode-cameras-" + n + "-" + label + ".png")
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
            tryVerify(() => item.visible && item.width > 0)
            for (let p = item.parent; p; p = p.parent) waitForItemPolished(p)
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
        function surfaceOf(view) {
            const loader = findByName(view, "mapLoader")
            tryVerify(() => loader.item !== null)
            return loader.item.surface
        }
        function settledSurface(view) {
            const surface = surfaceOf(view)
            tryVerify(() => surface.pendingBasemapTiles === 0, 20000)
            tryVerify(() => !surface.isAnimating, 5000)
            return surface
        }
        // Where the map shows the centre of hex (q, r), in the view's points.
        function mapPointOfHex(view, q, r) {
            const surface = surfaceOf(view)
            const centre = testHooks.hexCentre(view.viewModel, q, r)
            const p = surface.projectCoordinate(centre.latitude, centre.longitude)
            return p === undefined ? null : surface.mapToItem(view, p.x, p.y)
        }
        function clickHex(view, q, r) {
            tryVerify(() => !surfaceOf(view).isAnimating, 5000)
            const at = mapPointOfHex(view, q, r)
            verify(at !== null, "hex " + q + "," + r + " is off screen")
            mouseClick(view, at.x, at.y)
        }
        function tile(view, q, r) { return testHooks.tileInfo(view.viewModel, q, r) }
        function dock(view) {
            const loader = findByName(view, "bottomControlsLoader")
            tryVerify(() => loader.item !== null)
            return loader.item
        }
        function actOnTile(view, q, r, action) {
            const p = dock(view).presenter
            if (!(p.card === BottomDockPresenter.TileCard && p.selectedQ === q && p.selectedR === r)) clickHex(view, q, r)
            tryVerify(() => dock(view).presenter.card === BottomDockPresenter.TileCard
                            && dock(view).presenter.selectedQ === q && dock(view).presenter.selectedR === r)
            tryVerify(() => dock(view).isSettled)
            const button = findByName(dock(view), "inspectorAction-" + action)
            verify(button, "no action " + action + " on " + q + "," + r)
            tryVerify(() => button.enabled)
            click(button)
        }

        // A point of the view a player can see: inside the window, below the
        // mode's panel and clear of the tile card.
        function verifyInSight(view, point, panelName, what) {
            verify(point !== null, what + " is off screen")
            const margin = 24
            verify(point.x > margin && point.x < view.width - margin && point.y > margin
                   && point.y < view.height - margin, what + " is off screen at " + point.x + "," + point.y)
            const panel = panelName ? findByName(view, panelName) : null
            if (panel && panel.visible) {
                const bottom = panel.mapToItem(view, 0, panel.height).y
                verify(point.y > bottom, what + " is under the mode's panel at " + point.x + "," + point.y)
            }
            const card = findByName(view, "tileInspectorCard")
            if (card && card.visible && card.height > 0) {
                const c = card.mapToItem(view, 0, 0)
                const under = point.x > c.x && point.x < c.x + card.width && point.y > c.y && point.y < c.y + card.height
                verify(!under, what + " is under the tile card at " + point.x + "," + point.y)
            }
        }

        // One step of the manual clock, taken in by the scene's next frame.
        function stepClock(scene) {
            const frame = scene.frameCount
            testHooks.advanceClock(0.05)
            if (scene.playing && scene.needsFrames)
                tryVerify(() => scene.frameCount > frame, 3000, "the scene's next frame")
            return scene.cameraSettled
        }

        // The drawn camera has finished its glide to the rig's pose, so what
        // the scene maps to the screen is what the rig holds.
        function cameraArrived(scene) {
            const camera = scene.view3d.camera
            const pitch = camera.parent
            const rig = pitch.parent
            const angle = (a, b) => Math.abs(((a - b) % 360 + 540) % 360 - 180) < 0.01
            return Math.abs(camera.z - scene.cameraDistance) < 1e-3
                && angle(pitch.eulerRotation.x, -scene.cameraPitch) && angle(rig.eulerRotation.y, scene.cameraYaw)
                && rig.position.minus(scene.cameraTarget).length() < 1e-3
        }

        function regionOf(view) {
            const loader = findByName(view, "regionSceneLoader")
            tryVerify(() => loader.item !== null, 5000)
            const scene = loader.item
            tryVerify(() => scene.tileNodeCount >= 1, 5000)
            // Input moves the camera only once the scene plays.
            tryVerify(() => scene.playing, 5000, "scene not playing")
            tryVerify(() => stepClock(scene), 10000, "camera still moving")
            tryVerify(() => cameraArrived(scene), 3000, "the rig's glide")
            // The scene has faded in over the map it replaces.
            tryVerify(() => loader.opacity === 1 && findByName(view, "mapLoader").opacity === 0, 3000,
                      "the region scene fading in")
            return scene
        }
        // Where the region scene shows the ground at the centre of hex (q, r).
        function regionPointOfHex(view, scene, q, r) {
            const ground = testHooks.regionGroundPoint(view.viewModel, q, r)
            const p = scene.view3d.mapFrom3DScene(Qt.vector3d(ground.x, 0, ground.z))
            if (p.z <= 0) return null  // behind the camera
            return scene.view3d.mapToItem(view, p.x, p.y)
        }
        // A solo mode opens in the region scene, tilted, framed on its
        // goals from no closer than its framing's own default.
        function verifyOpening(view, scene, panelName, goals, label) {
            verify(scene.cameraPitch < 60, label + " opens top-down: pitch " + scene.cameraPitch)
            const home = testHooks.selectedHex(view.viewModel)
            verifyInSight(view, regionPointOfHex(view, scene, home.q, home.r), panelName, label + ": the home base")
            verify(goals.length > 0, label + " has no goal")
            for (let i = 0; i < goals.length; ++i) {
                verifyInSight(view, regionPointOfHex(view, scene, goals[i].q, goals[i].r), panelName,
                              label + ": " + goals[i].id)
            }
        }

        function init() { testHooks.resetPreferences() }

        // The stage banner covers the top of the map: the map knows how far,
        // and a tile clicked with its top under the banner glides into view.
        function test_a_tile_clicked_under_the_tutorial_banner_glides_below_it() {
            const view = openHub()
            const vm = view.viewModel
            click(findByName(hubOf(view), "card-tutorial"))
            tryCompare(vm, "stage", GameViewModel.InGame)
            const surface = settledSurface(view)
            tryVerify(() => dock(view).isSettled)
            click(findByName(dock(view), "buildBaseButton"))
            tryVerify(() => !vm.isPlacingHomeBase)
            const overlay = findByName(view, "tutorialOverlay")
            tryVerify(() => overlay.visible && overlay.height > 40)
            const hudBottom = () => overlay.mapToItem(view, 0, overlay.height).y
            tryVerify(() => Math.abs(surface.coveredTop - hudBottom()) < 12, 3000,
                      "the map takes " + surface.coveredTop + " as covered, the banner ends at " + hudBottom())

            // The home tile's centre just below the banner, its top under it;
            // nothing selected, so the click selects it.
            vm.tile.clearSelection()
            testHooks.setBanners(vm, "", "")
            tryVerify(() => !surface.isAnimating, 5000)
            // Under a tilted camera a move is not linear on screen: a few steps home in.
            for (let i = 0; i < 6 && Math.abs(mapPointOfHex(view, 0, 0).y - (hudBottom() + 15)) >= 3; ++i) {
                const lift = mapPointOfHex(view, 0, 0).y - (hudBottom() + 15)
                const centre = surface.unprojectPoint(surface.width / 2, surface.height / 2 + lift)
                surface.setCamera(centre.latitude, centre.longitude, surface.distance, surface.pitch, surface.heading, false)
            }
            const placed = mapPointOfHex(view, 0, 0).y
            verify(Math.abs(placed - (hudBottom() + 15)) < 3, "the tile sits at " + placed + ", the banner ends at " + hudBottom())
            shot(view, "tile-under-banner")
            clickHex(view, 0, 0)
            tryVerify(() => !surface.isAnimating && mapPointOfHex(view, 0, 0).y > hudBottom() + 40, 3000,
                      "the tile's centre at " + mapPointOfHex(view, 0, 0).y + ", the banner ends at " + hudBottom())
            shot(view, "tile-glided-below-banner")
        }

        function test_the_tutorial_keeps_the_players_zoom() {
            const view = openHub()
            const vm = view.viewModel
            click(findByName(hubOf(view), "card-tutorial"))
            tryCompare(vm, "stage", GameViewModel.InGame)
            const surface = settledSurface(view)
            tryVerify(() => findByName(view, "board").opacity === 1, 5000)
            // Framed on where the home base goes, at the map's default zoom.
            const spot = testHooks.candidateHex(vm)
            verifyInSight(view, mapPointOfHex(view, spot.q, spot.r), "tutorialOverlay", "the home base spot")
            const opening = surface.distance
            shot(view, "tutorial-opens")

            // A notch out with the wheel: the player's zoom from now on.
            mouseWheel(surface, surface.width / 2, surface.height / 2, 0, -120)
            tryVerify(() => !surface.isAnimating && surface.distance > opening * 1.1, 3000, "the wheel zooms out")
            const zoom = surface.distance
            function kept(what) {
                tryVerify(() => !surface.isAnimating, 5000)
                verify(Math.abs(surface.distance - zoom) < zoom * 0.02,
                       what + ": " + surface.distance + " m, the player chose " + zoom + " m")
            }

            tryVerify(() => dock(view).isSettled)
            click(findByName(dock(view), "buildBaseButton"))
            tryVerify(() => !vm.isPlacingHomeBase)
            kept("after placing the base")
            const overlay = findByName(view, "tutorialOverlay")
            while (tile(view, 0, 0).lr < 4) {
                const before = tile(view, 0, 0).lr
                actOnTile(view, 0, 0, "grow")
                tryVerify(() => tile(view, 0, 0).lr === before + 1)
            }
            tryCompare(overlay.presenter, "stageNumber", 3)
            kept("after growing the base")
            shot(view, "tutorial-before-claim")

            // The guide's highlighted wild hex, clicked with the base
            // selected: the claim meets the raiders next to it. The
            // scenario made them hostile from the start, so they are no
            // stranger: the camera stays with the player.
            clickHex(view, 1, 0)
            tryVerify(() => tile(view, 1, 0).owner === "mine")
            tryCompare(overlay.presenter, "stageNumber", 4)
            kept("after the claim")
            shot(view, "tutorial-after-claim")

            // The remaining steps keep it too.
            verify(vm.tile.reinforceTile(1, 0, 6))
            vm.structure.buildImprovement(1, 0, 0)
            vm.tile.executeDragAction(1, 0, 2, 0)
            kept("after the attack")
        }

        function test_a_battle_opens_framed_on_the_rivals() {
            const view = openHub()
            startSolo(view, "Battle")
            const scene = regionOf(view)
            shot(view, "battle-opens")
            verifyOpening(view, scene, "soloBattleHud", testHooks.rivalHomes(view.viewModel), "the battle")
        }

        // In the region scene too: the wheel's zoom stays through claims
        // (the one that brings the rivals in sight turns the camera) and a
        // visit to the World Hub.
        function test_a_battle_keeps_the_players_3d_zoom() {
            const view = openHub()
            const vm = view.viewModel
            startSolo(view, "Battle")
            const scene = regionOf(view)
            const start = scene.cameraDistance
            scene.wheel(-40, true)
            tryVerify(() => stepClock(scene), 10000)
            const zoom = scene.cameraDistance
            verify(zoom > start * 1.3, "the wheel zooms out: " + start + " -> " + zoom)
            function kept(what) {
                tryVerify(() => stepClock(scene), 10000)
                verify(Math.abs(scene.cameraDistance - zoom) < zoom * 0.02,
                       what + ": " + scene.cameraDistance + ", the player chose " + zoom)
            }
            // Claims from the home base, toward the rivals first.
            const home = testHooks.selectedHex(vm)
            let claimed = 0
            for (const d of [[1, 0], [1, -1], [0, -1], [0, 1], [-1, 1], [-1, 0]]) {
                const q = home.q + d[0], r = home.r + d[1]
                if (claimed === 2 || tile(view, q, r).owner !== "wild") continue
                verify(vm.tile.reinforceTile(home.q, home.r, 2))
                vm.tile.executeDragAction(home.q, home.r, q, r)
                tryVerify(() => tile(view, q, r).owner === "mine")
                claimed += 1
                kept("after claiming " + q + "," + r)
            }
            verify(claimed > 0, "nothing to claim")
            shot(view, "battle-3d-zoom-kept")

            click(findByName(view, "worldHubButton"))
            const hub = findByName(view, "regionSheetLoader")
            tryVerify(() => hub.item !== null && findByName(hub.item, "hubDone") !== null
                            && findByName(hub.item, "hubDone").visible && findByName(hub.item, "hubDone").width > 0)
            click(findByName(hub.item, "hubDone"))
            tryVerify(() => !hub.active)
            kept("after the World Hub")
        }

        function settle(scene) {
            tryVerify(() => stepClock(scene), 10000,
                      "camera still moving")
            tryVerify(() => cameraArrived(scene), 3000, "the rig's glide")
        }
        function poseOf(scene) {
            return { distance: scene.cameraDistance, yaw: scene.cameraYaw, pitch: scene.cameraPitch,
                     x: scene.cameraTarget.x, y: scene.cameraTarget.y, z: scene.cameraTarget.z }
        }
        function pickLayer(view, row) {
            mouseClick(findByName(view, "layerSwitcherButton"))
            const item = findByName(view, "layerRow" + row)
            tryVerify(() => item !== null && item.visible && item.enabled)
            mouseClick(item)
            compare(view.viewModel.mapLayerMode, row)
        }

        // The region scene is built again each time it is shown: a trip
        // through the map comes back to the camera the player left, zoom,
        // heading, tilt and ground point alike; a new game opens framed.
        function test_a_trip_through_the_map_keeps_the_3d_camera() {
            const view = openHub()
            const vm = view.viewModel
            startSolo(view, "Battle")
            let scene = regionOf(view)
            const opening = poseOf(scene)
            // Out with the wheel, then round and down with the right button.
            const cx = scene.width / 2, cy = scene.height / 2
            mouseWheel(scene, cx, cy, 0, -480)
            settle(scene)
            mouseDrag(scene, cx, cy, 80, 20, Qt.RightButton)
            settle(scene)
            const chosen = poseOf(scene)
            verify(chosen.distance > opening.distance * 1.2, "the wheel zooms out: " + opening.distance
                   + " -> " + chosen.distance)
            verify(Math.abs(chosen.yaw - opening.yaw) > 10, "the drag turns: " + opening.yaw + " -> " + chosen.yaw)
            verify(Math.abs(chosen.pitch - opening.pitch) > 3, "the drag tilts: " + opening.pitch + " -> " + chosen.pitch)
            shot(view, "battle-3d-before-the-map")

            pickLayer(view, 0)
            const regionLoader = findByName(view, "regionSceneLoader")
            tryVerify(() => regionLoader.item === null, 5000)
            settledSurface(view)
            tryVerify(() => findByName(view, "mapLoader").opacity === 1, 3000)
            verify(findByName(view, "mainCanvasBackground").visible, "the map shows over the background")
            shot(view, "battle-on-the-map")

            pickLayer(view, 2)
            scene = regionOf(view)
            verify(!findByName(view, "mainCanvasBackground").visible, "the region scene covers the window")
            const back = poseOf(scene)
            shot(view, "battle-3d-back-from-the-map")
            const what = JSON.stringify(back) + ", the player left " + JSON.stringify(chosen)
            verify(Math.abs(back.distance - chosen.distance) < chosen.distance * 0.01, "distance: " + what)
            verify(Math.abs(back.yaw - chosen.yaw) < 0.5, "heading: " + what)
            verify(Math.abs(back.pitch - chosen.pitch) < 0.5, "tilt: " + what)
            verify(Math.hypot(back.x - chosen.x, back.y - chosen.y, back.z - chosen.z) < 0.02, "ground point: " + what)

            // A fresh battle from the hub opens framed, as the first did.
            vm.returnToHomeHub()
            tryCompare(vm, "stage", GameViewModel.HomeHub)
            vm.startFreshMode(4)  // a new battle
            tryCompare(vm, "stage", GameViewModel.InGame)
            scene = regionOf(view)
            const fresh = poseOf(scene)
            verify(Math.abs(fresh.distance - opening.distance) < opening.distance * 0.01
                   && Math.abs(fresh.yaw - opening.yaw) < 0.5 && Math.abs(fresh.pitch - opening.pitch) < 0.5,
                   "a new battle opens framed: " + JSON.stringify(fresh) + ", the first " + JSON.stringify(opening))
        }

        function test_an_adventure_opens_framed_on_its_camp() {
            const view = openHub()
            startSolo(view, "Adventure")
            const scene = regionOf(view)
            shot(view, "adventure-opens")
            verifyOpening(view, scene, "soloAdventureHud", testHooks.rivalHomes(view.viewModel), "the adventure")
        }

        // Chapter 2 asks for its plaza at (0, 0): the opening shows it in the
        // 3D view and on the map, where the landmark stands marked.
        function test_the_second_chapter_shows_its_landmark() {
            const view = openHub()
            startSolo(view, "Adventure")
            view.viewModel.modes.restartSoloAdventureValue(2)
            tryVerify(() => testHooks.tileInfo(view.viewModel, 0, 0).owner === "wild")
            let scene = regionOf(view)
            verifyInSight(view, regionPointOfHex(view, scene, 0, 0), "soloAdventureHud", "the plaza in 3D")
            shot(view, "adventure-chapter-2-3d")
            view.viewModel.settings.selectMapLayer(0)
            const s = surfaceOf(view)
            tryVerify(() => findByName(view, "mapLoader").opacity === 1 && !s.isAnimating, 5000)
            const c = testHooks.hexCentre(view.viewModel, 0, 0)
            verifyInSight(view, s.projectCoordinate(c.latitude, c.longitude), "soloAdventureHud", "the plaza on the map")
            shot(view, "adventure-chapter-2-map")
        }

        function test_the_sandbox_opens_on_its_home_base() {
            const view = openHub()
            startSolo(view, "Sandbox")
            const scene = regionOf(view)
            shot(view, "sandbox-opens")
            verifyOpening(view, scene, "soloSandboxHud", [{ q: 0, r: 0, id: "the home base" }], "the sandbox")
            // The card it opens on pours on Grow at once.
            compare(dock(view).presenter.card, BottomDockPresenter.TileCard)
            const lr = tile(view, 0, 0).lr
            tryVerify(() => dock(view).isSettled)
            click(findByName(dock(view), "inspectorAction-grow"))
            tryVerify(() => tile(view, 0, 0).lr === lr + 1, 3000, "Grow on the opening card")
            shot(view, "sandbox-opening-card-grown", 300)
        }

        function test_the_live_world_opens_on_the_home_base_spot() {
            const view = openHub()
            const vm = view.viewModel
            const hub = hubOf(view)
            click(findByName(hub, "card-online"))
            let infinite = null
            tryVerify(() => (infinite = findByName(hub, "modeRow-Infinite")) !== null && !hub.stack.busy)
            click(findByName(infinite, "modeButton"))
            tryCompare(vm, "stage", GameViewModel.InGame)
            tryVerify(() => vm.isShowingOnboardingFlow)
            vm.isShowingOnboardingFlow = false
            const surface = settledSurface(view)
            // The board fades in once the onboarding has gone.
            tryVerify(() => findByName(view, "board").opacity === 1, 5000)
            shot(view, "live-world-opens")
            const spot = testHooks.candidateHex(vm)
            verifyInSight(view, mapPointOfHex(view, spot.q, spot.r), "", "the home base spot")
            // The map's default zoom, not its closest.
            verify(surface.distance >= 800, "opens at " + surface.distance + " m")
        }
    }
}
