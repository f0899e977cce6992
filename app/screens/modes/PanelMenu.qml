// The drop-down list of a mode panel's menu pill: one row per entry
// ({label, icon, enabled, separatorBefore}); choosing a row reports its
// index and closes the list.
import QtQuick
import QtQuick.Controls
import Tilora

Popup {
    id: menu
    property var entries: []
    signal chosen(int index)
    padding: 6
    modal: false
    // Open, the list takes the keys: Esc closes it, and no key reaches the
    // board behind it.
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onVisibleChanged: MacControlsManager.holdKeysForMenu(menu, visible)
    Component.onDestruction: MacControlsManager.holdKeysForMenu(menu, false)
    background: ContinuousRect {
        radius: 12
        fillColor: Qt.rgba(0.09, 0.12, 0.20, 0.98)
        borderColor: TiloraPalette.fixed("subtleBorder", true)
        borderWidth: 1
    }
    contentItem: Column {
        spacing: 2
        Repeater {
            model: menu.entries
            delegate: Column {
                id: entry
                required property var modelData
                required property int index
                width: Math.max(implicitWidth, 200)
                Rectangle {
                    visible: entry.modelData.separatorBefore === true
                    width: parent.width; height: 1; color: TiloraPalette.fixed("subtleBorder", true)
                }
                Item {
                    objectName: "menuEntry" + entry.index
                    width: 200
                    height: 30
                    opacity: entry.modelData.enabled === false ? 0.4 : 1
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: entry.modelData.label
                    Rectangle {
                        anchors.fill: parent
                        radius: 7
                        color: entryHover.containsMouse && entry.modelData.enabled !== false ? TiloraPalette.fixed("subtleFill", true) : "transparent"
                    }
                    Text {
                        anchors.left: parent.left; anchors.leftMargin: 10
                        anchors.right: mark.left; anchors.rightMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.label
                        textFormat: Text.PlainText
                        font: TiloraTypography.caption
                        color: "white"
                        elide: Text.ElideRight
                    }
                    Symbol {
                        id: mark
                        anchors.right: parent.right; anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        visible: (entry.modelData.icon || "") !== ""
                        name: entry.modelData.icon || "circle"
                        size: 12
                        color: "white"
                    }
                    MouseArea {
                        id: entryHover
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: entry.modelData.enabled !== false
                        onClicked: {
                            menu.close()
                            menu.chosen(index)
                        }
                    }
                }
            }
        }
    }
}
