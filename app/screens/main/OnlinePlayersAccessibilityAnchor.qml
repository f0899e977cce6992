// An invisible element of its own that tells assistive technologies how
// many players are online. It draws nothing and takes no input.
import QtQuick

Item {
    id: anchor
    property int onlineCount: 0
    width: 0
    height: 0
    enabled: false
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("%1 Online Players").arg(onlineCount)
}
