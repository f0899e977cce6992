// The outcome of one attack: both scores, the outcome badge and the loot.
import QtQuick
import QtQuick.Layouts
import Tilora

ContinuousRect {
    id: combat
    required property var payload
    implicitHeight: rows.implicitHeight + 20
    radius: 10
    fillColor: TiloraPalette.subtleFill
    Column {
        id: rows
        x: 10; y: 10
        width: combat.width - 20
        spacing: 8
        RowLayout {
            width: parent.width
            spacing: 12
            Column {
                spacing: 2
                Text { text: qsTr("ATTACK SCORE"); font: TiloraTypography.microBadge; color: TiloraPalette.hostileCrimson }
                Text { text: combat.payload.attackText; font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
            }
            Column {
                spacing: 2
                Text { text: qsTr("DEFENSE SCORE"); font: TiloraTypography.microBadge; color: TiloraPalette.electricCyanText }
                Text { text: combat.payload.defenseText; font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
            }
            Item { Layout.fillWidth: true }
            BadgePill { text: combat.payload.outcome; tint: TiloraPalette[combat.payload.outcomeTint] }
        }
        Row {
            visible: combat.payload.loot.length > 0
            spacing: 6
            Text { text: qsTr("Loot Captured:"); font: TiloraTypography.captionBold; color: TiloraPalette.textSecondary }
            InboxResourceRow { entries: combat.payload.loot }
        }
    }
}
