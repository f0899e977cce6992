// What the turns that passed while away brought: three stat boxes.
import QtQuick
import Tilora

Row {
    id: summary
    required property var payload
    spacing: 6
    Repeater {
        model: summary.payload.boxes
        ContinuousRect {
            id: entry
            required property var modelData
            width: (summary.width - 12) / 3
            height: box.implicitHeight + 14
            radius: 10
            fillColor: TiloraPalette.subtleFill
            borderColor: PaletteTone.tone(entry.modelData.tint, 0.24)
            borderWidth: 0.9
            Column {
                id: box
                anchors.centerIn: parent
                width: parent.width - 12
                spacing: 2
                Text {
                    width: parent.width; horizontalAlignment: Text.AlignHCenter
                    text: entry.modelData.title; font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary
                    maximumLineCount: 1; elide: Text.ElideRight
                }
                Text {
                    width: parent.width; horizontalAlignment: Text.AlignHCenter
                    text: entry.modelData.value; font: TiloraTypography.captionBold; color: PaletteTone.tone(entry.modelData.tint)
                    fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8; maximumLineCount: 1
                }
            }
        }
    }
}
