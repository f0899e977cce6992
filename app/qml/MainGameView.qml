// The window's root view: it owns the view model and stacks, by navigation
// stage, the home hub and the launch splash (on top) over the map.
import QtQuick
import Tilora

Item {
    id: root
    objectName: "mainGameView"
    property GameViewModel viewModel: GameViewModel {}
    readonly property bool splashShown: viewModel.stage === GameViewModel.Splash

    Rectangle { anchors.fill: parent; color: TiloraPalette.canvasBackground }

    // The map of the running game; the game screens' HUD comes later.
    Loader {
        id: mapLoader
        objectName: "mapLoader"
        anchors.fill: parent
        active: root.viewModel.stage === GameViewModel.InGame
        sourceComponent: BoardMapView { viewModel: root.viewModel }
    }

    InGamePlaceholder {
        anchors.fill: parent
        visible: root.viewModel.stage === GameViewModel.InGame
        viewModel: root.viewModel
    }

    // Keys act on the game while it is on screen; the shortcuts guide lies above it.
    KeyboardControlsLayer {
        anchors.fill: parent
        visible: root.viewModel.stage === GameViewModel.InGame
        viewModel: root.viewModel
    }

    Loader {
        id: hubLoader
        objectName: "hubLoader"
        anchors.fill: parent
        active: root.viewModel.stage === GameViewModel.HomeHub
        opacity: active ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 420; easing.type: Easing.BezierSpline; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }
        sourceComponent: HomeHub { viewModel: root.viewModel }
    }

    // The settings hub and the developer tools, as sheets while their flags
    // are set; the developer sheet only for an allow-listed account.
    Loader {
        id: settingsLoader
        objectName: "settingsLoader"
        anchors.fill: parent
        z: 50
        active: root.viewModel.isShowingSettingsSheet
        sourceComponent: SettingsHubSheet {
            viewModel: root.viewModel
            onDismiss: root.viewModel.isShowingSettingsSheet = false
        }
    }
    Loader {
        id: developerToolsLoader
        objectName: "developerToolsLoader"
        anchors.fill: parent
        z: 51
        active: root.viewModel.isShowingDeveloperToolsSheet && AccountLinkService.isDeveloperAuthorized
        sourceComponent: DeveloperToolsSheet {
            viewModel: root.viewModel
            onDismiss: root.viewModel.isShowingDeveloperToolsSheet = false
        }
    }
    // A change of the theme choice repaints the whole program at once.
    property int appliedTheme: -1
    Component.onCompleted: appliedTheme = viewModel.themeMode
    Connections {
        target: root.viewModel
        function onAppearanceChanged() {
            if (root.viewModel.themeMode === root.appliedTheme) return
            root.appliedTheme = root.viewModel.themeMode
            Appearance.themeMode = root.appliedTheme
        }
    }

    Loader {
        id: splashLoader
        objectName: "splashLoader"
        anchors.fill: parent
        z: 100
        opacity: root.splashShown ? 1 : 0
        active: root.splashShown || opacity > 0
        Behavior on opacity { NumberAnimation { duration: 420; easing.type: Easing.BezierSpline; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }
        sourceComponent: LaunchSplash {
            viewModel: root.viewModel
            onCompleted: root.viewModel.completeLaunchSplash()
        }
    }
}
