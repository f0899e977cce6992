// The World Hub's version footer; seven taps in one run ask the view model
// to unlock the developer tools (it does so only for an allowed account).
import QtQuick
import Tilora

Item {
    id: footer
    signal unlockRequested()
    implicitHeight: column.implicitHeight + 4
    Column {
        id: column
        y: 4
        width: parent.width
        spacing: 2
        Text {
            width: parent.width; horizontalAlignment: Text.AlignHCenter
            text: AppInfo.titleDisplay; font: TiloraTypography.captionMono; color: TiloraPalette.textSecondary
        }
        Text {
            width: parent.width; horizontalAlignment: Text.AlignHCenter
            text: AppInfo.buildSubtitle; font: TiloraTypography.microBadge; color: TiloraPalette.textMuted
        }
    }
    MultiTapCounter { id: taps; wanted: 7; onRecognized: footer.unlockRequested() }
    TapHandler { onTapped: function(eventPoint) { taps.tap(eventPoint.timestamp, eventPoint.scenePosition) } }
}
