// The troop loans that involve the player: those lent out carry Recall,
// greyed with the rules' reason when they would refuse it, those received
// are listed only; the reason a recall was refused shows above them.
// Absent, title included, while there is none.
import QtQuick
import QtQuick.Layouts
import Tilora

Column {
    id: section
    required property DiplomacyDashboardPresenter presenter
    objectName: "troopLoans"
    visible: presenter.troopLoans.length > 0
    spacing: 8

    Text {
        leftPadding: 4
        text: qsTr("Troop Loans")
        font: TiloraTypography.title; color: TiloraPalette.textPrimary
    }
    Text {
        objectName: "recallRefusal"
        visible: section.presenter.recallRefusal !== ""
        width: section.width
        wrapMode: Text.Wrap
        leftPadding: 4
        text: "⚠️ " + section.presenter.recallRefusal; textFormat: Text.PlainText
        font: TiloraTypography.caption; color: TiloraPalette.hostileCrimson
    }
    Repeater {
        model: section.presenter.troopLoans
        GlassCard {
            id: entry
            required property var modelData
            objectName: "troopLoan-" + modelData.id
            width: section.width
            borderColor: TiloraPalette.opacity(TiloraPalette.diplomaticTeal, 0.45)
            borderWidth: 1.2
            RowLayout {
                width: parent.width
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 3
                    Text {
                        Layout.fillWidth: true
                        text: entry.modelData.title; textFormat: Text.PlainText; elide: Text.ElideRight
                        font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                    }
                    Text {
                        Layout.fillWidth: true
                        text: entry.modelData.path; wrapMode: Text.Wrap
                        font: TiloraTypography.captionMono; color: TiloraPalette.textSecondary
                    }
                    Text {
                        objectName: "recallReason"
                        visible: entry.modelData.canRecall && entry.modelData.recallReason !== ""
                        Layout.fillWidth: true
                        text: "⚠️ " + entry.modelData.recallReason; textFormat: Text.PlainText; wrapMode: Text.Wrap
                        font: TiloraTypography.caption; color: TiloraPalette.hostileCrimson
                    }
                }
                BadgePill { text: entry.modelData.amountText; tint: TiloraPalette.diplomaticTeal }
                TiloraButton {
                    objectName: "recallLoan"
                    visible: entry.modelData.canRecall
                    isFullWidth: false
                    variant: TiloraButtonColors.Secondary
                    tint: TiloraPalette.sovereignGold
                    symbol: "arrow.uturn.backward.circle.fill"
                    text: qsTr("Recall")
                    enabled: entry.modelData.recallEnabled
                    onClicked: section.presenter.recallLoan(modelData.id)
                }
            }
        }
    }
}
