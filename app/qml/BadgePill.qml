// A status pill: one foreground for icon and text, filled or outlined.
import QtQuick
import Tilora

Item {
    id: pill
    required property string text
    property string systemImage: ""
    property string emoji: ""
    property color tint: TiloraPalette.electricCyan
    property bool isFilled: false
    readonly property color foreground: isFilled ? TiloraPalette.onCyanFill : tint
    implicitWidth: row.implicitWidth + 13
    implicitHeight: row.implicitHeight + 5

    ContinuousRect {
        anchors.fill: parent
        radius: 999
        fillColor: pill.isFilled ? pill.tint : TiloraPalette.opacity(pill.tint, 0.15)
        borderColor: pill.isFilled ? "transparent" : TiloraPalette.opacity(pill.tint, 0.42)
        borderWidth: 0.9
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Text { visible: pill.emoji !== ""; text: pill.emoji; font: TiloraTypography.microBadge }
        Symbol {
            visible: pill.emoji === "" && pill.systemImage !== ""
            name: pill.systemImage
            color: pill.foreground
            size: 11
            anchors.verticalCenter: parent.verticalCenter
        }
        Text { text: pill.text; font: TiloraTypography.microBadge; color: pill.foreground }
    }
}
