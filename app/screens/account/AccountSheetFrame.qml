// The frame of the account and safety sheets: a dimmed backdrop, a rounded
// panel with a title bar ("Cancel" on the leading side) and a scrolling
// column. Escape, "Cancel" and a click beside the panel ask to close, but not
// while `locked` (a request is running).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

FocusScope {
    id: frame
    property string title: ""
    property bool locked: false
    property string cancelText: qsTr("Cancel")
    property real preferredWidth: 440
    property real preferredHeight: 420
    property real minimumWidth: 420
    property real minimumHeight: 360
    default property alias content: column.data
    property alias column: column
    signal closeRequested()

    function requestClose() {
        if (!frame.locked) frame.closeRequested()
    }

    focus: true
    Keys.onEscapePressed: (event) => { event.accepted = true; frame.requestClose() }

    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.45) }
    MouseArea {
        objectName: "sheetBackdrop"
        anchors.fill: parent
        onClicked: frame.requestClose()
    }

    ContinuousRect {
        id: panel
        objectName: "sheetPanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 24, Math.max(frame.minimumWidth, frame.preferredWidth))
        height: Math.min(parent.height - 24, Math.max(frame.minimumHeight, frame.preferredHeight))
        radius: 18
        fillColor: TiloraPalette.canvasBackground
        borderColor: TiloraPalette.subtleBorder
        borderWidth: 1
        clip: true
        // Clicks on the panel stay on it.
        MouseArea { anchors.fill: parent }

        Item {
            id: bar
            anchors.left: parent.left; anchors.right: parent.right; anchors.top: parent.top
            anchors.margins: 12
            height: 30
            Text {
                id: cancel
                objectName: "sheetCancel"
                anchors.left: parent.left; anchors.verticalCenter: parent.verticalCenter
                text: frame.cancelText
                font: TiloraTypography.body
                color: TiloraPalette.electricCyanText
                opacity: frame.locked ? 0.4 : 1
                TapHandler { enabled: !frame.locked; onTapped: frame.requestClose() }
            }
            Text {
                objectName: "sheetTitle"
                anchors.centerIn: parent
                width: parent.width - 2 * (cancel.width + 12)
                horizontalAlignment: Text.AlignHCenter
                text: frame.title
                textFormat: Text.PlainText
                font: TiloraTypography.bodyBold
                color: TiloraPalette.textPrimary
                elide: Text.ElideRight
            }
        }
        Rectangle { id: rule; anchors.top: bar.bottom; anchors.topMargin: 6; width: parent.width; height: 1; color: TiloraPalette.subtleBorder }

        Flickable {
            id: scroller
            anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
            anchors.top: rule.bottom
            contentWidth: width
            contentHeight: column.implicitHeight + 40
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: column
                x: 20; y: 20
                width: scroller.width - 40
                spacing: 18
            }
        }
    }
}
