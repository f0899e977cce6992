// Lays the keyboard controls over a game screen: while shown, keys act on the
// screen's view model, and the shortcuts guide appears above the content
// whenever the controls ask for it.
import QtQuick
import Tilora

Item {
    id: controlsLayer
    property var viewModel: null
    readonly property var controls: attachment.controls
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
        active: attachment.controls.isShowingShortcutsOverlay || opacity > 0
        opacity: attachment.controls.isShowingShortcutsOverlay ? 1 : 0
        scale: attachment.controls.isShowingShortcutsOverlay ? 1 : 0.96
        Behavior on opacity { NumberAnimation { duration: 240; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 240; easing.type: Easing.OutBack; easing.overshoot: 0.6 } }
        sourceComponent: KeyboardShortcutsOverlay { viewModel: controlsLayer.viewModel }
    }
}
