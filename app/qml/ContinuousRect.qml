// A rounded rectangle with continuous corners, filled, with its border
// stroked inside the edge. A radius of half the height or more is a capsule.
import QtQuick
import QtQuick.Shapes
import Tilora

Shape {
    id: root
    property real radius: 0
    property color fillColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0

    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillColor: root.fillColor
        PathSvg { path: TiloraShapes.roundedRect(root.width, root.height, root.radius, 0) }
    }
    ShapePath {
        fillColor: "transparent"
        strokeColor: root.borderWidth > 0 ? root.borderColor : "transparent"
        strokeWidth: root.borderWidth > 0 ? root.borderWidth : -1
        capStyle: ShapePath.FlatCap
        joinStyle: ShapePath.MiterJoin
        miterLimit: 10
        PathSvg { path: TiloraShapes.roundedRect(root.width, root.height, root.radius, root.borderWidth / 2) }
    }
}
