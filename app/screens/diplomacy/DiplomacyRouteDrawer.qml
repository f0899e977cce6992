// The Caravan Trade Route drawer: one tap opens a caravan route; the rules
// engine picks both anchors.
import QtQuick
import QtQuick.Layouts
import Tilora

DiplomacyDrawerFrame {
    id: drawer
    required property var faction
    required property DiplomacyDashboardPresenter presenter
    objectName: "routeDrawer"
    accent: TiloraPalette.strideEmerald

    RowLayout {
        width: parent.width
        spacing: 8
        Symbol { name: "tram.fill"; size: 12; color: TiloraPalette.textPrimary }
        Text { text: qsTr("Caravan Trade Route"); font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
        Item { Layout.fillWidth: true }
        BadgePill { text: qsTr("+1 LR/m"); tint: TiloraPalette.strideEmerald }
    }
    Text {
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: drawer.faction.routeDescription
        font: TiloraTypography.caption; color: TiloraPalette.textSecondary
    }
    TiloraButton {
        objectName: "openCaravanButton"
        width: parent.width
        minHeight: 44
        variant: TiloraButtonColors.Primary
        tint: TiloraPalette.strideEmerald
        foregroundOverride: TiloraPalette.onCyanFill
        symbol: "tram.fill"
        text: qsTr("Open Caravan Trade Route (+1 LR/m)")
        onClicked: drawer.presenter.openCaravanRoute(drawer.faction.id)
    }
}
