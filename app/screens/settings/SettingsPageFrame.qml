// The page form every settings page shares: a scroll column padded 16
// left and right and 20 top and bottom over the canvas background, at most
// 620 wide, with the page's title for the sheet's bar.
import QtQuick
import QtQuick.Controls
import Tilora

Item {
    id: frame
    required property string title
    default property alias columnContent: column.data
    property real spacing: 16
    readonly property real columnWidth: column.width
    readonly property alias flickable: flick

    Rectangle { anchors.fill: parent; color: TiloraPalette.canvasBackground }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: column
            width: Math.max(0, Math.min(620, frame.width - 32))
            x: (frame.width - width) / 2
            y: 20
            spacing: frame.spacing
        }
    }
}
