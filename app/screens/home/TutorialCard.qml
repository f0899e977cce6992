// The tutorial card; primary (emerald, "Start Here") for a player who has
// not played yet.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

AbstractButton {
    id: card
    required property bool primary
    Accessible.name: qsTr("Tutorial")
    implicitHeight: glass.implicitHeight
    padding: 0

    background: Item {}
    contentItem: GlassCard {
        id: glass
        objectName: "tutorialGlass"
        cornerRadius: 18
        isElevated: false
        padding: 15
        shadowRadius: 0
        borderColor: card.primary ? TiloraPalette.opacity(TiloraPalette.strideEmerald, 0.65) : TiloraPalette.subtleBorder
        borderWidth: card.primary ? 1.4 : 1
        RowLayout {
            width: glass.width - 2 * glass.padding
            spacing: 14
            Item {
                implicitWidth: 44; implicitHeight: 44
                ContinuousRect {
                    anchors.fill: parent; radius: 12
                    fillColor: TiloraPalette.opacity(TiloraPalette.strideEmerald, card.primary ? 0.22 : 0.14)
                }
                Symbol { anchors.centerIn: parent; name: "graduationcap.fill"; size: 20; color: TiloraPalette.strideEmerald }
            }
            ColumnLayout {
                spacing: 3
                Layout.fillWidth: true
                Row {
                    spacing: 8
                    Text { text: qsTr("Tutorial"); font: TiloraTypography.title; color: TiloraPalette.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                    Item {
                        objectName: "startHereBadge"
                        visible: card.primary
                        width: startHere.implicitWidth + 16; height: startHere.implicitHeight + 6
                        anchors.verticalCenter: parent.verticalCenter
                        ContinuousRect { anchors.fill: parent; radius: 999; fillColor: TiloraPalette.strideEmerald }
                        Text { id: startHere; anchors.centerIn: parent; text: qsTr("Start Here"); font: TiloraTypography.microBadge; color: TiloraPalette.onCyanFill }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Learn how to play before jumping into the real world!")
                    font: TiloraTypography.caption
                    color: TiloraPalette.textSecondary
                    wrapMode: Text.WordWrap
                }
            }
            Item { Layout.minimumWidth: 6; implicitWidth: 6 }
            Symbol { name: "chevron.right"; size: 14; color: card.primary ? TiloraPalette.strideEmerald : TiloraPalette.textMuted }
        }
    }
}
