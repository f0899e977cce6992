// The bottom controls layer of the game screen: the dock with its one card
// and the controls around it. `hasVisibleBottomDock` tells the root whether
// a dock card is on screen (the version watermark gives way to it).
import QtQuick
import Tilora

Item {
    id: layer
    property GameViewModel viewModel: null
    property bool isLandscape: false
    property size containerSize: Qt.size(0, 0)
    property bool hasVisibleBottomDock: false
}
