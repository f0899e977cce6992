// The troop loan drawer: which of the player's hexes lends to which of the
// faction's, how much, the lend button and the reason the last loan was
// refused. Without a shared border it says how to get one.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

DiplomacyDrawerFrame {
    id: drawer
    required property var faction
    required property DiplomacyDashboardPresenter presenter
    readonly property var loan: faction.loan
    objectName: "loanDrawer"
    accent: TiloraPalette.diplomaticTeal

    RowLayout {
        width: parent.width
        Symbol { name: "shield.lefthalf.filled"; size: 12; color: TiloraPalette.textPrimary }
        Text { text: qsTr("Lend Troops"); font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
        Item { Layout.fillWidth: true }
    }
    Text {
        objectName: "noLoanBorder"
        visible: !drawer.loan.hasPairs
        width: parent.width
        wrapMode: Text.Wrap
        text: drawer.loan.emptyText; textFormat: Text.PlainText
        font: TiloraTypography.caption; color: TiloraPalette.textSecondary
    }
    Flow {
        visible: drawer.loan.hasPairs
        width: parent.width
        spacing: 6
        Repeater {
            model: drawer.loan.pairs
            AbstractButton {
                id: entry
                required property var modelData
                required property int index
                objectName: "loanPair-" + index
                implicitWidth: pairLabel.implicitWidth + 16
                implicitHeight: pairLabel.implicitHeight + 12
                onClicked: drawer.presenter.chooseLoanPair(modelData.sourceQ, modelData.sourceR, modelData.targetQ, modelData.targetR)
                background: ContinuousRect {
                    radius: 8
                    fillColor: entry.modelData.selected ? TiloraPalette.diplomaticTeal : TiloraPalette.subtleFill
                }
                contentItem: Text {
                    id: pairLabel
                    text: entry.modelData.label
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    font: TiloraTypography.captionMono
                    color: entry.modelData.selected ? TiloraPalette.onCyanFill : TiloraPalette.textPrimary
                }
            }
        }
    }
    Row {
        id: chips
        visible: drawer.loan.hasPairs
        width: parent.width
        spacing: 8
        Repeater {
            model: drawer.loan.chips
            AbstractButton {
                id: entry2
                required property var modelData
                objectName: "loanChip-" + modelData.value
                width: (chips.width - 24) / 4
                height: chipLabel.implicitHeight + 14
                enabled: modelData.enabled
                opacity: enabled ? 1 : 0.45
                onClicked: drawer.presenter.chooseLoanAmount(modelData.value)
                background: ContinuousRect {
                    radius: 8
                    fillColor: entry2.modelData.selected ? TiloraPalette.diplomaticTeal : TiloraPalette.subtleFill
                }
                contentItem: Text {
                    id: chipLabel
                    text: entry2.modelData.label
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    font: TiloraTypography.captionBold
                    color: entry2.modelData.selected ? TiloraPalette.onCyanFill : TiloraPalette.textPrimary
                }
            }
        }
    }
    Text {
        objectName: "loanRefusal"
        visible: drawer.loan.refusal !== ""
        width: parent.width
        wrapMode: Text.Wrap
        text: "⚠️ " + drawer.loan.refusal; textFormat: Text.PlainText
        font: TiloraTypography.caption; color: TiloraPalette.hostileCrimson
    }
    TiloraButton {
        objectName: "lendButton"
        visible: drawer.loan.hasPairs
        width: parent.width
        variant: TiloraButtonColors.Primary
        tint: TiloraPalette.diplomaticTeal
        foregroundOverride: TiloraPalette.onCyanFill
        symbol: "shield.lefthalf.filled"
        text: drawer.loan.lendLabel
        enabled: drawer.loan.lendEnabled
        onClicked: drawer.presenter.lendTroops(drawer.faction.id)
    }
}
