// Stands in for the game screens' HUD, which later builds bring: a way back
// to the hub over the map.
import QtQuick
import Tilora

Item {
    id: root
    required property GameViewModel viewModel
    Column {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 14
        TiloraButton {
            text: qsTr("Back to Home Hub")
            variant: TiloraButtonColors.Secondary
            isFullWidth: false
            onClicked: root.viewModel.returnToHomeHub()
        }
    }
}
