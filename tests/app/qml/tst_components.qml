// The shared frame and card measures: the hub column's width against the
// window, bouncing only when the content is taller, and the glass card's
// padding around empty content; and a subtree's columns, rows and layouts
// laid out at once, innermost first.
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
    TestCase {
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

        function test_empty_card_is_twice_its_padding() {
            const card = createTemporaryObject(cardComponent, root)
            compare(card.implicitWidth, 28)
            compare(card.implicitHeight, 28)
        }
    }
}
