// What lies over the map in a real window, and the map behind it: a sheet
// and the tile card take the wheel, drags of every button, pinches and keys
// meant for them, and none of it moves the camera; the card's buttons stay
// put under the pointer and its tips cover none of its text; the camera
// keeps the selected tile and a walk's head above the card. Each state is
// saved as a screenshot.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 1100
    height: 760

    Component { id: settingsEditor; SettingsFieldEditor {} }
    Component { id: smallView; MainGameView { id: smallGameView; width: 800; height: 600; viewModel: testHooks.newViewModel(smallGameView) } }
    Component { id: mainView; MainGameView { id: mainGameView; width: root.width; height: root.height; viewModel: testHooks.newViewModel(mainGameView) } }

    TiloraTestCase {
        id: tc
        name: "MapCover"
        when: windowShown

        function shot(item, label, settle) {
            if (settle) wait(settle)
            grabImage(item).save(testHooks.screenshotDir + "/map-cover-" + label + ".png")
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

        function init() {
            testHooks.resetPreferences()
            testHooks.setLinkedEmail("")
            Appearance.themeMode = Appearance.Dark
            MacControlsManager.selectQuickSlotTab("buildings")
        }

        // The live world with its home base placed and the HUD on screen.
        function enterGame(small) {
            const view = createTemporaryObject(small ? smallView : mainView, root)
            verify(view)
            tryCompare(view.viewModel, "bootState", GameViewModel.Failed)
            view.viewModel.completeLaunchSplash()
            view.viewModel.launchMode(0)
            view.viewModel.isShowingOnboardingFlow = false
            view.viewModel.tile.tapHex(0, 0)
            view.viewModel.tile.confirmHomeBasePlacement()
            tryVerify(() => findByName(view, "topHudLoader").item !== null)
            tryVerify(() => findByName(view, "splashLoader").item === null, 5000)
            tryVerify(() => findByName(view, "hubLoader").item === null, 5000)
            tryVerify(() => surfaceOf(view) !== null && !surfaceOf(view).isAnimating, 5000)
            return view
        }
        function surfaceOf(view) {
            const loader = findByName(view, "mapLoader")
            return loader && loader.item ? loader.item.surface : null
        }
        function cameraOf(view) {
            const s = surfaceOf(view)
            return [s.centerLatitude.toFixed(7), s.centerLongitude.toFixed(7), s.distance.toFixed(3),
                    s.pitch.toFixed(3), s.heading.toFixed(3)].join(" ")
        }
        // Every kind of pointer input at a point of the window.
        function everyInput(view, x, y) {
            for (let i = 0; i < 4; ++i) mouseWheel(view, x, y, 0, -120)
            for (let i = 0; i < 4; ++i) mouseWheel(view, x, y, 0, 120)
            mouseWheel(view, x, y, 0, 0, Qt.NoButton, Qt.ControlModifier, -1)
            testHooks.pinch(view, x, y, 0.4)
            for (const button of [Qt.LeftButton, Qt.RightButton, Qt.MiddleButton]) {
                mousePress(view, x, y, button)
                for (let d = 10; d <= 80; d += 10) mouseMove(view, x + d, y - d / 2, 10, button)
                mouseRelease(view, x + 80, y - 40, button)
            }
        }
        function expectStill(view, before, what) {
            // An eased move would have started by now.
            wait(50)
            verify(!surfaceOf(view).isAnimating, what + ": the camera is moving")
            compare(cameraOf(view), before, what + ": the camera moved")
        }

        // The inputs reach the map where nothing covers it: the checks
        // below would otherwise prove nothing.
        function test_the_map_takes_wheel_and_pinch_where_uncovered() {
            const view = enterGame()
            let before = cameraOf(view)
            for (let i = 0; i < 3; ++i) mouseWheel(view, 550, 300, 0, -120)
            verify(cameraOf(view) !== before, "the wheel zooms the map")
            before = cameraOf(view)
            testHooks.pinch(view, 550, 300, 0.4)
            verify(cameraOf(view) !== before, "a pinch zooms the map")
        }

        function test_sheets_take_every_input() {
            const view = enterGame()
            const vm = view.viewModel
            const s = surfaceOf(view)
            // The camera moves on its own only for a cover that changes: the
            // tile card's, until it has slid in, or one a sheet would change.
            const covers = () => [s.coveredTop, s.coveredBottom, s.coveredBottomLeft, s.coveredBottomWidth].join(" ")
            for (const sheet of ["settings", "hub"]) {
                cardOf(view)
                tryVerify(() => s.coveredBottom === view.dockCoverHeight && s.coveredTop === view.modeHudCoverHeight)
                const covered = covers()
                if (sheet === "settings") vm.isShowingSettingsSheet = true
                else mouseClick(findByName(findByName(view, "topHudLoader").item, "worldHubButton"))
                const loader = findByName(view, sheet === "settings" ? "settingsLoader" : "regionSheetLoader")
                tryVerify(() => loader.item !== null)
                waitForRendering(view)
                compare(covers(), covered, sheet + " changed what the camera keeps clear")
                tryVerify(() => !s.isAnimating)
                const before = cameraOf(view)
                // The middle of the sheet (its list, scrolled to either end),
                // its title bar, and the dimmed edge beside the panel.
                for (const p of [[550, 420], [550, 40], [20, 700]]) {
                    everyInput(view, p[0], p[1])
                    expectStill(view, before, sheet + " at " + p)
                }
                for (const key of [Qt.Key_Up, Qt.Key_Equal, Qt.Key_Minus, Qt.Key_R, Qt.Key_H]) keyClick(key)
                expectStill(view, before, sheet + " and keys")
                shot(view, sheet)
                if (sheet === "settings") vm.isShowingSettingsSheet = false
                else mouseClick(findByName(loader.item, "hubDone"))
                tryVerify(() => loader.item === null)
            }
        }

        // The keys stay with the onboarding flow while it is open.
        function test_onboarding_takes_the_keys() {
            const view = enterGame()
            const vm = view.viewModel
            vm.isShowingOnboardingFlow = true
            tryVerify(() => findByName(view, "onboardingSheetLoader").item !== null)
            tryVerify(() => !surfaceOf(view).isAnimating)
            const before = cameraOf(view)
            const selected = JSON.stringify(testHooks.selectedHex(vm))
            for (const key of [Qt.Key_Up, Qt.Key_Left, Qt.Key_Equal, Qt.Key_Minus, Qt.Key_R, Qt.Key_D, Qt.Key_Escape])
                keyClick(key)
            expectStill(view, before, "onboarding and keys")
            compare(JSON.stringify(testHooks.selectedHex(vm)), selected, "a key changed the selection under the onboarding")
            vm.isShowingOnboardingFlow = false
        }

        function test_the_tile_card_takes_every_input() {
            const view = enterGame()
            const vm = view.viewModel
            testHooks.peekHex(vm, 0, 0)
            const layer = findByName(view, "bottomControlsLoader").item
            let card = null
            tryVerify(() => (card = findByName(layer, "tileInspectorCard")) !== null && layer.isSettled)
            tryVerify(() => card.presenter.expanded && findByName(card, "inspectorDrawer").visible)
            tryVerify(() => !surfaceOf(view).isAnimating, 5000)
            waitForRendering(view)
            const before = cameraOf(view)
            // The header, the action bar and the drawer's cards.
            for (const name of ["tileTitle", "inspectorBar", "inspectorDrawerScroll"]) {
                const item = findByName(card, name)
                const p = item.mapToItem(view, item.width / 2, Math.min(item.height / 2, 20))
                for (let i = 0; i < 6; ++i) mouseWheel(view, p.x, p.y, 0, -120)
                for (let i = 0; i < 6; ++i) mouseWheel(view, p.x, p.y, 0, 120)
                testHooks.pinch(view, p.x, p.y, 0.4)
                mousePress(view, p.x, p.y, Qt.RightButton)
                for (let d = 10; d <= 60; d += 10) mouseMove(view, p.x + d, p.y - d, 10, Qt.RightButton)
                mouseRelease(view, p.x + 60, p.y - 60, Qt.RightButton)
                expectStill(view, before, "card " + name)
            }
            compare(testHooks.selectedHex(vm).q, 0)
            shot(view, "tile-card")
        }
        function cardOf(view) {
            const layer = findByName(view, "bottomControlsLoader").item
            let card = null
            tryVerify(() => (card = findByName(layer, "tileInspectorCard")) !== null && layer.isSettled
                      && card.presenter.hasTile)
            return card
        }
        function button(card, key) {
            let b = null
            tryVerify(() => (b = findByName(card, "inspectorAction-" + key)) !== null && b.visible && b.width > 0,
                      3000, "no button " + key)
            for (let p = b.parent; p; p = p.parent) waitForItemPolished(p)
            return b
        }
        // The pointer comes to rest over a point (the window sees it arrive,
        // then move, as a real pointer does).
        function hover(view, p) {
            mouseMove(view, p.x - 1, p.y)
            mouseMove(view, p.x, p.y)
        }
        function shownTip(item) {
            if (!item || !item.visible) return null
            if (item.objectName === "inspectorTip" && item.width > 0) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = shownTip(item.children[i])
                if (found) return found
            }
            return null
        }
        function topOf(item, view) { return Math.round(item.mapToItem(view, 0, 0).y) }
        // Every shown text of the dock (the card and the walk strip above
        // it), as rectangles in the view, leaving out the tips themselves.
        function dockTexts(item, view, out) {
            if (!item.visible || item.objectName === "inspectorTipLayer") return out
            if (item.text !== undefined && item.font !== undefined && item.text.length > 0 && item.width > 0) {
                const p = item.mapToItem(view, 0, 0)
                out.push({ text: item.text, x: p.x, y: p.y, w: item.width, h: item.height })
            }
            for (let i = 0; i < item.children.length; ++i) dockTexts(item.children[i], view, out)
            return out
        }

        // A dismissal and a training change the card's lines and drawer;
        // what stays on the card stays where it was while the pointer is
        // over it.
        function test_buttons_stay_where_they_are_under_the_pointer() {
            const view = enterGame()
            const vm = view.viewModel
            vm.settings.grantDeveloperBonusLR(30)
            testHooks.putTile(vm, 1, 0, "player-local", 8)
            testHooks.furnishTile(vm, 1, 0, -1, 1)
            MacControlsManager.selectQuickSlotTab("units")
            testHooks.peekHex(vm, 1, 0)
            const card = cardOf(view)
            tryVerify(() => card.presenter.expanded)
            let dismiss = button(card, "dismissUnit")
            const bar = findByName(card, "inspectorBar")
            const drawer = findByName(card, "inspectorDrawerScroll")
            const at = dismiss.mapToItem(view, dismiss.width / 2, dismiss.height / 2)
            hover(view, at)
            wait(50)
            const before = { bar: topOf(bar, view), drawer: topOf(drawer, view), card: topOf(card, view) }
            shot(view, "dismiss-hovered", 100)
            mouseClick(view, at.x, at.y)
            tryVerify(() => testHooks.tileInfo(vm, 1, 0).unit === "")
            const train = button(card, "train-vanguard")
            verify(train.enabled)
            compare(topOf(bar, view), before.bar, "the bar moved")
            compare(topOf(drawer, view), before.drawer, "the drawer moved")
            shot(view, "dismissed-hovered", 100)
            // Training brings the unit's shorter card back.
            const trainAt = train.mapToItem(view, train.width / 2, train.height / 2)
            hover(view, trainAt)
            mouseClick(view, trainAt.x, trainAt.y)
            tryVerify(() => testHooks.tileInfo(vm, 1, 0).unit === "Vanguard")
            button(card, "dismissUnit")
            compare(topOf(bar, view), before.bar, "the bar moved after training")
            compare(topOf(drawer, view), before.drawer, "the drawer moved after training")
            // Away from the card, nothing moves either: the next click
            // aimed at a button finds it where it was.
            mouseMove(view, 550, 120)
            for (let p = bar.parent; p; p = p.parent) waitForItemPolished(p)
            compare(topOf(bar, view), before.bar, "the bar moved once the pointer left")
        }

        function test_tips_cover_none_of_the_cards_text() {
            const view = enterGame()
            const vm = view.viewModel
            testHooks.peekHex(vm, 0, 0)
            const card = cardOf(view)
            const layer = findByName(view, "bottomControlsLoader").item
            let checked = 0
            for (const key of ["grow", "units", "build"]) {
                const b = findByName(card, "inspectorAction-" + key)
                if (!b || !b.visible || b.note.length === 0) continue
                const at = b.mapToItem(view, b.width / 2, b.height / 2)
                hover(view, at)
                tryVerify(() => b.showsTip)
                let tip = null
                tryVerify(() => (tip = shownTip(card)) !== null)
                const p = tip.mapToItem(view, 0, 0)
                for (const t of dockTexts(layer, view, [])) {
                    const apart = p.x >= t.x + t.w || t.x >= p.x + tip.width || p.y >= t.y + t.h || t.y >= p.y + tip.height
                    verify(apart, "the tip of " + key + " covers \"" + t.text + "\"")
                }
                ++checked
                shot(view, "tip-" + key, 50)
            }
            verify(checked > 0, "no button with a tip")
        }

        // With Large text the card is tall. A click on a tile beside it
        // leaves the board where it is; a click on a tile it hides moves the
        // board just far enough for the tile to show beside the card, and
        // never under the top bar.
        function test_a_click_moves_the_board_only_for_a_tile_the_card_hides() {
            const view = enterGame()
            const vm = view.viewModel
            const s = surfaceOf(view)
            const editor = createTemporaryObject(settingsEditor, root, { viewModel: vm })
            verify(editor.setValue("accessibility.hudScale", "large"))
            const home = testHooks.hexCentre(vm, 0, 0)
            const at = () => s.projectCoordinate(home.latitude, home.longitude)
            const layer = findByName(view, "bottomControlsLoader").item
            const click = p => {
                mouseClick(view, p.x, p.y)
                let card = null
                tryVerify(() => (card = findByName(view, "tileInspectorCard")) !== null && card.presenter.hasTile && layer.isSettled)
                tryVerify(() => !s.isAnimating, 3000)
                return card
            }
            verify(at().x > 500, "the home base starts beside the card's place")
            vm.tile.clearSelection()
            tryVerify(() => layer.isSettled && !layer.hasVisibleBottomDock)
            const before = cameraOf(view)
            click(at())
            expectStill(view, before, "a click on a tile beside the card")
            shot(view, "large-click-beside-card", 100)

            // Pan the base to where the card will lie, then click it.
            vm.tile.clearSelection()
            tryVerify(() => layer.isSettled && !layer.hasVisibleBottomDock)
            // The tilted camera is no plain shift: a few steps get there.
            for (let i = 0; i < 6; ++i) {
                const p = at()
                const centre = s.unprojectPoint(view.width / 2 + p.x - 200, view.height / 2 + p.y - (view.height - 110))
                s.setCamera(centre.latitude, centre.longitude, s.distance, s.pitch, s.heading, false)
            }
            verify(Math.abs(at().x - 200) < 6 && Math.abs(at().y - (view.height - 110)) < 6, "the base at " + at().x + ", " + at().y)
            const low = at().y
            // Clicks hit what the board last drew.
            const frames = s.boardFrameCount()
            tryVerify(() => s.boardFrameCount() > frames + 1)
            const card = click(at())
            const cardRight = card.mapToItem(view, card.width, 0).x
            const cardTop = card.mapToItem(view, 0, 0).y
            verify(at().y > cardTop, "the test's tile lies level with the card")
            verify(at().x > cardRight, "the tile at " + at().x + " is still under the card to " + cardRight)
            verify(at().x < cardRight + 80, "the board moved further than needed: tile at " + at().x)
            verify(Math.abs(at().y - low) < 4, "the board moved up or down")
            shot(view, "large-click-under-card", 100)
        }

        // "Compact" stays the player's choice: B and U open the drawer of
        // the tile they act on, and the next tile opens compact again.
        function test_the_build_key_opens_one_drawer_and_keeps_compact() {
            const view = enterGame()
            const vm = view.viewModel
            const editor = createTemporaryObject(settingsEditor, root, { viewModel: vm })
            verify(editor.setValue("interface.inspectorDefaultMode", "collapsed"))
            testHooks.putTile(vm, 1, 0, "player-local", 4)
            testHooks.peekHex(vm, 0, 0)
            let card = cardOf(view)
            tryVerify(() => card.presenter.hasTile)
            verify(!card.presenter.expanded, "Compact opens the compact card")
            keyClick(Qt.Key_B)
            tryVerify(() => card.presenter.expanded, 3000, "B did not open the drawer")
            shot(view, "compact-after-build-key", 100)
            for (const key of [Qt.Key_B, Qt.Key_U]) {
                vm.tile.clearSelection()
                tryVerify(() => findByName(view, "tileInspectorCard") === null, 5000)
                // Nothing selected: the key selects the home base and opens its drawer.
                keyClick(key)
                card = cardOf(view)
                tryVerify(() => card.presenter.hasTile && card.presenter.expanded, 3000, "the key opened no drawer")
                vm.tile.clearSelection()
                tryVerify(() => findByName(view, "tileInspectorCard") === null, 5000)
                testHooks.peekHex(vm, 1, 0)
                card = cardOf(view)
                tryVerify(() => card.presenter.hasTile)
                verify(!card.presenter.expanded, "the next tile opened expanded after key " + key)
            }
        }

        // At 800 x 600 the card leaves most of the board in view, and the
        // map's credit stays under the settings sheet.
        function test_a_small_window() {
            const view = enterGame(true)
            const vm = view.viewModel
            testHooks.peekHex(vm, 0, 0)
            const card = cardOf(view)
            tryVerify(() => card.presenter.expanded)
            const top = card.mapToItem(view, 0, 0)
            const share = card.width * card.height / (view.width * view.height)
            shot(view, "small-window-card", 200)
            verify(share < 0.27, "the card covers " + Math.round(share * 100) + "% of the window")
            verify(view.height - top.y <= 0.5 * view.height, "the card reaches " + (view.height - top.y) + " up")
            // Under a sheet the map's credit gives way: the sheet's panel
            // nearly meets the window's foot, where the credit sits.
            const credit = findByName(view, "mapDataCreditBackground")
            verify(credit.visible)
            vm.isShowingSettingsSheet = true
            const settings = findByName(view, "settingsLoader")
            tryVerify(() => settings.item !== null)
            tryVerify(() => !credit.visible, 3000, "the credit draws over the settings sheet")
            shot(view, "small-window-settings", 400)
            vm.isShowingSettingsSheet = false
            tryVerify(() => credit.visible)
        }

        // The expanded card covers the lower part of the window: the
        // selected tile glides above it, and so does a walk's head when the
        // camera centres on it.
        function test_the_camera_keeps_the_tile_above_the_card() {
            const view = enterGame()
            const vm = view.viewModel
            const s = surfaceOf(view)
            testHooks.peekHex(vm, 0, 0)
            const card = cardOf(view)
            tryVerify(() => card.presenter.expanded && findByName(card, "inspectorDrawer").visible)
            const cardTop = () => card.mapToItem(view, 0, 0).y
            const home = testHooks.hexCentre(vm, 0, 0)
            const tileY = () => { const p = s.projectCoordinate(home.latitude, home.longitude); return p ? p.y : 1e9 }
            verify(view.height - cardTop() > 0.3 * view.height, "the card covers " + (view.height - cardTop()))
            // The tile shows beside the card or above it, whichever its
            // place on screen gives.
            const cardRight = () => card.mapToItem(view, card.width, 0).x
            const tileX = () => { const p = s.projectCoordinate(home.latitude, home.longitude); return p ? p.x : -1e9 }
            tryVerify(() => !s.isAnimating && (tileY() < cardTop() - 20 || tileX() > cardRight() + 20), 3000,
                      "the tile at " + tileX() + ", " + tileY() + " lies under the card from " + cardTop())
            shot(view, "selected-above-card")

            // A walk from the selected tile centres on its head.
            vm.walk.startStrideHere()
            tryVerify(() => !s.isAnimating, 3000)
            wait(100)
            tryVerify(() => !s.isAnimating && tileY() < cardTop() - 20, 3000,
                      "the walk's head at " + tileY() + " lies under the card from " + cardTop())
            shot(view, "walk-head-above-card")
            vm.walk.endStride()
        }

        // The focal length follows the window's height: after a resize the
        // map keeps the ground in the middle of the band the card leaves
        // free, and the selected tile stays in view, beside the card or
        // above it, in a smaller window as in a larger one.
        function test_a_resize_keeps_the_middle_and_the_selected_tile() {
            const view = enterGame()
            const vm = view.viewModel
            const s = surfaceOf(view)
            testHooks.peekHex(vm, 0, 0)
            const card = cardOf(view)
            const layer = findByName(view, "bottomControlsLoader").item
            tryVerify(() => layer.isSettled && !s.isAnimating, 3000)
            const home = testHooks.hexCentre(vm, 0, 0)
            const at = () => s.projectCoordinate(home.latitude, home.longitude)
            const cardTop = () => card.mapToItem(view, 0, 0).y
            const cardRight = () => card.mapToItem(view, card.width, 0).x
            const shows = () => {
                const p = at()
                return p && p.x > 20 && p.x < view.width - 20 && p.y > 96 && p.y < view.height - 20
                    && (p.y < cardTop() - 20 || p.x > cardRight() + 20)
            }
            // The middle of the band between the mode's HUD and the card.
            const clamp = (v, hi) => Math.max(0, Math.min(v, hi))
            const bandMiddle = () => ({ x: view.width / 2,
                                        y: view.height / 2 - (clamp(s.coveredBottom, 0.6 * view.height)
                                                              - clamp(s.coveredTop, 0.3 * view.height)) / 2 })
            const resize = (w, h) => {
                view.width = w
                view.height = h
                const frames = s.boardFrameCount()
                tryVerify(() => layer.isSettled && !s.isAnimating && s.boardFrameCount() > frames, 3000)
            }
            verify(shows(), "the tile shows before the resize")
            shot(view, "resize-before", 100)
            for (const size of [[1100, 560], [800, 520], [960, 700], [1100, 760]]) {
                const m = bandMiddle()
                const ground = s.unprojectPoint(m.x, m.y)
                resize(size[0], size[1])
                const kept = s.projectCoordinate(ground.latitude, ground.longitude)
                const now = bandMiddle()
                verify(Math.abs(kept.x - now.x) < 3 && Math.abs(kept.y - now.y) < 3,
                       size + ": the middle's ground moved to " + kept.x + ", " + kept.y + " from " + now.x + ", " + now.y)
                const p = at()
                tryVerify(shows, 3000, size + ": the tile at " + (p ? p.x + ", " + p.y : "nowhere")
                          + " does not show beside or above the card from " + cardTop() + " up to " + cardRight())
                shot(view, "resize-" + size[0] + "x" + size[1], 100)
            }

            // A selected tile near the right edge: a narrower window would
            // leave it past the edge, so it glides in.
            for (let i = 0; i < 6; ++i) {
                const p = at()
                const centre = s.unprojectPoint(view.width / 2 + p.x - (view.width - 90), view.height / 2 + p.y - 300)
                s.setCamera(centre.latitude, centre.longitude, s.distance, s.pitch, s.heading, false)
            }
            verify(Math.abs(at().x - (view.width - 90)) < 6, "the tile at " + at().x)
            resize(800, 600)
            const p = at()
            tryVerify(shows, 3000, "the tile at " + (p ? p.x + ", " + p.y : "nowhere") + " is past the narrower window's edge")
            shot(view, "resize-edge-tile", 100)
        }
    }
}
