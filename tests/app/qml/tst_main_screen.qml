// The game screen in a real window: the layer stack by stage, the top HUD
// with and without banners, the error toast, a mode's HUD slot, the sheets
// its buttons open, the war declaration dialog and the drag read-out.
// Every state driven here is saved as a screenshot.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 1100
    height: 760

    Component { id: mainView; MainGameView { id: mainGameView; width: root.width; height: root.height; viewModel: testHooks.newViewModel(mainGameView) } }
    Component { id: settingsEditor; SettingsFieldEditor {} }

    TiloraTestCase {
        id: tc
        name: "MainScreen"
        when: windowShown

        // `settle` lets animations finish for the picture only; checks wait on conditions.
        function shot(item, label, settle) {
            if (settle) wait(settle)
            grabImage(item).save(testHooks.screenshotDir + "/main-" + label + ".png")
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
        }

        // The live world (or another mode), with the HUD on screen. The
        // onboarding the live world's first entry opens is closed: these
        // tests are about the screen under it.
        function enterGame(mode) {
            const view = createTemporaryObject(mainView, root)
            verify(view)
            tryCompare(view.viewModel, "bootState", GameViewModel.Failed)
            view.viewModel.completeLaunchSplash()
            view.viewModel.launchMode(mode === undefined ? 0 : mode)
            view.viewModel.isShowingOnboardingFlow = false
            const hud = findByName(view, "topHudLoader")
            tryVerify(() => hud.item !== null)
            tryVerify(() => findByName(view, "splashLoader").item === null, 5000)
            tryVerify(() => findByName(view, "hubLoader").item === null, 5000)
            return view
        }

        function hudOf(view) { return findByName(view, "topHudLoader").item }

        function test_launch_shows_only_the_splash() {
            const view = createTemporaryObject(mainView, root)
            compare(view.viewModel.stage, GameViewModel.Splash)
            verify(findByName(view, "splashLoader").active)
            compare(findByName(view, "mapLoader").item, null)
            compare(findByName(view, "topHudLoader").item, null)
            compare(findByName(view, "bottomControlsLoader").item, null)
        }

        function test_in_game_without_banners() {
            const view = enterGame()
            const hud = hudOf(view)
            verify(findByName(hud, "gameMenuButton").visible)
            verify(findByName(hud, "worldHubButton").visible)
            verify(!findByName(hud, "developerToolsButton").visible)
            verify(findByName(hud, "walkControl").visible)
            verify(!findByName(hud, "hudToast").visible)
            compare(findByName(hud, "modeHudSlot").height, 0)
            // No server is configured here: the live world says so.
            verify(findByName(hud, "serverMarker").visible)
            compare(findByName(hud, "serverMarkerText").text, "No Server")
            // Nobody is online with no server, the player here included.
            compare(findByName(view, "onlinePlayersAnchor").Accessible.name, "0 Online Players")
            compare(findByName(view, "layerStack").Accessible.name, "0 Online Players")
            // The watermark shows by default and lets clicks through.
            const watermark = findByName(view, "watermarkLoader")
            verify(watermark.item !== null)
            verify(!watermark.item.enabled)
            shot(view, "in-game", 100)
        }

        // WCAG's contrast ratio of two opaque colours.
        function contrast(a, b) {
            function lum(c) {
                function ch(v) { return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
                return 0.2126 * ch(c.r) + 0.7152 * ch(c.g) + 0.0722 * ch(c.b)
            }
            const la = lum(a), lb = lum(b)
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
        }

        function test_the_no_server_marker_reads_in_both_themes() {
            for (const theme of [Appearance.Dark, Appearance.Light]) {
                Appearance.themeMode = theme
                const view = enterGame()
                const hud = hudOf(view)
                const marker = findByName(hud, "serverMarker")
                tryVerify(() => marker.visible)
                const text = findByName(marker, "serverMarkerText")
                compare(text.text, "No Server")
                // The HUD's capsule keeps its navy body in either theme.
                const ratio = contrast(text.color, marker.fillColor)
                verify(ratio >= 4.5, "No Server reads at " + ratio.toFixed(2) + ":1 in theme " + theme)
                shot(view, "no-server-marker-" + (theme === Appearance.Light ? "light" : "dark"), 100)
                view.destroy()
            }
        }

        function test_banners_error_wins_and_a_click_clears_both() {
            const view = enterGame()
            const hud = hudOf(view)
            const toast = findByName(hud, "hudToast")
            testHooks.setBanners(view.viewModel, "Tile claimed: +1 LR income", "")
            tryCompare(toast, "opacity", 1)
            compare(findByName(toast, "toastText").text, "Tile claimed: +1 LR income")
            verify(!toast.shownIsError)
            shot(view, "status-toast")
            testHooks.setBanners(view.viewModel, "Tile claimed: +1 LR income", "Not enough reserve LR for that move.")
            compare(findByName(toast, "toastText").text, "Not enough reserve LR for that move.")
            verify(toast.shownIsError)
            tryCompare(toast, "opacity", 1)
            shot(view, "error-toast")
            mouseClick(toast)
            verify(!view.viewModel.hasStatusBanner)
            verify(!view.viewModel.hasErrorBanner)
            tryCompare(toast, "visible", false)
        }

        function test_long_banner_wraps_to_two_lines() {
            const view = enterGame()
            const toast = findByName(hudOf(view), "hudToast")
            testHooks.setBanners(view.viewModel, "A very long status line that keeps going and going across the whole banner lane so that it needs more than two lines to say what it has to say about the turn", "")
            tryCompare(toast, "opacity", 1)
            verify(toast.width <= 420)
            const text = findByName(toast, "toastText")
            verify(text.lineCount <= 2)
            shot(view, "long-toast")
        }

        // What the sync tells after an answer it does not believe yet, or
        // after a reset it will not repeat: each reads whole in two lines.
        function test_server_check_banners_are_shown_whole() {
            const view = enterGame()
            const toast = findByName(hudOf(view), "hudToast")
            const banners = [
                ["home-check", "⚠️ The server holds your player without a home base right now · checking again before anything changes"],
                ["reset-held", "⚠️ The server still does not know this device's world · nothing more is reset until it answers otherwise"],
            ]
            for (const [label, banner] of banners) {
                testHooks.setBanners(view.viewModel, banner, "")
                tryCompare(toast, "opacity", 1)
                const text = findByName(toast, "toastText")
                compare(text.text, banner)
                verify(text.lineCount <= 2, label + ": " + text.lineCount + " lines")
                verify(!text.truncated, "cut off: " + text.text)
                shot(view, "banner-" + label)
            }
        }

        // A walk from one's own tile announces its bonus in full.
        function test_walk_start_banner_is_shown_whole() {
            const view = enterGame(5)  // the sandbox, its home base placed
            const vm = view.viewModel
            vm.walk.startStrideHere()
            const toast = findByName(hudOf(view), "hudToast")
            tryCompare(toast, "opacity", 1)
            const text = findByName(toast, "toastText")
            tryVerify(() => text.text.indexOf("Trailhead") >= 0, 3000, text.text)
            verify(!text.truncated, "cut off: " + text.text)
            shot(view, "walk-start-banner")
            vm.walk.endStride()
        }

        // Each step button of the walk card moves the walk's head the way
        // its arrow points on the map, also once R has turned the map back
        // to the north.
        function test_walk_steps_follow_their_arrows() {
            const view = enterGame()
            const vm = view.viewModel
            vm.tile.tapHex(0, 0)
            vm.tile.confirmHomeBasePlacement()
            verify(!vm.isPlacingHomeBase)
            const s = findByName(view, "mapLoader").item.surface
            vm.walk.startStrideHere()
            vm.tile.clearSelection()
            const dock = () => findByName(view, "bottomControlsLoader").item
            // The card that slides in takes clicks once it has settled.
            tryVerify(() => dock().isSettled && findByName(dock(), "stepButton0") !== null, 5000)
            // Screen points of two hexes under one camera pose.
            const onScreen = (q, r) => {
                const c = testHooks.hexCentre(vm, q, r)
                return s.projectCoordinate(c.latitude, c.longitude)
            }
            // label index, screen axis, sign along it
            const steps = [[0, "y", -1], [1, "y", 1], [2, "x", 1], [3, "x", -1]]
            const walkAll = (round) => {
                for (const [index, axis, sign] of steps) {
                    const from = testHooks.walkHead(vm)
                    tryVerify(() => dock().isSettled, 5000)
                    mouseClick(findByName(dock(), "stepButton" + index))
                    tryVerify(() => { const h = testHooks.walkHead(vm); return h.q !== from.q || h.r !== from.r },
                              3000, "step " + index + " did not move the walk: " + vm.statusBanner + " / " + vm.errorBanner)
                    const to = testHooks.walkHead(vm)
                    tryVerify(() => !s.isAnimating, 5000)
                    const a = onScreen(from.q, from.r), b = onScreen(to.q, to.r)
                    verify(a && b, "a hex of the walk is off the view")
                    const moved = (b[axis] - a[axis]) * sign
                    verify(moved > 3, round + ": " + findByName(dock(), "stepButton" + index).label + " moved the head "
                           + (b.x - a.x).toFixed(1) + ", " + (b.y - a.y).toFixed(1) + " px on screen")
                }
            }
            walkAll("north up")
            shot(view, "walk-steps")
            // Turn the map with a right-drag, then R turns it back.
            mousePress(view, 550, 300, Qt.RightButton)
            for (let d = 10; d <= 120; d += 10) mouseMove(view, 550 + d, 300, 10, Qt.RightButton)
            mouseRelease(view, 670, 300, Qt.RightButton)
            tryVerify(() => !s.isAnimating, 5000)
            verify(Math.abs(s.heading) > 1, "the drag did not turn the map: " + s.heading)
            keyClick(Qt.Key_R)
            tryVerify(() => !s.isAnimating && Math.abs(s.heading) < 0.5, 5000, "heading " + s.heading)
            walkAll("after R")
            shot(view, "walk-steps-after-reset")
            vm.walk.endStride()
        }

        // The open objectives lie over the tile card, fit the window and
        // scroll to their last quest; with no server the landmark quest,
        // which needs the server's real-world places, is not listed.
        function test_objectives_over_the_card_and_scrolling() {
            const view = enterGame()
            const vm = view.viewModel
            vm.tile.tapHex(0, 0)
            vm.tile.confirmHomeBasePlacement()
            testHooks.peekHex(vm, 0, 0)
            const dock = findByName(findByName(view, "bottomControlsLoader").item, "bottomDock")
            tryVerify(() => dock.height > 0 && findByName(view, "bottomControlsLoader").item.isSettled, 5000)
            const hud = findByName(view, "objectivesLoader").item
            const p = hud.presenter
            const expand = findByName(hud, "expandButton")
            mouseClick(expand, 10, expand.height / 2)
            const card = findByName(hud, "objectivesCard")
            tryVerify(() => p.isExpanded && card.opacity === 1)
            const showAll = findByName(hud, "showAllButton")
            compare(showAll.text, "Show All (5)")
            mouseClick(showAll, showAll.width / 2, showAll.height / 2)
            tryCompare(p.quests, "length", 5)
            for (const q of p.quests) verify(q.id !== "quest-exp-2", "the landmark quest is listed offline")
            waitForRendering(view)

            const top = card.mapToItem(view, 0, 0)
            verify(top.y + card.height <= view.height, "the card runs to " + (top.y + card.height) + " of " + view.height)
            // Where it meets the tile card, the wheel scrolls the objectives.
            const d = dock.mapToItem(view, 0, 0)
            const x = (Math.max(top.x, d.x) + Math.min(top.x + card.width, d.x + dock.width)) / 2
            const y = (Math.max(top.y, d.y) + Math.min(top.y + card.height, d.y + dock.height)) / 2
            verify(y > top.y && y < top.y + card.height && y > d.y && x > d.x && x < d.x + dock.width, "the two do not meet")
            shot(view, "objectives-over-card")
            const scroll = findByName(hud, "objectivesScroll")
            compare(scroll.contentY, 0)
            for (let i = 0; i < 12; ++i) mouseWheel(view, x, y, 0, -120)
            tryVerify(() => !scroll.moving && scroll.contentY > 0, 5000, "the objectives did not scroll")
            // The last quest comes fully into view.
            scroll.contentY = scroll.contentHeight - scroll.height
            const last = findByName(hud, "quest-" + p.quests[p.quests.length - 1].id)
            const lastBottom = last.mapToItem(view, 0, last.height).y
            verify(lastBottom <= top.y + card.height && lastBottom <= view.height, "the last quest ends at " + lastBottom)
            waitForRendering(view)
            shot(view, "objectives-scrolled")
        }

        // With no server the kept report's banner is read to its end.
        function test_the_offline_report_banner_is_shown_whole() {
            const view = enterGame()
            const toast = findByName(hudOf(view), "hudToast")
            const text = findByName(toast, "toastText")
            testHooks.presentTileReport(view.viewModel, 1, 0)
            const loader = findByName(view, "tileReportSheetLoader")
            tryVerify(() => loader.item !== null)
            loader.item.presenter.selectedReason = 2
            loader.item.presenter.submitReport()
            tryVerify(() => text.text.startsWith("Tile Report not sent"), 3000, text.text)
            tryCompare(toast, "opacity", 1)
            verify(!text.truncated, "cut off: " + text.text)
            tryVerify(() => loader.item === null)
            shot(view, "offline-report-banner")
        }

        function test_buttons_open_their_sheets_by_click() {
            testHooks.setLinkedEmail("dev@tilora.test")
            const view = enterGame()
            const hud = hudOf(view)
            const vm = view.viewModel
            mouseClick(findByName(hud, "gameMenuButton"))
            verify(vm.isShowingSettingsSheet)
            const settings = findByName(view, "settingsLoader")
            tryVerify(() => settings.item !== null)
            shot(view, "settings-sheet")
            settings.item.dismiss()
            verify(!vm.isShowingSettingsSheet)
            tryVerify(() => settings.item === null)

            const dev = findByName(hud, "developerToolsButton")
            verify(dev.visible)
            shot(view, "developer-button")
            mouseClick(dev)
            const devSheet = findByName(view, "developerToolsLoader")
            tryVerify(() => devSheet.item !== null)
            shot(view, "developer-sheet")
            devSheet.item.dismiss()
            tryVerify(() => devSheet.item === null)

            // The globe opens the world hub's slot.
            mouseClick(findByName(hud, "worldHubButton"))
            compare(findByName(view, "sheets").presented, MainSheetsPresenter.RegionSheet)
            verify(findByName(view, "regionSheetLoader").active)
        }

        function test_compact_command_bar_on_a_narrow_window() {
            const view = enterGame()
            view.width = 451.5  // usable 419.5
            const hud = hudOf(view)
            verify(hud.presenter.compact)
            compare(findByName(hud, "commandBar").spacing, 6)
            shot(view, "compact-bar")
            view.width = 452
            verify(!hud.presenter.compact)
            compare(findByName(hud, "commandBar").spacing, 8)
        }

        function test_walk_refused_while_placing_the_home_base() {
            const view = enterGame()
            const hud = hudOf(view)
            verify(view.viewModel.isPlacingHomeBase)
            const walk = findByName(hud, "walkControl")
            compare(walk.Accessible.name, "Start Walk")
            mouseClick(walk)
            compare(view.viewModel.statusBanner, "Place your Home Base first to start a Walk.")
            tryCompare(findByName(hud, "hudToast"), "opacity", 1)
            shot(view, "walk-refused")
        }

        function test_mode_hud_slot_in_an_isolated_session() {
            const view = enterGame()
            testHooks.enterSandboxSession(view.viewModel)
            const hud = hudOf(view)
            const slot = findByName(hud, "modeHudSlot")
            compare(slot.modeHud, TopHudPresenter.SoloSandboxHud)
            verify(slot.active)
            verify(!findByName(hud, "walkControl").visible)
            // A solo mode plays on this device by design: no marker.
            verify(!findByName(hud, "serverMarker").visible)
            shot(view, "mode-hud-slot")
        }

        // Back in the live world after a mode, the banners and the camera
        // controls come up under the command bar again, not where the
        // mode's HUD was.
        function test_an_ended_mode_leaves_no_gap_under_the_command_bar() {
            const view = enterGame()
            const hud = hudOf(view)
            const overlay = findByName(hud, "overlayArea")
            const liveY = overlay.y
            testHooks.enterSandboxSession(view.viewModel)
            const slot = findByName(hud, "modeHudSlot")
            tryVerify(() => slot.item !== null && slot.item.height > 20)
            tryVerify(() => overlay.y > liveY + 20)
            view.viewModel.modes.exitSoloSandbox(true)
            tryCompare(slot, "modeHud", TopHudPresenter.NoModeHud)
            tryCompare(overlay, "y", liveY)
            testHooks.setBanners(view.viewModel, "Tile claimed: +1 LR income", "")
            tryCompare(findByName(hud, "hudToast"), "opacity", 1)
            shot(view, "after-mode-no-gap")
        }

        function test_war_dialog_cancel_and_confirm() {
            const view = enterGame()
            const vm = view.viewModel
            testHooks.addPlayer(vm, "rival-north", "<i>North Reach</i>")
            const dialog = findByName(view, "warDialog")
            verify(!dialog.visible)
            vm.diplomacy.promptWarDeclaration("rival-north")
            tryCompare(dialog, "visible", true)
            compare(findByName(dialog, "warDialogTitle").text, "Declare War on Neighbor?")
            const message = findByName(dialog, "warDialogMessage")
            verify(message.text.startsWith("<i>North Reach</i> is currently Neutral"))
            compare(message.textFormat, Text.PlainText)
            compare(findByName(dialog, "declareWarButton").text, "Declare War \u2694\uFE0F")
            shot(view, "war-dialog")
            mouseClick(findByName(dialog, "cancelWarButton"))
            tryCompare(dialog, "visible", false)
            verify(!vm.isShowingDeclareWarConfirmation)

            vm.diplomacy.promptWarDeclaration("rival-north")
            tryCompare(dialog, "visible", true)
            mouseClick(findByName(dialog, "declareWarButton"))
            tryCompare(dialog, "visible", false)
        }

        function test_drag_preview_pill_data() {
            return [
                { tag: "cancel", target: null, owner: "", text: "Cancel" },
                { tag: "capture", target: [1, 0], owner: "", text: "Capture \u2022 Move \u2B219 LR" },
                { tag: "transfer", target: [1, 0], owner: "player-local", text: "Transfer \u2022 Move +9 \u2B21" },
            ]
        }
        function test_drag_preview_pill(data) {
            const view = enterGame()
            const vm = view.viewModel
            // The pill words what the rules would take: the player is placed.
            vm.tile.confirmHomeBasePlacement()
            testHooks.putTile(vm, 0, 0, "player-local", 10)
            if (data.target !== null) testHooks.putTile(vm, 1, 0, data.owner, 1)
            const layer = findByName(view, "dragPreviewPill")
            const pill = findByName(layer, "dragPill")
            verify(!pill.visible)
            testHooks.setDrag(vm, [0, 0], data.target, 500, 30)
            tryCompare(pill, "visible", true)
            compare(findByName(pill, "dragPillText").text, data.text)
            // Kept 85 points below the top however high the pointer is.
            compare(pill.y + pill.height / 2, 85)
            compare(pill.x + pill.width / 2, 500)
            verify(!layer.enabled)
            shot(view, "drag-" + data.tag)
            testHooks.setDrag(vm, null, null, 0, 0)
            tryCompare(pill, "visible", false)
        }

        function test_map_layers_keep_the_map_view() {
            const view = enterGame()
            const vm = view.viewModel
            const loader = findByName(view, "mapLoader")
            tryVerify(() => loader.item !== null)
            const map = loader.item
            vm.settings.selectMapLayer(1)  // tactical: the same map view
            compare(loader.item, map)
            // While the home base is being placed the region layer still shows the map.
            verify(vm.isPlacingHomeBase)
            vm.settings.selectMapLayer(2)
            compare(loader.item, map)
            verify(!findByName(view, "regionSceneLoader").active)
        }

        // The hub builds the map unseen, so the first game does not wait
        // for it: the board it enters is the one already made.
        function test_the_hub_prepares_the_board() {
            const view = createTemporaryObject(mainView, root)
            tryCompare(view.viewModel, "bootState", GameViewModel.Failed)
            view.viewModel.completeLaunchSplash()
            const loader = findByName(view, "mapLoader")
            tryVerify(() => loader.status === Loader.Ready && loader.item !== null, 5000)
            const board = findByName(view, "board")
            compare(board.opacity, 0)
            verify(!board.enabled)
            const map = loader.item
            view.viewModel.startInteractiveTutorialInstance()
            tryCompare(board, "opacity", 1)
            compare(loader.item, map)
        }

        function test_hub_keeps_the_board_deaf() {
            const view = enterGame()
            const board = findByName(view, "board")
            view.viewModel.returnToHomeHub()
            tryCompare(board, "opacity", 0)
            verify(!board.enabled)
            verify(findByName(view, "mapLoader").item !== null)
            compare(findByName(view, "topHudLoader").item, null)
        }

        // The interface's HUD scale sizes the text of both HUD layers.
        function test_hud_scale_reaches_the_hud_texts() {
            const view = enterGame()
            const vm = view.viewModel
            testHooks.setBanners(vm, "Scouts report movement", "")
            const toastText = findByName(hudOf(view), "toastText")
            const biome = findByName(view, "placementBiome")
            tryVerify(() => biome !== null && biome.text.length > 0)
            const toastSize = toastText.font.pixelSize
            const biomeSize = biome.font.pixelSize
            const editor = createTemporaryObject(settingsEditor, root, { viewModel: vm })
            verify(editor.setValue("accessibility.hudScale", "large"))
            tryVerify(() => toastText.font.pixelSize > toastSize)
            compare(toastText.font.pixelSize, Math.round(toastSize * 1.24))
            compare(biome.font.pixelSize, Math.round(biomeSize * 1.24))
            shot(view, "hud-scale-large", 100)
            verify(editor.setValue("accessibility.hudScale", "compact"))
            tryCompare(toastText.font, "pixelSize", Math.round(toastSize * 0.88))
            compare(biome.font.pixelSize, Math.round(biomeSize * 0.88))
        }

        // The version pill and the map's data credit never cover each other,
        // and the credit stays on the window.
        function test_watermark_keeps_clear_of_the_map_credit_data() {
            // Narrow: the credit spans most of the width; with the home base
            // placed and nothing selected the dock is empty and the pill shows.
            return [{ tag: "wide", width: 1100, placed: false }, { tag: "narrow", width: 700, placed: true }]
        }
        function test_watermark_keeps_clear_of_the_map_credit(data) {
            const view = enterGame()
            view.width = data.width
            if (data.placed) {
                view.viewModel.tile.tapHex(0, 0)
                view.viewModel.tile.confirmHomeBasePlacement()
                view.viewModel.tile.clearSelection()
            }
            const credit = findByName(view, "mapDataCreditBackground")
            tryVerify(() => credit !== null && credit.width > 0)
            const loader = findByName(view, "watermarkLoader")
            tryVerify(() => loader.item !== null && loader.item.width > 0)
            const apart = () => {
                const c = credit.mapToItem(view, 0, 0, credit.width, credit.height)
                const w = loader.item.mapToItem(view, 0, 0, loader.item.width, loader.item.height)
                return w.x + w.width <= c.x || c.x + c.width <= w.x || w.y + w.height <= c.y || c.y + c.height <= w.y
            }
            // The corners are placed once the new width has been laid out.
            tryVerify(apart, 3000, "the watermark keeps clear of the map credit")
            const c = credit.mapToItem(view, 0, 0, credit.width, credit.height)
            const w = loader.item.mapToItem(view, 0, 0, loader.item.width, loader.item.height)
            verify(apart(), "watermark " + JSON.stringify(w) + " over credit " + JSON.stringify(c))
            verify(credit.visible)
            verify(c.x >= 0 && c.y >= 0 && c.x + c.width <= view.width && c.y + c.height <= view.height)
            tryCompare(loader, "opacity", 1)
            shot(view, "watermark-and-credit-" + data.tag)
        }
    }
}
