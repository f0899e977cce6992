// A confirmation: title, message, a destructive button and "Cancel". The
// texts may carry another player's name, so they are shown as plain text.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

Popup {
    id: dialog
    required property string title
    required property string message
    required property string destructiveText
    signal confirmed()
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(360, (parent ? parent.width : 360) - 40)
    modal: true
    padding: 18
    background: ContinuousRect {
        radius: 16
        fillColor: TiloraPalette.canvasBackground
        borderColor: TiloraPalette.subtleBorder
        borderWidth: 1
    }
    contentItem: ColumnLayout {
        spacing: 12
        Text {
            text: dialog.title; textFormat: Text.PlainText; font: TiloraTypography.title; color: TiloraPalette.textPrimary
            Layout.fillWidth: true; wrapMode: Text.WordWrap; horizontalAlignment: Text.AlignHCenter
        }
        Text {
            text: dialog.message; textFormat: Text.PlainText; font: TiloraTypography.caption; color: TiloraPalette.textSecondary
            Layout.fillWidth: true; wrapMode: Text.WordWrap; horizontalAlignment: Text.AlignHCenter
        }
        TiloraButton {
            objectName: "confirmButton"
            text: dialog.destructiveText
            variant: TiloraButtonColors.Destructive
            onClicked: { dialog.close(); dialog.confirmed() }
        }
        TiloraButton {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            variant: TiloraButtonColors.Ghost
            onClicked: dialog.close()
        }
    }
}
