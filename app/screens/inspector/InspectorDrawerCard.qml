// One card of the tile card's drawer: a heading, optional lines, and the
// actions of one section as a flow of buttons, with the first disabled
// one's reason below.
import QtQuick
import Tilora

Column {
    id: drawerCard
    required property string heading
    required property TileInspectorPresenter presenter
    // The section's keys and the presenter's actions by key.
    property var keys: []
    property var actionsByKey: ({})
    // The drawer tab shown ("buildings" or "units"); the card shows on it
    // when its actions sit on that tab or on every tab.
    property string tab: ""
    property var lines: []
    property real textScale: 1
    // Where the buttons' tips show.
    property Item tipLayer: null
    readonly property string ownTab: keys.length > 0 && actionsByKey[keys[0]] ? actionsByKey[keys[0]].tab : ""
    readonly property bool onThisTab: ownTab === "" || tab === "" || ownTab === tab
    visible: onThisTab && (keys.length > 0 || lines.some(l => l.length > 0))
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
            model: drawerCard.keys
            InspectorActionButton {
                required property string modelData
                actionKey: modelData
                action: drawerCard.actionsByKey[modelData] || ({})
                presenter: drawerCard.presenter
                textScale: drawerCard.textScale
                tipLayer: drawerCard.tipLayer
            }
        }
    }
    Text {
        objectName: "inspectorCardRefusal"
        readonly property var refused: drawerCard.keys.map(k => drawerCard.actionsByKey[k])
                                           .filter(a => a && !a.enabled && a.note.length > 0)
        visible: refused.length > 0
        width: drawerCard.width
        text: refused.length > 0 ? refused[0].title + ": " + refused[0].note : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: TiloraPalette.textMuted
        font: TiloraTypography.scaled(TiloraTypography.microBadge, drawerCard.textScale)
    }
}
