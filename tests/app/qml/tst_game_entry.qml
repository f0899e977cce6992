// Entering a game from the hub in a real window: the tutorial card's click
// shows that the board is coming in the very next frame, before the game
// screen is built, and the card stays until the board has drawn. Each
// state is saved as a screenshot.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 1100
    height: 760

    Component { id: mainView; MainGameView { id: mainGameView; width: root.width; height: root.height; viewModel: testHooks.newViewModel(mainGameView) } }

    TestCase {
        id: tc
        name: "GameEntry"
        when: windowShown

        function shot(item, label) {
            grabImage(item).save(testHooks.screenshotDir + "/game-entry-" + label + ".png")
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

        function test_the_tutorial_card_shows_progress_until_the_board_draws() {
            const view = createTemporaryObject(mainView, root)
            const vm = view.viewModel
            tryCompare(vm, "bootState", GameViewModel.Failed)
            vm.completeLaunchSplash()
            const hub = findByName(view, "hubLoader")
            tryVerify(() => hub.item !== null && hub.opacity === 1, 5000)
            let card = null
            tryVerify(() => (card = findByName(hub.item, "card-tutorial")) !== null && card.visible && card.width > 0)
            waitForRendering(view)
            const progress = findByName(view, "gameEntryProgress")
            verify(!progress.visible)

            mouseClick(card, card.width / 2, card.height / 2)
            // The click only asks for the card: the frame that carries it
            // comes before the game screen is built.
            verify(progress.visible, "no progress after the click")
            compare(vm.stage, GameViewModel.HomeHub)
            shot(view, "progress-on-hub")

            tryCompare(vm, "stage", GameViewModel.InGame, 5000)
            const surface = findByName(view, "mapLoader").item.surface
            const framesAtEntry = surface.boardFrameCount()
            // The game screen's first frame, the board not yet drawn in it.
            verify(progress.visible, "the card went with the hub")
            tryVerify(() => findByName(view, "tutorialOverlay") !== null)
            tryVerify(() => !progress.visible, 8000)
            verify(surface.boardFrameCount() > framesAtEntry && surface.drawnHexCount() > 0,
                   "the card went before the board drew")
            shot(view, "board-drawn")
        }
    }
}
