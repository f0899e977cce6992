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

    TiloraTestCase {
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

        function openHub() {
            const view = createTemporaryObject(mainView, root)
            tryCompare(view.viewModel, "bootState", GameViewModel.Failed)
            view.viewModel.completeLaunchSplash()
            const hub = findByName(view, "hubLoader")
            tryVerify(() => hub.item !== null && hub.opacity === 1, 5000)
            return view
        }
        function hubCard(view, kind) {
            const hub = findByName(view, "hubLoader").item
            let card = null
            tryVerify(() => {
                const column = findByName(hub, "card-" + kind) || findCardOfKind(hub, kind)
                card = column && column.item ? column.item : null
                return card !== null && card.visible && card.width > 0
            })
            return card
        }
        function findCardOfKind(item, kind) {
            if (!item) return null
            if (item.entry !== undefined && item.entry !== null && item.entry.kind === kind) return item
            const kids = item.children
            for (let i = 0; i < kids.length; ++i) {
                const found = findCardOfKind(kids[i], kind)
                if (found) return found
            }
            return null
        }
        // The click shows the card in the frame after it, while the hub is
        // still up; the card goes only once the board has drawn.
        function expectProgressThenBoard(view, target, label) {
            const vm = view.viewModel
            const progress = findByName(view, "gameEntryProgress")
            waitForRendering(view)
            verify(!progress.visible)
            mouseClick(target, target.width / 2, target.height / 2)
            verify(progress.visible, label + ": no progress after the click")
            compare(vm.stage, GameViewModel.HomeHub)
            shot(view, label + "-progress-on-hub")
            tryCompare(vm, "stage", GameViewModel.InGame, 5000)
            const surface = findByName(view, "mapLoader").item.surface
            tryVerify(() => !progress.visible, 8000)
            verify(surface.drawnHexCount() > 0, label + ": the card went before the board drew")
        }

        function test_mode_rows_show_progress_until_the_board_draws_data() {
            return [
                { tag: "solo battle", category: "solo", row: "Battle" },
                { tag: "solo sandbox", category: "solo", row: "Sandbox" },
                { tag: "online infinite", category: "online", row: "Infinite" },
            ]
        }
        function test_mode_rows_show_progress_until_the_board_draws(data) {
            const view = openHub()
            const hub = findByName(view, "hubLoader").item
            mouseClick(hubCard(view, data.category))
            let row = null
            tryVerify(() => (row = findByName(hub, "modeRow-" + data.row)) !== null && !hub.stack.busy)
            expectProgressThenBoard(view, findByName(row, "modeButton"), data.row.toLowerCase())
        }

        function test_the_continue_card_shows_progress_until_the_board_draws() {
            const view = openHub()
            const vm = view.viewModel
            vm.launchMode(4)  // a battle, so the hub offers to continue it
            tryCompare(vm, "stage", GameViewModel.InGame, 5000)
            vm.returnToHomeHub()
            tryCompare(vm, "stage", GameViewModel.HomeHub)
            tryVerify(() => findByName(view, "hubLoader").opacity === 1, 5000)
            expectProgressThenBoard(view, hubCard(view, "continue"), "continue")
        }

        // How many of a grid of points differ between two grabs of the view.
        function differingPoints(a, b) {
            let differing = 0
            for (let y = 2; y < a.height; y += 12) {
                for (let x = 2; x < a.width; x += 12) {
                    if (a.red(x, y) !== b.red(x, y) || a.green(x, y) !== b.green(x, y) || a.blue(x, y) !== b.blue(x, y))
                        ++differing
                }
            }
            return differing
        }

        // Before any game the hub makes one copy of the game's layers and
        // draws it out of the player's sight, so the first entry finds their
        // shaders built instead of holding its frame while it builds them.
        function test_the_hub_draws_the_game_layers_unseen_before_the_first_game() {
            const view = createTemporaryObject(mainView, root)
            const vm = view.viewModel
            tryCompare(vm, "bootState", GameViewModel.Failed)
            const warmUp = findByName(view, "hudWarmUpLoader")
            verify(warmUp !== null, "the hub makes no copy of the game's layers")
            let whileCopied = null
            let copyHoldsLayers = false
            // Read at once: the copy may be dropped before the next poll.
            warmUp.loaded.connect(() => {
                copyHoldsLayers = findByName(warmUp.item, "commandBar") !== null
                whileCopied = grabImage(view)
            })
            vm.completeLaunchSplash()
            const hub = findByName(view, "hubLoader")
            tryVerify(() => hub.item !== null && hub.opacity === 1, 5000)
            tryVerify(() => whileCopied !== null, 20000)
            verify(copyHoldsLayers, "the copy holds no game layers")
            verify(!warmUp.enabled, "the copy takes input")
            // Drawn once, then dropped; the game's own layers were never made.
            tryVerify(() => warmUp.item === null && !warmUp.active, 20000)
            verify(!findByName(view, "topHudLoader").active)
            verify(!findByName(view, "bottomControlsLoader").active)
            waitForRendering(view)
            const afterwards = grabImage(view)
            whileCopied.save(testHooks.screenshotDir + "/game-entry-hub-during-warm-up.png")
            shot(view, "hub-after-warm-up")
            // What the player saw while the copy was drawn is the hub alone.
            const points = Math.ceil((afterwards.width - 2) / 12) * Math.ceil((afterwards.height - 2) / 12)
            verify(differingPoints(whileCopied, afterwards) < points / 100,
                   "the copy showed through the hub: " + differingPoints(whileCopied, afterwards) + " of " + points)

            // Not again: a later visit of the hub has the game's layers already built once.
            let card = null
            tryVerify(() => (card = findByName(hub.item, "card-tutorial")) !== null && card.visible && card.width > 0)
            mouseClick(card, card.width / 2, card.height / 2)
            tryCompare(vm, "stage", GameViewModel.InGame, 5000)
            verify(!warmUp.active)
            vm.returnToHomeHub()
            tryCompare(vm, "stage", GameViewModel.HomeHub)
            tryVerify(() => hub.opacity === 1, 5000)
            waitForRendering(view)
            verify(!warmUp.active && warmUp.item === null, "the copy was made again")
        }

        // The lobby opens over the hub at once: no board is coming.
        function test_the_lobby_row_shows_no_board_progress() {
            const view = openHub()
            const hub = findByName(view, "hubLoader").item
            mouseClick(hubCard(view, "online"))
            let row = null
            tryVerify(() => (row = findByName(hub, "modeRow-Matchmaking")) !== null && !hub.stack.busy)
            const button = findByName(row, "modeButton")
            mouseClick(button, button.width / 2, button.height / 2)
            verify(!findByName(view, "gameEntryProgress").visible)
        }
    }
}
