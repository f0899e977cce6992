// The translucent rounded panel that holds every grouped block. The glass
// look is the fill's translucency alone; a shadow only when shadowRadius > 0.
import QtQuick
import Qt5Compat.GraphicalEffects
import Tilora

Item {
    id: card
    property real cornerRadius: 16
    property color borderColor: TiloraPalette.subtleBorder
    property real borderWidth: 1
    property bool isElevated: false
    property real padding: 14
    property real shadowRadius: 5
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width + 2 * padding
    implicitHeight: holder.childrenRect.height + 2 * padding

    ContinuousRect {
        id: background
        anchors.fill: parent
        radius: card.cornerRadius
        fillColor: card.isElevated ? TiloraPalette.obsidianElevated : TiloraPalette.obsidianSurface
        borderColor: card.borderColor
        borderWidth: card.borderWidth
        visible: card.shadowRadius <= 0
    }
    DropShadow {
        anchors.fill: background
        source: background
        visible: card.shadowRadius > 0
        radius: Math.max(0, card.shadowRadius)
        samples: 1 + 2 * Math.ceil(radius)
        horizontalOffset: 0
        verticalOffset: 2
        color: TiloraPalette.cardShadow
        transparentBorder: true
    }
    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: card.padding
    }
}
