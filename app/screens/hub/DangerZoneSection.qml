// The developer danger zone of My Region, present only for an account on
// the allow-list: its two buttons raise their confirmations on the sheet.
import QtQuick
import QtQuick.Layouts
import Tilora

ColumnLayout {
    id: zone
    signal clearPlayerDataRequested()
    signal resetServerRequested()
    spacing: 8
    Text { text: qsTr("Danger Zone (Developer)"); font: TiloraTypography.microBadge; color: TiloraPalette.hostileCrimson }
    TiloraButton {
        objectName: "clearPlayerDataButton"
        Layout.fillWidth: true
        text: qsTr("Clear Player Data"); symbol: "person.crop.circle.badge.xmark"
        variant: TiloraButtonColors.Secondary; tint: TiloraPalette.sovereignGold
        cornerRadius: 14; horizontalPadding: 14; verticalPadding: 8; minHeight: 34
        onClicked: zone.clearPlayerDataRequested()
    }
    TiloraButton {
        objectName: "resetServerButton"
        Layout.fillWidth: true
        text: qsTr("Reset Server"); symbol: "arrow.counterclockwise.circle.fill"
        variant: TiloraButtonColors.Destructive
        cornerRadius: 14; horizontalPadding: 14; verticalPadding: 8; minHeight: 34
        onClicked: zone.resetServerRequested()
    }
}
