// The in-game shop in a real window, as the World Hub's Shop section: the
// three buckets with their cards, the credit strip, the boost card ticking
// on the application's clock, a craft through the command path and an
// equip. Each state is saved as a screenshot.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 760
    height: 1000

    Component { id: vmComponent; QtObject { id: vmSlot; readonly property GameViewModel viewModel: testHooks.newViewModel(vmSlot) } }
    Component { id: sheetComponent; WorldHubSheet { width: root.width; height: root.height } }
    Rectangle { anchors.fill: parent; color: "#27415a" }

    TiloraTestCase {
        id: tc
        name: "Shop"
        when: windowShown

        function shot(item, label) {
            grabImage(item).save(testHooks.screenshotDir + "/shop-" + label + ".png")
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

        // True once no shown item under `item` waits for its layout pass.
        function laidOut(item) {
            if (!item.visible) return true
            if (isPolishScheduled(item)) return false
            const kids = item.children
            for (let i = 0; i < kids.length; ++i)
                if (!laidOut(kids[i])) return false
            return true
        }

        function centreWithin(item, flick) {
            const c = item.mapToItem(flick, item.width / 2, item.height / 2)
            return c.x >= 0 && c.y >= 0 && c.x <= flick.width && c.y <= flick.height
        }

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
            // The click lands on the item once its flickable is laid out and shows its centre.
            tryVerify(() => item.visible && (!flick || (laidOut(flick) && centreWithin(item, flick))), 3000,
                      "item laid out on screen")
            mouseClick(item, item.width / 2, item.height / 2)
        }

        function openShop(scenario) {
            const vm = createTemporaryObject(vmComponent, root).viewModel
            tryCompare(vm, "bootState", GameViewModel.Failed)
            vm.tile.tapHex(0, 0)
            vm.tile.confirmHomeBasePlacement()
            if (scenario !== "") testHooks.stageHubScenario(vm, scenario)
            const sheet = createTemporaryObject(sheetComponent, root, { viewModel: vm })
            tap(findByName(sheet, "section-Shop"))
            tryVerify(() => sheet.sectionLoader.item && sheet.sectionLoader.item.objectName === "shopView")
            waitForRendering(sheet)
            return { vm: vm, sheet: sheet, shop: sheet.sectionLoader.item }
        }

        function init() {
            testHooks.resetPreferences()
            Appearance.themeMode = Appearance.Dark
        }

        function test_empty_credits_and_no_boosts() {
            const s = openShop("")
            for (const name of ["Silk", "Dyes", "Gems", "Gold"])
                compare(findByName(findByName(s.shop, "credit-" + name), "balance").text, "0")
            verify(findByName(s.shop, "noBoostText").visible)
            compare(findByName(s.shop, "boostBadge").text, "0 / 3 today")
            shot(s.sheet, "speed-empty")
        }

        function test_running_boosts_tick() {
            const s = openShop("shop")
            const boost = s.shop.boostCard.presenter
            tryCompare(boost, "speedRemaining", "04:09")
            compare(boost.walkRemaining, "75:05")
            compare(findByName(s.shop, "boostBadge").text, "2 / 3 today")
            shot(s.sheet, "speed-boosts")
            const ticks = boost.ticks
            testHooks.advanceClock(5)
            tryVerify(() => boost.ticks > ticks && boost.speedRemaining === "04:04", 3000)
        }

        function test_craft_and_equip() {
            const s = openShop("shop")
            tap(findByName(s.shop, "bucket-Packs"))
            tryCompare(s.shop.presenter, "selectedBucket", 1)
            waitForRendering(s.sheet)
            shot(s.sheet, "packs")
            const mortar = findByName(s.shop, "shopItem-sidegrade_frost_mortar")
            const button = findByName(mortar, "itemButton")
            verify(button.enabled)
            tap(button)
            tryCompare(s.shop.presenter, "feedbackMessage", "Crafted Frost Mortar.")
            compare(s.vm.statusBanner, "Unlocked Frost Mortar")
            waitForRendering(s.sheet)
            shot(s.sheet, "packs-crafted")

            tap(findByName(s.shop, "bucket-Style"))
            tryCompare(s.shop.presenter, "selectedBucket", 2)
            compare(s.shop.presenter.feedbackMessage, "Crafted Frost Mortar.")
            const dusk = findByName(s.shop, "shopItem-theme_neon_dusk")
            compare(findByName(dusk, "itemButton").text, "Equipped")
            tap(findByName(dusk, "itemButton"))
            tryCompare(s.shop.presenter, "feedbackMessage", "Removed Neon Dusk.")
            waitForRendering(s.sheet)
            shot(s.sheet, "style")
        }
    }
}
