// The in-game shop, the World Hub's Shop section: the bucket selector, the
// premium credits, the daily boost card, the feedback line of the last
// action and the item cards of the selected bucket.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

Flickable {
    id: shop
    required property GameViewModel viewModel
    readonly property alias presenter: shopPresenter
    readonly property alias boostCard: boostCard
    readonly property color accent: TiloraPalette[shopPresenter.accentRole]

    ShopPresenter { id: shopPresenter; viewModel: shop.viewModel }

    clip: true
    contentHeight: column.implicitHeight + 24
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        x: 16; y: 12
        width: shop.width - 32
        spacing: 14

        RowLayout {
            objectName: "bucketBar"
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: [
                    { bucket: 0, title: qsTr("Speed"), icon: "bolt.fill" },
                    { bucket: 1, title: qsTr("Packs"), icon: "shippingbox.fill" },
                    { bucket: 2, title: qsTr("Style"), icon: "paintpalette.fill" }
                ]
                delegate: HubSelectorButton {
                    required property var modelData
                    objectName: "bucket-" + modelData.title
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    title: modelData.title; icon: modelData.icon
                    iconSize: 11.5; radius: 10; minHeight: 0; verticalPadding: 8
                    active: shopPresenter.selectedBucket === modelData.bucket
                    onTapped: shopPresenter.selectBucket(modelData.bucket)
                }
            }
        }

        GlassCard {
            objectName: "creditStrip"
            Layout.fillWidth: true
            cornerRadius: 14; padding: 12; shadowRadius: 4
            ColumnLayout {
                width: parent.width
                spacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    Symbol { name: "sparkles"; size: 12; color: TiloraPalette.textPrimary }
                    Text { Layout.fillWidth: true; text: qsTr("Premium Credits"); font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
                    Text { text: qsTr("+2 on first discovery"); font: TiloraTypography.microBadge; color: TiloraPalette.textMuted }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: shopPresenter.credits
                        delegate: Item {
                            id: entry
                            required property var modelData
                            readonly property color tint: TiloraPalette.color(modelData.color)
                            objectName: "credit-" + modelData.name
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            implicitHeight: chipRow.implicitHeight + 12
                            ContinuousRect { anchors.fill: parent; radius: 10; fillColor: TiloraPalette.opacity(parent.tint, 0.1); borderColor: TiloraPalette.opacity(parent.tint, 0.28); borderWidth: 0.85 }
                            RowLayout {
                                id: chipRow
                                x: 8; width: parent.width - 16
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 5
                                Symbol { name: entry.modelData.icon; size: 11; color: parent.parent.tint }
                                Text { text: entry.modelData.name; font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary; elide: Text.ElideRight; Layout.fillWidth: true; Layout.minimumWidth: 0 }
                                Text {
                                    objectName: "balance"
                                    text: entry.modelData.balance; font: TiloraTypography.captionMono
                                    color: entry.modelData.isEmpty ? TiloraPalette.textMuted : parent.parent.tint
                                }
                            }
                        }
                    }
                }
            }
        }

        BoostStatusCard { id: boostCard; objectName: "boostCard"; Layout.fillWidth: true; viewModel: shop.viewModel }

        Item {
            objectName: "shopFeedback"
            visible: shopPresenter.hasFeedback
            Layout.fillWidth: true
            implicitHeight: feedbackRow.implicitHeight + 16
            ContinuousRect {
                anchors.fill: parent; radius: 12
                fillColor: TiloraPalette.opacity(TiloraPalette.strideEmerald, 0.14)
                borderColor: TiloraPalette.opacity(TiloraPalette.strideEmerald, 0.35); borderWidth: 1
            }
            RowLayout {
                id: feedbackRow
                x: 12; width: parent.width - 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Symbol { name: "checkmark.circle.fill"; size: 13; color: TiloraPalette.strideEmerald }
                Text { objectName: "feedbackText"; Layout.fillWidth: true; text: shopPresenter.feedbackMessage; font: TiloraTypography.caption; color: TiloraPalette.textPrimary; wrapMode: Text.WordWrap }
            }
        }

        Repeater {
            model: shopPresenter.items
            delegate: ShopItemCard {
                required property var modelData
                Layout.fillWidth: true
                item: modelData
                accent: shop.accent
                onPressed: shopPresenter.press(modelData.id)
            }
        }
    }
}
