// The board's tokens, markers, neighbour overlays, effects and figures in a
// real window, drawn by the board canvas from the painters' display list on
// a small board of flat hexes. Each gallery is saved as a screenshot.
import QtQuick
import QtTest
import TiloraTest

Item {
    id: root
    width: 900
    height: 640

    Component { id: gallery; BoardGalleryPreview { width: root.width; height: root.height } }

    TiloraTestCase {
        name: "BoardFigureGalleries"
        when: windowShown

        function test_galleries_data() {
            return [{ tag: "tokens" }, { tag: "markers" }, { tag: "overlays" }, { tag: "effects" }, { tag: "figures" }]
        }

        function test_galleries(data) {
            const view = createTemporaryObject(gallery, root, { scene: data.tag })
            verify(view)
            // Far more than the board's own hexes: the figures were drawn.
            verify(view.commandCount > 2 * 40 + 1 + 10, "commands: " + view.commandCount)
            waitForRendering(view)
            const image = grabImage(view)
            image.save(testHooks.screenshotDir + "/board-" + data.tag + ".png")
        }
    }
}
