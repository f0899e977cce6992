// One card of the tile card's drawer: a heading, optional lines, and the
// actions of one section as a flow of buttons, each with its reason below
// when it is disabled.
import QtQuick
import Tilora

Column {
    id: drawerCard
    required property string section
    required property string heading
    required property TileInspectorPresenter presenter
    property var lines: []
    property var actions: []
    property real textScale: 1
    readonly property var mine: actions.filter(a => a.section === drawerCard.section)
    objectName: "inspectorCard-" + section
    visible: mine.length > 0 || lines.some(l => l.length > 0)
    spacing: 6

    Text {
        text: drawerCard.heading
        textFormat: Text.PlainText
        color: TiloraPalette.textSecondary
        font: TiloraTypography.scaled(TiloraTypography.microBadge, drawerCard.textScale)
    }
    Repeater {
        model: drawerCard.lines.filter(l => l.length > 0)
        Text {
            required property string modelData
            width: drawerCard.width
            text: modelData
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: TiloraPalette.textPrimary
            font: TiloraTypography.scaled(TiloraTypography.caption, drawerCard.textScale)
        }
    }
    Flow {
        width: drawerCard.width
        spacing: 6
        Repeater {
            model: drawerCard.mine
            InspectorActionButton {
                required property var modelData
                action: modelData
                presenter: drawerCard.presenter
                textScale: drawerCard.textScale
            }
        }
    }
    // The first refusal of the card, so a greyed button says why.
    Text {
        readonly property var refused: drawerCard.mine.filter(a => !a.enabled && a.note.length > 0)
        visible: refused.length > 0
        width: drawerCard.width
        text: refused.length > 0 ? refused[0].title + ": " + refused[0].note : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: TiloraPalette.textMuted
        font: TiloraTypography.scaled(TiloraTypography.microBadge, drawerCard.textScale)
    }
}
