// The program's one window; its content is the main game screen, on the view
// model the program's entry built.
import QtQuick
import QtQuick.Window
import Tilora

Window {
    id: window
    width: 1100
    height: 760
    minimumWidth: 360
    minimumHeight: 480
    visible: true
    color: TiloraPalette.canvasBackground
    required property GameViewModel viewModel

    MainGameView {
        anchors.fill: parent
        viewModel: window.viewModel
        // The stored theme choice, restored at start-up.
        Component.onCompleted: Appearance.themeMode = window.viewModel.themeMode
    }
}
