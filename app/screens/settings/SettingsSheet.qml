// A sheet over the game screen: a dimmed backdrop, a rounded panel with a
// bar (back, title, "Done") and a navigation stack of pages. Escape closes
// it like "Done", from any page: it takes the keys while it is open.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

FocusScope {
    id: sheet
    property alias stack: stack
    property alias initialPage: stack.initialItem
    signal dismiss()
    readonly property string pageTitle: stack.currentItem && stack.currentItem.title !== undefined ? stack.currentItem.title : ""

    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onEscapePressed: (event) => {
        event.accepted = true
        TactileFeedbackService.triggerSelectionChanged()
        sheet.dismiss()
    }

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
            Item {
                Layout.preferredWidth: 70; Layout.fillHeight: true
                Row {
                    visible: stack.depth > 1
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Symbol { name: "chevron.left"; size: 14; color: TiloraPalette.electricCyanText; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: qsTr("Back"); font: TiloraTypography.body; color: TiloraPalette.electricCyanText }
                }
                TapHandler { enabled: stack.depth > 1; onTapped: stack.pop() }
                objectName: "sheetBack"
            }
            Text {
                text: sheet.pageTitle
                font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                horizontalAlignment: Text.AlignHCenter; Layout.fillWidth: true; elide: Text.ElideRight
            }
            Item {
                objectName: "sheetDone"
                Layout.preferredWidth: 70; Layout.fillHeight: true
                Text {
                    anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Done"); font: TiloraTypography.bodyBold; color: TiloraPalette.electricCyanText
                }
                TapHandler {
                    onTapped: {
                        TactileFeedbackService.triggerSelectionChanged()
                        sheet.dismiss()
                    }
                }
            }
        }
        Rectangle { anchors.top: bar.bottom; anchors.topMargin: 6; width: parent.width; height: 1; color: TiloraPalette.subtleBorder }

        StackView {
            id: stack
            objectName: "settingsStack"
            anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
            anchors.top: bar.bottom; anchors.topMargin: 7
            clip: true
        }
    }
}
