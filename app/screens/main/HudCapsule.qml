// The HUD's body look: a continuous-corner capsule (or rounded rectangle
// with `radius`) in the dark navy fill, a thin border and the black drop
// shadow every HUD control sits on. Children are centred inside `padding`.
import QtQuick
import Qt5Compat.GraphicalEffects
import Tilora

Item {
    id: capsule
    property real radius: height / 2
    property color fillColor: Qt.rgba(0.06, 0.09, 0.16, 0.92)
    property color borderColor: Qt.rgba(1, 1, 1, 0.16)
    property real borderWidth: 1
    property real shadowOpacity: 0.35
    property real shadowRadius: 12
    property real shadowOffset: 4
    property real horizontalPadding: 0
    property real verticalPadding: 0
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width + 2 * horizontalPadding
    implicitHeight: holder.childrenRect.height + 2 * verticalPadding

    ContinuousRect {
        id: body
        anchors.fill: parent
        radius: Math.min(capsule.radius, height / 2, width / 2)
        fillColor: capsule.fillColor
        visible: capsule.shadowOpacity <= 0
    }
    DropShadow {
        anchors.fill: body
        source: body
        // The blur is drawn again only when the body changes, not every
        // frame the map moves under it.
        cached: true
        visible: capsule.shadowOpacity > 0
        radius: capsule.shadowRadius
        samples: 1 + 2 * Math.ceil(radius)
        horizontalOffset: 0
        verticalOffset: capsule.shadowOffset
        color: Qt.rgba(0, 0, 0, capsule.shadowOpacity)
        transparentBorder: true
    }
    ContinuousRect {
        anchors.fill: parent
        radius: body.radius
        borderColor: capsule.borderColor
        borderWidth: capsule.borderWidth
    }
    Item {
        id: holder
        x: capsule.horizontalPadding
        y: capsule.verticalPadding
        width: Math.max(0, capsule.width - 2 * capsule.horizontalPadding)
        height: Math.max(0, capsule.height - 2 * capsule.verticalPadding)
    }
}
