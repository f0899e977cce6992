// A circular header control: a symbol on the elevated fill in a 44×44 target.
import QtQuick
import QtQuick.Controls
import Tilora

AbstractButton {
    id: button
    required property string symbol
    required property color symbolColor
    required property color outline
    implicitWidth: 44
    implicitHeight: 44
    contentItem: Item {
        Rectangle {
            anchors.centerIn: parent; width: 40; height: 40; radius: 20; antialiasing: true
            color: TiloraPalette.obsidianElevated
            border.color: button.outline; border.width: 1
        }
        Symbol { anchors.centerIn: parent; name: button.symbol; size: 17; color: button.symbolColor }
    }
    background: Item {}
}
