// One action of the tile card: its title, greyed with its reason when the
// local checks turn it down. "Grow" and "Grow Ally" pour while held; every
// other action runs on a click.
import QtQuick
import Tilora

Item {
    id: button
    required property var action
    required property TileInspectorPresenter presenter
    property real textScale: 1
    readonly property bool holds: action.key === "grow" || action.key === "growAlly"
    readonly property bool primary: action.section === "bar"
    objectName: "inspectorAction-" + action.key
    enabled: action.enabled
    width: Math.max(label.implicitWidth + 22, 44)
    height: label.implicitHeight + 14
    Accessible.role: Accessible.Button
    Accessible.name: action.title
    Accessible.description: action.note
    Accessible.onPressAction: presenter.perform(action.key)

    ContinuousRect {
        anchors.fill: parent
        radius: 10
        fillColor: !button.enabled ? TiloraPalette.subtleFill
                 : button.action.selected ? TiloraPalette.sovereignGold
                 : button.primary ? TiloraPalette.electricCyan
                 : TiloraPalette.obsidianElevated
        borderColor: button.primary || button.action.selected ? "transparent" : TiloraPalette.subtleBorder
        borderWidth: 1
        opacity: pressArea.pressed ? 0.8 : 1
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: button.action.title
        textFormat: Text.PlainText
        color: !button.enabled ? TiloraPalette.textMuted
             : button.primary || button.action.selected ? TiloraPalette.onCyanFill
             : TiloraPalette.textPrimary
        font: TiloraTypography.scaled(TiloraTypography.captionBold, button.textScale)
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    MouseArea {
        id: pressArea
        anchors.fill: parent
        // The hold starts on the press and ends on any release.
        onPressed: if (button.holds) button.presenter.beginHold(button.action.key)
        onReleased: if (button.holds) button.presenter.endHold()
        onCanceled: if (button.holds) button.presenter.endHold()
        onClicked: if (!button.holds) button.presenter.perform(button.action.key)
    }
    // The reason a disabled action waits, or the help line, on hover.
    Rectangle {
        visible: hover.hovered && button.action.note.length > 0
        z: 10
        anchors.bottom: parent.top
        anchors.bottomMargin: 4
        x: Math.min(0, (button.parent ? button.parent.width : 400) - button.x - width)
        width: Math.min(tip.implicitWidth + 12, 280)
        height: tip.implicitHeight + 8
        radius: 6
        color: TiloraPalette.obsidianSurface
        border.color: TiloraPalette.subtleBorder
        Text {
            id: tip
            anchors.centerIn: parent
            width: parent.width - 12
            text: button.action.note
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: TiloraPalette.textSecondary
            font: TiloraTypography.scaled(TiloraTypography.microBadge, button.textScale)
        }
    }
}
