// The program's one window; its content is the main game screen.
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

    MainGameView {
        id: game
        anchors.fill: parent
        // The stored theme choice, restored at start-up.
        Component.onCompleted: Appearance.themeMode = game.viewModel.themeMode
    }
}
