// The card recipe of the lobby and the era hub: a flat glass card (radius
// 16, hairline border, inner margin 14, no shadow) holding one column.
import QtQuick
import QtQuick.Layouts
import Tilora

GlassCard {
    id: card
    default property alias body: inner.data
    property real spacing: 10
    Layout.fillWidth: true
    cornerRadius: 16
    borderColor: TiloraPalette.subtleBorder
    borderWidth: 1
    isElevated: false
    padding: 14
    shadowRadius: 0
    implicitHeight: inner.implicitHeight + 2 * padding

    ColumnLayout {
        id: inner
        width: parent.width
        spacing: card.spacing
    }
}
