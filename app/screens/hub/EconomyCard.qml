// The My Region economy card: the turn, the player's name with Rename, the
// three headline figures, what the player holds and the privacy-safe home
// switch.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

GlassCard {
    id: card
    required property GameViewModel viewModel
    signal dismissHub()
    readonly property alias presenter: economy

    EconomyCardPresenter { id: economy; viewModel: card.viewModel }

    ColumnLayout {
        width: card.width - 2 * card.padding
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            Symbol { name: "hexagon.fill"; size: 15; color: TiloraPalette.textPrimary }
            Text {
                Layout.fillWidth: true
                text: qsTr("Your Tilora Region & Economy")
                font: TiloraTypography.title; color: TiloraPalette.textPrimary
                maximumLineCount: 1; elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit; minimumPixelSize: Math.floor(TiloraTypography.title.pixelSize * 0.8)
            }
            BadgePill { objectName: "turnPill"; text: economy.turnText; tint: TiloraPalette.electricCyanText }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Symbol { name: "person.crop.circle.fill"; size: 16; color: TiloraPalette.electricCyanText }
            Text {
                objectName: "displayName"
                Layout.fillWidth: true
                text: economy.displayName; textFormat: Text.PlainText
                font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                maximumLineCount: 1; elide: Text.ElideRight
            }
            TiloraButton {
                objectName: "renameButton"
                text: qsTr("Rename"); symbol: "pencil"
                variant: TiloraButtonColors.Secondary
                horizontalPadding: 9; verticalPadding: 5; minHeight: 26; isFullWidth: false
                onClicked: { card.dismissHub(); economy.rename() }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            HeroMetricBox { objectName: "ownedHexes"; Layout.fillWidth: true; Layout.preferredWidth: 1; title: qsTr("Owned Hexes"); value: economy.ownedHexesText; tint: TiloraPalette.textPrimary }
            HeroMetricBox { objectName: "reserveLR"; Layout.fillWidth: true; Layout.preferredWidth: 1; title: qsTr("Reserve LR"); value: economy.reserveText; tint: TiloraPalette.electricCyanText }
            HeroMetricBox { objectName: "turnYield"; Layout.fillWidth: true; Layout.preferredWidth: 1; title: qsTr("Turn Yield"); value: economy.turnYieldText; tint: TiloraPalette.strideEmerald }
        }
        // What the player holds: the stock, and apart from it what units ask for.
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: 10; rowSpacing: 4
            Text { text: qsTr("Stock"); font: TiloraTypography.caption; color: TiloraPalette.textSecondary }
            Text {
                objectName: "stockText"
                Layout.fillWidth: true
                text: economy.stockText; textFormat: Text.PlainText
                font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                wrapMode: Text.WordWrap
            }
            Text { text: qsTr("For units"); font: TiloraTypography.caption; color: TiloraPalette.textSecondary }
            Text {
                objectName: "unitResourcesText"
                Layout.fillWidth: true
                text: economy.unitResourcesText; textFormat: Text.PlainText
                font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                wrapMode: Text.WordWrap
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: TiloraPalette.subtleBorder }
        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text { Layout.fillWidth: true; text: qsTr("Privacy-Safe Virtual Home Base"); font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary; wrapMode: Text.WordWrap }
                Text { Layout.fillWidth: true; text: qsTr("Offsets residential origin coordinates across the shard"); font: TiloraTypography.caption; color: TiloraPalette.textSecondary; wrapMode: Text.WordWrap }
            }
            Switch {
                id: privacySwitch
                objectName: "privacySwitch"
                checked: economy.isPrivacySafe
                palette.highlight: TiloraPalette.electricCyan
                // The flag is the engine's: the switch follows it again after the toggle.
                onToggled: {
                    economy.togglePrivacySafeHome()
                    checked = Qt.binding(() => economy.isPrivacySafe)
                }
            }
        }
    }
}
