// A card's header line: a bold label, then a value badge at the far end.
import QtQuick
import QtQuick.Layouts
import Tilora

RowLayout {
    id: header
    required property string text
    property string badge: ""
    Layout.fillWidth: true
    Text {
        text: header.text
        font: TiloraTypography.bodyBold
        color: TiloraPalette.textPrimary
        Layout.fillWidth: true
        elide: Text.ElideRight
    }
    BadgePill {
        visible: header.badge !== ""
        text: header.badge
        tint: TiloraPalette.electricCyanText
    }
}
