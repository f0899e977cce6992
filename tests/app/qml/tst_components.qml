// The shared frame and card measures: the hub column's width against the
// window, bouncing only when the content is taller, and the glass card's
// padding around empty content; a subtree's columns, rows and layouts
// laid out at once, innermost first; and the one-item row button against
// the TiloraButton it stands in for, in size, layout and behaviour.
import QtQuick
import QtQuick.Layouts
import QtTest
import Tilora

Item {
    id: root
    width: 900
    height: 700

    Component {
        id: frameComponent
        HubPageFrame {
            property alias filler: filler
            Item { id: filler; width: 10; height: 100 }
        }
    }
    Component { id: cardComponent; GlassCard { Item { width: 0; height: 0 } } }
    // Layouts work their sizes out at the next polish, after the column
    // around them has placed them as empty.
    Component {
        id: cardOfLayouts
        GlassCard {
            width: 200
            Column {
                width: parent.width
                spacing: 6
                Text { width: parent.width; wrapMode: Text.Wrap; text: "A subtitle long enough to wrap onto a second line" }
                RowLayout { width: parent.width; Text { text: "Badge" } Item { Layout.fillWidth: true } }
                ColumnLayout { Text { text: "Top" } Text { text: "Bottom" } }
            }
        }
    }
    Component { id: controlButton; TiloraButton { isFullWidth: false } }
    Component {
        id: rowButton
        RowButton {
            isFullWidth: false
            property int clicks: 0
            onClicked: ++clicks
        }
    }

    TiloraTestCase {
        name: "Components"
        when: windowShown

        function test_column_width_follows_the_window_data() {
            return [
                { tag: "narrow", width: 400, column: 364 },
                { tag: "exact", width: 556, column: 520 },
                { tag: "wide", width: 900, column: 520 },
            ]
        }
        function test_column_width_follows_the_window(data) {
            const frame = createTemporaryObject(frameComponent, root, { width: data.width, height: 600 })
            compare(frame.columnWidth, data.column)
        }

        function test_bounces_only_when_taller_than_the_page() {
            const frame = createTemporaryObject(frameComponent, root, { width: 600, height: 600 })
            const flick = frame.flickable
            compare(flick.boundsBehavior, Flickable.StopAtBounds)
            frame.filler.height = 900
            tryCompare(flick, "boundsBehavior", Flickable.DragAndOvershootBounds)
        }

        function test_settling_lays_out_every_level_at_once() {
            const built = cardOfLayouts.createObject(root)
            const atCreation = built.height
            LayoutSettling.settle(built)
            const settled = built.height
            // The next polish finds nothing left to move.
            waitForRendering(root)
            compare(settled, built.height)
            verify(atCreation < built.height, "laid out before it was settled: " + atCreation)
            built.destroy()
        }

        function test_settling_nothing_or_a_plain_item_is_harmless() {
            LayoutSettling.settle(null)
            const card = createTemporaryObject(cardComponent, root)
            LayoutSettling.settle(card)
            compare(card.implicitHeight, 28)
        }

        function test_row_button_is_laid_out_as_the_shared_button_data() {
            return [
                { tag: "row", text: "Diplomacy", symbol: "hand.raised.fill", hp: 8, vp: 5, minHeight: 28, width: 0 },
                { tag: "full width", text: "Jump to Base", symbol: "location.viewfinder", hp: 8, vp: 5, minHeight: 28, width: 340 },
                { tag: "no symbol", text: "Block", symbol: "", hp: 14, vp: 8, minHeight: 34, width: 0 },
                { tag: "taller than its minimum", text: "Block", symbol: "", hp: 8, vp: 12, minHeight: 28, width: 0 },
                { tag: "too narrow", text: "Jump to Base", symbol: "location.viewfinder", hp: 8, vp: 5, minHeight: 28, width: 70 },
            ]
        }
        function test_row_button_is_laid_out_as_the_shared_button(data) {
            const props = { text: data.text, symbol: data.symbol, horizontalPadding: data.hp, verticalPadding: data.vp,
                             minHeight: data.minHeight, variant: TiloraButtonColors.Secondary }
            const control = createTemporaryObject(controlButton, root, props)
            const light = createTemporaryObject(rowButton, root, props)
            compare(light.implicitWidth, control.implicitWidth)
            compare(light.implicitHeight, control.implicitHeight)
            if (data.width > 0) {
                control.width = data.width
                light.width = data.width
            }
            waitForRendering(control)
            const row = control.contentItem
            const label = row.children[1]
            const at = label.mapToItem(control, 0, 0)
            const drawn = light.labelRect()
            fuzzyCompare(drawn.x, at.x, 1e-6)
            fuzzyCompare(drawn.y, at.y, 1e-6)
            fuzzyCompare(drawn.width, label.width, 1e-6)
            if (data.symbol !== "") {
                const symbol = row.children[0].mapToItem(control, 0, 0)
                fuzzyCompare(light.symbolRect().x, symbol.x, 1e-6)
                fuzzyCompare(light.symbolRect().y, symbol.y, 1e-6)
            }
        }

        function test_row_button_behaves_as_a_button() {
            const button = createTemporaryObject(rowButton, root, { text: "Block", symbol: "xmark.octagon.fill",
                                                                   variant: TiloraButtonColors.Ghost })
            compare(button.Accessible.name, "Block")
            compare(button.Accessible.role, Accessible.Button)
            waitForRendering(button)
            // A click; a press let go off the button is none.
            mouseClick(button)
            compare(button.clicks, 1)
            verify(button.activeFocus)
            mousePress(button)
            verify(button.down)
            mouseMove(button, -30, -30)
            verify(!button.down)
            mouseRelease(button, -30, -30)
            compare(button.clicks, 1)
            tryCompare(button, "scale", 1)
            // Space presses it with focus, as a Quick Controls button.
            keyPress(Qt.Key_Space)
            verify(button.down)
            keyRelease(Qt.Key_Space)
            compare(button.clicks, 2)
            verify(!button.down)
            // The keys that click the shared button click this one, no others.
            const control = createTemporaryObject(controlButton, root, { text: "Block" })
            let controlClicks = 0
            control.clicked.connect(() => ++controlClicks)
            for (const key of [Qt.Key_Return, Qt.Key_Enter, Qt.Key_Select, Qt.Key_Space]) {
                control.forceActiveFocus()
                keyClick(key)
                button.forceActiveFocus()
                const before = button.clicks
                keyClick(key)
                compare(button.clicks - before, controlClicks, "key " + key)
                controlClicks = 0
            }
            // Disabled, it neither clicks nor looks pressed.
            button.enabled = false
            const clicks = button.clicks
            mouseClick(button)
            compare(button.clicks, clicks)
            tryVerify(() => Qt.colorEqual(button.fillColor, button.targetFillColor))
        }

        function test_empty_card_is_twice_its_padding() {
            const card = createTemporaryObject(cardComponent, root)
            compare(card.implicitWidth, 28)
            compare(card.implicitHeight, 28)
        }
    }
}
