// One piece of the World Hub's standard card (radius 16, subtle border) for
// cards whose rows are delegates of a list: the top piece with the rounded
// top corners, a middle piece with the side borders only, the bottom piece
// with the rounded bottom corners, or the whole card.
import QtQuick
import Tilora

Item {
    id: segment
    // "top", "middle", "bottom" or "whole".
    property string part: "middle"
    readonly property real overhang: 40
    clip: true

    ContinuousRect {
        x: 0
        width: segment.width
        y: segment.part === "middle" || segment.part === "bottom" ? -segment.overhang : 0
        height: segment.height + (segment.part === "whole" ? 0 : segment.part === "middle" ? 2 * segment.overhang : segment.overhang)
        radius: 16
        fillColor: TiloraPalette.obsidianSurface
        borderColor: TiloraPalette.subtleBorder
        borderWidth: 1
    }
}
