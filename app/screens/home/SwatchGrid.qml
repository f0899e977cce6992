// Seven flexible columns of colour swatches; the selected one wears a white ring.
import QtQuick
import QtQuick.Controls
import Tilora

Grid {
    id: grid
    required property var swatches
    property real diameter: 28
    property real selectedWidth: 2.4
    signal picked(string hex)
    columns: 7
    columnSpacing: 8
    rowSpacing: 10
    readonly property real cell: Math.max(10, (width - 6 * columnSpacing) / 7)

    Repeater {
        model: grid.swatches
        delegate: AbstractButton {
            id: entry
            required property var modelData
            objectName: "swatch-" + modelData.id
            Accessible.name: modelData.name
            width: grid.cell
            height: grid.diameter
            onClicked: grid.picked(modelData.hex)
            contentItem: Item {
                Rectangle {
                    anchors.centerIn: parent
                    width: grid.diameter; height: grid.diameter; radius: grid.diameter / 2
                    antialiasing: true
                    color: TiloraPalette.color(entry.modelData.hex)
                    border.color: entry.modelData.selected ? "white" : TiloraPalette.subtleBorder
                    border.width: entry.modelData.selected ? grid.selectedWidth : 1
                }
            }
            background: Item {}
        }
    }
}
