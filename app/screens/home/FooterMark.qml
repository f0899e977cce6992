// The version footer; the seventh tap of one multi-tap run asks for the
// developer unlock, and nothing else shows.
import QtQuick
import Tilora

Item {
    id: footer
    objectName: "footerMark"
    signal unlockGesture()
    property alias tapCounter: counter
    implicitHeight: lines.implicitHeight + 8

    MultiTapCounter {
        id: counter
        wanted: 7
        onRecognized: footer.unlockGesture()
    }
    Column {
        id: lines
        y: 8
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 2
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: AppInfo.titleDisplay
            font: TiloraTypography.captionMono
            color: TiloraPalette.textSecondary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: AppInfo.buildSubtitle
            font: TiloraTypography.microBadge
            color: TiloraPalette.textMuted
        }
    }
    TapHandler {
        onTapped: function(eventPoint) { counter.tap(eventPoint.timestamp, eventPoint.scenePosition) }
    }
}
