// The read-out that floats above the pointer while the player drags from
// one of their own tiles: what releasing over the hex below would do. It
// takes no clicks, so the drag carries on underneath.
import QtQuick
import Qt5Compat.GraphicalEffects
import Tilora

Item {
    id: dragLayer
    property GameViewModel viewModel: null
    // The HUD scale's factor for the pill's text.
    property real textScale: 1
    readonly property alias presenter: dragPresenter
    enabled: false

    DragPreviewPresenter { id: dragPresenter; viewModel: dragLayer.viewModel }

    function colorOf(name) {
        if (name === "") return "transparent"
        return name.startsWith("#") || name === "white" ? name : TiloraPalette[name]
    }

    readonly property var placement: dragPresenter.shown ? dragPresenter.placement(width, height) : ({ maxWidth: 160, x: 0, y: 0 })

    Item {
        id: pill
        objectName: "dragPill"
        visible: dragPresenter.shown
        readonly property color accent: dragLayer.colorOf(dragPresenter.accent)
        width: Math.min(dragLayer.placement.maxWidth, row.implicitWidth + 24)
        height: row.implicitHeight + 13
        x: dragLayer.placement.x - width / 2
        y: dragLayer.placement.y - height / 2

        ContinuousRect {
            anchors.fill: parent
            radius: height / 2
            fillColor: dragPresenter.isCancel ? Qt.rgba(0.05, 0.08, 0.14, 0.88) : Qt.rgba(0.05, 0.08, 0.14, 0.94)
            borderColor: dragPresenter.isCancel ? Qt.rgba(1, 1, 1, 0.24) : TiloraPalette.tinted(pill.accent, 0.82)
            borderWidth: dragPresenter.isCancel ? 1.1 : 1.4
            layer.enabled: true
            layer.effect: DropShadow {
                radius: dragPresenter.isCancel ? 8 : 10
                samples: 21
                verticalOffset: dragPresenter.isCancel ? 3 : 4
                color: Qt.rgba(0, 0, 0, dragPresenter.isCancel ? 0.32 : 0.4)
                transparentBorder: true
            }
        }
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: dragPresenter.symbol
                size: TiloraTypography.microBadge.pixelSize + 2
                color: dragPresenter.isCancel ? TiloraPalette.textSecondary : pill.accent
            }
            Text {
                objectName: "dragPillText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, dragLayer.placement.maxWidth - 24 - 6 - TiloraTypography.microBadge.pixelSize - 2)
                text: dragPresenter.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Qt.font({ family: TiloraTypography.captionBold.family, weight: TiloraTypography.captionBold.weight,
                                pixelSize: TiloraTypography.captionBold.pixelSize * dragLayer.textScale })
                color: dragPresenter.isCancel ? Qt.rgba(1, 1, 1, 0.9) : dragLayer.colorOf(dragPresenter.textColor)
            }
        }
    }
}
