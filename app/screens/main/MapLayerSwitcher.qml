// The map layer button of the camera controls and its layer panel.
import QtQuick
import Tilora

Item {
    id: switcher
    property GameViewModel viewModel: null
}
