// The tile card in a real window on the program's own view model: opened on
// each kind of tile (own home base, field tile with a structure, wild, a
// rival's with the strike card, an ally's, a wiped-out player's wild tile),
// expanded and compact, in the dark and the light look, with a drawer card
// used, a held Grow, a mouse swipe and a demolition asked first. Each state
// is checked through the world and saved as a screenshot.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 900
    height: 760

    Component { id: vmComponent; QtObject { id: vmSlot; readonly property GameViewModel viewModel: testHooks.newViewModel(vmSlot) } }
    Component {
        id: bottomComponent
        BottomControlsLayer { width: root.width - 32; height: root.height - 12; x: 16 }
    }

    Rectangle { anchors.fill: parent; color: Appearance.themeMode === Appearance.Light ? "#c9d6e2" : "#27415a" }

    TiloraTestCase {
        id: tc
        name: "TileInspector"
        when: windowShown

        // `settle` lets animations finish for the picture only; checks wait on conditions.
        function shot(label, settle) {
            if (settle) wait(settle)
            grabImage(root).save(testHooks.screenshotDir + "/tile-inspector-" + label + ".png")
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
        function makeWorld() {
            const vm = createTemporaryObject(vmComponent, root).viewModel
            verify(vm)
            tryCompare(vm, "bootState", GameViewModel.Failed)
            vm.tile.tapHex(0, 0)
            vm.tile.confirmHomeBasePlacement()
            verify(!vm.isPlacingHomeBase)
            vm.settings.grantDeveloperBonusLR(30)
            const layer = createTemporaryObject(bottomComponent, root, { viewModel: vm, isLandscape: false,
                                                                          containerSize: Qt.size(root.width, root.height) })
            return { vm: vm, layer: layer }
        }
        function cardOf(layer) {
            let card = null
            tryVerify(() => (card = findByName(layer, "tileInspectorCard")) !== null)
            return card
        }
        function open(w, q, r) {
            testHooks.peekHex(w.vm, q, r)
            const card = cardOf(w.layer)
            tryVerify(() => w.layer.isSettled && card.presenter.hasTile)
            return card
        }
        function button(card, key) {
            let b = null
            tryVerify(() => (b = findByName(card, "inspectorAction-" + key)) !== null && b.visible && b.width > 0,
                      3000, "no button " + key)
            return b
        }
        function press(card, key) {
            const b = button(card, key)
            tryVerify(() => b.enabled, 3000, key + " is disabled")
            settle(b)
            mouseClick(b, b.width / 2, b.height / 2)
        }
        // The card lays out anew as its lines and drawer change: every
        // positioner above the item has placed its children.
        function settle(item) {
            for (let p = item.parent; p; p = p.parent) waitForItemPolished(p)
        }
        function tile(w, q, r) { return testHooks.tileInfo(w.vm, q, r) }

        function init() {
            testHooks.resetPreferences()
            testHooks.setLinkedEmail("")
            Appearance.themeMode = Appearance.Dark
            MacControlsManager.selectQuickSlotTab("buildings")
        }
        function cleanup() { Appearance.themeMode = Appearance.Dark }

        // A refusal of the rules reads in the card's words: a thin home's
        // builds and a besieged tile's Grow.
        function test_refusals_in_the_cards_words() {
            const w = makeWorld()
            let card = open(w, 0, 0)
            verify(tile(w, 0, 0).lr < 6)
            verify(!button(card, "buildBase-townHall").enabled)
            const structure = findByName(card, "inspectorCard-structure")
            tryVerify(() => findByName(structure, "inspectorCardRefusal") !== null)
            compare(findByName(structure, "inspectorCardRefusal").text,
                    "Build Town Hall: Grow Home Base to 6+ LR to build Town Hall")
            shot("home-builds-greyed", 200)

            testHooks.putTile(w.vm, 1, 0, "player-local", 4)
            testHooks.besiegeTile(w.vm, 1, 0, true)
            w.vm.tile.clearSelection()
            card = open(w, 1, 0)
            verify(!button(card, "grow").enabled)
            compare(button(card, "grow").note, "⚠️ Under Siege (-1 DEF, Severed Supply)")
            shot("own-besieged", 200)
        }

        function test_own_tiles_expanded_compact_dark_and_light() {
            const w = makeWorld()
            const card = open(w, 0, 0)
            // Desktop "Auto": the drawer is open at once.
            verify(card.presenter.expanded)
            compare(findByName(card, "tileTitle").text, card.presenter.title)
            verify(findByName(card, "inspectorDrawer").visible)
            button(card, "buildBase-townHall")
            shot("home-expanded-dark", 200)

            // The Units tab of the bar shows the training buttons.
            press(card, "units")
            tryCompare(MacControlsManager, "activeQuickSlotTab", "units")
            button(card, "train-archer")
            shot("home-units-dark", 100)
            press(card, "train-vanguard")
            tryVerify(() => tile(w, 0, 0).unit === "Vanguard")

            // Compact: only the header and the bar.
            settle(findByName(card, "inspectorExpandButton"))
            mouseClick(findByName(card, "inspectorExpandButton"))
            tryVerify(() => !card.presenter.expanded)
            verify(!findByName(card, "inspectorDrawer").visible)
            shot("home-compact-dark", 100)

            Appearance.themeMode = Appearance.Light
            shot("home-compact-light", 100)
            settle(findByName(card, "inspectorExpandButton"))
            mouseClick(findByName(card, "inspectorExpandButton"))
            tryVerify(() => card.presenter.expanded)
            shot("home-expanded-light", 100)

            // The drawer stays within its height and scrolls what is beyond.
            const scroll = findByName(card, "inspectorDrawerScroll")
            compare(card.resolvedDrawerMaxHeight, TiloraLayout.inspectorDrawerMaxHeight(root.height, root.width > root.height))
            verify(scroll.height <= card.resolvedDrawerMaxHeight)
            card.drawerMaxHeight = 110
            tryVerify(() => scroll.height === 110)
            verify(scroll.interactive)
            scroll.contentY = scroll.contentHeight - scroll.height
            shot("drawer-scrolled-light", 100)
        }

        function test_held_grow_pours_on_the_beat() {
            const w = makeWorld()
            const card = open(w, 0, 0)
            const grow = button(card, "grow")
            settle(grow)
            const before = tile(w, 0, 0).lr
            mousePress(grow, grow.width / 2, grow.height / 2)
            tryVerify(() => tile(w, 0, 0).lr === before + 1)
            verify(card.presenter.isGrowHeld)
            // The beat keeps pouring while the button is held.
            tryVerify(() => tile(w, 0, 0).lr >= before + 3, 3000)
            mouseRelease(grow, grow.width / 2, grow.height / 2)
            const after = tile(w, 0, 0).lr
            // The release stops the beat; that no later beat pours is shown on a
            // manual clock in the presenter's own test.
            tryVerify(() => !card.presenter.isGrowHeld)
            compare(tile(w, 0, 0).lr, after, "no pour after the release")
        }

        // The pour that fills the tile turns Grow down under the pointer;
        // once a build makes room, Grow pours again on the next click.
        function test_grow_pours_again_after_a_pour_filled_the_tile() {
            const w = makeWorld()
            testHooks.putTile(w.vm, 1, 0, "player-local", 9)
            const card = open(w, 1, 0)
            const grow = button(card, "grow")
            settle(grow)
            mouseClick(grow, grow.width / 2, grow.height / 2)
            tryVerify(() => tile(w, 1, 0).lr === 10)
            tryVerify(() => !grow.enabled, 3000, "Grow stays on at the cap")
            press(card, "build")
            press(card, "build-market")
            tryVerify(() => tile(w, 1, 0).improvement === "Market")
            const lr = tile(w, 1, 0).lr
            verify(lr < 10)
            press(card, "grow")
            tryVerify(() => tile(w, 1, 0).lr === lr + 1, 3000, "Grow did not pour")
        }

        function test_structure_card_builds_and_asks_before_demolishing() {
            const w = makeWorld()
            testHooks.putTile(w.vm, 1, 0, "player-local", 8)
            const card = open(w, 1, 0)
            press(card, "build")
            press(card, "build-market")
            tryVerify(() => tile(w, 1, 0).improvement === "Market")
            button(card, "upgradeStructure")
            shot("field-market", 100)

            press(card, "demolish")
            const confirmation = findByName(card, "inspectorConfirmation")
            tryVerify(() => confirmation.visible)
            compare(card.presenter.confirmationTitle, "Demolish Market?")
            compare(tile(w, 1, 0).improvement, "Market")
            shot("demolish-confirmation", 100)
            settle(findByName(card, "inspectorConfirm"))
            mouseClick(findByName(card, "inspectorConfirm"))
            tryVerify(() => tile(w, 1, 0).improvement === "")
        }

        // The demolition question, asked under a still pointer, leaves no
        // button's tip floating over the card.
        function test_the_demolish_question_leaves_no_tip() {
            const w = makeWorld()
            testHooks.putTile(w.vm, 1, 0, "player-local", 8)
            const card = open(w, 1, 0)
            press(card, "build")
            press(card, "build-market")
            tryVerify(() => tile(w, 1, 0).improvement === "Market")
            // The upgrade waits for power and says why on hover.
            const upgrade = button(card, "upgradeStructure")
            settle(upgrade)
            mouseMove(upgrade, upgrade.width / 2, upgrade.height / 2)
            const tips = []
            const collect = item => { if (item.objectName === "inspectorTip") tips.push(item); for (let i = 0; i < item.children.length; ++i) collect(item.children[i]) }
            collect(card)
            tryVerify(() => tips.some(t => t.visible), 3000, "the upgrade's tip shows")
            press(card, "demolish")
            const confirmation = findByName(card, "inspectorConfirmation")
            tryVerify(() => confirmation.visible && confirmation.height > 0)
            settle(findByName(card, "inspectorConfirm"))
            shot("demolish-question-no-tip", 100)
            for (const t of tips) verify(!t.visible, "a tip floats over the question: " + t.children[0].text)
            mouseClick(findByName(card, "inspectorCancel"))
            tryVerify(() => !confirmation.visible)
        }

        function test_swipe_with_the_mouse() {
            const w = makeWorld()
            const card = open(w, 0, 0)
            compare(card.presenter.rightSwipeTitle, "+1 LR")
            const summary = findByName(card, "inspectorSummary")
            settle(summary)
            const before = tile(w, 0, 0).lr
            // A short drag springs back without acting.
            mouseDrag(summary, 40, summary.height / 2, 30, 0, Qt.LeftButton, Qt.NoModifier, 20)
            tryVerify(() => card.presenter.swipeOffset === 0)
            compare(tile(w, 0, 0).lr, before)
            // Past the threshold the revealed action runs on release.
            mousePress(summary, 40, summary.height / 2)
            for (let x = 50; x <= 140; x += 10) mouseMove(summary, x, summary.height / 2, 10)
            tryVerify(() => card.presenter.armedSide === "right")
            shot("swipe-armed", 50)
            mouseRelease(summary, 140, summary.height / 2)
            tryVerify(() => tile(w, 0, 0).lr === before + 1)

            // A sideways two-finger scroll: three steps of 30 points arm the
            // side, and the pause after them runs it.
            for (let i = 0; i < 3; ++i) mouseWheel(summary, 60, summary.height / 2, -120, 0)
            compare(card.presenter.armedSide, "right")
            tryVerify(() => tile(w, 0, 0).lr === before + 2)
            compare(card.presenter.swipeOffset, 0)
        }

        // The bar's first button sits at one place on screen whatever the
        // card holds: a wild tile, the home base, a field tile before and
        // after a build, the shielded home base with its badge; at every
        // text size.
        function test_the_bar_keeps_its_place_whatever_the_card_holds_data() {
            return [ { tag: "standard", scale: 1 }, { tag: "large", scale: 1.25 } ]
        }
        function test_the_bar_keeps_its_place_whatever_the_card_holds(data) {
            const w = makeWorld()
            w.layer.textScale = data.scale
            testHooks.putTile(w.vm, 1, 0, "player-local", 8)
            w.vm.tile.reinforceTile(0, 0, 3)
            const placeOf = (card, key) => {
                const b = button(card, key)
                settle(b)
                const p = b.mapToItem(root, 0, 0)
                return { x: Math.round(p.x), y: Math.round(p.y) }
            }
            const seen = []
            const look = (label, q, r, key, before) => {
                w.vm.tile.clearSelection()
                if (before) before()
                const card = open(w, q, r)
                seen.push({ label: label, at: placeOf(card, key) })
                shot("bar-" + data.tag + "-" + label, 150)
                return card
            }
            look("wild", 2, 0, "claim")
            look("home", 0, 0, "grow")
            const field = look("field", 1, 0, "grow")
            press(field, "build-market")
            tryVerify(() => tile(w, 1, 0).improvement === "Market")
            seen.push({ label: "field-market", at: placeOf(field, "grow") })
            shot("bar-" + data.tag + "-field-market", 150)
            look("shielded-home", 0, 0, "grow", () => testHooks.shieldTile(w.vm, 0, 0, 3))
            for (const s of seen.slice(1))
                compare(s.at, seen[0].at, s.label + " moved the first button from " + JSON.stringify(seen[0].at))
        }

        function test_wild_rival_ally_and_wiped_out_cards() {
            const w = makeWorld()
            // Wild next to the base: claim from it.
            w.vm.tile.reinforceTile(0, 0, 3)
            let card = open(w, 1, 0)
            button(card, "claim")
            shot("wild", 100)
            press(card, "claim")
            tryVerify(() => tile(w, 1, 0).owner === "mine")

            // A rival's outpost with a strong neighbour: the strike card.
            w.vm.settings.spawnRivalFactionNearby()
            const rival = testHooks.rivalHome(w.vm)
            verify(rival.found)
            testHooks.putTile(w.vm, rival.q - 1, rival.r, "player-local", 7)
            w.vm.tile.clearSelection()
            card = open(w, rival.q, rival.r)
            verify(card.presenter.strikeShown)
            verify(findByName(card, "inspectorCard-strike").visible)
            verify(card.presenter.oddsText.length > 0)
            button(card, "declareWar")
            shot("rival-strike-card", 150)
            // Shielded: the strike card says so in place of the odds.
            testHooks.shieldTile(w.vm, rival.q, rival.r, 3)
            w.vm.tile.clearSelection()
            card = open(w, rival.q, rival.r)
            tryVerify(() => card.presenter.oddsText.length === 0)
            compare(card.presenter.strikeRefusal, "Shielded: 3 turns")
            verify(!button(card, "attack").enabled)
            shot("rival-shielded", 150)
            // Its last turn reads in the singular.
            testHooks.shieldTile(w.vm, rival.q, rival.r, 1)
            w.vm.tile.clearSelection()
            card = open(w, rival.q, rival.r)
            tryCompare(card.presenter, "strikeRefusal", "Shielded: 1 turn")
            shot("rival-shielded-last-turn", 150)
            testHooks.shieldTile(w.vm, rival.q, rival.r, 0)
            // At war, Attack strikes at once: the source empties to 1 LR.
            testHooks.setRelation(w.vm, rival.id, 1)
            w.vm.tile.clearSelection()
            card = open(w, rival.q, rival.r)
            verify(!findByName(card, "inspectorAction-declareWar"))
            press(card, "attack")
            tryVerify(() => tile(w, rival.q - 1, rival.r).lr === 1 || tile(w, rival.q, rival.r).owner === "mine")
            testHooks.putTile(w.vm, rival.q, rival.r, rival.id, 4)
            testHooks.putTile(w.vm, rival.q - 1, rival.r, "player-local", 7)

            // The same faction as a coalition ally: the ally and troop cards.
            testHooks.setRelation(w.vm, rival.id, 4)
            w.vm.tile.clearSelection()
            card = open(w, rival.q, rival.r)
            button(card, "growAlly")
            button(card, "lend")
            shot("ally-cards", 150)
            const allyLR = tile(w, rival.q, rival.r).lr
            press(card, "lend")
            tryVerify(() => tile(w, rival.q, rival.r).lr > allyLR)

            // Every tile lost: the wild bar offers the way back.
            for (const c of [[0, 0], [1, 0], [rival.q - 1, rival.r]]) testHooks.putTile(w.vm, c[0], c[1], "", 0)
            w.vm.tile.clearSelection()
            card = open(w, 2, 2)
            tryVerify(() => card.presenter.kind === 1)
            button(card, "respawn")
            button(card, "rePickBase")
            shot("wiped-out-bar", 150)
            press(card, "respawn")
            tryVerify(() => tile(w, 2, 2).owner === "mine")
        }
    }
}
