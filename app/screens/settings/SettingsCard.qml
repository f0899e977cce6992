// A titled settings card: a glass card whose heading row (symbol and title)
// stands above the card's own controls.
import QtQuick
import QtQuick.Layouts
import Tilora

GlassCard {
    id: card
    required property string title
    required property string systemImage
    default property alias cardContent: body.data
    property real contentSpacing: 12
    width: parent ? parent.width : implicitWidth
    cornerRadius: 16
    padding: 14
    shadowRadius: 5

    ColumnLayout {
        width: parent.width
        spacing: 12
        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Symbol { name: card.systemImage; color: TiloraPalette.electricCyanText; size: 18 }
            Text {
                text: card.title
                font: TiloraTypography.title
                color: TiloraPalette.textPrimary
                Layout.fillWidth: true
                elide: Text.ElideRight
            }
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: card.contentSpacing
        }
    }
}
