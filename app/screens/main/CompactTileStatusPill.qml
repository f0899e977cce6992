// The selected tile's status card in the dock: its name, owner, power and
// structure or unit, and the actions the gameplay commands offer on it
// (claim, reinforce, build, train, attack). Names of other players are
// plain text.
import QtQuick
import Tilora

HudCapsule {
    id: card
    property GameViewModel viewModel: null
    // Set while the card leaves the dock: it keeps its last values.
    property bool frozen: false
    // The HUD scale's factor for the texts.
    property real textScale: 1
    property bool isCompactLandscape: false
    property var drawerMaxHeight: undefined
    readonly property alias presenter: presenter
    TileStatusPresenter { id: presenter; viewModel: card.viewModel; frozen: card.frozen }
    // What the card shows: the presenter's tile, kept as it was once the
    // selection is gone, so a card sliding out of the dock still shows it.
    QtObject {
        id: face
        property int owner: TileStatusPresenter.Wild
        property string title: ""
        property string ownerLine: ""
        property string detailText: ""
        property var actions: []
    }
    function adoptTexts() {
        if (!presenter.hasTile) return
        face.owner = presenter.owner
        face.title = presenter.title
        face.ownerLine = presenter.ownerText + "  ·  " + presenter.powerText
        face.detailText = presenter.detailText
    }
    // Only when the actions change: a new list makes the buttons anew.
    function adoptActions() { if (presenter.hasTile) face.actions = presenter.actions }
    Connections {
        target: presenter
        function onChanged() { card.adoptTexts() }
        function onActionsChanged() { card.adoptActions() }
    }
    Component.onCompleted: { adoptTexts(); adoptActions() }
    HudClickShield { parent: card }

    radius: 20
    fillColor: Qt.rgba(0.06, 0.09, 0.16, 0.93)
    borderColor: face.owner === TileStatusPresenter.Mine ? Qt.rgba(0, 0.9, 1, 0.35)
               : face.owner === TileStatusPresenter.Rival ? Qt.rgba(1, 0.23, 0.19, 0.45)
               : Qt.rgba(1, 1, 1, 0.16)
    borderWidth: 1.2
    shadowRadius: 14
    shadowOffset: 5
    horizontalPadding: 13
    verticalPadding: 12

    Column {
        width: card.width - 26
        spacing: 8
        Item {
            width: parent.width
            height: Math.max(texts.implicitHeight, closeButton.height)
            Column {
                id: texts
                width: parent.width - closeButton.width - 8
                spacing: 2
                Text {
                    objectName: "tileTitle"
                    width: parent.width
                    text: face.title
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: Math.round(15 * card.textScale)
                    font.bold: true
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "tileOwner"
                    width: parent.width
                    text: face.ownerLine
                    textFormat: Text.PlainText
                    color: face.owner === TileStatusPresenter.Rival ? Qt.rgba(1, 0.45, 0.42, 1)
                         : face.owner === TileStatusPresenter.Mine ? Qt.rgba(0, 0.9, 1, 1)
                         : Qt.rgba(1, 1, 1, 0.75)
                    font: TiloraTypography.scaled(TiloraTypography.captionBold, card.textScale)
                    elide: Text.ElideRight
                }
                Text {
                    width: parent.width
                    text: face.detailText
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.62)
                    font: TiloraTypography.scaled(TiloraTypography.microBadge, card.textScale)
                    elide: Text.ElideRight
                }
            }
            Item {
                id: closeButton
                objectName: "tileCloseButton"
                anchors.right: parent.right
                width: 28
                height: 28
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Close")
                Symbol { anchors.centerIn: parent; name: "xmark.circle.fill"; size: 18; color: Qt.rgba(1, 1, 1, 0.55) }
                TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: presenter.close() }
            }
        }
        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                model: face.actions
                Item {
                    id: action
                    required property var modelData
                    objectName: "tileAction" + modelData.id
                    enabled: modelData.enabled
                    width: label.implicitWidth + 24
                    height: label.implicitHeight + 14
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.title
                    Accessible.onPressAction: presenter.perform(modelData.id)
                    ContinuousRect {
                        anchors.fill: parent
                        radius: 10
                        fillColor: action.enabled ? Qt.rgba(0, 0.9, 1, 1) : Qt.rgba(1, 1, 1, 0.12)
                    }
                    Text {
                        id: label
                        anchors.centerIn: parent
                        text: action.modelData.title
                        color: action.enabled ? "black" : Qt.rgba(1, 1, 1, 0.5)
                        font: TiloraTypography.scaled(TiloraTypography.captionBold, card.textScale)
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: presenter.perform(action.modelData.id) }
                }
            }
        }
    }
}
