// The "Diplomacy & Trade" sheet over the game screen: a dimmed backdrop, a
// rounded panel with its title bar and "Done", and the dashboard content.
// The content is built anew each time the sheet opens, so its state starts
// from the beginning.
import QtQuick
import QtQuick.Layouts
import Tilora

Item {
    id: sheet
    required property GameViewModel viewModel
    readonly property alias content: content
    signal dismiss()

    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.45) }
    MouseArea { anchors.fill: parent }  // the game below takes no input

    ContinuousRect {
        id: panel
        anchors.centerIn: parent
        width: Math.min(680, sheet.width - 24)
        height: sheet.height - 32
        radius: 18
        fillColor: TiloraPalette.canvasBackground
        borderColor: TiloraPalette.subtleBorder
        borderWidth: 1
        clip: true

        RowLayout {
            id: bar
            anchors.left: parent.left; anchors.right: parent.right; anchors.top: parent.top
            anchors.margins: 12
            height: 36
            Item { Layout.preferredWidth: 70 }
            Text {
                text: qsTr("Diplomacy & Trade")
                font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                horizontalAlignment: Text.AlignHCenter; Layout.fillWidth: true; elide: Text.ElideRight
            }
            Item {
                objectName: "diplomacyDone"
                Layout.preferredWidth: 70; Layout.fillHeight: true
                Text {
                    anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Done"); font: TiloraTypography.bodyBold; color: TiloraPalette.electricCyanText
                }
                TapHandler {
                    onTapped: {
                        content.presenter.done()
                        sheet.dismiss()
                    }
                }
            }
        }
        Rectangle { id: rule; anchors.top: bar.bottom; anchors.topMargin: 6; width: parent.width; height: 1; color: TiloraPalette.subtleBorder }

        DiplomacyDashboardContent {
            id: content
            anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
            anchors.top: rule.bottom
            viewModel: sheet.viewModel
        }
    }
}
