// The camera controls at the right edge of the top HUD.
import QtQuick
import Tilora

Item {
    id: stack
    property GameViewModel viewModel: null
}
