// The bottom dock and the HUD pills and controls in a real window, on the
// program's own view model: each card and pill in its states (placement,
// walk, tile status with the walk strip, turn pill and quick pour, camera
// stack with the compass and the open layer panel, the walk fob), checked
// through their presenters and saved as screenshots.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 900
    height: 700

    Component { id: vmComponent; QtObject { id: vmSlot; readonly property GameViewModel viewModel: testHooks.newViewModel(vmSlot) } }
    Component {
        id: bottomComponent
        BottomControlsLayer { width: root.width - 32; height: root.height - 12; x: 16 }
    }
    Component { id: pillComponent; TurnReserveLRPillView {} }
    Component { id: pourComponent; QuickPourHUDPill { width: 420 } }
    Component { id: stackComponent; CameraControlStack { x: root.width - 60; y: 20 } }
    Component { id: fobComponent; WalkFobButtonStyle {} }

    Rectangle { anchors.fill: parent; color: "#27415a" }

    TiloraTestCase {
        id: tc
        name: "MainHud"
        when: windowShown

        // `settle` lets animations finish for the picture only; checks wait on conditions.
        function shot(item, label, settle) {
            if (settle) wait(settle)
            grabImage(item).save(testHooks.screenshotDir + "/main-hud-" + label + ".png")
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

        function makeViewModel() {
            const vm = createTemporaryObject(vmComponent, root).viewModel
            verify(vm)
            tryCompare(vm, "bootState", GameViewModel.Failed)
            return vm
        }

        function placeHome(vm) {
            vm.tile.tapHex(0, 0)
            vm.tile.confirmHomeBasePlacement()
            verify(!vm.isPlacingHomeBase)
        }

        function init() {
            testHooks.resetPreferences()
            testHooks.setLinkedEmail("")
        }

        function test_dock_cards() {
            const vm = makeViewModel()
            const layer = createTemporaryObject(bottomComponent, root, { viewModel: vm, isLandscape: false,
                                                                          containerSize: Qt.size(root.width, root.height) })
            compare(layer.presenter.card, BottomDockPresenter.PlacementCard)
            verify(layer.hasVisibleBottomDock)
            const biome = findByName(layer, "placementBiome")
            tryVerify(() => biome !== null && biome.text.length > 0)
            shot(root, "dock-placement-portrait", 50)

            // The card's button places the base.
            const build = findByName(layer, "buildBaseButton")
            mouseClick(build)
            verify(!vm.isPlacingHomeBase)
            tryVerify(() => layer.presenter.card !== BottomDockPresenter.PlacementCard)
            // The placement card has no transition of its own: it goes at once.
            compare(findByName(layer, "buildBaseButton"), null)
            vm.tile.clearSelection()
            tryCompare(layer, "hasVisibleBottomDock", false)

            testHooks.peekHex(vm, 1, 0)
            compare(layer.presenter.card, BottomDockPresenter.TileCard)
            tryVerify(() => findByName(layer, "tileTitle") !== null)
            shot(root, "dock-tile-card", 300)

            vm.walk.startStrideHere()
            testHooks.peekHex(vm, 1, 0)
            verify(layer.presenter.showsWalkStrip)
            shot(root, "dock-tile-with-walk-strip", 300)

            vm.tile.clearSelection()
            compare(layer.presenter.card, BottomDockPresenter.WalkCard)
            tryVerify(() => findByName(layer, "cameraChip") !== null)
            shot(root, "dock-walk-card", 300)

            // A step button walks one hex east.
            const east = findByName(layer, "stepButton2")
            verify(east)
            mouseClick(east)
            const end = findByName(layer, "endWalkButton")
            mouseClick(end)
            // The leaving card keeps what it showed while it slides out.
            const leavingCard = findByName(layer, "endWalkButton")
            verify(leavingCard !== null)
            verify(layer.presenter.card !== BottomDockPresenter.WalkCard)
            verify(findByName(layer, "cameraChip").label.length > 0)
            verify(leavingCard.visible)
            tryCompare(layer, "hasVisibleBottomDock", false)
            tryVerify(() => findByName(layer, "endWalkButton") === null)

            // Landscape: at the bottom left, at most 404 wide.
            layer.isLandscape = true
            testHooks.peekHex(vm, 0, 0)
            const dock = findByName(layer, "bottomDock")
            tryVerify(() => dock.width > 0)
            compare(dock.x, 0)
            verify(dock.width <= 404)
            shot(root, "dock-tile-card-landscape", 300)
        }

        // A card leaving the dock slides down and fades while the next one
        // comes up; the leaving one takes no clicks.
        function test_dock_card_exchange_slides() {
            const vm = makeViewModel()
            placeHome(vm)
            const layer = createTemporaryObject(bottomComponent, root, { viewModel: vm, isLandscape: false,
                                                                          containerSize: Qt.size(root.width, root.height) })
            vm.walk.startStrideHere()
            testHooks.peekHex(vm, 1, 0)
            tryVerify(() => layer.isSettled && findByName(layer, "tileTitle") !== null)
            vm.tile.clearSelection()
            compare(layer.presenter.card, BottomDockPresenter.WalkCard)
            const leaving = findByName(layer, "tileTitle")
            verify(leaving !== null)
            verify(!leaving.enabled)
            verify(!layer.isSettled)
            verify(findByName(layer, "cameraChip") !== null)
            shot(root, "dock-card-exchange", 90)
            tryVerify(() => findByName(layer, "tileTitle") === null)
            tryVerify(() => layer.isSettled)
            verify(findByName(layer, "cameraChip").enabled)
        }

        function test_turn_pill_and_quick_pour() {
            const vm = makeViewModel()
            placeHome(vm)
            vm.settings.grantDeveloperBonusLR(3)
            const pill = createTemporaryObject(pillComponent, root, { viewModel: vm, x: 20, y: 20 })
            const pour = createTemporaryObject(pourComponent, root, { viewModel: vm, x: 20, y: 80 })
            testHooks.advanceClock(18)
            pill.presenter.refresh()
            verify(pill.presenter.accessibilityLabel.indexOf("Reserve LR ") === 0)
            verify(!pour.visible)
            shot(root, "turn-pill", 50)

            mouseClick(pill)
            tryVerify(() => pour.visible)
            verify(pill.presenter.isQuickPourActive)
            shot(root, "turn-pill-quick-pour", 50)

            mouseClick(findByName(pour, "quickPourDone"))
            // It slides up and out, taking no more clicks on the way.
            verify(pour.visible)
            verify(!pour.enabled)
            tryVerify(() => !pour.visible)
            verify(!pill.presenter.isQuickPourActive)

            const compact = createTemporaryObject(pillComponent, root, { viewModel: vm, compact: true, x: 20, y: 140 })
            verify(compact.width < pill.width)
            shot(root, "turn-pill-compact", 50)
        }

        function test_camera_stack_compass_and_layers() {
            const vm = makeViewModel()
            placeHome(vm)
            const stack = createTemporaryObject(stackComponent, root, { viewModel: vm })
            const compass = findByName(stack, "compassButton")
            verify(!compass.visible)
            vm.cameraHUDState.heading = 90
            tryVerify(() => compass.visible)
            compare(findByName(stack, "compassRose").rotation, 270)
            shot(root, "camera-stack-compass", 300)
            const north = vm.cameraResetNorthTrigger
            mouseClick(compass)
            compare(vm.cameraResetNorthTrigger, north + 1)

            const button = findByName(stack, "layerSwitcherButton")
            mouseClick(button)
            const panel = findByName(stack, "layerPanel")
            tryVerify(() => panel.visible)
            shot(root, "camera-stack-layer-panel", 100)
            // Every title and description of the panel is there in full.
            const texts = []
            const collect = (item) => {
                if (item.truncated !== undefined && item.text !== undefined) texts.push(item)
                for (let i = 0; i < item.children.length; ++i) collect(item.children[i])
            }
            collect(panel)
            verify(texts.length >= 6)
            for (const t of texts) verify(!t.truncated, "cut off: " + t.text)
            mouseClick(findByName(stack, "layerRow1"))
            compare(vm.mapLayerMode, 1)
            verify(panel.visible && !panel.enabled)
            tryVerify(() => !panel.visible)
            shot(root, "camera-stack-tactical", 50)
        }

        function test_walk_fob_states() {
            const states = [
                { isActive: false, isHovering: false, isPressed: false },
                { isActive: false, isHovering: true, isPressed: false },
                { isActive: false, isHovering: false, isPressed: true },
                { isActive: true, isHovering: false, isPressed: false, accent: TiloraPalette.hostileCrimson }
            ]
            for (let i = 0; i < states.length; ++i) {
                const s = states[i]
                const fob = createTemporaryObject(fobComponent, root, Object.assign({ x: 20, y: 20 + 60 * i }, s))
                verify(fob)
            }
            shot(root, "walk-fob", 300)
        }
    }
}
