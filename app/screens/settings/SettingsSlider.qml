// A settings slider: a thin track filled in the tint up to a round handle.
// It shows `current` (the owner's value) and reports each move through
// `picked`.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

Slider {
    id: control
    property color tint: TiloraPalette.electricCyan
    property real current: 0
    signal picked(real value)
    value: current
    onMoved: {
        const moved = value
        picked(moved)
        value = Qt.binding(() => control.current)
    }
    Layout.fillWidth: true
    implicitHeight: 24
    opacity: enabled ? 1 : 0.45
    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.availableWidth
        height: 4
        radius: 2
        color: TiloraPalette.subtleFill
        border.color: TiloraPalette.subtleBorder
        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: 2
            color: control.tint
        }
    }
    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: 18; height: 18; radius: 9
        color: "white"
        border.color: Qt.rgba(0, 0, 0, 0.15)
    }
}
