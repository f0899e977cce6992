// The progress bar of the mode panels: a faint capsule track and a capsule
// fill from the leading end, never thinner than 4 points so an objective at
// zero still shows a stub, never longer than the track.
import QtQuick
import Tilora

Item {
    id: bar
    property real progress: 0
    property color fillColor: TiloraPalette.electricCyan
    implicitHeight: 5
    height: implicitHeight

    ContinuousRect {
        anchors.fill: parent
        radius: height / 2
        fillColor: Qt.rgba(1, 1, 1, 0.14)
    }
    ContinuousRect {
        objectName: "progressFill"
        width: Math.min(bar.width, Math.max(4, bar.width * Math.max(0, Math.min(1, bar.progress))))
        height: parent.height
        radius: height / 2
        fillColor: bar.fillColor
    }
}
