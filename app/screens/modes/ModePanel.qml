// The look every mode panel shares: a continuous-corner plate in the dark
// navy fill, a 1-point inner border in the mode's accent and a drop shadow.
// The content is one column laid out inside `horizontalPadding` and
// `verticalPadding`; the panel's height follows it. The panel takes every
// pointer input that lands on it.
import QtQuick
import Qt5Compat.GraphicalEffects
import Tilora

Item {
    id: panel
    property real radius: 16
    property color fillColor: ModeScreenColors.panelFill
    property color borderColor: Qt.rgba(1, 1, 1, 0.38)
    property color shadowColor: Qt.rgba(0, 0, 0, 0.38)
    property real shadowRadius: 12
    property real horizontalPadding: 13
    property real verticalPadding: 10
    property real spacing: 8
    default property alias content: column.data

    implicitWidth: column.implicitWidth + 2 * horizontalPadding
    implicitHeight: column.implicitHeight + 2 * verticalPadding
    height: implicitHeight

    // A press, drag or wheel turn on the panel between its controls stays
    // here, never reaching the board behind it.
    InputShield {
        anchors.fill: parent
    }
    ContinuousRect {
        id: body
        anchors.fill: parent
        radius: panel.radius
        fillColor: panel.fillColor
        visible: false
    }
    DropShadow {
        anchors.fill: body
        source: body
        radius: panel.shadowRadius
        samples: 1 + 2 * Math.ceil(radius)
        verticalOffset: 4
        color: panel.shadowColor
        transparentBorder: true
    }
    ContinuousRect {
        anchors.fill: parent
        radius: panel.radius
        fillColor: panel.fillColor
        borderColor: panel.borderColor
        borderWidth: 1
    }
    Column {
        id: column
        x: panel.horizontalPadding
        y: panel.verticalPadding
        width: Math.max(0, panel.width - 2 * panel.horizontalPadding)
        spacing: panel.spacing
    }
}
