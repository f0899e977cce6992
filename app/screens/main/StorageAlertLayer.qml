// Storage problems over every screen (the live world, the hub and the
// sheets): a banner the first time each kind of problem comes up, which a
// tap puts away, and a marker that stays while saves keep failing. Both show
// the view model's texts verbatim.
import QtQuick
import Tilora

Item {
    id: layer
    required property GameViewModel viewModel
    readonly property StorageAlerts alerts: viewModel.storageAlerts
    // Only the banner and the marker take pointer input.
    enabled: alerts.hasBanner || alerts.isSavingFailing
    // How far down the banner starts: below a sheet's title bar while one
    // is open, so its Back and Done stay readable and reachable.
    property real topInset: 14

    ContinuousRect {
        id: banner
        objectName: "storageBanner"
        visible: layer.alerts.hasBanner
        anchors.horizontalCenter: parent.horizontalCenter
        y: layer.topInset
        width: Math.min(layer.width - 32, 560)
        height: bannerText.implicitHeight + 20
        radius: 14
        fillColor: Qt.rgba(0.48, 0.08, 0.12, 0.96)
        borderColor: Qt.rgba(1, 0.23, 0.19, 0.65)
        borderWidth: 1
        Text {
            id: bannerText
            objectName: "storageBannerText"
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 14 }
            text: layer.alerts.banner
            textFormat: Text.PlainText
            font: TiloraTypography.bodyBold
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            maximumLineCount: 4
            elide: Text.ElideRight
        }
        TapHandler { onTapped: layer.alerts.dismissBanner() }
    }

    ContinuousRect {
        id: marker
        objectName: "storageFailingMarker"
        visible: layer.alerts.isSavingFailing
        anchors { left: parent.left; bottom: parent.bottom; leftMargin: 14; bottomMargin: 14 }
        width: Math.min(markerText.implicitWidth + 24, layer.width - 28)
        height: markerText.implicitHeight + 12
        radius: height / 2
        fillColor: Qt.rgba(0.48, 0.08, 0.12, 0.92)
        borderColor: Qt.rgba(1, 0.23, 0.19, 0.65)
        borderWidth: 1
        Text {
            id: markerText
            objectName: "storageFailingMarkerText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, layer.width - 52)
            text: layer.alerts.failingMarker
            textFormat: Text.PlainText
            font: TiloraTypography.caption
            color: "white"
            elide: Text.ElideMiddle
        }
    }
}
