// The online mode screens on the real main screen: the matchmaking lobby and
// the seasonal era hub opened from the home hub by mouse clicks (without a
// server first, then with the states a server would leave), the match panel
// through its phases and the era panel with its Standings and Exit. Every
// state is saved as a screenshot.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 1100
    height: 820

    Component { id: mainView; MainGameView { id: mainGameView; width: root.width; height: root.height; viewModel: testHooks.newViewModel(mainGameView) } }
    Component { id: settingsEditor; SettingsFieldEditor {} }

    TiloraTestCase {
        id: tc
        name: "OnlineModes"
        when: windowShown

        property int step: 0
        // `settle` lets animations finish for the picture only; checks wait on conditions.
        function shot(view, label, settle) {
            if (settle) wait(settle)
            step += 1
            const n = (step < 10 ? "0" : "") + step
            grabImage(view).save(testHooks.screenshotDir + "/online-modes-" + n + "-" + label + ".png")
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
        function visibleByName(item, name) {
            let found = null
            tryVerify(() => (found = findByName(item, name)) !== null && found.visible && found.width > 0, 15000,
                      "no visible " + name)
            return found
        }
        function click(item) {
            verify(item, "nothing to click")
            tryVerify(() => item.visible && item.width > 0, 5000, "cannot click " + item.objectName)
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
            // The fading splash would still take the first clicks.
            tryVerify(() => !splash.active)
            return view
        }
        // The hub's online card, then the mode's row: the mode's sheet.
        function openOnlineMode(view, row, sheetName) {
            const loader = findByName(view, "hubLoader")
            tryVerify(() => loader.item !== null && loader.opacity === 1)
            const hub = loader.item
            // Back from a sheet, the hub still shows the online modes' page.
            const page = findByName(hub, "onlineModesPage")
            if (!(page && page.visible && page.width > 0)) click(findByName(hub, "card-online"))
            let found = null
            tryVerify(() => (found = findByName(hub, "modeRow-" + row)) !== null && !hub.stack.busy)
            click(findByName(found, "modeButton"))
            return visibleByName(findByName(view, "sheets"), sheetName)
        }
        // A panel slides in by frames, which a software-drawn map makes slow.
        function settled(panel) {
            tryVerify(() => panel.opacity === 1, 15000, panel.objectName + " still entering")
        }

        function init() { testHooks.resetPreferences() }

        function test_a_the_lobby_without_a_server() {
            const view = openHub()
            const vm = view.viewModel
            let lobby = openOnlineMode(view, "Matchmaking", "matchmakingLobbySheet")
            const p = lobby.presenter
            tryVerify(() => findByName(lobby, "formatCard").height > 0)
            // Offline: only the instant match is offered, and the sheet says why.
            verify(!findByName(lobby, "quickMatch").enabled)
            verify(!findByName(lobby, "createRoom").enabled)
            verify(findByName(lobby, "launchAIFill").enabled)
            verify(findByName(lobby, "lobbyOfflineNote").visible)
            compare(p.offlineNote, vm.onlineModesNotice)
            compare(findByName(lobby, "openRoomsEmpty").text, "Offline right now. Use Launch (AI Fill) to play an instant match.")
            compare(p.quickMatchText, "Quick Match (1v1)")
            shot(view, "lobby-offline", 300)

            click(findByName(lobby, "segment-1"))
            tryCompare(p, "playersPill", "4 Players")
            compare(p.turnsPill, "30 Turns Max")
            compare(p.quickMatchText, "Quick Match (2v2)")

            click(findByName(lobby, "regionPicker"))
            const europe = findByName(lobby.regionMenu.contentItem, "menuEntry2")
            tryVerify(() => europe !== null && europe.visible)
            shot(view, "lobby-region-menu", 200)
            click(europe)
            tryCompare(p, "regionIndex", 2)
            compare(findByName(lobby, "regionPicker").text, "Europe")

            // Close, then open again: the format is 1v1 once more.
            click(findByName(lobby, "sheetCancel"))
            tryVerify(() => findByName(view, "matchmakingLobbySheet") === null)
            compare(vm.stage, GameViewModel.HomeHub)
            lobby = openOnlineMode(view, "Matchmaking", "matchmakingLobbySheet")
            compare(lobby.presenter.selectedFormat, 0)
            compare(lobby.presenter.regionIndex, 2)
        }

        function test_b_lobby_states_from_a_server() {
            const view = openHub()
            const vm = view.viewModel
            const lobby = openOnlineMode(view, "Matchmaking", "matchmakingLobbySheet")
            const p = lobby.presenter
            testHooks.setServerConnected(vm, true)
            tryVerify(() => findByName(lobby, "quickMatch").enabled)
            compare(findByName(lobby, "openRoomsEmpty").text, "No waiting rooms right now. Create one or use Launch (AI Fill).")
            shot(view, "lobby-connected-empty", 200)

            testHooks.stageLobby(vm, "rooms", false, "")
            const first = visibleByName(lobby, "openRoom0")
            verify(findByName(lobby, "openRoom2").visible)
            verify(!findByName(lobby, "openRoomsEmpty").visible)
            compare(first.title, "1v1 · Ava <b>the Bold</b>")
            compare(findByName(lobby, "openRoom2").title, "FFA · Commander")
            shot(view, "lobby-open-rooms", 200)

            testHooks.stageLobby(vm, "rooms", true, "")
            tryVerify(() => !findByName(lobby, "quickMatch").enabled)
            verify(!findByName(lobby, "createRoom").enabled)
            verify(findByName(lobby, "launchAIFill").enabled)
            verify(!findByName(lobby, "openRoomsRefresh").interactive)
            shot(view, "lobby-loading", 200)

            testHooks.stageLobby(vm, "host", false, "")
            const card = visibleByName(lobby, "activeRoomCard")
            verify(!findByName(lobby, "quickActionsCard").visible)
            verify(!findByName(lobby, "openRoomsCard").visible)
            compare(findByName(lobby, "roomTitle").text, "2v2 Teams Room")
            compare(findByName(lobby, "roomSubtitle").text, "2/4 players seated · Europe")
            verify(findByName(card, "startWithAIFill").visible)
            compare(findByName(card, "leaveRoom").text, "Cancel Room")
            compare(p.seats.length, 4)
            shot(view, "lobby-waiting-as-host", 200)

            testHooks.stageLobby(vm, "guest", false, "")
            tryCompare(p, "isHost", false)
            verify(!findByName(card, "startWithAIFill").visible)
            verify(findByName(card, "guestWaitNote").visible)
            compare(findByName(card, "leaveRoom").text, "Leave")
            compare(p.roomSubtitle, "2/2 players seated · South America")
            shot(view, "lobby-full-room-as-guest", 200)

            testHooks.stageLobby(vm, "rooms", false, "Match room not found.")
            const banner = visibleByName(lobby, "lobbyError")
            compare(banner.text, "Match room not found.")
            shot(view, "lobby-error", 200)
        }

        function test_c_the_match_panel_through_its_phases() {
            const view = openHub()
            const vm = view.viewModel
            // Offline, Launch (AI Fill) still starts an instant match.
            const lobby = openOnlineMode(view, "Matchmaking", "matchmakingLobbySheet")
            click(findByName(lobby, "launchAIFill"))
            tryCompare(vm, "stage", GameViewModel.InGame)
            tryVerify(() => findByName(view, "matchmakingLobbySheet") === null)
            let instant = visibleByName(view, "matchmakingHud")
            compare(instant.presenter.turnBadge, "1v1 · Turn 1/25")
            settled(instant)
            shot(view, "match-instant", 200)
            click(findByName(instant, "matchEndTurn"))
            tryCompare(instant.presenter, "turnBadge", "1v1 · Turn 2/25")
            click(findByName(instant, "matchExit"))
            tryCompare(vm, "stage", GameViewModel.HomeHub)
            tryVerify(() => findByName(view, "matchmakingHud") === null)

            testHooks.enterMatch(vm, "running")
            tryCompare(vm, "stage", GameViewModel.InGame)
            let hud = visibleByName(view, "matchmakingHud")
            compare(hud.presenter.turnBadge, "2v2 · Turn 6/30")
            compare(findByName(hud, "matchSideLabel").text, "Team 1")
            compare(findByName(hud, "matchEnemySides").text, "0 Enemy Sides")
            verify(findByName(hud, "matchEndTurn").visible)
            settled(hud)
            shot(view, "match-running", 200)

            testHooks.enterMatch(vm, "defeat")
            tryVerify(() => hud.presenter.hasOutcome)
            const card = visibleByName(hud, "matchOutcomeCard")
            compare(card.title, "Match Defeat · 2v2 Teams")
            compare(card.reason, "All allied Home Bases fell to rival forces. Score: 37")
            verify(!findByName(hud, "matchPill").visible)
            shot(view, "match-defeat", 300)

            testHooks.enterMatch(vm, "victory")
            tryVerify(() => hud.presenter.isVictory)
            compare(card.title, "Match Victory! · 2v2 Teams")
            shot(view, "match-victory", 300)

            // New Match: the match is left for the hub and the lobby opens.
            click(findByName(card, "outcomePrimary"))
            tryCompare(vm, "stage", GameViewModel.HomeHub)
            visibleByName(findByName(view, "sheets"), "matchmakingLobbySheet")
            tryVerify(() => findByName(view, "matchmakingHud") === null)
            shot(view, "match-new-match-lobby", 300)
        }

        // A won duel keeps its result: the tile card greys its moves with the
        // reason, beside the outcome card.
        function test_cc_a_won_duel_greys_its_moves() {
            const view = openHub()
            const vm = view.viewModel
            const lobby = openOnlineMode(view, "Matchmaking", "matchmakingLobbySheet")
            click(findByName(lobby, "launchAIFill"))
            tryCompare(vm, "stage", GameViewModel.InGame)
            const hud = visibleByName(view, "matchmakingHud")
            let tileCard = null
            tryVerify(() => (tileCard = findByName(view, "tileInspectorCard")) !== null && tileCard.presenter.hasTile)
            let grow = null
            tryVerify(() => (grow = findByName(tileCard, "inspectorAction-grow")) !== null && grow.visible)
            tryVerify(() => grow.enabled, 3000, grow.note)

            testHooks.winMatch(vm)
            tryVerify(() => hud.presenter.isVictory)
            tryVerify(() => (grow = findByName(tileCard, "inspectorAction-grow")) !== null && !grow.enabled)
            compare(grow.note, "This match is over and its result stands. Choose what comes next on its card.")
            verify(visibleByName(hud, "matchOutcomeCard"))
            settled(hud)
            shot(view, "duel-won-moves-greyed", 400)
        }

        // A duel in the red-green palette, on the 3D board and on the 2D map
        // (M): the rival's tiles take the palette's hostile colour.
        function test_cb_a_duel_in_the_deutan_palette() {
            const view = openHub()
            const vm = view.viewModel
            const editor = createTemporaryObject(settingsEditor, root, { viewModel: vm })
            editor.setValue("accessibility.colorblindMode", "deuteranopia")
            const lobby = openOnlineMode(view, "Matchmaking", "matchmakingLobbySheet")
            click(findByName(lobby, "launchAIFill"))
            tryCompare(vm, "stage", GameViewModel.InGame)
            const hud = visibleByName(view, "matchmakingHud")
            settled(hud)
            shot(view, "duel-deutan", 400)
            keyClick(Qt.Key_M)
            shot(view, "duel-deutan-2d-map", 600)
            click(findByName(hud, "matchExit"))
            tryCompare(vm, "stage", GameViewModel.HomeHub)
        }

        function test_d_the_era_hub_without_and_with_a_server() {
            const view = openHub()
            const vm = view.viewModel
            const hubSheet = openOnlineMode(view, "Seasonal Eras", "seasonalEraHubSheet")
            const p = hubSheet.presenter
            compare(findByName(hubSheet, "eraTitle").text, "Era 1 · Sunlit Surge")
            // No server runs the season: it is played here, and the word says so.
            compare(findByName(hubSheet, "eraStatus").text, "On This Device")
            compare(p.twists.length, 5)
            compare(findByName(hubSheet, "enterEra").text, "Enter Era 1 · Sunlit Surge")
            verify(findByName(hubSheet, "standingsEmpty").visible)
            verify(findByName(hubSheet, "eraOfflineNote").visible)
            compare(p.offlineNote, vm.onlineModesNotice)
            verify(findByName(hubSheet, "eraArchive").visible)
            shot(view, "era-hub-offline", 300)

            testHooks.setServerConnected(vm, true)
            testHooks.stageEraHub(vm)
            const first = visibleByName(hubSheet, "standing0")
            compare(first.name, "Ava <b>Bold</b>")
            compare(findByName(hubSheet, "standing2").name, "You (You)")
            verify(findByName(hubSheet, "standing2").isLocal)
            verify(!findByName(hubSheet, "standingsEmpty").visible)
            // The awards' rows come with the standings, a frame or so later.
            visibleByName(hubSheet, "award0")
            compare(p.archive.length, 3)
            shot(view, "era-hub-standings-and-awards", 300)

            const scroller = findByName(hubSheet, "sheetPanel")
            mouseWheel(scroller, scroller.width / 2, scroller.height / 2, 0, -1200)
            shot(view, "era-hub-awards-and-archive", 400)

            click(findByName(hubSheet, "sheetCancel"))
            tryVerify(() => findByName(view, "seasonalEraHubSheet") === null)

            // Entering the featured era closes the hub and brings its panel.
            const again = openOnlineMode(view, "Seasonal Eras", "seasonalEraHubSheet")
            click(findByName(again, "enterEra"))
            tryCompare(vm, "stage", GameViewModel.InGame)
            tryVerify(() => findByName(view, "seasonalEraHubSheet") === null)
            const hud = visibleByName(view, "seasonalEraHud")
            compare(hud.presenter.title, "Era 1 · Sunlit Surge")
            const turnOf = () => Number(hud.presenter.stats.split("Turn ")[1])
            const before = turnOf()
            click(findByName(hud, "eraEndTurn"))
            tryCompare(hud.presenter, "stats", hud.presenter.stats.replace("Turn " + before, "Turn " + (before + 1)))
            settled(hud)
            shot(view, "era-entered-next-turn", 200)
            click(findByName(hud, "eraExit"))
            tryCompare(vm, "stage", GameViewModel.HomeHub)
        }

        function test_e_the_era_panel() {
            const view = openHub()
            const vm = view.viewModel
            testHooks.enterEraRun(vm)
            tryCompare(vm, "stage", GameViewModel.InGame)
            const hud = visibleByName(view, "seasonalEraHud")
            compare(hud.presenter.title, "Era 1 · Sunlit Surge")
            verify(hud.presenter.stats.startsWith("#3 · 620 pts · "))
            compare(hud.presenter.chips.length, 4)
            settled(hud)
            shot(view, "era-panel", 200)

            // Standings: the hub over the running era offers the way back.
            click(findByName(hud, "eraStandings"))
            const hubSheet = visibleByName(findByName(view, "sheets"), "seasonalEraHubSheet")
            compare(findByName(hubSheet, "enterEra").text, "Return to Active Era")
            shot(view, "era-panel-standings", 300)
            click(findByName(hubSheet, "enterEra"))
            tryVerify(() => findByName(view, "seasonalEraHubSheet") === null)

            click(findByName(hud, "eraExit"))
            tryCompare(vm, "stage", GameViewModel.HomeHub)
            tryVerify(() => findByName(view, "seasonalEraHud") === null)
        }
    }
}
