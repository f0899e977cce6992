// The face of the walk button: a round fob that widens into a labelled
// capsule while a walk runs, while hovered or while pressed. It draws no
// label of the button's own; the button sets its accessible name.
import QtQuick
import Tilora

Item {
    id: fob
    property bool isActive: false
    property bool isHovering: false
    property bool isPressed: false
    property color accent: TiloraPalette.strideEmerald
    StrideFobLook {
        id: look
        isActive: fob.isActive
        isHovering: fob.isHovering
        isPressed: fob.isPressed
    }
    function tinted(a) { return Qt.rgba(fob.accent.r, fob.accent.g, fob.accent.b, a) }

    implicitWidth: Math.max(44, body.width)
    implicitHeight: 44

    HudCapsule {
        id: body
        anchors.centerIn: parent
        height: 40
        width: Math.max(40, row.implicitWidth + (look.isExpanded ? 7 + 13 : 0))
        fillColor: fob.isActive ? Qt.rgba(0.14, 0.06, 0.09, 0.94) : Qt.rgba(0.06, 0.09, 0.16, 0.92)
        borderColor: fob.tinted(look.borderOpacity)
        borderWidth: 1.1
        scale: look.scale
        Behavior on width { NumberAnimation { duration: 240; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutBack } }
        Row {
            id: row
            x: look.isExpanded ? 7 : (body.width - implicitWidth) / 2
            anchors.verticalCenter: parent.verticalCenter
            spacing: look.isExpanded ? 7 : 0
            Item {
                width: 26
                height: 26
                anchors.verticalCenter: parent.verticalCenter
                Rectangle {
                    anchors.fill: parent
                    radius: 13
                    color: fob.tinted(0.22)
                    border.color: fob.tinted(0.58)
                    border.width: 1
                }
                Symbol {
                    anchors.centerIn: parent
                    name: look.glyph
                    size: fob.isActive ? 10 : 12.5
                    color: fob.isActive ? Qt.rgba(1.0, 0.42, 0.45, 1) : TiloraPalette.strideEmerald
                }
            }
            Text {
                visible: look.isExpanded
                anchors.verticalCenter: parent.verticalCenter
                text: look.label
                color: Qt.rgba(1, 1, 1, 0.95)
                font.pixelSize: 13
                font.bold: true
            }
        }
    }
}
