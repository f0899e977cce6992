// A switch row: optional symbol, title over subtitle, the switch after them.
// It confirms every change of its value while shown, whoever made it (a
// click or a page reset), but not its first showing.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

RowLayout {
    id: row
    required property string title
    required property string subtitle
    property string systemImage: ""
    property color tint: TiloraPalette.electricCyan
    // The page's value; the row reports clicks through `toggled`.
    property bool checked: false
    signal toggled(bool on)
    property bool shown: false
    Layout.fillWidth: true
    spacing: 10

    onCheckedChanged: if (shown) TactileFeedbackService.triggerSelectionChanged()
    Component.onCompleted: shown = true

    Item {
        visible: row.systemImage !== ""
        Layout.preferredWidth: 22
        Layout.preferredHeight: 22
        Symbol { anchors.centerIn: parent; name: row.systemImage; color: row.tint; size: 15 }
    }
    ColumnLayout {
        spacing: 2
        Layout.fillWidth: true
        Text {
            text: row.title
            font: TiloraTypography.bodyBold
            color: row.enabled ? TiloraPalette.textPrimary : TiloraPalette.textMuted
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
        Text {
            text: row.subtitle
            font: TiloraTypography.caption
            color: TiloraPalette.textSecondary
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
    }
    SettingsSwitch {
        id: toggle
        objectName: "switch"
        on: row.checked
        tint: row.tint
        onFlipped: (value) => row.toggled(value)
        Accessible.name: row.title
    }
}
