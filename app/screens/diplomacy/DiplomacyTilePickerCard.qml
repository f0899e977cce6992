// One selectable border tile: its title and power, its coordinate and
// natural resources, filled and outlined in the accent while chosen.
import QtQuick
import QtQuick.Controls
import Tilora

AbstractButton {
    id: tileCard
    required property var tile
    property color accent: TiloraPalette.diplomaticTeal
    objectName: "tile-" + tile.q + "," + tile.r
    implicitWidth: rows.implicitWidth + 20
    implicitHeight: rows.implicitHeight + 16
    background: ContinuousRect {
        radius: 10
        fillColor: tileCard.tile.selected ? TiloraPalette.opacity(tileCard.accent, 0.22) : TiloraPalette.subtleFill
        borderColor: tileCard.tile.selected ? tileCard.accent : TiloraPalette.subtleBorder
        borderWidth: tileCard.tile.selected ? 1.4 : 1
    }
    contentItem: Item {}
    Column {
        id: rows
        x: 10; y: 8
        spacing: 3
        Row {
            spacing: 5
            Text { text: tileCard.tile.title; font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
            Text { text: tileCard.tile.lrText; font: TiloraTypography.microBadge; color: tileCard.accent; anchors.verticalCenter: parent.verticalCenter }
        }
        Row {
            spacing: 5
            Text { text: tileCard.tile.coordinateText; font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary }
            Text { visible: text !== ""; text: tileCard.tile.resourcesText; font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary }
        }
    }
}
