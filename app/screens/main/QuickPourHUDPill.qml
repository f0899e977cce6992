// The quick-pour pill of the top banner lane; it shows itself only while
// quick-pour mode is on, with the reserve left and a Done button.
import QtQuick
import Tilora

Item {
    id: pill
    property GameViewModel viewModel: null
    // The HUD scale's factor for the pill's texts.
    property real textScale: 1
    readonly property alias presenter: presenter
    QuickPourPillPresenter { id: presenter; viewModel: pill.viewModel }

    // Slides down from the top edge while fading in when the mode starts,
    // and back up when it ends, with the springs of the clicks that do it.
    readonly property bool shown: presenter.isShown
    visible: opacity > 0.01
    enabled: shown
    opacity: shown ? 1 : 0
    implicitWidth: visible ? body.implicitWidth : 0
    implicitHeight: visible ? body.implicitHeight : 0
    transform: Translate {
        y: pill.shown ? 0 : -(body.implicitHeight + 8)
        Behavior on y { HudSpring { response: pill.shown ? 0.26 : 0.24; dampingFraction: 0.82 } }
    }
    Behavior on opacity { HudSpring { response: pill.shown ? 0.26 : 0.24; dampingFraction: 0.82 } }

    HudCapsule {
        id: body
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, pill.width > 0 ? pill.width : implicitWidth)
        horizontalPadding: 12
        verticalPadding: 7
        fillColor: Qt.rgba(0.04, 0.10, 0.16, 0.95)
        borderColor: TiloraPalette.tinted(TiloraPalette.electricCyan, 0.75)
        borderWidth: 1.2
        shadowRadius: 10
        HudClickShield { parent: body }
        Row {
            spacing: 8
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "drop.fill"
                size: TiloraTypography.captionBold.pixelSize * pill.textScale
                color: TiloraPalette.electricCyan
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: presenter.text
                textFormat: Text.PlainText
                color: "white"
                font: TiloraTypography.scaled(TiloraTypography.captionBold, pill.textScale)
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.max(6, font.pixelSize * 0.8)
            }
            Item {
                id: done
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: doneText.implicitWidth + 20
                implicitHeight: doneText.implicitHeight + 10
                objectName: "quickPourDone"
                Rectangle { anchors.fill: parent; radius: height / 2; color: Qt.rgba(1, 1, 1, 0.16) }
                Text {
                    id: doneText
                    anchors.centerIn: parent
                    text: qsTr("Done")
                    color: "white"
                    font: TiloraTypography.scaled(TiloraTypography.microBadge, pill.textScale)
                }
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Done")
                TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: presenter.done() }
            }
        }
    }
}
