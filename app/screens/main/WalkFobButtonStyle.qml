// The face of the walk button: a round fob that widens into a labelled
// capsule while a walk runs, while hovered or while pressed.
import QtQuick
import Tilora

Item {
    id: fob
    property bool isActive: false
    property bool isHovering: false
    property bool isPressed: false
    property color accent: TiloraPalette.strideEmerald
}
