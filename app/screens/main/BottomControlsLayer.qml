// The bottom controls layer of the game screen: the dock with its one card
// (home-base placement, the walk card, or the selected tile's card with
// the walk strip above it during a walk), centred in portrait and at
// the bottom left in landscape. `hasVisibleBottomDock` tells the root
// whether a dock card is on screen (the version watermark gives way to it).
import QtQuick
import Tilora

Item {
    id: bottomLayer
    property GameViewModel viewModel: null
    property bool isLandscape: false
    property size containerSize: Qt.size(0, 0)
    // The HUD scale's factor for the cards' texts.
    property real textScale: 1
    readonly property bool hasVisibleBottomDock: dock.hasVisibleBottomDock
    // How far up from the layer's bottom the dock's card reaches: the map
    // keeps what matters above it.
    readonly property real dockCoverHeight: dock.card === BottomDockPresenter.NoCard ? 0 : frame.height
    // Its left edge in the layer and its width: beside the card the map shows.
    readonly property real dockCoverLeft: frame.x
    readonly property real dockCoverWidth: frame.width
    readonly property alias presenter: dock
    // False while a card is still sliding in or out.
    readonly property bool isSettled: !walkSlot.moving && !tileSlot.moving
    BottomDockPresenter { id: dock; viewModel: bottomLayer.viewModel }

    readonly property real dockMaxWidth: bottomLayer.isLandscape
                                         ? dock.landscapeDockMaxWidth(bottomLayer.containerSize.width)
                                         : dock.portraitDockMaxWidth(bottomLayer.containerSize.width)

    // One card of the dock. A sliding card comes up from below the screen
    // edge while fading in and goes down while fading out, so the leaving
    // card stays on screen (taking no clicks) until it is gone; the
    // placement card has no transition of its own. A leaving card is frozen,
    // so it shows what it showed (the walk just ended, the tile just left)
    // rather than emptying on the way out.
    component DockSlot: Loader {
        id: slot
        property bool shown: false
        property bool slides: true
        readonly property bool moving: fade.running || lift.running
        width: parent.width
        anchors.bottom: parent.bottom
        active: shown || (slides && opacity > 0.01)
        enabled: shown
        opacity: shown ? 1 : 0
        Binding {
            target: slot.item
            property: "frozen"
            value: !slot.shown
            when: slot.item !== null && slot.slides
        }
        Behavior on opacity {
            enabled: slot.slides
            HudSpring { id: fade; response: 0.35; dampingFraction: 0.82 }
        }
        transform: Translate {
            y: slot.shown || !slot.slides ? 0 : 240
            Behavior on y { HudSpring { id: lift; response: 0.35; dampingFraction: 0.82 } }
        }
    }

    Item {
        id: frame
        objectName: "bottomDock"
        width: Math.min(bottomLayer.dockMaxWidth, bottomLayer.width)
        height: dock.card === BottomDockPresenter.PlacementCard ? placementSlot.height
              : dock.card === BottomDockPresenter.WalkCard ? walkSlot.height
              : dock.card === BottomDockPresenter.TileCard ? tileSlot.height
              : 0
        anchors.bottom: parent.bottom
        x: bottomLayer.isLandscape ? 0 : (bottomLayer.width - width) / 2

        DockSlot {
            id: placementSlot
            slides: false
            shown: dock.card === BottomDockPresenter.PlacementCard
            sourceComponent: HomeBasePlacementCard { viewModel: bottomLayer.viewModel; textScale: bottomLayer.textScale }
        }
        DockSlot {
            id: walkSlot
            shown: dock.card === BottomDockPresenter.WalkCard
            sourceComponent: WalkHudCard { viewModel: bottomLayer.viewModel; textScale: bottomLayer.textScale }
        }
        DockSlot {
            id: tileSlot
            shown: dock.card === BottomDockPresenter.TileCard
            sourceComponent: Column {
                id: tileColumn
                property bool frozen: false
                spacing: 6
                CompactWalkStrip {
                    id: walkStrip
                    visible: dock.showsWalkStrip
                    width: parent.width
                    viewModel: bottomLayer.viewModel
                    frozen: tileColumn.frozen
                    textScale: bottomLayer.textScale
                }
                TileInspectorCard {
                    objectName: "tileInspectorCard"
                    width: parent.width
                    viewModel: bottomLayer.viewModel
                    isCompactLandscape: false
                    frozen: tileColumn.frozen
                    textScale: bottomLayer.textScale
                    containerSize: bottomLayer.containerSize
                    tipClearance: walkStrip.visible ? walkStrip.height + tileColumn.spacing : 0
                }
            }
        }
    }
}
