// TiloraButton's look and behaviour as one CapsuleButton item, for rows a
// list creates as they scroll in: the accessible button and the layout's
// fill that TiloraButton carries as a Quick Controls button.
import QtQuick
import QtQuick.Layouts
import Tilora

CapsuleButton {
    id: button
    property bool isFullWidth: true
    Layout.fillWidth: isFullWidth
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.focusable: true
    Accessible.onPressAction: button.click()
}
