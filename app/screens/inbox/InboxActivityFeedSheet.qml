// The "Inbox" sheet over the game screen: a dimmed backdrop, a rounded panel
// with its title bar and "Done", and the feed. The feed is built anew each
// time the sheet opens, so it starts on "All" with no editor open.
import QtQuick
import QtQuick.Layouts
import Tilora

Item {
    id: sheet
    required property GameViewModel viewModel
    readonly property alias feed: feed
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
                text: qsTr("Inbox")
                font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                horizontalAlignment: Text.AlignHCenter; Layout.fillWidth: true
            }
            Item {
                objectName: "inboxDone"
                Layout.preferredWidth: 70; Layout.fillHeight: true
                Text {
                    anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Done"); font: TiloraTypography.bodyBold; color: TiloraPalette.electricCyanText
                }
                TapHandler {
                    onTapped: {
                        feed.presenter.done()
                        sheet.dismiss()
                    }
                }
            }
        }
        Rectangle { id: rule; anchors.top: bar.bottom; anchors.topMargin: 6; width: parent.width; height: 1; color: TiloraPalette.subtleBorder }

        InboxActivityFeedContent {
            id: feed
            anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
            anchors.top: rule.bottom
            viewModel: sheet.viewModel
            onDismiss: sheet.dismiss()
        }
    }
}
