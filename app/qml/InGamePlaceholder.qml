// Stands in for the game screens, which later builds bring: names the mode
// entered and leads back to the hub.
import QtQuick
import Tilora

Item {
    id: root
    required property GameViewModel viewModel
    Column {
        anchors.centerIn: parent
        spacing: 14
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("The game screen is not part of this build yet.")
            font: TiloraTypography.body
            color: TiloraPalette.textSecondary
        }
        TiloraButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Back to Home Hub")
            variant: TiloraButtonColors.Secondary
            isFullWidth: false
            onClicked: root.viewModel.returnToHomeHub()
        }
    }
}
