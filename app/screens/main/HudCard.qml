// A dock card of the HUD: a continuous-corner rounded rectangle in the
// navy fill at 0.93, a white hairline border and the HUD shadow, holding
// its content inside `padding`.
import QtQuick
import Tilora

HudCapsule {
    id: card
    property real padding: 14
    radius: 18
    fillColor: Qt.rgba(0.06, 0.09, 0.16, 0.93)
    borderColor: TiloraPalette.fixed("subtleBorder", true)
    shadowRadius: 14
    shadowOffset: 5
    horizontalPadding: padding
    verticalPadding: padding
}
