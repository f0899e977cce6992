// A selector of the World Hub: a section button (radius 12, at least 38
// high) or a sub-tab button (radius 10), cyan while active, with an
// optional count badge.
import QtQuick
import Tilora

Item {
    id: button
    required property string title
    required property string icon
    property bool active: false
    property real iconSize: 12
    property real radius: 12
    property real minHeight: 38
    property real verticalPadding: 0
    property string badge: ""
    property color badgeColor: TiloraPalette.strideEmerald
    signal tapped()
    readonly property color content: active ? TiloraPalette.electricCyanText : TiloraPalette.textSecondary

    implicitHeight: Math.max(minHeight, row.implicitHeight + 2 * verticalPadding)
    implicitWidth: row.implicitWidth + 12
    Accessible.role: Accessible.Button
    Accessible.name: title

    ContinuousRect {
        anchors.fill: parent
        radius: button.radius
        fillColor: button.active ? TiloraPalette.opacity(TiloraPalette.electricCyan, 0.2) : TiloraPalette.obsidianElevated
        borderColor: button.active ? TiloraPalette.electricCyan : TiloraPalette.subtleBorder
        borderWidth: 1
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5
        width: Math.min(implicitWidth, button.width - 12)
        Symbol { name: button.icon; size: button.iconSize; color: button.content; anchors.verticalCenter: parent.verticalCenter }
        Text {
            id: label
            text: button.title
            font: TiloraTypography.captionBold
            color: button.content
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(TiloraTypography.captionBold.pixelSize * 0.85)
            elide: Text.ElideRight
            width: Math.min(implicitWidth, Math.max(0, button.width - 12 - button.iconSize - 10 - (badgeBox.visible ? badgeBox.width + 5 : 0)))
            anchors.verticalCenter: parent.verticalCenter
        }
        Item {
            id: badgeBox
            visible: button.badge !== ""
            width: badgeText.implicitWidth + 10
            height: badgeText.implicitHeight + 2
            anchors.verticalCenter: parent.verticalCenter
            Rectangle { anchors.fill: parent; radius: height / 2; color: TiloraPalette.opacity(button.badgeColor, 0.22) }
            Text { id: badgeText; anchors.centerIn: parent; text: button.badge; font: TiloraTypography.microBadge; color: button.badgeColor }
        }
    }
    TapHandler { onTapped: button.tapped() }
}
