// The small spinner of the lobby and the era hub.
import QtQuick
import QtQuick.Controls
import Tilora

BusyIndicator {
    property color tint: TiloraPalette.electricCyanText
    implicitWidth: 16; implicitHeight: 16; padding: 0; running: visible
    palette.dark: tint
}
