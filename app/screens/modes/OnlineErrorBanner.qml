// The last lobby or era-hub failure, in full, under the cards; nothing
// (and no gap) without one.
import QtQuick
import QtQuick.Layouts
import Tilora

ContinuousRect {
    id: banner
    property string text: ""
    visible: text !== ""
    Layout.fillWidth: true
    implicitHeight: visible ? label.implicitHeight + 24 : 0
    radius: 12
    fillColor: TiloraPalette.opacity(TiloraPalette.hostileCrimson, 0.12)
    Text {
        id: label
        x: 12; y: 12
        width: parent.width - 24
        text: banner.text
        textFormat: Text.PlainText
        font: TiloraTypography.captionBold
        color: TiloraPalette.hostileCrimson
        wrapMode: Text.Wrap
    }
}
