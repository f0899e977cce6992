import QtQuick
Item {
    id: root
    property int a: 1
    property var items: []
    width: a > 0 ? parent.width : 10
    height: root.a * 2 + (parent ? parent.height : 0)
    Rectangle { width: root.width; height: root.height; color: root.a > 2 ? "red" : "blue"; visible: root.items.length > 0 && root.parent !== null }
    function f(x) { let y = x * 2; return y > 3 ? root.a : root.width + y }
}
