// One action of the tile card: its title, greyed with its reason when the
// local checks turn it down. "Grow" and "Grow Ally" pour while held; every
// other action runs on a click.
import QtQuick
import Tilora

Item {
    id: button
    required property string actionKey
    // The presenter's entry for the key: title, section, enabled, note, selected.
    property var action: ({})
    required property TileInspectorPresenter presenter
    property real textScale: 1
    readonly property string title: action && action.title ? action.title : ""
    readonly property string note: action && action.note ? action.note : ""
    readonly property bool selected: !!(action && action.selected)
    readonly property bool holds: actionKey === "grow" || actionKey === "growAlly"
    readonly property bool primary: !!action && action.section === "bar"
    objectName: "inspectorAction-" + actionKey
    readonly property bool actionEnabled: !!(action && action.enabled)
    // A pour that fills the tile turns Grow down under the pointer: a
    // MouseArea disabled while pressed stays pressed and takes no press
    // again, so the button stays live until the release.
    enabled: actionEnabled || pressArea.pressed
    width: Math.max(label.implicitWidth + 22, 44)
    height: label.implicitHeight + 14
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: note
    Accessible.onPressAction: presenter.perform(actionKey)

    ContinuousRect {
        anchors.fill: parent
        radius: 10
        fillColor: !button.actionEnabled ? TiloraPalette.subtleFill
                 : button.selected ? TiloraPalette.sovereignGold
                 : button.primary ? TiloraPalette.electricCyan
                 : TiloraPalette.obsidianElevated
        borderColor: button.primary || button.selected ? "transparent" : TiloraPalette.subtleBorder
        borderWidth: 1
        opacity: pressArea.pressed ? 0.8 : 1
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: button.title
        textFormat: Text.PlainText
        color: !button.actionEnabled ? TiloraPalette.textMuted
             : button.primary || button.selected ? TiloraPalette.onCyanFill
             : TiloraPalette.textPrimary
        font: TiloraTypography.scaled(TiloraTypography.captionBold, button.textScale)
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    // A held button that goes away mid-press ends its pour.
    Component.onDestruction: if (holds && pressArea.pressed) presenter.endHold()
    MouseArea {
        id: pressArea
        anchors.fill: parent
        // The hold starts on the press and ends on any release.
        onPressed: if (button.holds) button.presenter.beginHold(button.actionKey)
        onReleased: if (button.holds) button.presenter.endHold()
        onCanceled: if (button.holds) button.presenter.endHold()
        onClicked: if (!button.holds && button.actionEnabled) button.presenter.perform(button.actionKey)
    }
    // The reason a disabled action waits, or the help line, on hover: on
    // the card's tip layer, above the card, so it covers none of the
    // card's own text.
    property Item tipLayer: null
    // None while the card asks a question: the answer is all that counts.
    readonly property bool showsTip: hover.hovered && button.note.length > 0
                                     && !(button.presenter && button.presenter.hasConfirmation)
    Rectangle {
        id: tipBox
        objectName: "inspectorTip"
        parent: button.tipLayer || button
        visible: button.showsTip
        z: 10
        y: button.tipLayer ? -height : -height - 4
        // Placed when it shows: over its button, kept within the layer.
        x: visible && button.tipLayer
           ? Math.max(0, Math.min(button.mapToItem(button.tipLayer, 0, 0).x, button.tipLayer.width - width))
           : 0
        width: Math.min(tip.implicitWidth + 12, 280)
        height: tip.implicitHeight + 8
        radius: 6
        color: TiloraPalette.obsidianSurface
        border.color: TiloraPalette.subtleBorder
        Text {
            id: tip
            anchors.centerIn: parent
            width: parent.width - 12
            text: button.note
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: TiloraPalette.textSecondary
            font: TiloraTypography.scaled(TiloraTypography.microBadge, button.textScale)
        }
    }
}
