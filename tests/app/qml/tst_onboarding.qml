// A newcomer's onboarding on the real main screen from a fresh install,
// with the mouse: through the splash and the hub into the live world, where
// the onboarding sheet opens by itself, then its four steps (welcome, origin
// cards, playstyle cards and Select, summary), Back once, and the launch
// that places the Home Base and closes the sheet. Then the hub's profile
// page: the onboarding offered again while the Home Base waits, and a
// starter quest claimed. Every step is saved as a screenshot.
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
        name: "Onboarding"
        when: windowShown

        property int step: 0
        // `settle` lets animations finish for the picture only; checks wait on conditions.
        function shot(view, label, settle) {
            if (settle) wait(settle)
            step += 1
            const n = (step < 10 ? "0" : "") + step
            grabImage(view).save(testHooks.screenshotDir + "/onboarding-" + n + "-" + label + ".png")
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
            mouseClick(item, item.width / 2, item.height / 2)
        }
        function sheetOf(view) {
            const loader = findByName(view, "onboardingSheetLoader")
            tryVerify(() => loader.item !== null)
            return loader.item
        }

        function init() { testHooks.resetPreferences() }

        function test_first_launch_to_a_placed_home_base() {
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
            const hub = findByName(view, "hubLoader")
            tryVerify(() => hub.item !== null && hub.opacity === 1)
            click(findByName(hub.item, "card-online"))
            let infinite = null
            tryVerify(() => (infinite = findByName(hub.item, "modeRow-Infinite")) !== null && !hub.item.stack.busy)
            click(findByName(infinite, "modeButton"))
            tryCompare(vm, "stage", GameViewModel.InGame)
            verify(vm.isPlacingHomeBase)

            // The first entry before a placement opens the flow by itself.
            tryVerify(() => vm.isShowingOnboardingFlow)
            const sheet = sheetOf(view)
            const flow = sheet.presenter
            compare(flow.stepIndex, 0)
            verify(!findByName(sheet, "onboardingBack").visible)
            verify(findByName(sheet, "progressCapsule0").lit)
            verify(!findByName(sheet, "progressCapsule1").lit)
            compare(findByName(sheet, "onboardingContinueLabel").text, "Continue")
            shot(view, "welcome", 300)

            // The origin step: the recommended card is marked before any tap.
            click(findByName(sheet, "onboardingContinue"))
            tryCompare(flow, "stepIndex", 1)
            let recommended = null
            tryVerify(() => (recommended = findByName(sheet, "originCard-safe-origin-neighborhood")) !== null)
            verify(recommended.selected)
            shot(view, "origin-recommended", 300)
            const candidate = testHooks.candidateHex(vm)

            click(findByName(sheet, "originCard-safe-origin-exact"))
            tryCompare(flow, "selectedOriginID", "safe-origin-exact")
            compare(vm.statusBanner, "Exact residential location selected (Unblurred)")
            verify(!findByName(sheet, "originCard-safe-origin-neighborhood").selected)
            shot(view, "origin-exact", 200)
            // Back to the recommended one: around the hex just chosen.
            click(findByName(sheet, "originCard-safe-origin-neighborhood"))
            tryCompare(flow, "selectedOriginID", "safe-origin-neighborhood")
            verify(testHooks.candidateHex(vm).q !== candidate.q || testHooks.candidateHex(vm).r !== candidate.r)

            // The playstyle step: a card marks, Select stores.
            click(findByName(sheet, "onboardingContinue"))
            tryCompare(flow, "stepIndex", 2)
            verify(findByName(sheet, "progressCapsule2").lit)
            let builder = null
            tryVerify(() => (builder = findByName(sheet, "playstyleCard-Builder")) !== null)
            shot(view, "playstyle", 300)
            click(builder)
            tryCompare(findByName(sheet, "playstyleSelectLabel"), "text", "Select Builder")
            click(findByName(sheet, "playstyleSelect"))
            compare(vm.statusBanner, "Selected Builder • Architect & Harvester")
            shot(view, "playstyle-builder", 200)

            // Back once and forward again: the step and its choice hold.
            verify(vm.isPlacingHomeBase, "placed before back")
            click(findByName(sheet, "onboardingBack"))
            tryCompare(flow, "stepIndex", 1)
            verify(vm.isPlacingHomeBase, "placed by back")
            tryCompare(flow, "selectedOriginID", "safe-origin-neighborhood")
            click(findByName(sheet, "onboardingContinue"))
            tryCompare(flow, "stepIndex", 2)
            click(findByName(sheet, "onboardingContinue"))
            tryCompare(flow, "stepIndex", 3)
            // Nothing is placed before the launch.
            verify(vm.isPlacingHomeBase, "placed before launch")
            compare(findByName(sheet, "onboardingContinueLabel").text, "Launch Region")
            compare(findByName(sheet, "summaryOrigin").value, "Neighborhood Offset (Recommended)")
            compare(findByName(sheet, "summaryPlaystyle").value, "Builder")
            compare(findByName(sheet, "summaryBalance").value, "⬡1 Home Base + 3 Reserve LR")
            // It promises no guide that never comes; the starter quests are real.
            compare(findByName(sheet, "summaryLead").text,
                    "Your faction is primed. Your starter quests under Profile › Getting Started show the first moves on the map.")
            shot(view, "summary", 300)

            click(findByName(sheet, "onboardingContinue"))
            tryVerify(() => !vm.isShowingOnboardingFlow)
            tryVerify(() => findByName(view, "onboardingSheetLoader").item === null)
            verify(!vm.isPlacingHomeBase)
            const home = testHooks.tileInfo(vm, 0, 0)
            compare(home.owner, "mine")
            verify(home.isHomeBase)
            shot(view, "home-base-placed", 400)

            // The base stands on the privacy-safe offset chosen above, and
            // My Region says so.
            let hud = null
            tryVerify(() => (hud = findByName(view, "topHudLoader").item) !== null)
            click(findByName(hud, "worldHubButton"))
            const region = findByName(view, "regionSheetLoader")
            tryVerify(() => region.item !== null)
            click(findByName(region.item, "tab-" + WorldHubPresenter.MyRegion))
            let privacy = null
            tryVerify(() => (privacy = findByName(region.item, "privacySwitch")) !== null, 5000)
            verify(privacy.checked, "the privacy-safe home base is off")
            shot(view, "my-region-privacy-safe", 400)
        }

        // Continue on the playstyle step stores the style marked there,
        // Select pressed or not, so the summary names what the world holds.
        function test_continue_stores_the_marked_playstyle_data() {
            return [
                { tag: "explorer marked on entry", tap: "", expected: "Explorer" },
                { tag: "builder marked, not selected", tap: "Builder", expected: "Builder" },
            ]
        }
        function test_continue_stores_the_marked_playstyle(data) {
            const view = createTemporaryObject(mainView, root)
            const vm = view.viewModel
            tryCompare(vm, "bootState", GameViewModel.Failed)
            vm.completeLaunchSplash()
            vm.launchMode(0)
            tryVerify(() => vm.isShowingOnboardingFlow)
            const sheet = sheetOf(view)
            const flow = sheet.presenter
            click(findByName(sheet, "onboardingContinue"))
            tryCompare(flow, "stepIndex", 1)
            click(findByName(sheet, "onboardingContinue"))
            tryCompare(flow, "stepIndex", 2)
            tryVerify(() => findByName(sheet, "playstyleCard-Builder") !== null)
            if (data.tap.length > 0) {
                click(findByName(sheet, "playstyleCard-" + data.tap))
                tryCompare(findByName(sheet, "playstyleSelectLabel"), "text", "Select " + data.tap)
            }
            compare(testHooks.storedPlaystyle(vm).selected, "", "stored before Continue")
            click(findByName(sheet, "onboardingContinue"))
            tryCompare(flow, "stepIndex", 3)
            compare(findByName(sheet, "summaryPlaystyle").value, data.expected)
            compare(testHooks.storedPlaystyle(vm).selected, data.expected)
            compare(testHooks.storedPlaystyle(vm).mastery, data.expected)
            shot(view, "summary-" + data.expected.toLowerCase(), 300)
            click(findByName(sheet, "onboardingContinue"))
            tryVerify(() => !vm.isShowingOnboardingFlow)
            compare(testHooks.storedPlaystyle(vm).selected, data.expected, "after the launch")
        }

        // A Builder who grows the base and claims a tile finds those starter
        // quests complete under Getting Started, each offering its Claim.
        function test_starter_quests_follow_the_world() {
            const view = createTemporaryObject(mainView, root)
            const vm = view.viewModel
            tryCompare(vm, "bootState", GameViewModel.Failed)
            vm.completeLaunchSplash()
            vm.launchMode(0)
            tryVerify(() => vm.isShowingOnboardingFlow)
            const sheet = sheetOf(view)
            const flow = sheet.presenter
            click(findByName(sheet, "onboardingContinue"))
            tryCompare(flow, "stepIndex", 1)
            click(findByName(sheet, "onboardingContinue"))
            tryCompare(flow, "stepIndex", 2)
            let builder = null
            tryVerify(() => (builder = findByName(sheet, "playstyleCard-Builder")) !== null)
            click(builder)
            click(findByName(sheet, "playstyleSelect"))
            click(findByName(sheet, "onboardingContinue"))
            tryCompare(flow, "stepIndex", 3)
            click(findByName(sheet, "onboardingContinue"))
            tryVerify(() => !vm.isShowingOnboardingFlow && !vm.isPlacingHomeBase)

            // Grow the selected base to 5 LR, then one click on a neighbour claims it.
            vm.settings.grantDeveloperBonusLR(5)
            verify(vm.tile.reinforceTile(0, 0, 4))
            compare(testHooks.selectedHex(vm).q, 0)
            compare(testHooks.selectedHex(vm).r, 0)
            vm.tile.tapHex(1, 0)
            tryVerify(() => testHooks.tileInfo(vm, 1, 0).owner === "mine", 5000, vm.statusBanner + " / " + vm.errorBanner)

            vm.returnToHomeHub()
            const hub = findByName(view, "hubLoader")
            tryVerify(() => hub.item !== null && hub.opacity === 1)
            click(findByName(hub.item, "profileButton"))
            let page = null
            tryVerify(() => (page = findByName(hub.item, "profilePage")) !== null && !hub.item.stack.busy)
            const flick = findByName(page, "hubScroll")
            flick.contentY = Math.max(0, flick.contentHeight - flick.height)
            const expected = { "starter-bld-1": true, "starter-bld-2": false, "starter-bld-3": true }
            compare(page.starterQuests.length, 3)
            for (const q of page.starterQuests) {
                compare(q.claimable, expected[q.id], q.id + " at " + q.progressText)
                compare(findByName(findByName(page, "starterQuest-" + q.id), "claimStarterQuest").enabled, expected[q.id], q.id)
            }
            shot(view, "profile-starter-quests-met", 300)
            click(findByName(findByName(page, "starterQuest-starter-bld-3"), "claimStarterQuest"))
            tryVerify(() => page.starterQuests.some(q => q.id === "starter-bld-3" && q.claimed))
        }

        function toHub(view, vm) {
            const splash = findByName(view, "splashLoader")
            tryVerify(() => splash.item !== null)
            for (let i = 0; i < 6 && vm.stage === GameViewModel.Splash; ++i) {
                testHooks.advanceClock(0.25); splash.item.timeline.tick()
                mouseClick(view, 60, 60)
            }
            tryCompare(vm, "stage", GameViewModel.HomeHub)
            const hub = findByName(view, "hubLoader")
            tryVerify(() => hub.item !== null && hub.opacity === 1)
            return hub.item
        }

        function test_profile_page_offers_the_onboarding_and_claims_starter_quests() {
            const view = createTemporaryObject(mainView, root)
            verify(view)
            const vm = view.viewModel
            tryCompare(vm, "bootState", GameViewModel.Failed)
            const hub = toHub(view, vm)
            testHooks.completeFirstStarterQuest(vm)

            click(findByName(hub, "profileButton"))
            let page = null
            tryVerify(() => (page = findByName(hub, "profilePage")) !== null && !hub.stack.busy)
            const card = findByName(page, "gettingStartedCard")
            verify(card)
            const flick = findByName(page, "hubScroll")
            flick.contentY = Math.max(0, flick.contentHeight - flick.height)
            const reopen = findByName(card, "reopenOnboardingButton")
            tryVerify(() => reopen.visible)
            let claim = null
            tryVerify(() => (claim = findByName(card, "claimStarterQuest")) !== null)
            verify(claim.enabled)
            shot(view, "profile-getting-started", 300)

            click(claim)
            compare(vm.statusBanner, "🏆 Starter milestone recorded!")
            tryVerify(() => !findByName(card, "claimStarterQuest").enabled)
            compare(findByName(card, "claimStarterQuest").text, "Claimed")
            shot(view, "profile-quest-claimed", 200)

            click(reopen)
            tryCompare(vm, "stage", GameViewModel.InGame)
            tryVerify(() => vm.isShowingOnboardingFlow)
            const sheet = sheetOf(view)
            compare(sheet.presenter.stepIndex, 0)
            shot(view, "reopened-from-profile", 300)
        }
    }
}
