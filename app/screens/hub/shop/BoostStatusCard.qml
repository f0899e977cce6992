// The shop's daily boost card: today's count against the limit and the
// running boosts with their countdowns, redrawn by its own one-second
// timeline only.
import QtQuick
import QtQuick.Layouts
import Tilora

GlassCard {
    id: card
    required property GameViewModel viewModel
    readonly property alias presenter: boost
    cornerRadius: 14; padding: 12; shadowRadius: 4

    BoostStatusPresenter { id: boost; viewModel: card.viewModel }
    Timer { interval: 1000; repeat: true; running: true; triggeredOnStart: true; onTriggered: boost.tick() }

    component BoostRow: Item {
        id: boostRow
        required property string title
        required property string remaining
        required property string icon
        required property color tint
        implicitHeight: rowLayout.implicitHeight + 14
        ContinuousRect { anchors.fill: parent; radius: 10; fillColor: TiloraPalette.opacity(boostRow.tint, 0.14); borderColor: TiloraPalette.opacity(boostRow.tint, 0.36); borderWidth: 0.9 }
        RowLayout {
            id: rowLayout
            x: 10; width: parent.width - 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Symbol { name: boostRow.icon; size: 12; color: boostRow.tint }
            Text { Layout.fillWidth: true; text: boostRow.title; font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
            Text { objectName: "remaining"; text: boostRow.remaining; font: TiloraTypography.captionMono; color: boostRow.tint }
        }
    }

    ColumnLayout {
        width: card.width - 2 * card.padding
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Symbol { name: "bolt.circle.fill"; size: 12; color: TiloraPalette.textPrimary }
            Text { Layout.fillWidth: true; text: qsTr("Daily Boosts"); font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
            BadgePill {
                objectName: "boostBadge"
                text: boost.badgeText; systemImage: boost.badgeIcon
                tint: boost.isAtLimit ? TiloraPalette.sovereignGold : TiloraPalette.electricCyanText
            }
        }
        BoostRow {
            objectName: "speedBoostRow"
            visible: boost.hasSpeedBoost
            Layout.fillWidth: true
            title: boost.speedTitle; remaining: boost.speedRemaining
            icon: "gauge.with.dots.needle.67percent"; tint: TiloraPalette.electricCyanText
        }
        BoostRow {
            objectName: "walkBoostRow"
            visible: boost.hasWalkBoost
            Layout.fillWidth: true
            title: qsTr("Walk Booster (+1 LR/tile)"); remaining: boost.walkRemaining
            icon: "figure.walk"; tint: TiloraPalette.strideEmerald
        }
        Text {
            objectName: "noBoostText"
            visible: !boost.hasSpeedBoost && !boost.hasWalkBoost
            text: qsTr("No active Speed or Walk boost running."); font: TiloraTypography.caption; color: TiloraPalette.textMuted
        }
    }
}
