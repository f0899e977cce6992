// The splash, the hub and its pages in a real window: the splash hands over
// to the hub, the hub's cards follow the hub state, the footer's seven taps,
// the server pill's states, and the pages the hub pushes. Every state driven
// here is saved as a screenshot.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 900
    height: 760

    Component { id: mainView; MainGameView { id: mainGameView; width: root.width; height: root.height; viewModel: testHooks.newViewModel(mainGameView) } }

    TiloraTestCase {
        id: tc
        name: "Shell"
        when: windowShown

        // `settle` lets animations finish for the picture only; checks wait on conditions.
        function shot(item, label, settle) {
            if (settle) wait(settle)
            const suffix = TiloraPalette.dark ? "-dark" : "-light"
            grabImage(item).save(testHooks.screenshotDir + "/" + label + suffix + ".png")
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

        function makeMain() {
            const view = createTemporaryObject(mainView, root)
            verify(view)
            tryCompare(view.viewModel, "bootState", GameViewModel.Failed)  // no server configured: offline
            return view
        }

        function splashOf(view) {
            const loader = findByName(view, "splashLoader")
            tryVerify(() => loader.item !== null)
            return loader.item
        }

        function openHub(view) {
            view.viewModel.completeLaunchSplash()
            const loader = findByName(view, "hubLoader")
            tryVerify(() => loader.item !== null && loader.opacity === 1)
            return loader.item
        }

        function init() {
            testHooks.resetPreferences()
            testHooks.setLinkedEmail("")
            Appearance.themeMode = Appearance.Dark
        }

        // Storage problems show over the hub too: the banner of a saved world
        // kept aside at start-up, the marker while saves fail, a tap puts the
        // banner away.
        function test_storage_alerts_over_the_hub() {
            testHooks.storeUnreadableWorld()
            const view = makeMain()
            const hub = openHub(view)
            const banner = findByName(view, "storageBanner")
            verify(banner.visible, "the kept-aside world is told on the hub")
            verify(findByName(banner, "storageBannerText").text.indexOf("could not be read") >= 0)
            const marker = findByName(view, "storageFailingMarker")
            verify(!marker.visible)
            shot(view, "storage-unreadable-on-hub", 450)

            mouseClick(banner)
            tryVerify(() => !banner.visible)
            testHooks.reportFailedSave(view.viewModel, "No space left on device")
            tryVerify(() => banner.visible && marker.visible)
            verify(findByName(banner, "storageBannerText").text.indexOf("Saving failed") >= 0)
            shot(view, "storage-save-failed-on-hub")
            mouseClick(banner)
            tryVerify(() => !banner.visible)
            // The same kind again: only the marker stays.
            testHooks.reportFailedSave(view.viewModel, "No space left on device")
            verify(!banner.visible)
            verify(marker.visible)
            shot(view, "storage-marker-on-hub")
            verify(hub)
        }

        // The first storage banner over an open Settings sheet leaves the
        // sheet's bar (Back, the title, Done) uncovered.
        function test_a_storage_banner_clears_the_settings_bar() {
            const view = makeMain()
            const hub = openHub(view)
            view.viewModel.isShowingSettingsSheet = true
            const loader = findByName(view, "settingsLoader")
            tryVerify(() => loader.item !== null)
            testHooks.reportFailedSave(view.viewModel, "No space left on device")
            const banner = findByName(view, "storageBanner")
            tryVerify(() => banner.visible)
            const done = findByName(loader.item, "sheetDone")
            const doneBottom = done.mapToItem(view, 0, done.height).y
            const bannerTop = banner.mapToItem(view, 0, 0).y
            verify(bannerTop >= doneBottom, "the banner starts at " + bannerTop + ", over the sheet's bar ending at " + doneBottom)
            shot(view, "storage-banner-over-settings", 300)
            mouseClick(banner)
            tryVerify(() => !banner.visible)
            verify(hub)
        }

        function test_splash_timeline_then_tap_enters_hub() {
            const view = makeMain()
            const splash = splashOf(view)
            compare(view.viewModel.stage, GameViewModel.Splash)
            tryVerify(() => splash.timeline.showStudioMark)  // on the first frame
            verify(!splash.timeline.showIslandAndTitle)

            // A tap before the reveals are done does nothing and is not remembered.
            testHooks.advanceClock(0.1); splash.timeline.tick()
            mouseClick(splash, 40, 40)
            compare(splash.timeline.hasCompleted, false)
            compare(findByName(splash, "splashHint").text, "Preparing your Hex Realm")

            testHooks.advanceClock(0.2); splash.timeline.tick()
            verify(splash.timeline.showIslandAndTitle)
            shot(splash, "splash-revealed", 700)  // let the reveal animations settle for the picture

            testHooks.advanceClock(0.25); splash.timeline.tick()
            verify(splash.timeline.canTapToSkip)
            compare(findByName(splash, "splashHint").text, "Tap anywhere to enter Home Hub")
            mouseClick(splash, 40, 40)
            mouseClick(splash, 60, 40)
            compare(view.viewModel.stage, GameViewModel.HomeHub)
            const hubLoader = findByName(view, "hubLoader")
            tryVerify(() => hubLoader.item !== null && hubLoader.opacity === 1)
            tryVerify(() => findByName(view, "splashLoader").item === null)
            shot(view, "hub-new-player")
        }

        // Nothing faked: with no server configured the real connection ends
        // offline, and neither the splash nor the hub claims a live server.
        function test_without_a_server_splash_and_hub_say_offline() {
            const view = makeMain()
            const splash = splashOf(view)
            // From the first frame: there is nothing to connect to.
            compare(findByName(splash, "splashStatusText").text, "No server set up · playing on this device")
            testHooks.setBootState(view.viewModel, 0, "Connecting to Tilora server...")
            compare(findByName(splash, "splashStatusText").text, "No server set up · playing on this device")
            testHooks.setBootState(view.viewModel, 1, "No game server is set up")
            compare(findByName(splash, "splashStatusText").text, "No server set up · playing on this device")
            shot(splash, "splash-no-server", 700)
            const hub = openHub(view)
            const pill = findByName(hub, "serverStatusPill")
            tryCompare(findByName(pill, "pillText"), "text", "No Server")
            // A tap says why, where the player can read it.
            mouseClick(pill, pill.width / 2, pill.height / 2)
            compare(pill.lastAction, "explain")
            const explanation = pill.explanation
            tryVerify(() => explanation.visible)
            compare(explanation.text, "No game server is set up: the live world and every mode play on this device.")
            // It sits beside the pill, off the cards below: the Tutorial card's title stays readable.
            const card = findByName(hub, "card-tutorial")
            tryVerify(() => explanation.opened)
            const tip = explanation.background.mapToItem(hub, 0, 0)
            const cardAt = card.mapToItem(hub, 0, 0)
            verify(tip.y + explanation.background.height <= cardAt.y || tip.y >= cardAt.y + card.height
                   || tip.x >= cardAt.x + card.width || tip.x + explanation.background.width <= cardAt.x,
                   "the explanation " + JSON.stringify(tip) + " covers the Tutorial card at " + JSON.stringify(cardAt))
            // The Online card does not claim a live server either.
            compare(findByName(findByName(hub, "card-online"), "cardBadge").text, "No Server")
            shot(view, "hub-no-server")
        }

        function test_splash_footer_follows_boot_state_data() {
            return [
                { tag: "connecting", kind: 0, message: "Syncing shard & players...", text: "Syncing shard & players..." },
                { tag: "failed", kind: 1, message: "HTTP 500: boom", text: "Connecting in background..." },
                { tag: "connected", kind: 2, message: "", text: "Live Server Connected" },
            ]
        }
        function test_splash_footer_follows_boot_state(data) {
            testHooks.configureUnreachableServer()
            const view = makeMain()
            const splash = splashOf(view)
            tryVerify(() => splash.timeline.showStudioMark)
            testHooks.setBootState(view.viewModel, data.kind, data.message)
            compare(findByName(splash, "splashStatusText").text, data.text)
            testHooks.advanceClock(0.6); splash.timeline.tick()
            shot(splash, "splash-" + data.tag, 700)
        }

        function test_hub_cards_for_a_new_and_a_returning_player() {
            const view = makeMain()
            const hub = openHub(view)
            const vm = view.viewModel
            tryVerify(() => findByName(hub, "card-tutorial").y < findByName(hub, "card-online").y)
            tryVerify(() => findByName(hub, "card-online").y < findByName(hub, "card-solo").y)
            verify(findByName(hub, "startHereBadge").visible)
            compare(findByName(hub, "card-continue-onlineSeasonalEras"), null)

            vm.launchMode(3)  // soloAdventure: starts chapter 1, records the last-played mode and leaves the hub
            compare(vm.stage, GameViewModel.InGame)
            vm.returnToHomeHub()
            const hubAgain = findByName(view, "hubLoader")
            tryVerify(() => hubAgain.item !== null && hubAgain.opacity === 1)
            const cont = findByName(hubAgain.item, "card-continue-soloAdventure")
            verify(cont)
            tryVerify(() => cont.y < findByName(hubAgain.item, "card-online").y)
            tryVerify(() => findByName(hubAgain.item, "card-solo").y < findByName(hubAgain.item, "card-tutorial").y)
            verify(!findByName(hubAgain.item, "startHereBadge").visible)
            // The chapter started is saved, so the card offers it.
            compare(findByName(cont, "continueSubtitle").text, "Ch. 1: Sunlit Outskirts · Turn 1")
            shot(view, "hub-returning-player")
        }

        function test_seven_taps_unlock_developer_mode_only_for_allowed_accounts() {
            const view = makeMain()
            const hub = openHub(view)
            const vm = view.viewModel
            const footer = findByName(hub, "footerMark")
            const counter = footer.tapCounter
            // A real click reaches the counter.
            mouseClick(footer, footer.width / 2, footer.height / 2)
            compare(counter.count, 1)
            // Runs of taps 100 ms apart; QtTest's own clicks never form a run.
            let t = 100000
            function run(n) {
                t += 5000
                for (let i = 0; i < n; ++i) counter.tap(t + 100 * i, Qt.point(20, 20))
            }

            run(7)  // nobody signed in
            compare(vm.isDeveloperModeUnlocked, false)
            compare(vm.hasStatusBanner, false)

            testHooks.setLinkedEmail("someone@else.test")
            run(7)
            compare(vm.isDeveloperModeUnlocked, false)

            testHooks.setLinkedEmail("dev@tilora.test")
            verify(findByName(hub, "developerToolsButton").visible)
            verify(!findByName(hub, "signInButton").visible)
            run(6)
            compare(vm.isDeveloperModeUnlocked, false)
            // Six slow taps are no run either.
            t += 5000
            for (let i = 0; i < 7; ++i) counter.tap(t + 1000 * i, Qt.point(20, 20))
            compare(vm.isDeveloperModeUnlocked, false)
            run(7)
            compare(vm.isDeveloperModeUnlocked, true)
            compare(vm.statusBanner, "🛠 Developer mode unlocked")
            shot(view, "hub-developer-account")
        }

        function test_server_pill_states_data() {
            return [
                { tag: "connecting", kind: 0, server: true, text: "Connecting", action: "none" },
                // None set up: nothing is being connected to, even for a moment.
                { tag: "connecting-no-server", kind: 0, server: false, text: "No Server", action: "none" },
                { tag: "failed", kind: 1, server: false, text: "No Server", action: "explain" },
                { tag: "connected", kind: 2, server: false, text: "1 player online", action: "sync" },
            ]
        }
        function test_server_pill_states(data) {
            if (data.server) testHooks.configureUnreachableServer()
            const view = makeMain()
            const hub = openHub(view)
            const pill = findByName(hub, "serverStatusPill")
            testHooks.setBootState(view.viewModel, data.kind, "a message the pill never shows")
            compare(findByName(pill, "pillText").text, data.text)
            shot(hub, "hub-pill-" + data.tag, 400)  // the spinner fades in; for the picture only
            const before = TactileFeedbackService.performedPatterns
            mouseClick(pill, pill.width / 2, pill.height / 2)
            compare(pill.lastAction, data.action)
            compare(TactileFeedbackService.performedPatterns, before + (data.action === "none" ? 0 : 1))
            if (data.action === "explain")  // no server is configured: nothing to retry, the banner says so
                compare(view.viewModel.statusBanner,
                        "No game server is set up: the live world and every mode play on this device.")
        }

        function test_category_cards_push_mode_lists_and_back_returns() {
            const view = makeMain()
            const hub = openHub(view)
            const online = findByName(hub, "card-online")
            mouseClick(online, online.width / 2, online.height / 2)
            tryVerify(() => hub.stack.depth === 2 && !hub.stack.busy)
            const page = hub.stack.currentItem
            compare(page.title, "Online Modes")
            compare(findByName(findByName(page, "modeRow-Infinite"), "rowBadge").text, "No Server")
            verify(findByName(page, "modeRow-Infinite").y < findByName(page, "modeRow-Matchmaking").y)
            verify(findByName(page, "modeRow-Matchmaking").y < findByName(page, "modeRow-Seasonal Eras").y)
            compare(findByName(findByName(page, "modeRow-Seasonal Eras"), "newButton").visible, false)
            shot(view, "modes-online")
            const back = findByName(page, "backButton")
            mouseClick(back, back.width / 2, back.height / 2)
            tryVerify(() => hub.stack.depth === 1 && !hub.stack.busy)

            const solo = findByName(hub, "card-solo")
            mouseClick(solo, solo.width / 2, solo.height / 2)
            tryVerify(() => hub.stack.depth === 2 && !hub.stack.busy)
            compare(hub.stack.currentItem.title, "Solo Modes")
            const adventure = findByName(hub.stack.currentItem, "modeRow-Adventure")
            compare(findByName(adventure, "rowBadge").text, "Play")
            shot(view, "modes-solo")
        }

        function test_saved_solo_game_resumes_or_starts_new() {
            testHooks.saveSandboxSlot()
            const view = makeMain()
            const hub = openHub(view)
            hub.openSoloModes()
            tryVerify(() => hub.stack.depth === 2 && !hub.stack.busy)
            const page = hub.stack.currentItem
            const sandbox = findByName(page, "modeRow-Sandbox")
            compare(findByName(sandbox, "rowBadge").text, "Resume")
            verify(findByName(sandbox, "newButton").visible)
            verify(findByName(sandbox, "rowDetail").text !== "Freeform map builder & strategy playground")
            // Only that row changes.
            compare(findByName(findByName(page, "modeRow-Battle"), "rowBadge").text, "Play")
            compare(findByName(findByName(page, "modeRow-Battle"), "newButton").visible, false)
            shot(view, "modes-solo-resume")
            const fresh = findByName(sandbox, "newButton")
            mouseClick(fresh, fresh.width / 2, fresh.height / 2)
            // The entry runs in the frame after the click, behind its progress card.
            tryCompare(view.viewModel, "stage", GameViewModel.InGame)
            compare(view.viewModel.inGameMode, 5)
            view.viewModel.returnToHomeHub()
            const hubAgain = findByName(view, "hubLoader")
            tryVerify(() => hubAgain.item !== null)
            hubAgain.item.openSoloModes()
            tryVerify(() => hubAgain.item.stack.depth === 2 && !hubAgain.item.stack.busy)
            // The fresh island took the old slot's place and is the one to resume.
            const sandboxAgain = findByName(hubAgain.item.stack.currentItem, "modeRow-Sandbox")
            compare(findByName(sandboxAgain, "rowBadge").text, "Resume")
            compare(findByName(sandboxAgain, "rowDetail").text, view.viewModel.continueSubtitleText(5))
            verify(findByName(sandboxAgain, "rowDetail").text.startsWith("Meadow Isle"))
        }

        function test_profile_page_swatches_follow_the_region_colour() {
            const view = makeMain()
            const hub = openHub(view)
            const vm = view.viewModel
            const avatar = findByName(hub, "profileButton")
            mouseClick(avatar, avatar.width / 2, avatar.height / 2)
            tryVerify(() => hub.stack.depth === 2 && !hub.stack.busy)
            const page = hub.stack.currentItem
            compare(findByName(page, "standingLine").text, "Ready to claim your Home Base")
            compare(findByName(page, "matchRegionButton").enabled, false)
            const grid = findByName(page, "regionGrid")
            const swatch = grid.children[3]
            mouseClick(swatch, swatch.width / 2, swatch.height / 2)
            compare(vm.statusBanner, "🎨 Region color updated")
            compare(vm.localFactionColorHex, page.regionSwatches[3].hex)
            verify(page.regionSwatches[3].selected)
            const avatarSwatch = findByName(page, "avatarGrid").children[1]
            mouseClick(avatarSwatch, avatarSwatch.width / 2, avatarSwatch.height / 2)
            compare(findByName(page, "matchRegionButton").enabled, true)
            shot(view, "profile-avatar-override")
            const match = findByName(page, "matchRegionButton")
            mouseClick(match, match.width / 2, match.height / 2)
            compare(vm.statusBanner, "🧭 Explorer avatar matched to Region color")
            compare(findByName(page, "matchRegionButton").enabled, false)
        }

        function test_light_appearance_screens() {
            Appearance.themeMode = Appearance.Light
            const view = makeMain()
            const hub = openHub(view)
            shot(view, "hub-new-player")
            const online = findByName(hub, "card-online")
            mouseClick(online, online.width / 2, online.height / 2)
            tryVerify(() => hub.stack.depth === 2 && !hub.stack.busy)
            shot(view, "modes-online")
            hub.stack.pop(); tryVerify(() => !hub.stack.busy)
            hub.openProfile(); tryVerify(() => !hub.stack.busy)
            shot(view, "profile")
        }
    }
}
