// The translucent rounded panel that holds every grouped block. The glass
// look is the fill's translucency alone; a soft shadow, offset 2 down, only
// when shadowRadius > 0.
import QtQuick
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

    // The shadow of the panel as it is drawn, so a translucent fill casts a
    // lighter one.
    ContinuousShadow {
        visible: card.shadowRadius > 0
        x: 0; y: 2
        width: card.width; height: card.height
        radius: card.cornerRadius
        blur: Math.max(0, card.shadowRadius)
        color: Qt.rgba(TiloraPalette.cardShadow.r, TiloraPalette.cardShadow.g, TiloraPalette.cardShadow.b,
                       TiloraPalette.cardShadow.a * background.fillColor.a)
    }
    ContinuousRect {
        id: background
        anchors.fill: parent
        radius: card.cornerRadius
        fillColor: card.isElevated ? TiloraPalette.obsidianElevated : TiloraPalette.obsidianSurface
        borderColor: card.borderColor
        borderWidth: card.borderWidth
    }
    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: card.padding
    }
}
