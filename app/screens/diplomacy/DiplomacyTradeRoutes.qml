// Every trade route of the world, one card each with partner, anchors, age,
// cycles, schedule and status; an explanatory card when there is none.
import QtQuick
import QtQuick.Layouts
import Tilora

Column {
    id: section
    required property DiplomacyDashboardPresenter presenter
    objectName: "tradeRoutes"
    spacing: 10

    Text {
        leftPadding: 4
        text: qsTr("Active Commercial Trade Routes")
        font: TiloraTypography.title; color: TiloraPalette.textPrimary
    }
    GlassCard {
        objectName: "noTradeRoutes"
        visible: section.presenter.tradeRoutes.length === 0
        width: section.width
        Column {
            width: parent.width
            spacing: 6
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("No Active Trade Routes")
                font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
            }
            Text {
                width: parent.width - 16
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Trade routes link your Home Base or Markets to neighbor territories, generating +1 Reserve LR/m for both partners.")
                font: TiloraTypography.caption; color: TiloraPalette.textSecondary
            }
        }
    }
    Repeater {
        model: section.presenter.tradeRoutes
        GlassCard {
            id: entry
            required property var modelData
            objectName: "route-" + modelData.id
            width: section.width
            RowLayout {
                width: parent.width
                Column {
                    Layout.fillWidth: true
                    spacing: 3
                    Row {
                        spacing: 6
                        Symbol { name: entry.modelData.icon; size: 12; color: PaletteTone.tone(entry.modelData.accent); anchors.verticalCenter: parent.verticalCenter }
                        Text { text: entry.modelData.title; textFormat: Text.PlainText; font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
                    }
                    Text { text: entry.modelData.path; font: TiloraTypography.captionMono; color: TiloraPalette.textSecondary }
                    Text {
                        visible: entry.modelData.schedule !== ""
                        text: entry.modelData.schedule
                        font: TiloraTypography.microBadge; color: PaletteTone.tone(entry.modelData.scheduleTint)
                    }
                }
                BadgePill { text: entry.modelData.badge; tint: PaletteTone.tone(entry.modelData.badgeTint) }
            }
        }
    }
}
