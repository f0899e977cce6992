// The program in its light theme, as a player goes through it: the home
// hub, the live world with a tile's card, the World Hub on My Region and on
// Diplomacy, and a battle. Each screen is saved as a screenshot, and the
// faces of its cards are sampled: where the design does not make a card
// navy, it follows the theme and reads light.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 1100
    height: 760

    Component { id: mainView; MainGameView { id: mainGameView; width: root.width; height: root.height; viewModel: testHooks.newViewModel(mainGameView) } }

    TiloraTestCase {
        id: tc
        name: "LightTheme"
        when: windowShown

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
        function shot(view, label, settle) {
            if (settle) wait(settle)
            waitForRendering(view)
            const image = grabImage(view)
            image.save(testHooks.screenshotDir + "/light-" + label + ".png")
            return image
        }
        // The lightness (0...1) of the picture at an item's point.
        function lightnessAt(image, view, item, x, y) {
            const p = item.mapToItem(view, x, y)
            const c = image.pixel(Math.round(p.x), Math.round(p.y))
            return Math.max(c.r, c.g, c.b)
        }
        function expectLightFace(image, view, item, what) {
            verify(item, what + " is not on screen")
            // Inside the rounded corners and clear of the border.
            const l = lightnessAt(image, view, item, 12, item.height / 2)
            verify(l > 0.7, what + " is dark in the light theme (lightness " + l.toFixed(2) + ")")
        }

        function centreWithin(item, flick) {
            const c = item.mapToItem(flick, item.width / 2, item.height / 2)
            return c.x >= 0 && c.y >= 0 && c.x <= flick.width && c.y <= flick.height
        }
        // Scrolls the item's page so the item is on screen, then clicks it.
        function tap(item) {
            verify(item, "item to tap")
            let flick = null
            for (let p = item.parent; p; p = p.parent) {
                if (p.contentY !== undefined && p.contentItem !== undefined && p.flickableDirection !== undefined) {
                    flick = p
                    const y = item.mapToItem(p.contentItem, 0, 0).y
                    if (y < p.contentY || y + item.height > p.contentY + p.height)
                        p.contentY = Math.max(0, Math.min(y - p.height / 3, p.contentHeight - p.height))
                    break
                }
            }
            tryVerify(() => item.visible && (!flick || centreWithin(item, flick)), 3000, "item on screen")
            mouseClick(item, item.width / 2, item.height / 2)
        }

        function init() {
            testHooks.resetPreferences()
            testHooks.setLinkedEmail("")
            Appearance.themeMode = Appearance.Dark
        }
        function cleanup() { Appearance.themeMode = Appearance.Dark }

        // The hub, with the light theme chosen in Settings > Appearance.
        function enterHub() {
            const view = createTemporaryObject(mainView, root)
            verify(view)
            tryCompare(view.viewModel, "bootState", GameViewModel.Failed)
            view.viewModel.completeLaunchSplash()
            tryCompare(view.viewModel, "stage", GameViewModel.HomeHub)
            const hubLoader = findByName(view, "hubLoader")
            tryVerify(() => hubLoader.item !== null && hubLoader.opacity === 1)
            tryVerify(() => findByName(view, "splashLoader").item === null, 5000)
            tap(findByName(hubLoader.item, "settingsButton"))
            const loader = findByName(view, "settingsLoader")
            tryVerify(() => loader.item !== null)
            const sheet = loader.item
            tap(findByName(sheet, "page-experience"))
            tryVerify(() => sheet.stack.depth === 2 && !sheet.stack.busy)
            tap(findByName(sheet.stack.currentItem, "segment-1"))
            tryVerify(() => !TiloraPalette.dark)
            tap(findByName(sheet, "sheetDone"))
            tryVerify(() => !view.viewModel.isShowingSettingsSheet && loader.item === null, 5000)
            return view
        }
        function enterLiveWorld(view) {
            const vm = view.viewModel
            vm.launchMode(0)
            vm.isShowingOnboardingFlow = false
            vm.tile.tapHex(0, 0)
            vm.tile.confirmHomeBasePlacement()
            tryVerify(() => findByName(view, "topHudLoader").item !== null)
            tryVerify(() => findByName(view, "hubLoader").item === null, 5000)
        }

        function test_onboarding() {
            const view = enterHub()
            view.viewModel.launchMode(0)
            let panel = null
            tryVerify(() => (panel = findByName(view, "onboardingPanel")) !== null && panel.visible && panel.height > 0)
            shot(view, "onboarding-welcome", 600)
            mouseClick(findByName(view, "onboardingContinue"))
            shot(view, "onboarding-origin", 600)
            // The flow's flag is program-wide.
            view.viewModel.isShowingOnboardingFlow = false
        }

        function test_the_hub_and_the_live_world() {
            const view = enterHub()
            shot(view, "hub", 400)
            mouseClick(findByName(findByName(view, "hubLoader").item, "profileButton"))
            shot(view, "profile", 600)
            keyClick(Qt.Key_Escape)
            enterLiveWorld(view)
            testHooks.peekHex(view.viewModel, 0, 0)
            const layer = findByName(view, "bottomControlsLoader").item
            let card = null
            tryVerify(() => (card = findByName(layer, "tileInspectorCard")) !== null && layer.isSettled
                      && card.presenter.hasTile)
            expectLightFace(shot(view, "live-world", 400), view, card, "the tile card")
            mouseClick(findByName(findByName(view, "topHudLoader").item, "gameMenuButton"))
            shot(view, "game-menu", 400)
            keyClick(Qt.Key_Escape)
            keyClick(Qt.Key_Question, Qt.ShiftModifier)
            shot(view, "shortcuts", 400)
            // The overlay's flag outlives the window.
            keyClick(Qt.Key_Escape)
            tryVerify(() => !MacControlsManager.isShowingShortcutsOverlay)
        }

        function test_the_world_hub_and_diplomacy() {
            const view = enterHub()
            enterLiveWorld(view)
            mouseClick(findByName(findByName(view, "topHudLoader").item, "worldHubButton"))
            const loader = findByName(view, "regionSheetLoader")
            tryVerify(() => loader.item !== null)
            // The map shows dimmed beside the sheet, in the theme's colours.
            const surface = findByName(view, "mapLoader").item.surface
            const image = shot(view, "world-hub", 600)
            verify(!surface.darkAppearance, "the map behind the World Hub is drawn dark")
            const l = lightnessAt(image, view, view, view.width - 60, view.height - 160)
            verify(l > 0.5, "the map beside the sheet is dark (lightness " + l.toFixed(2) + ")")
            const sheet = loader.item
            mouseClick(findByName(sheet, "tab-" + WorldHubPresenter.MyRegion))
            shot(view, "my-region", 600)
            mouseClick(findByName(sheet, "tab-" + WorldHubPresenter.ShardFeed))
            shot(view, "world-feed", 400)
            for (const section of ["Diplomacy", "Inbox", "Shop"]) {
                mouseClick(findByName(sheet, "section-" + section))
                shot(view, section.toLowerCase(), 600)
            }
        }

        function test_a_battle() {
            const view = enterHub()
            view.viewModel.launchMode(4)
            tryCompare(view.viewModel, "stage", GameViewModel.InGame)
            let hud = null
            tryVerify(() => (hud = findByName(view, "soloBattleHud")) !== null && hud.visible && hud.height > 0)
            shot(view, "battle", 2500)
        }
    }
}
