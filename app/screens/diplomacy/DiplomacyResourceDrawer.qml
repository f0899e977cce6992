// The resource swap drawer: what the player gives and what they ask for,
// each a resource and a count, both sides' stocks, the propose button and
// the reason the rules would refuse the swap.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

DiplomacyDrawerFrame {
    id: drawer
    required property var faction
    required property DiplomacyDashboardPresenter presenter
    readonly property var swap: faction.resources
    objectName: "resourceDrawer"
    accent: TiloraPalette.electricCyan

    RowLayout {
        width: parent.width
        Symbol { name: "arrow.left.arrow.right"; size: 12; color: TiloraPalette.textPrimary }
        Text { text: qsTr("Swap Resources"); font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
        Item { Layout.fillWidth: true }
    }
    Text { objectName: "mineText"; text: drawer.swap.mineText; font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary }
    Text {
        objectName: "theirsText"
        width: parent.width
        text: drawer.swap.theirsText; textFormat: Text.PlainText; elide: Text.ElideRight
        font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary
    }

    // One side of the swap: its resource chips and its count.
    component Side: Column {
        id: side
        required property string title
        required property string key
        required property int chosen
        required property int count
        required property var choose
        required property var resources
        width: parent.width
        spacing: 6
        Text { text: side.title; font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
        RowLayout {
            width: parent.width
            spacing: 6
            Repeater {
                model: side.resources
                AbstractButton {
                    id: entry
                    required property var modelData
                    objectName: side.key + "-" + modelData.value
                    Layout.fillWidth: true
                    implicitHeight: chipLabel.implicitHeight + 12
                    onClicked: side.choose(modelData.value, side.count)
                    background: ContinuousRect {
                        radius: 8
                        fillColor: side.chosen === modelData.value ? TiloraPalette.electricCyan : TiloraPalette.subtleFill
                    }
                    contentItem: Text {
                        id: chipLabel
                        text: entry.modelData.label
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font: TiloraTypography.captionBold
                        color: side.chosen === modelData.value ? TiloraPalette.onCyanFill : TiloraPalette.textPrimary
                    }
                }
            }
            SpinBox {
                objectName: side.key + "Count"
                from: 1
                to: 99
                value: side.count
                editable: false
                onValueModified: side.choose(side.chosen, value)
            }
        }
    }

    Side {
        title: qsTr("You give")
        key: "give"
        chosen: drawer.swap.offered
        count: drawer.swap.offeredCount
        resources: drawer.swap.resources
        choose: function(resource, count) { drawer.presenter.chooseSwapOffer(resource, count) }
    }
    Side {
        title: qsTr("You get")
        key: "get"
        chosen: drawer.swap.requested
        count: drawer.swap.requestedCount
        resources: drawer.swap.resources
        choose: function(resource, count) { drawer.presenter.chooseSwapRequest(resource, count) }
    }
    Text {
        objectName: "swapRefusal"
        visible: drawer.swap.refusal !== ""
        width: parent.width
        wrapMode: Text.Wrap
        text: "⚠️ " + drawer.swap.refusal; textFormat: Text.PlainText
        font: TiloraTypography.caption; color: TiloraPalette.hostileCrimson
    }
    TiloraButton {
        objectName: "proposeSwapButton"
        width: parent.width
        variant: TiloraButtonColors.Primary
        tint: TiloraPalette.electricCyan
        foregroundOverride: TiloraPalette.onCyanFill
        symbol: "arrow.left.arrow.right"
        text: drawer.swap.proposeLabel
        enabled: drawer.swap.proposeEnabled
        onClicked: drawer.presenter.proposeResourceSwap(drawer.faction.id)
    }
}
