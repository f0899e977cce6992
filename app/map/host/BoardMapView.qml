// The map view as screens place it: the map surface with the board canvas
// over it, and the geography data's credit, which stays on screen in a
// corner above everything the map draws.
import QtQuick
import Tilora

Item {
    id: root
    property alias surface: surface
    property alias viewModel: surface.viewModel
    // The height at the bottom that the HUD's dock card covers.
    property alias coveredBottom: surface.coveredBottom
    // The card's left edge and width; no width spans the view.
    property alias coveredBottomLeft: surface.coveredBottomLeft
    property alias coveredBottomWidth: surface.coveredBottomWidth
    // The height at the top that the running mode's HUD covers.
    property alias coveredTop: surface.coveredTop
    // A sheet over the map: the credit gives way to it.
    property bool creditHidden: false
    // Where the credit sits, for layers that must keep clear of it.
    readonly property rect dataCreditArea: Qt.rect(creditBox.x, creditBox.y, creditBox.width, creditBox.height)

    MapSurface {
        id: surface
        anchors.fill: parent
    }

    Rectangle {
        id: creditBox
        objectName: "mapDataCreditBackground"
        z: 100
        visible: !root.creditHidden
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 4
        width: Math.min(credit.implicitWidth + 10, root.width - 8)
        height: credit.implicitHeight + 4
        radius: 3
        color: surface.darkAppearance ? "#99000000" : "#99FFFFFF"

        Text {
            id: credit
            objectName: "mapDataCredit"
            anchors.centerIn: parent
            width: parent.width - 10
            text: surface.dataCredit
            textFormat: Text.PlainText
            elide: Text.ElideLeft
            horizontalAlignment: Text.AlignRight
            font.pixelSize: 10
            color: surface.darkAppearance ? "#E0E6EE" : "#223040"
        }
    }
}
