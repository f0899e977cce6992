// One row of the Players tab as a middle piece of the players card: the
// avatar dot, the name with YOU or the relation pill, presence, then the
// tiles, reserve, trust and base chips with "Jump to Base" on one row when
// they fit, else stacked; for another player, "Diplomacy" and "Block" (or
// that they are blocked) below. The list's delegate itself: the model's
// roles arrive in the required properties, with no binding per value. The
// chips, pills, buttons and texts are one item each (ChipLabel, PillLabel,
// RowButton, LineLabel), each drawn as one image: a list creates these rows
// as they scroll in, and a software renderer draws a row's images together.
import QtQuick
import QtQuick.Layouts
import Tilora

HubCardSegment {
    id: row
    required property string name
    required property string avatarColor
    required property bool isLocal
    required property string badgeText
    required property string badgeColor
    required property bool isOnline
    required property string tilesText
    required property string lrText
    required property string trustText
    required property string trustColor
    required property string baseTitle
    required property string baseWide
    required property string baseStacked
    required property bool baseMuted
    required property bool canJump
    required property bool isBlocked
    signal jump()
    signal openDiplomacy()
    signal block()
    part: "middle"
    implicitHeight: card.height + 12
    // Wide when the chips (the base chip with its wide text) and the button
    // fit on one line. Measured from chips that never change with the choice,
    // so the choice does not feed back into its own measure.
    readonly property real wideWidth: tilesChip.implicitWidth + lrChip.implicitWidth + trustChip.implicitWidth
                                      + wideBaseWidth + 3 * 6
                                      + (canJump ? 6 + jumpButton.implicitWidth : 0)
    readonly property bool wide: wideWidth <= card.width - 20
    readonly property color presenceColor: isOnline ? TiloraPalette.strideEmerald : TiloraPalette.textMuted
    // The base chip's width with its wide text, measured without building one.
    readonly property real wideBaseWidth: baseChip.widthFor(baseTitle, baseWide)

    Item {
        id: card
        x: 14; width: row.width - 28
        height: body.implicitHeight + 20
        // The card's translucent fill over the segment it lies on, worked out
        // once as the opaque colour it shows: drawn opaque, it hides what is
        // under it instead of blending over it.
        ContinuousRect {
            anchors.fill: parent; radius: 12
            fillColor: Qt.tint(row.fill, TiloraPalette.obsidianElevated)
            borderColor: TiloraPalette.subtleBorder; borderWidth: 1
        }
        // The heading is a layout (the name gives way to the pill and the
        // presence); the lines below are placed by hand: a list builds these
        // rows as they scroll in, and a layout costs far more than a binding.
        Item {
            id: body
            x: 10; y: 10
            width: card.width - 20
            implicitHeight: row.isLocal ? stats.y + stats.height : actions.y + actions.height
            RowLayout {
                id: heading
                width: body.width
                spacing: 8
                Rectangle {
                    objectName: "avatarDot"
                    implicitWidth: 12; implicitHeight: 12; radius: 6
                    color: TiloraPalette.color(row.avatarColor)
                    border.color: Qt.rgba(1, 1, 1, 0.5); border.width: 1
                }
                LineLabel {
                    objectName: "playerName"
                    // Whatever the pill and the presence leave; cut only then.
                    Layout.maximumWidth: Math.max(40, body.width - 8 * 4 - 12 - pill.implicitWidth - presenceText.implicitWidth - 7 - 4 - 4)
                    text: row.name
                    font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                PillLabel {
                    id: pill
                    objectName: "relationPill"
                    text: row.badgeText
                    tint: row.isLocal ? TiloraPalette.electricCyanText : TiloraPalette.color(row.badgeColor)
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
                Rectangle { implicitWidth: 7; implicitHeight: 7; radius: 3.5; color: row.presenceColor }
                LineLabel {
                    id: presenceText
                    objectName: "presence"
                    text: row.isOnline ? qsTr("Online") : qsTr("Offline")
                    font: TiloraTypography.microBadge; color: row.presenceColor
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            // The chips and "Jump to Base": side by side when wide, else the
            // button full width below them.
            Item {
                id: stats
                y: heading.height + 8
                width: body.width
                readonly property real jumpHeight: row.canJump ? jumpButton.implicitHeight : 0
                height: row.wide ? Math.max(chips.height, jumpHeight)
                                 : chips.height + (row.canJump ? 6 + jumpHeight : 0)
                Row {
                    id: chips
                    y: row.wide ? (stats.height - chips.height) / 2 : 0
                    spacing: 6
                    ChipLabel { id: tilesChip; title: qsTr("Tiles"); value: row.tilesText; tint: TiloraPalette.textPrimary }
                    ChipLabel { id: lrChip; title: qsTr("LR"); value: row.lrText; tint: TiloraPalette.electricCyanText }
                    ChipLabel { id: trustChip; title: qsTr("Trust"); value: row.trustText; tint: TiloraPalette.color(row.trustColor) }
                    ChipLabel {
                        id: baseChip
                        objectName: "baseChip"
                        title: row.baseTitle
                        value: row.wide ? row.baseWide : row.baseStacked
                        tint: row.baseMuted ? TiloraPalette.textMuted : TiloraPalette.textSecondary
                    }
                }
                RowButton {
                    id: jumpButton
                    objectName: "jumpToBase"
                    visible: row.canJump
                    isFullWidth: !row.wide
                    x: row.wide ? chips.width + 6 : 0
                    y: row.wide ? (stats.height - jumpButton.height) / 2 : chips.height + 6
                    width: row.wide ? jumpButton.implicitWidth : stats.width
                    text: qsTr("Jump to Base"); symbol: "location.viewfinder"
                    variant: TiloraButtonColors.Secondary
                    // A constant padding keeps the button's own width out of the choice.
                    horizontalPadding: 8; verticalPadding: 5; minHeight: 28
                    onClicked: row.jump()
                }
            }
            // Another player's "Diplomacy" at the start, "Block" (or that they
            // are blocked) at the end.
            Item {
                id: actions
                visible: !row.isLocal
                y: stats.y + stats.height + 8
                width: body.width
                height: Math.max(diplomacyButton.implicitHeight, row.isBlocked ? blockedPill.implicitHeight : 0,
                                 row.isBlocked ? 0 : blockButton.implicitHeight)
                RowButton {
                    id: diplomacyButton
                    objectName: "openDiplomacy"
                    y: (actions.height - diplomacyButton.height) / 2
                    isFullWidth: false
                    text: qsTr("Diplomacy"); symbol: "hand.raised.fill"
                    variant: TiloraButtonColors.Secondary
                    tint: TiloraPalette.diplomaticTeal
                    horizontalPadding: 8; verticalPadding: 5; minHeight: 28
                    onClicked: row.openDiplomacy()
                }
                PillLabel {
                    id: blockedPill
                    objectName: "blockedPill"
                    visible: row.isBlocked
                    x: actions.width - blockedPill.width
                    y: (actions.height - blockedPill.height) / 2
                    text: qsTr("BLOCKED")
                    tint: TiloraPalette.hostileCrimson
                }
                RowButton {
                    id: blockButton
                    objectName: "blockPlayer"
                    visible: !row.isBlocked
                    x: actions.width - blockButton.width
                    y: (actions.height - blockButton.height) / 2
                    isFullWidth: false
                    text: qsTr("Block"); symbol: "xmark.octagon.fill"
                    variant: TiloraButtonColors.Ghost
                    tint: TiloraPalette.hostileCrimson
                    horizontalPadding: 8; verticalPadding: 5; minHeight: 28
                    onClicked: row.block()
                }
            }
        }
    }
}
