// A switch row: optional symbol, title over subtitle, the switch after them.
// It confirms every change of its value while shown, whoever made it (a
// click or a page reset), but not its first showing.
import QtQuick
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

    // Symbol, texts and switch hang from the row's top, offset to centre on
    // a title over a one-line subtitle: a centred layout kept the places it
    // gave them while a wrapping subtitle was still tall (the page sliding
    // in), which left the switch on the hairline below.
    Item {
        visible: row.systemImage !== ""
        Layout.preferredWidth: 22
        Layout.preferredHeight: 22
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 6
        Symbol { anchors.centerIn: parent; name: row.systemImage; color: row.tint; size: 15 }
    }
    ColumnLayout {
        spacing: 2
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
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
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 4
        onFlipped: (value) => row.toggled(value)
        Accessible.name: row.title
    }
}
