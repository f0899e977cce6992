// The board painted by the real frame painter in a window: each detail band
// (tiles about 40, 20 and 9 points across), each layer profile (hybrid,
// tactical war room, my region), each overlay (selection, siege, trade
// routes, ranged previews, a drag, a walk, fog clouds) and sprites through
// the canvas's textures. Every scenario must paint tiles and is saved as a
// screenshot.
import QtQuick
import QtTest
import TiloraTest

Item {
    id: root
    width: 960
    height: 640

    Rectangle {
        anchors.fill: parent
        color: "#C9D6DF"  // stands in for the basemap
    }

    BoardPaintPreview {
        id: preview
        anchors.fill: parent
    }

    TiloraTestCase {
        name: "BoardPainters"
        when: windowShown

        function test_scenarios_data() {
            return [
                { tag: "hybridNear" }, { tag: "hybridMid" }, { tag: "hybridFar" },
                { tag: "tacticalNear" }, { tag: "tacticalMid" }, { tag: "tacticalFogNear" },
                { tag: "regionNear" },
                { tag: "hybridSelectedNear" }, { tag: "hybridSiegeNear" },
                { tag: "hybridTradeMid" }, { tag: "tacticalTradeNear" },
                { tag: "hybridRangedNear" }, { tag: "hybridRangedBeamNear" }, { tag: "tacticalRangedMortarNear" },
                { tag: "hybridDragNear" }, { tag: "hybridWalkNear" }, { tag: "hybridSpriteNear" }
            ]
        }

        function test_scenarios(data) {
            preview.scenario = data.tag
            tryVerify(function() { return preview.paintedTiles > 0 }, 3000)
            tryVerify(function() { return preview.commandCount > 0 }, 3000, "the frame's display list")
            grabImage(root).save(testHooks.screenshotDir + "/board_" + data.tag + ".png")
        }
    }
}
