// The quick-pour pill of the top banner lane; it shows itself only while
// quick-pour mode is on, with the reserve left and a Done button.
import QtQuick
import Tilora

Item {
    id: pill
    property GameViewModel viewModel: null
    readonly property alias presenter: presenter
    QuickPourPillPresenter { id: presenter; viewModel: pill.viewModel }

    visible: presenter.isShown
    implicitWidth: presenter.isShown ? body.implicitWidth : 0
    implicitHeight: presenter.isShown ? body.implicitHeight : 0

    HudCapsule {
        id: body
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, pill.width > 0 ? pill.width : implicitWidth)
        horizontalPadding: 12
        verticalPadding: 7
        fillColor: Qt.rgba(0.04, 0.10, 0.16, 0.95)
        borderColor: Qt.rgba(TiloraPalette.electricCyan.r, TiloraPalette.electricCyan.g, TiloraPalette.electricCyan.b, 0.75)
        borderWidth: 1.2
        shadowRadius: 10
        HudClickShield { parent: body }
        Row {
            spacing: 8
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "drop.fill"
                size: TiloraTypography.captionBold.pixelSize
                color: TiloraPalette.electricCyan
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: presenter.text
                textFormat: Text.PlainText
                color: "white"
                font: TiloraTypography.captionBold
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
                    font: TiloraTypography.microBadge
                }
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Done")
                TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: presenter.done() }
            }
        }
    }
}
