// A hairline between rows.
import QtQuick
import QtQuick.Layouts
import Tilora

Rectangle {
    objectName: "settingsDivider"
    property real inset: 0
    Layout.fillWidth: true
    Layout.leftMargin: inset
    implicitHeight: 1
    color: TiloraPalette.subtleBorder
}
