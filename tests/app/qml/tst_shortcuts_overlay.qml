// The keyboard shortcuts guide in a real window: it appears when the controls
// ask for it, follows the key layout, and each way out closes it. Each state
// is saved as a screenshot.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 1000
    height: 760

    QtObject {
        id: fakeViewModel
        property bool isShowingSettingsSheet: false
    }

    Rectangle { anchors.fill: parent; color: TiloraPalette.canvasBackground }

    Component { id: layerComponent; KeyboardControlsLayer { anchors.fill: parent; viewModel: fakeViewModel } }

    TiloraTestCase {
        name: "ShortcutsOverlay"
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

        function openGuide() {
            const layer = createTemporaryObject(layerComponent, root)
            verify(layer)
            MacControlsManager.isShowingShortcutsOverlay = true
            tryVerify(() => findByName(layer, "shortcutsCard") !== null)
            tryCompare(findByName(layer, "shortcutsCard").parent.parent, "opacity", 1)
            return layer
        }

        function init() {
            MacControlsManager.resetToDefaults()
            MacControlsManager.isShowingShortcutsOverlay = false
            fakeViewModel.isShowingSettingsSheet = false
        }

        function test_guide_follows_the_layout() {
            const layer = openGuide()
            compare(findByName(layer, "presetBadge").text, "Hex Cluster (Q/E/A/D/Z/C)")
            shot(root, "shortcuts-hex-cluster", 50)
            // The slots lie below the fold of the scroll area.
            const flick = findByName(layer, "shortcutsScroll").contentItem
            verify(flick.contentHeight > flick.height)
            flick.contentY = flick.contentHeight - flick.height
            shot(root, "shortcuts-slots", 50)
            flick.contentY = 0
            MacControlsManager.applyPresetNamed("wasd_camera")
            tryCompare(findByName(layer, "presetBadge"), "text", "Classic WASD Camera")
            shot(root, "shortcuts-wasd", 50)
            verify(MacControlsManager.setBindingFromQtKey("zoomIn", Qt.Key_K, Qt.AltModifier | Qt.ShiftModifier))
            tryCompare(findByName(layer, "presetBadge"), "text", "Custom")
        }

        function test_ways_out_data() {
            return [
                { tag: "done", button: "shortcutsDone", settings: false },
                { tag: "close button", button: "shortcutsClose", settings: false },
                { tag: "customize", button: "customizeKeybindings", settings: true },
            ]
        }
        function test_ways_out(data) {
            const layer = openGuide()
            mouseClick(findByName(layer, data.button))
            compare(MacControlsManager.isShowingShortcutsOverlay, false)
            compare(fakeViewModel.isShowingSettingsSheet, data.settings)
        }

        function test_backdrop_closes_but_the_card_does_not() {
            const layer = openGuide()
            const card = findByName(layer, "shortcutsCard")
            mouseClick(card, 30, card.height - 120)
            compare(MacControlsManager.isShowingShortcutsOverlay, true)
            mouseClick(layer, 8, 8)
            compare(MacControlsManager.isShowingShortcutsOverlay, false)
            tryVerify(() => findByName(layer, "shortcutsCard") === null)
        }

        function test_narrow_window_keeps_a_margin() {
            const layer = openGuide()
            root.width = 560
            const card = findByName(layer, "shortcutsCard")
            tryCompare(card, "width", 560 - 48)
            shot(root, "shortcuts-narrow", 50)
            root.width = 1000
        }
    }
}
