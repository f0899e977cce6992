// The Send Reserve LR drawer: the receiving vault, the quick amounts, the
// amount with its stepper and the send button.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

DiplomacyDrawerFrame {
    id: drawer
    required property var faction
    required property DiplomacyDashboardPresenter presenter
    readonly property var swap: faction.swap
    objectName: "swapDrawer"
    accent: TiloraPalette.sovereignGold

    RowLayout {
        width: parent.width
        Symbol { name: "hexagon.fill"; size: 12; color: TiloraPalette.textPrimary }
        Text { text: qsTr("Send Reserve LR"); font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "vaultText"
            text: drawer.swap.vaultText
            font: TiloraTypography.microBadge
            color: drawer.swap.vaultTint === "sovereignGold" ? TiloraPalette.sovereignGold : TiloraPalette.textSecondary
        }
    }
    Row {
        id: chips
        width: parent.width
        spacing: 8
        Repeater {
            model: drawer.swap.chips
            AbstractButton {
                id: entry
                required property var modelData
                objectName: "chip-" + modelData.value
                width: (chips.width - 24) / 4
                height: chipLabel.implicitHeight + 14
                enabled: modelData.enabled
                opacity: enabled ? 1 : 0.45
                onClicked: drawer.presenter.chooseSwapAmount(modelData.value)
                background: ContinuousRect {
                    radius: 8
                    fillColor: entry.modelData.selected ? TiloraPalette.sovereignGold : TiloraPalette.subtleFill
                }
                contentItem: Text {
                    id: chipLabel
                    text: entry.modelData.label
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    font: TiloraTypography.captionBold
                    color: entry.modelData.selected ? TiloraPalette.onCyanFill : TiloraPalette.textPrimary
                }
            }
        }
    }
    RowLayout {
        width: parent.width
        spacing: 8
        Text { text: drawer.swap.amountText; font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
        Item { Layout.fillWidth: true }
        SpinBox {
            objectName: "amountStepper"
            from: 1
            to: drawer.swap.maxSendable
            value: drawer.swap.amount
            editable: false
            onValueModified: drawer.presenter.stepSwapAmount(value)
        }
    }
    TiloraButton {
        objectName: "sendButton"
        width: parent.width
        variant: TiloraButtonColors.Primary
        tint: TiloraPalette.sovereignGold
        foregroundOverride: TiloraPalette.onCyanFill
        symbol: "paperplane.fill"
        text: drawer.swap.sendLabel
        enabled: drawer.swap.sendEnabled
        onClicked: drawer.presenter.sendLR(drawer.faction.id)
    }
}
