// One row of the Players tab: the avatar dot, the name with YOU or the
// relation pill, presence, then the tiles, reserve, trust and base chips
// with "Jump to Base" on one row when they fit, else stacked.
import QtQuick
import QtQuick.Layouts
import Tilora

Item {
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
    signal jump()
    implicitHeight: body.implicitHeight + 20
    // Wide when the chips and the button fit on the row's own line.
    readonly property bool wide: wideMeasure.implicitWidth <= width - 20
    readonly property color presenceColor: isOnline ? TiloraPalette.strideEmerald : TiloraPalette.textMuted

    component Chips: Row {
        property bool stacked: false
        spacing: 6
        StatChip { title: qsTr("Tiles"); value: row.tilesText; tint: TiloraPalette.textPrimary }
        StatChip { title: qsTr("LR"); value: row.lrText; tint: TiloraPalette.electricCyanText }
        StatChip { title: qsTr("Trust"); value: row.trustText; tint: TiloraPalette.color(row.trustColor) }
        StatChip {
            objectName: "baseChip"
            title: row.baseTitle
            value: parent.stacked ? row.baseStacked : row.baseWide
            tint: row.baseMuted ? TiloraPalette.textMuted : TiloraPalette.textSecondary
        }
    }
    // The wide arrangement's natural width, independent of the row's width.
    Row {
        id: wideMeasure
        visible: false
        spacing: 6
        Chips {}
        TiloraButton { visible: row.canJump; text: qsTr("Jump to Base"); symbol: "location.viewfinder"; isFullWidth: false; horizontalPadding: 8; verticalPadding: 5; minHeight: 28 }
    }

    ContinuousRect { anchors.fill: parent; radius: 12; fillColor: TiloraPalette.obsidianElevated; borderColor: TiloraPalette.subtleBorder; borderWidth: 1 }
    ColumnLayout {
        id: body
        x: 10; y: 10
        width: row.width - 20
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Rectangle {
                objectName: "avatarDot"
                implicitWidth: 12; implicitHeight: 12; radius: 6
                color: TiloraPalette.color(row.avatarColor)
                border.color: Qt.rgba(1, 1, 1, 0.5); border.width: 1
            }
            Text {
                objectName: "playerName"
                // Whatever the pill and the presence leave; cut only then.
                Layout.maximumWidth: Math.max(40, body.width - 8 * 4 - 12 - pill.implicitWidth - presenceText.implicitWidth - 7 - 4 - 4)
                text: row.name; textFormat: Text.PlainText
                font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                maximumLineCount: 1; elide: Text.ElideRight
            }
            BadgePill {
                id: pill
                objectName: "relationPill"
                text: row.badgeText
                tint: row.isLocal ? TiloraPalette.electricCyanText : TiloraPalette.color(row.badgeColor)
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
            Rectangle { implicitWidth: 7; implicitHeight: 7; radius: 3.5; color: row.presenceColor }
            Text { id: presenceText; objectName: "presence"; text: row.isOnline ? qsTr("Online") : qsTr("Offline"); font: TiloraTypography.microBadge; color: row.presenceColor }
        }
        RowLayout {
            visible: row.wide
            spacing: 6
            Chips {}
            TiloraButton {
                objectName: "jumpToBaseWide"
                visible: row.canJump
                text: qsTr("Jump to Base"); symbol: "location.viewfinder"
                variant: TiloraButtonColors.Secondary
                isFullWidth: false; horizontalPadding: 8; verticalPadding: 5; minHeight: 28
                onClicked: row.jump()
            }
        }
        ColumnLayout {
            visible: !row.wide
            Layout.fillWidth: true
            spacing: 6
            Chips { stacked: true }
            TiloraButton {
                objectName: "jumpToBaseStacked"
                visible: row.canJump
                Layout.fillWidth: true
                text: qsTr("Jump to Base"); symbol: "location.viewfinder"
                variant: TiloraButtonColors.Secondary
                horizontalPadding: 10; verticalPadding: 5; minHeight: 28
                onClicked: row.jump()
            }
        }
    }
}
