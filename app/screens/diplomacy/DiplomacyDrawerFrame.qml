// The frame every drawer of a faction card shares: a rounded panel on the
// elevated fill, outlined in the drawer's accent, holding a column.
import QtQuick
import Tilora

ContinuousRect {
    id: frame
    property color accent: TiloraPalette.sovereignGold
    default property alias content: column.data
    implicitHeight: column.implicitHeight + 24
    radius: 12
    fillColor: TiloraPalette.obsidianElevated
    borderColor: TiloraPalette.opacity(accent, 0.35)
    borderWidth: 1
    Column {
        id: column
        x: 12; y: 12
        width: frame.width - 24
        spacing: 11
    }
}
