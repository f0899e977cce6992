// The frame the hub and its pages share: a scroll column at most 520 wide,
// padded 18 left and right, centred, over the canvas background. It bounces
// only when its content is taller than the page.
import QtQuick
import Tilora

Item {
    id: frame
    default property alias columnContent: column.data
    property real spacing: 16
    property real verticalPadding: 20
    property bool plainBackground: true
    readonly property real columnWidth: column.width
    readonly property alias flickable: flick

    Rectangle { anchors.fill: parent; color: TiloraPalette.canvasBackground; visible: frame.plainBackground }

    Flickable {
        id: flick
        objectName: "hubScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 2 * frame.verticalPadding)
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: Math.max(0, Math.min(520, frame.width - 36))
            x: (frame.width - width) / 2
            y: (flick.contentHeight - implicitHeight) / 2
            spacing: frame.spacing
        }
    }
}
