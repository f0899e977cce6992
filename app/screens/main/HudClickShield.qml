// Keeps clicks, drags, wheel turns and pinches on a HUD card or control from
// reaching the map below it: placed as the lowest child of the card, filling it.
import QtQuick
import Tilora

InputShield {
    anchors.fill: parent
    z: -1
}
