// The compass of the camera controls; its north marker points to north.
import QtQuick
import Tilora

Item {
    id: dial
    property real heading: 0
}
