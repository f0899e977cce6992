// A category card (Online, Solo) that opens its mode list.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

AbstractButton {
    id: card
    required property string title
    required property string subtitle
    required property string symbol
    required property color accent
    required property string badgeText
    Accessible.name: title + ", " + badgeText
    implicitHeight: glass.implicitHeight
    padding: 0

    background: Item {}
    contentItem: GlassCard {
        id: glass
        cornerRadius: 18
        borderColor: TiloraPalette.subtleBorder
        borderWidth: 1
        isElevated: false
        padding: 15
        shadowRadius: 0
        RowLayout {
            width: glass.width - 2 * glass.padding
            spacing: 14
            Item {
                implicitWidth: 44; implicitHeight: 44
                ContinuousRect { anchors.fill: parent; radius: 12; fillColor: TiloraPalette.opacity(card.accent, 0.16) }
                Symbol { anchors.centerIn: parent; name: card.symbol; size: 20; color: card.accent }
            }
            ColumnLayout {
                spacing: 3
                Layout.fillWidth: true
                Row {
                    spacing: 8
                    Text { text: card.title; font: TiloraTypography.title; color: TiloraPalette.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                    Item {
                        width: badge.implicitWidth + 16; height: badge.implicitHeight + 6
                        anchors.verticalCenter: parent.verticalCenter
                        ContinuousRect { anchors.fill: parent; radius: 999; fillColor: TiloraPalette.electricCyan }
                        Text { id: badge; objectName: "cardBadge"; anchors.centerIn: parent; text: card.badgeText; font: TiloraTypography.microBadge; color: TiloraPalette.onCyanFill }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: card.subtitle
                    font: TiloraTypography.caption
                    color: TiloraPalette.textSecondary
                    wrapMode: Text.WordWrap
                }
            }
            Item { Layout.minimumWidth: 6; implicitWidth: 6 }
            Symbol { name: "chevron.right"; size: 14; color: card.accent }
        }
    }
}
