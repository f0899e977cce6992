// A compact row of resource amounts: emoji and count per resource held.
import QtQuick
import Tilora

Row {
    required property var entries
    spacing: 8
    Repeater {
        model: parent.entries
        Row {
            id: entry
            required property var modelData
            spacing: 3
            Text { text: entry.modelData.emoji; font: TiloraTypography.caption }
            Text { text: entry.modelData.amount; font: TiloraTypography.captionMono; color: TiloraPalette.textPrimary }
        }
    }
}
