// A page's reset button: the cue first, then the page's action, no dialog.
import QtQuick
import Tilora

TiloraButton {
    id: button
    signal reset()
    width: parent ? parent.width : implicitWidth
    variant: TiloraButtonColors.Ghost
    symbol: "arrow.counterclockwise"
    onClicked: {
        TactileFeedbackService.triggerSelectionChanged()
        button.reset()
    }
}
