// The one banner toast of the top HUD: the banner text verbatim, in the
// error look (dark red) or the normal look (navy). It slides in from the
// top with a fade and leaves the same way; a tap clears the banners.
import QtQuick
import Qt5Compat.GraphicalEffects
import Tilora

Item {
    id: toast
    property bool shown: false
    property string text: ""
    property bool isError: false
    property real maxWidth: 420
    property font textFont: TiloraTypography.bodyBold
    // What is drawn: kept while the toast leaves, so it fades with its text.
    property string shownText: ""
    property bool shownIsError: false
    signal tapped()

    onShownChanged: adopt()
    onTextChanged: adopt()
    onIsErrorChanged: adopt()
    function adopt() {
        if (!shown) return
        shownText = text
        shownIsError = isError
    }
    Component.onCompleted: adopt()

    implicitWidth: Math.min(maxWidth, label.implicitWidth + 28)
    implicitHeight: label.height + 16
    width: implicitWidth
    height: implicitHeight
    visible: opacity > 0
    opacity: shown ? 1 : 0
    transform: Translate {
        y: toast.shown ? 0 : -(toast.height + 14)
        Behavior on y { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
    }
    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

    ContinuousRect {
        id: background
        anchors.fill: parent
        radius: 14
        fillColor: toast.shownIsError ? Qt.rgba(0.48, 0.08, 0.12, 0.95) : Qt.rgba(0.06, 0.09, 0.16, 0.92)
        borderColor: toast.shownIsError ? Qt.rgba(1, 0.23, 0.19, 0.65) : Qt.rgba(0.2, 0.68, 0.9, 0.35)
        borderWidth: 1
        layer.enabled: true
        layer.effect: DropShadow {
            radius: 8
            samples: 17
            verticalOffset: 3
            color: Qt.rgba(0, 0, 0, 0.3)
            transparentBorder: true
        }
    }
    Text {
        id: label
        objectName: "toastText"
        x: 14
        y: 8
        width: Math.min(implicitWidth, toast.maxWidth - 28)
        height: Math.min(implicitHeight, fontMetrics.height * 2 + 2)
        text: toast.shownText
        textFormat: Text.PlainText
        font: toast.textFont
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        fontSizeMode: Text.Fit
        minimumPixelSize: Math.max(1, Math.floor(toast.textFont.pixelSize * 0.85))
    }
    FontMetrics { id: fontMetrics; font: toast.textFont }
    TapHandler { enabled: toast.shown; onTapped: toast.tapped() }
}
