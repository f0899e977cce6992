// One piece of the World Hub's standard card (radius 16, subtle border) for
// cards whose rows are delegates of a list: the top piece with the rounded
// top corners, a middle piece with the side borders only, the bottom piece
// with the rounded bottom corners, or the whole card. Middle pieces are
// plain rectangles, and opaque: a long list draws many of them and builds
// them as they scroll in, so a middle piece is three rectangles and an
// outline that stays hidden.
import QtQuick
import Tilora

Rectangle {
    id: segment
    // "top", "middle", "bottom" or "whole".
    property string part: "middle"
    readonly property real overhang: 40
    readonly property bool isMiddle: part === "middle"
    // What the card lies on (the sheet's panel), and the card's translucent
    // fill over it as the opaque colour it shows: a middle piece drawn
    // opaque hides what is under it instead of blending over it.
    property color backdrop: TiloraPalette.canvasBackground
    readonly property color fill: Qt.tint(backdrop, TiloraPalette.obsidianSurface)
    clip: !isMiddle
    color: isMiddle ? fill : "transparent"

    Rectangle { visible: segment.isMiddle; width: 1; height: parent.height; color: TiloraPalette.subtleBorder }
    Rectangle { visible: segment.isMiddle; x: parent.width - 1; width: 1; height: parent.height; color: TiloraPalette.subtleBorder }
    ContinuousRect {
        visible: !segment.isMiddle
        width: segment.width
        y: segment.part === "bottom" ? -segment.overhang : 0
        height: segment.height + (segment.part === "whole" ? 0 : segment.overhang)
        radius: 16
        fillColor: TiloraPalette.obsidianSurface
        borderColor: TiloraPalette.subtleBorder
        borderWidth: 1
    }
}
