// The settings switch: a capsule track tinted when on, a round knob. It
// shows `on` (the owner's value) and reports a click through `flipped`; the
// owner's answer decides what it shows next.
import QtQuick
import QtQuick.Controls
import Tilora

Switch {
    id: control
    property color tint: TiloraPalette.electricCyan
    property bool on: false
    signal flipped(bool value)
    checked: on
    onToggled: {
        const value = checked
        checked = Qt.binding(() => control.on)
        flipped(value)
    }
    padding: 0
    implicitWidth: 44
    implicitHeight: 26
    indicator: Rectangle {
        width: 44
        height: 26
        radius: 13
        color: control.checked ? control.tint : TiloraPalette.subtleFill
        border.color: control.checked ? control.tint : TiloraPalette.subtleBorder
        border.width: 1
        opacity: control.enabled ? 1 : 0.45
        Behavior on color { ColorAnimation { duration: 160 } }
        Rectangle {
            width: 22
            height: 22
            radius: 11
            y: 2
            x: control.checked ? parent.width - width - 2 : 2
            color: "white"
            border.color: Qt.rgba(0, 0, 0, 0.12)
            Behavior on x { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }
        }
    }
    contentItem: Item {}
}
