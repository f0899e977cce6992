// A text field of the account screens: plain style on the raised surface
// with a thin border; Return asks to submit.
import QtQuick
import QtQuick.Controls
import Tilora

TextField {
    id: field
    signal submitted()
    font: TiloraTypography.body
    color: TiloraPalette.textPrimary
    placeholderTextColor: TiloraPalette.textMuted
    leftPadding: 14; rightPadding: 14; topPadding: 12; bottomPadding: 12
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
    selectByMouse: true
    background: ContinuousRect {
        radius: 12
        fillColor: TiloraPalette.obsidianElevated
        borderColor: field.activeFocus ? TiloraPalette.electricCyan : TiloraPalette.subtleBorder
        borderWidth: 1
    }
    Keys.onReturnPressed: field.submitted()
    Keys.onEnterPressed: field.submitted()
}
