// A segmented choice: one segment per option ({id, label}), the current one
// filled. `picked` reports a click on another segment.
import QtQuick
import QtQuick.Layouts
import Tilora

Rectangle {
    id: picker
    property var options: []
    property var currentId
    property string label: ""
    signal picked(var id)
    Layout.fillWidth: true
    implicitHeight: 32
    radius: 9
    color: TiloraPalette.subtleFill
    border.color: TiloraPalette.subtleBorder
    border.width: 1
    opacity: enabled ? 1 : 0.5
    Accessible.name: label

    RowLayout {
        anchors.fill: parent
        anchors.margins: 2
        spacing: 2
        Repeater {
            model: picker.options
            delegate: Rectangle {
                id: segment
                required property var modelData
                readonly property bool selected: modelData.id === picker.currentId
                objectName: "segment-" + modelData.id
                Layout.fillWidth: true
                Layout.fillHeight: true
                radius: 7
                color: selected ? TiloraPalette.electricCyan : "transparent"
                Text {
                    anchors.centerIn: parent
                    width: parent.width - 6
                    horizontalAlignment: Text.AlignHCenter
                    text: segment.modelData.label
                    font: TiloraTypography.captionBold
                    color: segment.selected ? TiloraPalette.onCyanFill : TiloraPalette.textPrimary
                    elide: Text.ElideRight
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: picker.enabled
                    onClicked: if (!segment.selected) picker.picked(segment.modelData.id)
                }
            }
        }
    }
}
