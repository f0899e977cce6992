// The compass of the camera controls: a navy disc whose rose turns against
// the heading, so its red north marker points where north lies on screen;
// the "N" stays upright.
import QtQuick
import QtQuick.Shapes
import Tilora

Item {
    id: dial
    property real heading: 0
    implicitWidth: 44
    implicitHeight: 44
    CompassRosePresenter { id: rose; heading: dial.heading }

    HudCapsule {
        anchors.fill: parent
        radius: 22
    }
    Item {
        id: marks
        objectName: "compassRose"
        anchors.fill: parent
        rotation: rose.roseRotation
        // The north marker: 5.5 wide, 4.5 high, 16.2 above the centre.
        Shape {
            x: 22 - 5.5 / 2
            y: 22 - 16.2 - 4.5 / 2
            width: 5.5
            height: 4.5
            ShapePath {
                strokeWidth: -1
                strokeColor: "transparent"
                fillColor: Qt.rgba(1, 0.27, 0.23, 1)
                startX: 2.75; startY: 0
                PathLine { x: 5.5; y: 4.5 }
                PathLine { x: 0; y: 4.5 }
                PathLine { x: 2.75; y: 0 }
            }
        }
        Repeater {
            model: rose.ticks
            Rectangle {
                id: entry
                required property var modelData
                width: modelData.width
                height: modelData.height
                x: 22 - width / 2
                y: 22 - 16.5 - height / 2
                color: Qt.rgba(1, 1, 1, modelData.opacity)
                transform: Rotation { origin.x: entry.width / 2; origin.y: 16.5 + entry.height / 2; angle: entry.modelData.angle }
            }
        }
    }
    Text {
        anchors.centerIn: parent
        text: "N"
        color: Qt.rgba(1, 1, 1, 0.92)
        font.pixelSize: 14
        font.bold: true
    }
}
