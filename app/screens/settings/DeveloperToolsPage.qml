// The developer tools: the frame-rate badge switch, the simulations and
// spawns, and the two confirmed resets, after which the container closes.
import QtQuick
import QtQuick.Layouts
import Tilora

SettingsPageFrame {
    id: page
    required property GameViewModel viewModel
    // Closes whatever holds the page: its own sheet or the settings sheet.
    signal dismissParent()
    title: qsTr("Developer Tools")
    readonly property alias clearDialog: clearDialog
    readonly property alias serverDialog: serverDialog

    DeveloperToolsPresenter { id: presenter; viewModel: page.viewModel }

    component ToolRow: RowLayout {
        id: tool
        required property string title
        required property string subtitle
        required property string systemImage
        property color tint: TiloraPalette.electricCyanText
        property color titleColor: TiloraPalette.textPrimary
        signal pressed()
        Layout.fillWidth: true
        Layout.topMargin: 6; Layout.bottomMargin: 6
        spacing: 12
        Item {
            Layout.preferredWidth: 24; Layout.preferredHeight: 24
            Symbol { anchors.centerIn: parent; name: tool.systemImage; size: 18; color: tool.tint }
        }
        ColumnLayout {
            spacing: 2; Layout.fillWidth: true
            Text { text: tool.title; font: TiloraTypography.bodyBold; color: tool.titleColor; Layout.fillWidth: true }
            Text {
                text: tool.subtitle; font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                Layout.fillWidth: true; wrapMode: Text.WordWrap
            }
        }
        Symbol { name: "chevron.right"; size: 10; color: TiloraPalette.textMuted }
        TapHandler { onTapped: tool.pressed() }
    }

    SettingsCard {
        title: qsTr("Performance Overlay"); systemImage: "gauge.with.dots.needle.67percent"
        SettingsToggleRow {
            objectName: "fpsRow"
            title: qsTr("Show FPS Counter")
            subtitle: qsTr("Displays a live frame-rate badge in the game HUD")
            systemImage: "speedometer"; tint: TiloraPalette.electricCyan
            checked: page.viewModel.showFPSCounter
            onToggled: (on) => page.viewModel.showFPSCounter = on
        }
    }

    SettingsCard {
        title: qsTr("Simulation & Spawns"); systemImage: "wrench.and.screwdriver.fill"
        ToolRow {
            objectName: "fastForward"
            systemImage: "clock.badge.checkmark.fill"; title: qsTr("Fast-Forward +1 Tick (1m)")
            subtitle: presenter.fastForwardSubtitle
            onPressed: presenter.fastForwardTick()
        }
        ToolRow {
            systemImage: "hexagon.fill"; title: qsTr("Grant +10 Reserve LR")
            subtitle: qsTr("Instantly adds power for tactical moves & upgrades")
            onPressed: presenter.grantBonusLR()
        }
        ToolRow {
            systemImage: "figure.walk"; title: qsTr("Simulate Walk Step (IRL Walk)")
            subtitle: qsTr("Walks 1 hex forward, testing discovery and auto-claim")
            onPressed: presenter.simulateWalkStep()
        }
        ToolRow {
            systemImage: "flag.badge.ellipsis"; title: qsTr("Spawn AI Rival Faction Nearby")
            subtitle: qsTr("Seeds a rival faction for diplomacy & combat testing")
            onPressed: presenter.spawnRivalFaction()
        }
        ToolRow {
            systemImage: "flame.fill"; title: qsTr("Spawn Raider Faction Nearby")
            subtitle: qsTr("Seeds an aggressive At-War Raider AI horde (2–4 hexes away)")
            onPressed: presenter.spawnRaiderFaction()
        }
    }

    SettingsCard {
        title: qsTr("Data & Server Reset"); systemImage: "exclamationmark.triangle.fill"
        ToolRow {
            objectName: "clearPlayerData"
            systemImage: "person.crop.circle.badge.xmark"; title: qsTr("Clear Player Data")
            subtitle: qsTr("Resets this device like a fresh install and removes your backend identity")
            tint: TiloraPalette.sovereignGold; titleColor: TiloraPalette.sovereignGold
            onPressed: clearDialog.open()
        }
        SettingsDivider {}
        ToolRow {
            objectName: "resetServer"
            systemImage: "arrow.counterclockwise.circle.fill"; title: qsTr("Reset Server")
            subtitle: qsTr("Wipes all players and territories globally for a pristine new world")
            tint: TiloraPalette.hostileCrimson; titleColor: TiloraPalette.hostileCrimson
            onPressed: serverDialog.open()
        }
    }

    ConfirmationDialog {
        id: clearDialog
        objectName: "clearPlayerDialog"
        title: qsTr("Clear Player Data?")
        message: qsTr("Resets your device as if freshly installed and clears your backend player identity and territory while keeping other players intact.")
        destructiveText: qsTr("Clear Player Data")
        onConfirmed: { presenter.clearPlayerData(); page.dismissParent() }
    }
    ConfirmationDialog {
        id: serverDialog
        objectName: "resetServerDialog"
        title: qsTr("Reset Global Server?")
        message: qsTr("Wipes all players and territories globally so every device starts fresh in a pristine world.")
        destructiveText: qsTr("Reset Server (All Players)")
        onConfirmed: { presenter.resetServer(); page.dismissParent() }
    }
}
