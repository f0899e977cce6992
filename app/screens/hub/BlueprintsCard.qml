// The "Structure Blueprints" card: each structure with its requirement for
// one more, on one row when it fits and stacked otherwise.
import QtQuick
import QtQuick.Layouts
import Tilora

GlassCard {
    id: card
    required property GameViewModel viewModel
    BlueprintsPresenter { id: blueprints; viewModel: card.viewModel }

    ColumnLayout {
        width: card.width - 2 * card.padding
        spacing: 10
        RowLayout {
            Symbol { name: "hammer.fill"; size: 15; color: TiloraPalette.textPrimary }
            Text { text: qsTr("Structure Blueprints"); font: TiloraTypography.title; color: TiloraPalette.textPrimary }
        }
        Repeater {
            model: blueprints.entries
            delegate: Item {
                id: entry
                required property var modelData
                objectName: "blueprint-" + modelData.id
                Layout.fillWidth: true
                implicitHeight: body.implicitHeight + 20
                // The one-row header when its natural width fits.
                readonly property bool wide: nameText.implicitWidth + pill.implicitWidth + chip.implicitWidth + 24 <= width - 20
                ContinuousRect { anchors.fill: parent; radius: 12; fillColor: TiloraPalette.obsidianElevated; borderColor: TiloraPalette.subtleBorder; borderWidth: 1 }
                ColumnLayout {
                    id: body
                    x: 10; y: 10
                    width: entry.width - 20
                    spacing: 5
                    GridLayout {
                        Layout.fillWidth: true
                        columns: entry.wide ? 4 : 2
                        columnSpacing: 6; rowSpacing: 4
                        Text { id: nameText; text: entry.modelData.name; font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
                        BadgePill { id: pill; text: qsTr("Economy"); tint: TiloraPalette.strideEmerald }
                        Item { visible: entry.wide; Layout.fillWidth: true }
                        StatChip {
                            id: chip
                            objectName: "requirement"
                            Layout.columnSpan: entry.wide ? 1 : 2
                            value: entry.modelData.requirement; tint: TiloraPalette.electricCyanText
                        }
                    }
                    Text { Layout.fillWidth: true; text: entry.modelData.blurb; font: TiloraTypography.caption; color: TiloraPalette.textSecondary; wrapMode: Text.WordWrap }
                }
            }
        }
    }
}
