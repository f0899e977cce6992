// Lays the keyboard controls over a game screen: while shown, keys act on the
// screen's view model, and the shortcuts guide appears above the content
// whenever the controls ask for it.
import QtQuick
import Tilora

Item {
    id: controlsLayer
    property var viewModel: null
    // The program's keyboard controls, whose guide flag this layer follows.
    readonly property var controls: MacControlsManager
    z: 85

    KeyboardControlsAttachment {
        id: attachment
        viewModel: controlsLayer.viewModel instanceof GameViewModel ? controlsLayer.viewModel : null
        active: controlsLayer.visible && viewModel !== null
    }

    Loader {
        id: guide
        anchors.fill: parent
        // Stays until the fade-out ends.
        active: controlsLayer.controls.isShowingShortcutsOverlay || opacity > 0
        opacity: controlsLayer.controls.isShowingShortcutsOverlay ? 1 : 0
        scale: controlsLayer.controls.isShowingShortcutsOverlay ? 1 : 0.96
        Behavior on opacity { NumberAnimation { duration: 240; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 240; easing.type: Easing.OutBack; easing.overshoot: 0.6 } }
        sourceComponent: KeyboardShortcutsOverlay {
            viewModel: controlsLayer.viewModel
            controls: controlsLayer.controls
        }
    }
}
