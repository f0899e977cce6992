// The My Region colour card: the region colours in a wrapping grid of
// columns at least 38 wide, and one row of avatar colourways with
// "Match Region". Hostile crimson is never offered.
import QtQuick
import QtQuick.Layouts
import Tilora

GlassCard {
    id: card
    required property GameViewModel viewModel
    readonly property alias presenter: colors
    ColorPickerPresenter { id: colors; viewModel: card.viewModel }

    component Swatch: Item {
        id: swatch
        required property var modelData
        property real diameter: 30
        property real selectedBorder: 2.5
        property string mark: "checkmark"
        signal picked(string hex)
        objectName: "swatch-" + modelData.id
        implicitWidth: diameter; implicitHeight: diameter
        Accessible.role: Accessible.Button
        Accessible.name: modelData.name
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: TiloraPalette.color(swatch.modelData.hex)
            border.color: swatch.modelData.selected ? "white" : TiloraPalette.subtleBorder
            border.width: swatch.modelData.selected ? swatch.selectedBorder : 1
        }
        Symbol { visible: swatch.modelData.selected; anchors.centerIn: parent; name: swatch.mark; size: 11; color: "white" }
        TapHandler { onTapped: swatch.picked(swatch.modelData.hex) }
    }

    ColumnLayout {
        width: card.width - 2 * card.padding
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            Symbol { name: "paintpalette.fill"; size: 15; color: TiloraPalette.textPrimary }
            Text { Layout.fillWidth: true; text: qsTr("Region & Explorer Colors"); font: TiloraTypography.title; color: TiloraPalette.textPrimary; elide: Text.ElideRight }
            BadgePill { text: qsTr("Hostile stays Crimson"); tint: TiloraPalette.hostileCrimson }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            Text { text: qsTr("Territory Border & Prism Accent"); font: TiloraTypography.captionBold; color: TiloraPalette.textSecondary }
            Grid {
                id: regionGrid
                objectName: "regionGrid"
                // Sized from the card, not from the width the layout hands the
                // grid: that width follows the layout's own pass, and a height
                // taken from it stayed at a narrower width's row count.
                readonly property real available: Math.max(0, card.width - 2 * card.padding)
                Layout.fillWidth: true
                readonly property int fit: Math.max(1, Math.floor((available + 8) / (38 + 8)))
                columns: fit
                columnSpacing: 8
                rowSpacing: 8
                readonly property real cell: (available - (fit - 1) * 8) / fit
                readonly property int rowCount: Math.ceil(colors.regionSwatches.length / fit)
                Layout.preferredHeight: rowCount * 30 + Math.max(0, rowCount - 1) * 8
                Repeater {
                    model: colors.regionSwatches
                    delegate: Item {
                        required property var modelData
                        width: regionGrid.cell; height: 30
                        Swatch { anchors.centerIn: parent; modelData: parent.modelData; onPicked: hex => colors.pickRegionColor(hex) }
                    }
                }
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: TiloraPalette.subtleBorder }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                Text { Layout.fillWidth: true; text: qsTr("3D Explorer Avatar Colorway"); font: TiloraTypography.captionBold; color: TiloraPalette.textSecondary }
                Text {
                    objectName: "matchRegionButton"
                    text: qsTr("Match Region")
                    font: TiloraTypography.microBadge
                    color: colors.hasAvatarOverride ? TiloraPalette.electricCyanText : TiloraPalette.textMuted
                    enabled: colors.hasAvatarOverride
                    TapHandler { onTapped: colors.matchRegion() }
                }
            }
            Flickable {
                Layout.fillWidth: true
                implicitHeight: 28
                contentWidth: avatarRow.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                clip: true
                Row {
                    id: avatarRow
                    objectName: "avatarRow"
                    spacing: 10
                    Repeater {
                        model: colors.avatarSwatches
                        delegate: Swatch {
                            diameter: 28; selectedBorder: 2.2; mark: "figure.walk"
                            onPicked: hex => colors.pickAvatarColor(hex)
                        }
                    }
                }
            }
        }
    }
}
