// The frame-rate badge: a coloured dot and "<n> FPS", bare for embedding in
// another pill or in a capsule of its own. It counts the main loop's ticks
// while shown and passes every pointer event through.
import QtQuick
import Tilora

Item {
    id: badge
    required property bool isInline
    readonly property alias monitor: monitor
    implicitWidth: isInline ? content.implicitWidth : content.implicitWidth + 16
    implicitHeight: isInline ? content.implicitHeight : content.implicitHeight + 6
    enabled: false
    Accessible.name: qsTr("%1 frames per second").arg(monitor.fps)

    FPSCounterMonitor { id: monitor }
    Component.onCompleted: monitor.start()
    Component.onDestruction: monitor.stop()
    onVisibleChanged: visible ? monitor.start() : monitor.stop()

    Rectangle {
        visible: !badge.isInline
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(0.05, 0.08, 0.14, 0.88)
        border.width: 0.85
        border.color: TiloraPalette.tinted(tint, 0.45)
        readonly property color tint: TiloraPalette[monitor.tintRole]
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        Rectangle {
            width: 5; height: 5; radius: 2.5
            anchors.verticalCenter: parent.verticalCenter
            color: TiloraPalette[monitor.tintRole]
        }
        Text {
            objectName: "fpsText"
            text: qsTr("%1 FPS").arg(monitor.fps)
            font.family: "monospace"
            font.weight: Font.DemiBold
            font.pixelSize: badge.isInline ? 10 : 11
            color: Qt.rgba(1, 1, 1, badge.isInline ? 0.78 : 0.94)
        }
    }
}
