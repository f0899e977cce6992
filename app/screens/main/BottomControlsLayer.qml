// The bottom controls layer of the game screen: the dock with its one card
// (home-base placement, the walk card, or the selected tile's status card
// with the walk strip above it during a walk), centred in portrait and at
// the bottom left in landscape. `hasVisibleBottomDock` tells the root
// whether a dock card is on screen (the version watermark gives way to it).
import QtQuick
import Tilora

Item {
    id: bottomLayer
    property GameViewModel viewModel: null
    property bool isLandscape: false
    property size containerSize: Qt.size(0, 0)
    readonly property bool hasVisibleBottomDock: dock.hasVisibleBottomDock
    readonly property alias presenter: dock
    // False while a card is still sliding into place.
    readonly property bool isSettled: !slideIn.running
    BottomDockPresenter { id: dock; viewModel: bottomLayer.viewModel }

    readonly property real dockMaxWidth: bottomLayer.isLandscape
                                         ? dock.landscapeDockMaxWidth(bottomLayer.containerSize.width)
                                         : dock.portraitDockMaxWidth(bottomLayer.containerSize.width)

    Item {
        id: frame
        objectName: "bottomDock"
        width: Math.min(bottomLayer.dockMaxWidth, bottomLayer.width)
        height: content.item ? content.item.implicitHeight : 0
        anchors.bottom: parent.bottom
        x: bottomLayer.isLandscape ? 0 : (bottomLayer.width - width) / 2

        Loader {
            id: content
            width: frame.width
            anchors.bottom: parent.bottom
            sourceComponent: dock.card === BottomDockPresenter.PlacementCard ? placementCard
                           : dock.card === BottomDockPresenter.WalkCard ? walkCard
                           : dock.card === BottomDockPresenter.TileCard ? tileStack
                           : null
            // Walk and tile cards slide up from below while fading in.
            onLoaded: if (dock.card !== BottomDockPresenter.PlacementCard) slideIn.restart()
            NumberAnimation {
                id: slideIn
                target: content.item
                property: "y"
                from: 60
                to: 0
                duration: 260
                easing.type: Easing.OutCubic
            }
        }
    }

    Component {
        id: placementCard
        HomeBasePlacementCard { viewModel: bottomLayer.viewModel }
    }
    Component {
        id: walkCard
        WalkHudCard { viewModel: bottomLayer.viewModel }
    }
    Component {
        id: tileStack
        Column {
            spacing: 6
            CompactWalkStrip {
                visible: dock.showsWalkStrip
                width: parent.width
                viewModel: bottomLayer.viewModel
            }
            CompactTileStatusPill {
                width: parent.width
                viewModel: bottomLayer.viewModel
                isCompactLandscape: false
            }
        }
    }
}
