// The confirmation asked before war is declared on a neutral neighbour:
// the neighbour's name when known, "Declare War ⚔️" only while a faction
// is pending, and "Cancel", which declares nothing and attacks nothing.
import QtQuick
import QtQuick.Layouts
import Tilora

Item {
    id: dialog
    required property MainSheetsPresenter presenter
    visible: presenter.showsWarDialog

    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.45) }
    MouseArea { anchors.fill: parent }  // nothing below takes input

    ContinuousRect {
        id: card
        anchors.centerIn: parent
        width: Math.min(380, dialog.width - 40)
        height: column.implicitHeight + 36
        radius: 16
        fillColor: TiloraPalette.canvasBackground
        borderColor: TiloraPalette.subtleBorder
        borderWidth: 1

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 18
            spacing: 12
            Text {
                objectName: "warDialogTitle"
                Layout.fillWidth: true
                text: qsTr("Declare War on Neighbor?")
                font: TiloraTypography.title
                color: TiloraPalette.textPrimary
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }
            Text {
                objectName: "warDialogMessage"
                Layout.fillWidth: true
                // Carries another player's name.
                text: dialog.presenter.warDialogMessage
                textFormat: Text.PlainText
                font: TiloraTypography.body
                color: TiloraPalette.textSecondary
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }
            TiloraButton {
                objectName: "declareWarButton"
                visible: dialog.presenter.offersDeclareWar
                Layout.fillWidth: true
                text: qsTr("Declare War \u2694\uFE0F")
                variant: TiloraButtonColors.Destructive
                onClicked: dialog.presenter.confirmWarDeclaration()
            }
            TiloraButton {
                objectName: "cancelWarButton"
                Layout.fillWidth: true
                text: qsTr("Cancel")
                variant: TiloraButtonColors.Secondary
                onClicked: dialog.presenter.cancelWarDeclaration()
            }
        }
    }
}
