// The small translucent capsule with the build's version text and the
// frame-rate counter; clicks pass through it to the map.
import QtQuick
import Tilora

Item {
    id: pill
    property GameViewModel viewModel: null
    // The HUD scale's factor for the version text.
    property real textScale: 1
    readonly property alias presenter: watermarkPresenter
    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight
    enabled: false

    WatermarkPresenter { id: watermarkPresenter; viewModel: pill.viewModel }

    ContinuousRect {
        anchors.fill: parent
        radius: height / 2
        fillColor: Qt.rgba(0.05, 0.08, 0.14, 0.55)
        borderColor: Qt.rgba(1, 1, 1, 0.12)
        borderWidth: 0.5
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Text {
            objectName: "watermarkVersion"
            visible: watermarkPresenter.showsVersion
            anchors.verticalCenter: parent.verticalCenter
            text: watermarkPresenter.versionText
            textFormat: Text.PlainText
            font: TiloraTypography.font(10 * pill.textScale, 500, TiloraTypography.Monospaced)
            color: Qt.rgba(1, 1, 1, 0.62)
        }
        Rectangle {
            objectName: "watermarkDivider"
            visible: watermarkPresenter.showsDivider
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 10
            color: Qt.rgba(1, 1, 1, 0.18)
        }
        Loader {
            objectName: "watermarkCounter"
            active: watermarkPresenter.showsCounter
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: FPSCounterBadge { isInline: true }
        }
    }
}
