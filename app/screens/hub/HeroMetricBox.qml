// A headline figure of the economy card: the value over its title, both on
// one line and shrinking (to 0.75 and 0.8) before they are cut.
import QtQuick
import Tilora

Item {
    id: box
    required property string title
    required property string value
    property color tint: TiloraPalette.textPrimary
    implicitHeight: column.implicitHeight + 20
    implicitWidth: Math.max(valueText.implicitWidth, titleText.implicitWidth) + 12

    ContinuousRect {
        anchors.fill: parent
        radius: 12
        fillColor: TiloraPalette.obsidianElevated
        borderColor: TiloraPalette.subtleBorder
        borderWidth: 1
    }
    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 12
        spacing: 3
        Text {
            id: valueText
            objectName: "metricValue"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: box.value
            font: TiloraTypography.heroMetric
            color: box.tint
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(TiloraTypography.heroMetric.pixelSize * 0.75)
            elide: Text.ElideRight
        }
        Text {
            id: titleText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: box.title
            font: TiloraTypography.microBadge
            color: TiloraPalette.textSecondary
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.floor(TiloraTypography.microBadge.pixelSize * 0.8)
            elide: Text.ElideRight
        }
    }
}
