// A plain capsule button or label of the mode panels: an optional symbol
// and a text (either order) in one colour on a capsule fill. Only the pill
// itself is drawn and clickable.
import QtQuick
import Tilora

Item {
    id: pill
    property string text: ""
    property string symbol: ""
    property bool symbolFirst: true
    property real symbolSize: 10
    property font font: TiloraTypography.microBadge
    property color foreground: "white"
    property color fill: "transparent"
    property real horizontalPadding: 8
    property real verticalPadding: 4
    property real spacing: 4
    property bool interactive: true
    property string accessibleName: text
    // Narrower than its natural width, the text shrinks to this share.
    property real minimumScale: 1
    signal clicked()

    readonly property bool hasBoth: symbol !== "" && text !== ""
    implicitWidth: (text !== "" ? label.implicitWidth : 0) + (symbol !== "" ? symbolSize : 0)
                   + (hasBoth ? spacing : 0) + 2 * horizontalPadding
    implicitHeight: Math.max(label.implicitHeight, symbol !== "" ? symbolSize : 0) + 2 * verticalPadding

    Accessible.role: interactive ? Accessible.Button : Accessible.StaticText
    Accessible.name: accessibleName
    Accessible.onPressAction: if (interactive) pill.clicked()

    ContinuousRect {
        anchors.fill: parent
        radius: height / 2
        fillColor: pill.fill
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: pill.hasBoth ? pill.spacing : 0
        layoutDirection: pill.symbolFirst ? Qt.LeftToRight : Qt.RightToLeft
        Symbol {
            visible: pill.symbol !== ""
            name: pill.symbol
            size: pill.symbolSize
            color: pill.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            visible: pill.text !== ""
            text: pill.text
            textFormat: Text.PlainText
            font: pill.font
            color: pill.foreground
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, pill.width - 2 * pill.horizontalPadding
                                                       - (pill.symbol !== "" ? pill.symbolSize + pill.spacing : 0)))
            fontSizeMode: pill.minimumScale < 1 ? Text.HorizontalFit : Text.FixedSize
            minimumPixelSize: Math.max(1, Math.floor(pill.font.pixelSize * pill.minimumScale))
            elide: Text.ElideRight
        }
    }
    // A mouse area takes the press, so a click never falls through to the map.
    MouseArea {
        anchors.fill: parent
        enabled: pill.interactive
        cursorShape: Qt.PointingHandCursor
        onClicked: pill.clicked()
    }
}
