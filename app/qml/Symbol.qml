// One of our symbols (app/resources/symbols), drawn in one colour at `size`
// pixels square.
import QtQuick
import QtQuick.Shapes
import Tilora

Item {
    id: root
    required property string name
    property color color: TiloraPalette.textPrimary
    property real size: 16
    implicitWidth: size
    implicitHeight: size

    Shape {
        width: 24
        height: 24
        scale: root.size / 24
        transformOrigin: Item.TopLeft
        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillColor: root.color
            fillRule: ShapePath.OddEvenFill
            PathSvg { path: TiloraShapes.symbol(root.name) }
        }
    }
}
