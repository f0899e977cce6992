// A round HUD button: a 40-point disc (navy fill, optional tint wash,
// border, shadow) with one symbol, inside a 44-point frame whose hit area
// is the circle. The owner acts on `clicked` (its presenter plays the tap
// haptic first).
import QtQuick
import Tilora

Item {
    id: button
    property string symbol: ""
    property color symbolColor: Qt.rgba(1, 1, 1, 0.92)
    property real symbolSize: 16
    property color tintColor: "transparent"
    property color borderColor: Qt.rgba(1, 1, 1, 0.16)
    property real borderWidth: 1
    property string accessibleName: ""
    readonly property bool pressed: tap.pressed
    readonly property bool hovered: hover.hovered
    signal clicked()

    implicitWidth: 44
    implicitHeight: 44
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: button.clicked()

    HudCapsule {
        id: disc
        anchors.centerIn: parent
        width: 40
        height: 40
        borderColor: button.borderColor
        borderWidth: button.borderWidth
        scale: tap.pressed ? 0.95 : 1
        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: 20
            color: button.tintColor
        }
        Symbol {
            anchors.centerIn: parent
            name: button.symbol
            size: button.symbolSize
            color: button.symbolColor
        }
    }
    // The circle is the hit area, not the square frame.
    function inCircle(point) {
        const dx = point.x - width / 2
        const dy = point.y - height / 2
        return dx * dx + dy * dy <= (width / 2) * (width / 2)
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { id: tap; onTapped: (eventPoint) => { if (button.inCircle(eventPoint.position)) button.clicked() } }
}
