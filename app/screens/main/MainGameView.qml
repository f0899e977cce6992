// The window's root view, on the view model its owner hands in (built by
// the program's composition root, which keeps it beyond the view's life).
// It stacks, from the bottom up: the board (map or region scene), the drag
// preview pill, the top HUD, the objectives overlay, the version watermark,
// the bottom controls, the home hub, the display-name modal and the launch
// splash. The sheets and the war declaration dialog lie above the stack, in
// every stage.
import QtQuick
import Tilora

Item {
    id: root
    objectName: "mainGameView"
    required property GameViewModel viewModel
    // The pointer is over the walk control of the top HUD.
    property bool isHoveringStrideControl: false
    readonly property alias presenter: screenPresenter
    readonly property var layout: screenPresenter.layout(width, height)
    readonly property bool isLandscape: layout.isLandscape
    readonly property bool splashShown: screenPresenter.showsSplash
    // How far up from the window's bottom the dock's card reaches.
    readonly property real dockCoverHeight: bottomLoader.item && bottomLoader.item.dockCoverHeight > 0
                                            ? bottomLoader.item.dockCoverHeight + bottomLoader.anchors.bottomMargin : 0
    readonly property real dockCoverLeft: bottomLoader.item ? bottomLoader.x + bottomLoader.item.dockCoverLeft : 0
    readonly property real dockCoverWidth: bottomLoader.item ? bottomLoader.item.dockCoverWidth : 0
    // How far down from the window's top the running mode's HUD reaches.
    readonly property real modeHudCoverHeight: topHudLoader.item && topHudLoader.item.modeHudBottom > 0
                                               ? topHudLoader.y + topHudLoader.item.modeHudBottom : 0
    // Where the running mode's panel starts, across from the window's left.
    readonly property real modeHudLeft: topHudLoader.item ? topHudLoader.x + topHudLoader.item.modeHudLeft : 0

    MainScreenPresenter { id: screenPresenter; viewModel: root.viewModel }

    // Hidden while the region scene covers the window: a software renderer
    // would otherwise fill the whole window only to blend the 3D view over it.
    Rectangle {
        objectName: "mainCanvasBackground"
        anchors.fill: parent
        color: TiloraPalette.canvasBackground
        visible: !(regionLoader.status === Loader.Ready && regionLoader.opacity === 1 && board.opacity === 1)
    }

    OnlinePlayersAccessibilityAnchor {
        objectName: "onlinePlayersAnchor"
        anchors.centerIn: parent
        onlineCount: screenPresenter.onlinePlayersCount
    }

    Item {
        id: layers
        objectName: "layerStack"
        anchors.fill: parent
        Accessible.name: screenPresenter.onlinePlayersLabel

        // Board: exists once a game was entered and then stays, invisible
        // and deaf outside a game. The map and the region scene cross-fade.
        Item {
            id: board
            objectName: "board"
            anchors.fill: parent
            z: 0
            opacity: screenPresenter.boardInteractive ? 1 : 0
            enabled: screenPresenter.boardInteractive
            Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
            // The map stays once made: a trip through the region layer
            // comes back to the player's own camera, not a fresh one. The
            // hub already builds it, unseen and a piece per frame, so the
            // first game shows its board at once (an entry before that
            // finishes it on the spot).
            Loader {
                id: mapLoader
                objectName: "mapLoader"
                anchors.fill: parent
                active: screenPresenter.hasBoard || screenPresenter.showsHub
                asynchronous: !screenPresenter.hasBoard
                readonly property bool shown: !screenPresenter.boardIsRegionScene
                visible: opacity > 0
                enabled: shown
                opacity: shown ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
                sourceComponent: BoardMapView {
                    viewModel: root.viewModel
                    coveredBottom: root.dockCoverHeight
                    coveredBottomLeft: root.dockCoverLeft
                    coveredBottomWidth: root.dockCoverWidth
                    creditHidden: sheets.presented !== MainSheetsPresenter.NoSheet
                    coveredTop: root.modeHudCoverHeight
                }
            }
            // The region scene's slot.
            Loader {
                id: regionLoader
                objectName: "regionSceneLoader"
                anchors.fill: parent
                active: screenPresenter.hasBoard && screenPresenter.boardIsRegionScene
                opacity: active ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
                sourceComponent: RegionSceneView {
                    viewModel: root.viewModel
                    coveredBottomLeft: root.dockCoverLeft
                    coveredBottomWidth: root.dockCoverWidth
                    coveredBottom: root.dockCoverHeight
                    coveredTop: root.modeHudCoverHeight
                }
            }
        }

        DragTacticalPreviewPill {
            objectName: "dragPreviewPill"
            anchors.fill: parent
            z: 0
            visible: screenPresenter.showsInGameLayers
            viewModel: root.viewModel
            textScale: screenPresenter.textScale
        }

        Loader {
            id: topHudLoader
            objectName: "topHudLoader"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 10
            z: 0
            active: screenPresenter.showsInGameLayers
            sourceComponent: TopHudLayer {
                viewModel: root.viewModel
                usableWidth: root.layout.usableWidth
                textScale: screenPresenter.textScale
                isHoveringStrideControl: root.isHoveringStrideControl
                onStrideHoverChanged: hovering => root.isHoveringStrideControl = hovering
                Accessible.name: screenPresenter.onlinePlayersLabel
            }
        }

        // The objectives overlay floats at the top left, below the command
        // bar, and lower still where the banner lane would reach it, or
        // below the mode's panel where a narrow window puts its pill under
        // it. Open, it lies over the dock's card and scrolls within the window.
        Loader {
            id: objectivesLoader
            objectName: "objectivesLoader"
            x: 16
            // How far the banner lane's toast reaches below what lies above it.
            readonly property real laneReach: root.width >= 1240 ? 0 : 54
            readonly property bool reachesModeHud: root.modeHudCoverHeight > 62 + laneReach && item !== null
                                                   && x + item.pillWidth + 8 > root.modeHudLeft
            y: (reachesModeHud ? root.modeHudCoverHeight + 8 : 62) + laneReach
            width: Math.min(380, root.width - 32)
            z: item && item.presenter.isExpanded ? 11 : 1
            active: screenPresenter.showsInGameLayers
            sourceComponent: ObjectivesHUDView {
                viewModel: root.viewModel
                maximumHeight: root.height - objectivesLoader.y - 12
            }
        }

        Loader {
            id: watermarkLoader
            objectName: "watermarkLoader"
            z: 2
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            // Lifted above the map's data credit where the two would meet:
            // the credit must stay readable.
            readonly property rect credit: mapLoader.item && mapLoader.shown ? mapLoader.item.dataCreditArea : Qt.rect(0, 0, 0, 0)
            readonly property bool meetsCredit: credit.width > 0 && (root.width + width) / 2 + 6 > credit.x
            anchors.bottomMargin: meetsCredit ? Math.max(6, root.height - credit.y + 4) : 6
            active: screenPresenter.showsWatermark
            readonly property bool hidden: screenPresenter.watermarkHidden(bottomLoader.item ? bottomLoader.item.hasVisibleBottomDock : false,
                                                                     root.width, root.height)
            opacity: hidden ? 0 : 1
            Behavior on opacity {
                enabled: !screenPresenter.reduceMotion
                NumberAnimation { duration: 180; easing.type: Easing.InOutQuad }
            }
            sourceComponent: VersionWatermarkPill { viewModel: root.viewModel; textScale: screenPresenter.textScale }
        }

        Loader {
            id: bottomLoader
            objectName: "bottomControlsLoader"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.bottomMargin: 12
            z: 10
            active: screenPresenter.showsInGameLayers
            sourceComponent: BottomControlsLayer {
                viewModel: root.viewModel
                isLandscape: root.isLandscape
                containerSize: Qt.size(root.width, root.height)
                textScale: screenPresenter.textScale
            }
        }

        // Keys act on the game while it is on screen; the shortcuts guide lies above the HUD.
        KeyboardControlsLayer {
            anchors.fill: parent
            visible: screenPresenter.showsInGameLayers
            viewModel: root.viewModel
        }

        // A software renderer builds each shader of the HUD the first time
        // it draws it, which held the first game's first frame for a quarter
        // second and more. While the hub waits, one copy of the in-game
        // layers is made piece by piece, drawn under a cover for a frame and
        // dropped, so the entry finds those shaders (and the QML types)
        // built. It takes no input and leaves the game's own layers alone.
        Loader {
            id: hudWarmUp
            objectName: "hudWarmUpLoader"
            anchors.fill: parent
            z: 79
            enabled: false
            asynchronous: true
            property bool done: false
            property int framesShown: 0
            active: !done && screenPresenter.showsHub && !screenPresenter.hasBoard && !root.splashShown
                    && !root.isEnteringGame && mapLoader.status === Loader.Ready && hubLoader.opacity === 1
            sourceComponent: Item {
                TopHudLayer {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    anchors.topMargin: 10
                    viewModel: root.viewModel
                    usableWidth: root.layout.usableWidth
                    textScale: screenPresenter.textScale
                }
                ObjectivesHUDView {
                    x: 16
                    y: root.width >= 1240 ? 62 : 116
                    width: Math.min(380, root.width - 32)
                    viewModel: root.viewModel
                    maximumHeight: root.height - y - 12
                }
                BottomControlsLayer {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    anchors.bottomMargin: 12
                    viewModel: root.viewModel
                    isLandscape: root.isLandscape
                    containerSize: Qt.size(root.width, root.height)
                    textScale: screenPresenter.textScale
                }
                VersionWatermarkPill {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 6
                    viewModel: root.viewModel
                    textScale: screenPresenter.textScale
                }
                // What the hub is drawn over anyway, so the player sees no change.
                Rectangle {
                    anchors.fill: parent
                    z: 1000
                    color: TiloraPalette.canvasBackground
                }
            }
            onStatusChanged: framesShown = 0
            Connections {
                target: root.Window.window
                enabled: hudWarmUp.status === Loader.Ready
                // The first frame to reach the screen may have been under
                // way before the copy was made: the second one holds it.
                function onFrameSwapped() {
                    hudWarmUp.framesShown += 1
                    if (hudWarmUp.framesShown >= 2) hudWarmUp.done = true
                    else root.Window.window.update()
                }
            }
        }

        Loader {
            id: hubLoader
            objectName: "hubLoader"
            anchors.fill: parent
            z: 80
            active: screenPresenter.showsHub
            opacity: active ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 420; easing.type: Easing.BezierSpline; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }
            sourceComponent: HomeHub { viewModel: root.viewModel; enterGame: root.enterGameShowingProgress }
        }

        // A game's first frames can take seconds on a software renderer,
        // which builds every shader of the board and the HUD then: a card
        // says the board is coming from the frame after the click until the
        // board has drawn. It takes no input.
        Item {
            id: entryProgress
            objectName: "gameEntryProgress"
            anchors.fill: parent
            z: 88
            visible: root.isEnteringGame
            enabled: false
            Rectangle {
                anchors.centerIn: parent
                width: entryText.implicitWidth + 40
                height: entryText.implicitHeight + 24
                radius: height / 2
                color: TiloraPalette.obsidianSurface
                border.color: TiloraPalette.subtleBorder
                Text {
                    id: entryText
                    objectName: "gameEntryProgressText"
                    anchors.centerIn: parent
                    text: qsTr("Preparing the board…")
                    font: TiloraTypography.bodyBold
                    color: TiloraPalette.textPrimary
                }
            }
        }

        // The display-name modal's slot.
        Loader {
            id: displayNameLoader
            objectName: "displayNameModalLoader"
            anchors.fill: parent
            z: 90
            active: screenPresenter.showsDisplayNameModal
            sourceComponent: DisplayNameModal {
                viewModel: root.viewModel
                opacity: 0
                scale: 0.96
                Component.onCompleted: { opacity = 1; scale = 1 }
                Behavior on opacity { NumberAnimation { duration: 200 } }
                Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            }
        }

        Loader {
            id: splashLoader
            objectName: "splashLoader"
            anchors.fill: parent
            z: 100
            opacity: root.splashShown ? 1 : 0
            active: root.splashShown || opacity > 0
            // A splash fading out over the game takes no clicks: they belong
            // to the screen coming up under it (the mode's opening card).
            enabled: root.splashShown
            Behavior on opacity { NumberAnimation { duration: 420; easing.type: Easing.BezierSpline; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }
            sourceComponent: LaunchSplash {
                viewModel: root.viewModel
                onCompleted: root.viewModel.completeLaunchSplash()
            }
        }
    }

    MainScreenSheets {
        id: sheets
        objectName: "sheets"
        anchors.fill: parent
        z: 200
        viewModel: root.viewModel
        textScale: screenPresenter.textScale
        showsDisplayNameModal: screenPresenter.showsDisplayNameModal
    }

    StorageAlertLayer {
        objectName: "storageAlertLayer"
        anchors.fill: parent
        z: 250
        viewModel: root.viewModel
        // A sheet's panel starts 16 down and its bar ends 55 below that.
        topInset: sheets.presented !== MainSheetsPresenter.NoSheet ? 84 : 14
    }

    // ---- Entering a game with feedback ----------------------------------------
    property bool isEnteringGame: false
    // Shows the progress card, lets one frame carry it to the screen, then
    // runs `start`; the card stays until the board has drawn (or the entry
    // led elsewhere, or a few seconds passed).
    function enterGameShowingProgress(start) {
        if (root.isEnteringGame) return
        const win = root.Window.window
        if (!win) { start(); return }
        root.isEnteringGame = true
        pendingEntry = start
    }
    property var pendingEntry: null
    property real boardFramesAtEntry: 0
    Connections {
        target: root.Window.window
        enabled: root.isEnteringGame
        function onFrameSwapped() {
            if (root.pendingEntry) {
                const start = root.pendingEntry
                root.pendingEntry = null
                start()
                entryGiveUp.restart()
                if (root.viewModel.stage !== GameViewModel.InGame) root.isEnteringGame = false
                const entered = mapLoader.item
                root.boardFramesAtEntry = entered ? entered.surface.boardFrameCount() : 0
                return
            }
            // Back at the hub (or elsewhere) before the board drew: the entry is over.
            if (root.viewModel.stage !== GameViewModel.InGame) {
                root.isEnteringGame = false
                return
            }
            // A board frame painted since the entry, in full view.
            const map = mapLoader.item
            if (!mapLoader.shown || (map && board.opacity === 1 && map.surface.boardFrameCount() > root.boardFramesAtEntry
                                     && map.surface.drawnHexCount() > 0))
                root.isEnteringGame = false
        }
    }
    Timer { id: entryGiveUp; interval: 8000; onTriggered: root.isEnteringGame = false }
    // Back at the hub before the board drew: that entry is over, and the
    // card must not stay over the hub.
    Connections {
        target: root.viewModel
        enabled: root.isEnteringGame
        function onStageChanged() {
            if (root.viewModel.stage === GameViewModel.HomeHub && !root.pendingEntry) root.isEnteringGame = false
        }
    }

    // A change of the theme choice repaints the whole program at once.
    property int appliedTheme: -1
    Component.onCompleted: {
        appliedTheme = viewModel.themeMode
        screenPresenter.recenterOnAppear()
    }
    Connections {
        target: root.viewModel
        function onAppearanceChanged() {
            if (root.viewModel.themeMode === root.appliedTheme) return
            root.appliedTheme = root.viewModel.themeMode
            Appearance.themeMode = root.appliedTheme
        }
    }
}
