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
    // The HUD scale's factor for the label.
    property real textScale: 1
    StrideFobLook {
        id: look
        isActive: fob.isActive
        isHovering: fob.isHovering
        isPressed: fob.isPressed
    }

    implicitWidth: Math.max(44, body.width)
    implicitHeight: 44

    HudCapsule {
        id: body
        anchors.centerIn: parent
        height: 40
        // Disc 26, gaps 7 and a trailing 13 around the label.
        width: look.isExpanded ? 7 + 26 + 7 + label.implicitWidth + 13 : 40
        fillColor: fob.isActive ? Qt.rgba(0.14, 0.06, 0.09, 0.94) : Qt.rgba(0.06, 0.09, 0.16, 0.92)
        borderColor: TiloraPalette.tinted(fob.accent, look.borderOpacity)
        borderWidth: 1.1
        scale: look.scale
        Behavior on width { HudSpring { response: 0.24; dampingFraction: 0.8 } }
        Behavior on scale { HudSpring { response: 0.2; dampingFraction: 0.72 } }
        Item {
            x: 7
            width: 26
            height: 26
            anchors.verticalCenter: parent.verticalCenter
            Rectangle {
                anchors.fill: parent
                radius: 13
                color: TiloraPalette.tinted(fob.accent, 0.22)
                border.color: TiloraPalette.tinted(fob.accent, 0.58)
                border.width: 1
            }
            Symbol {
                anchors.centerIn: parent
                name: look.glyph
                size: fob.isActive ? 10 : 12.5
                color: fob.isActive ? Qt.rgba(1.0, 0.42, 0.45, 1) : TiloraPalette.strideEmerald
            }
        }
        // The label fades in while moving in from the trailing edge, inside
        // the widening body.
        Item {
            x: 40
            width: Math.max(0, body.width - 40 - 6)
            height: body.height
            clip: true
            Text {
                id: label
                objectName: "fobLabel"
                readonly property bool shown: look.isExpanded
                visible: opacity > 0.01
                opacity: shown ? 1 : 0
                anchors.verticalCenter: parent.verticalCenter
                transform: Translate {
                    x: label.shown ? 0 : 14
                    Behavior on x { HudSpring { response: 0.24; dampingFraction: 0.8 } }
                }
                Behavior on opacity { HudSpring { response: 0.24; dampingFraction: 0.8 } }
                // Kept while fading out, so the text does not vanish first.
                property string lastText: ""
                text: look.label !== "" ? look.label : lastText
                onTextChanged: if (look.label !== "") lastText = look.label
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.95)
                font: TiloraTypography.font(13 * fob.textScale, 700, TiloraTypography.Rounded)
                maximumLineCount: 1
            }
        }
    }
}
