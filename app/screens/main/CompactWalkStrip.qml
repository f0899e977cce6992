// The one-line walk strip above the tile status card during a walk: the
// path length, the power earned and an End button.
import QtQuick
import Tilora

HudCapsule {
    id: strip
    property GameViewModel viewModel: null
    // Set while the card leaves the dock: it keeps its last values.
    property bool frozen: false
    // The HUD scale's factor for the texts.
    property real textScale: 1
    readonly property alias presenter: presenter
    WalkCardPresenter { id: presenter; viewModel: strip.viewModel; frozen: strip.frozen }
    HudClickShield { parent: strip }

    height: visible ? Math.max(line.implicitHeight, endButton.implicitHeight) + 12 : 0
    fillColor: Qt.rgba(0.06, 0.09, 0.16, 0.92)
    borderColor: Qt.rgba(0.2, 0.78, 0.35, 0.45)
    shadowOpacity: 0
    Row {
        id: line
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Symbol { anchors.verticalCenter: parent.verticalCenter; name: "figure.walk.circle.fill"; size: 14; color: Qt.rgba(0.2, 0.78, 0.35, 1) }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: presenter.stripText
            textFormat: Text.PlainText
            color: "white"
            font: TiloraTypography.scaled(TiloraTypography.microBadge, strip.textScale)
        }
    }
    Item {
        id: endButton
        objectName: "stripEndButton"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: endText.implicitWidth + 8
        implicitHeight: endText.implicitHeight + 4
        width: implicitWidth
        height: implicitHeight
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("End")
        Text { id: endText; anchors.centerIn: parent; text: qsTr("End"); color: Qt.rgba(1, 0.23, 0.19, 1); font: TiloraTypography.scaled(TiloraTypography.microBadge, strip.textScale) }
        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: presenter.endWalk() }
    }
}
