// One piece of the World Hub's standard card (radius 16, subtle border) for
// cards whose rows are delegates of a list: the top piece with the rounded
// top corners, a middle piece with the side borders only, the bottom piece
// with the rounded bottom corners, or the whole card. Middle pieces are
// plain rectangles: a long list draws many of them.
import QtQuick
import Tilora

Item {
    id: segment
    // "top", "middle", "bottom" or "whole".
    property string part: "middle"
    readonly property real overhang: 40
    // What the card lies on (the sheet's panel), and the card's translucent
    // fill over it as the opaque colour it shows: a middle piece drawn
    // opaque hides what is under it instead of blending over it.
    property color backdrop: TiloraPalette.canvasBackground
    readonly property color fill: Qt.tint(backdrop, TiloraPalette.obsidianSurface)
    clip: part !== "middle"

    Rectangle {
        visible: segment.part === "middle"
        anchors.fill: parent
        color: segment.fill
        Rectangle { width: 1; height: parent.height; color: TiloraPalette.subtleBorder }
        Rectangle { x: parent.width - 1; width: 1; height: parent.height; color: TiloraPalette.subtleBorder }
    }
    Loader {
        active: segment.part !== "middle"
        x: 0
        width: segment.width
        y: segment.part === "bottom" ? -segment.overhang : 0
        height: segment.height + (segment.part === "whole" ? 0 : segment.overhang)
        sourceComponent: ContinuousRect {
            radius: 16
            fillColor: TiloraPalette.obsidianSurface
            borderColor: TiloraPalette.subtleBorder
            borderWidth: 1
        }
    }
}
