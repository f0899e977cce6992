// The top bar of a hub page: our own back control and the page title.
import QtQuick
import QtQuick.Controls
import Tilora

Item {
    id: bar
    required property string title
    signal back()
    implicitHeight: 48

    Rectangle { anchors.fill: parent; color: TiloraPalette.canvasBackground }
    AbstractButton {
        id: backButton
        objectName: "backButton"
        Accessible.name: qsTr("Back")
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: backRow.implicitWidth + 16
        implicitHeight: 44
        onClicked: bar.back()
        contentItem: Row {
            id: backRow
            spacing: 4
            Symbol {
                name: "chevron.right"; size: 14; rotation: 180; color: TiloraPalette.electricCyanText
                anchors.verticalCenter: parent.verticalCenter
            }
            Text { text: qsTr("Home"); font: TiloraTypography.bodyBold; color: TiloraPalette.electricCyanText; anchors.verticalCenter: parent.verticalCenter }
        }
        background: Item {}
    }
    Text {
        anchors.centerIn: parent
        text: bar.title
        font: TiloraTypography.bodyBold
        color: TiloraPalette.textPrimary
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: TiloraPalette.subtleBorder }
}
