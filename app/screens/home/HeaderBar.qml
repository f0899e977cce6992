// The hub's header: title block, profile avatar, "Sign In" (no account),
// developer tools (allow-listed account), settings, then the server pill.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

Column {
    id: header
    required property GameViewModel viewModel
    signal openProfile()
    spacing: 10
    readonly property color profileAccent: TiloraPalette.color(viewModel.localFactionColorHex)

    RowLayout {
        width: header.width
        spacing: 6
        Column {
            spacing: 2
            Row {
                spacing: 6
                Symbol { name: "hexagon.fill"; size: 17; color: TiloraPalette.electricCyanText; anchors.verticalCenter: parent.verticalCenter }
                Text { text: qsTr("TILORA"); font: TiloraTypography.font(22, 900, TiloraTypography.Rounded, 2.2); color: TiloraPalette.textPrimary }
            }
            Text { text: qsTr("BETA RELEASE"); font: TiloraTypography.font(11, 700, TiloraTypography.Rounded, 2); color: TiloraPalette.textMuted }
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 6 }

        AbstractButton {
            objectName: "profileButton"
            Accessible.name: qsTr("My Realm Profile")
            implicitWidth: 44; implicitHeight: 44
            onClicked: header.openProfile()
            contentItem: Item {
                Rectangle {
                    anchors.centerIn: parent; width: 40; height: 40; radius: 20; antialiasing: true
                    color: TiloraPalette.opacity(header.profileAccent, 0.18)
                    border.color: TiloraPalette.opacity(header.profileAccent, 0.6); border.width: 1.4
                }
                Symbol { anchors.centerIn: parent; name: "person.crop.circle.fill"; size: 19; color: header.profileAccent }
            }
            background: Item {}
        }
        AbstractButton {
            objectName: "signInButton"
            visible: !AccountLinkService.isLinked
            Accessible.name: qsTr("Sign In")
            implicitWidth: signInText.implicitWidth + 24
            implicitHeight: 44
            onClicked: { TactileFeedbackService.tap(); header.viewModel.settings.openSignInSheet() }
            contentItem: Item {
                ContinuousRect {
                    anchors.centerIn: parent; width: parent.width; height: 36; radius: 999
                    fillColor: TiloraPalette.obsidianElevated
                    borderColor: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.42); borderWidth: 1
                }
                Text { id: signInText; anchors.centerIn: parent; text: qsTr("Sign In"); font: TiloraTypography.captionBold; color: TiloraPalette.electricCyanText }
            }
            background: Item {}
        }
        RoundHeaderButton {
            objectName: "developerToolsButton"
            visible: AccountLinkService.isDeveloperAuthorized
            Accessible.name: qsTr("Developer Tools")
            symbol: "wrench.and.screwdriver.fill"
            symbolColor: TiloraPalette.sovereignGold
            outline: TiloraPalette.opacity(TiloraPalette.sovereignGold, 0.42)
            onClicked: { TactileFeedbackService.tap(); header.viewModel.isShowingDeveloperToolsSheet = true }
        }
        RoundHeaderButton {
            objectName: "settingsButton"
            Accessible.name: qsTr("Settings")
            symbol: "gearshape.fill"
            symbolColor: TiloraPalette.textPrimary
            outline: TiloraPalette.subtleBorder
            onClicked: { TactileFeedbackService.tap(); header.viewModel.isShowingSettingsSheet = true }
        }
    }
    ServerStatusPill { viewModel: header.viewModel }
}
