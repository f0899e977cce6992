// A value chip: icon (emoji over symbol), optional secondary title, tinted value.
import QtQuick
import Tilora

Item {
    id: chip
    property string title: ""
    required property string value
    property string systemImage: ""
    property string emoji: ""
    property color tint: TiloraPalette.electricCyan
    implicitWidth: row.implicitWidth + 13
    implicitHeight: row.implicitHeight + 7

    ContinuousRect {
        anchors.fill: parent
        radius: 999
        fillColor: TiloraPalette.opacity(chip.tint, 0.12)
        borderColor: TiloraPalette.opacity(chip.tint, 0.32)
        borderWidth: 0.9
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Text { visible: chip.emoji !== ""; text: chip.emoji; font: TiloraTypography.microBadge }
        Symbol {
            visible: chip.emoji === "" && chip.systemImage !== ""
            name: chip.systemImage
            color: chip.tint
            size: 11
            anchors.verticalCenter: parent.verticalCenter
        }
        Text { visible: chip.title !== ""; text: chip.title; font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary }
        Text { text: chip.value; font: TiloraTypography.microBadge; color: chip.tint }
    }
}
