// Keeps clicks and wheel turns on a HUD card or control from reaching the
// map below it: placed as the lowest child of the card, filling it.
import QtQuick

MouseArea {
    anchors.fill: parent
    z: -1
    acceptedButtons: Qt.AllButtons
    onWheel: function(wheel) { wheel.accepted = true }
}
