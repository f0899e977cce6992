// The inline error of a request: a warning symbol and the message, on a
// faint crimson plate. Server texts are shown as plain text.
import QtQuick
import QtQuick.Layouts
import Tilora

ContinuousRect {
    id: row
    property string message: ""
    Layout.fillWidth: true
    implicitHeight: content.implicitHeight + 24
    radius: 12
    fillColor: TiloraPalette.tinted(TiloraPalette.hostileCrimson, 0.14)
    borderColor: TiloraPalette.tinted(TiloraPalette.hostileCrimson, 0.42)
    borderWidth: 1
    RowLayout {
        id: content
        anchors.left: parent.left; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 12
        spacing: 8
        Symbol { name: "exclamationmark.triangle.fill"; size: 13; color: TiloraPalette.hostileCrimson; Layout.alignment: Qt.AlignTop }
        Text {
            objectName: "errorText"
            Layout.fillWidth: true
            text: row.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: TiloraTypography.caption
            color: TiloraPalette.textPrimary
        }
    }
}
