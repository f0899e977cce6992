// One shop item: its icon, title, "Owned" badge and subtitle, and the one
// control the item offers (activate, craft, equip or remove).
import QtQuick
import QtQuick.Layouts
import Tilora

GlassCard {
    id: card
    required property var item
    property color accent: TiloraPalette.electricCyanText
    signal pressed()
    objectName: "shopItem-" + item.id
    cornerRadius: 14
    borderColor: item.owned ? TiloraPalette.opacity(TiloraPalette.strideEmerald, 0.45) : TiloraPalette.subtleBorder
    isElevated: true
    padding: 12
    shadowRadius: 3

    ColumnLayout {
        width: card.width - 2 * card.padding
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ContinuousRect {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 38; implicitHeight: 38; radius: 10
                fillColor: TiloraPalette.opacity(card.accent, 0.16)
                Symbol { anchors.centerIn: parent; name: card.item.icon; size: 16; color: card.accent }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                RowLayout {
                    spacing: 6
                    Layout.fillWidth: true
                    Text {
                        text: card.item.title; font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                        maximumLineCount: 1; elide: Text.ElideRight
                        // The card's width less the icon tile and the badge (never the row's own width).
                        Layout.maximumWidth: Math.max(40, card.width - 2 * card.padding - 48 - (ownedBadge.visible ? ownedBadge.implicitWidth + 6 : 0))
                    }
                    BadgePill { id: ownedBadge; objectName: "ownedBadge"; visible: card.item.showsOwnedBadge; text: qsTr("Owned"); systemImage: "checkmark.circle.fill"; tint: TiloraPalette.strideEmerald }
                    Item { Layout.fillWidth: true }
                }
                Text { Layout.fillWidth: true; text: card.item.subtitle; font: TiloraTypography.caption; color: TiloraPalette.textSecondary; wrapMode: Text.WordWrap }
            }
        }
        TiloraButton {
            objectName: "itemButton"
            visible: card.item.control !== "none"
            Layout.fillWidth: true
            text: card.item.buttonText
            symbol: card.item.buttonIcon
            enabled: card.item.buttonEnabled
            variant: card.item.control === "activate" ? TiloraButtonColors.Primary
                   : card.item.control === "craft" || card.item.equipped ? TiloraButtonColors.Secondary
                   : TiloraButtonColors.Primary
            tint: card.item.control === "craft" ? TiloraPalette.sovereignGold
                : card.item.control === "equip" ? (card.item.equipped ? TiloraPalette.strideEmerald : card.accent)
                : null
            horizontalPadding: 14; verticalPadding: 8; minHeight: 34
            onClicked: card.pressed()
        }
    }
}
