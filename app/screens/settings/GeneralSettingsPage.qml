// The General page: walk options, prompts, alerts, the privacy-safe home
// base and the safety link, where the game stores its data (with this run's
// storage problems and the copies kept before a server-led reset, each of
// which can be put back), the saved worlds kept aside as unreadable (put
// back or exported), and the confirmed reset of every setting.
import QtQuick
import QtQuick.Layouts
import Tilora

SettingsPageFrame {
    id: page
    required property GameViewModel viewModel
    // Closes the whole settings sheet.
    signal dismissSettings()
    title: qsTr("General")

    SettingsFieldEditor { id: editor; viewModel: page.viewModel }
    GeneralSettingsPresenter { id: presenter; viewModel: page.viewModel }
    StorageSettingsPresenter { id: storage; viewModel: page.viewModel }
    // The confirmation of putting a copy back (a popup, outside the page's items).
    readonly property alias restoreCopyDialog: restoreConfirm
    readonly property alias restoreSetAsideDialog: restoreAsideConfirm
    readonly property int revision: editor.revision
    function flag(key, revision) { return editor.value(key, revision) === true }

    SettingsCard {
        title: qsTr("Walk Mode"); systemImage: "figure.walk"; contentSpacing: 14
        SettingsToggleRow {
            objectName: "autoClaimRow"
            title: qsTr("Auto-Claim Wild Tiles")
            subtitle: qsTr("Claim unowned tiles underfoot for free while walking")
            systemImage: "sparkles"; tint: TiloraPalette.strideEmerald
            checked: page.flag("general.walkAutoClaimUnderfoot", page.revision)
            onToggled: (on) => editor.setValue("general.walkAutoClaimUnderfoot", on)
        }
        SettingsDivider {}
        SettingsToggleRow {
            objectName: "followCameraRow"
            title: qsTr("Follow Camera During Walk")
            subtitle: qsTr("Keep the map smoothly centered as you move")
            systemImage: "location.north.fill"; tint: TiloraPalette.electricCyan
            checked: page.flag("general.walkAutoFollowCamera", page.revision)
            onToggled: (on) => editor.setValue("general.walkAutoFollowCamera", on)
        }
    }

    SettingsCard {
        title: qsTr("Gameplay Prompts"); systemImage: "checkmark.shield.fill"; contentSpacing: 14
        SettingsToggleRow {
            title: qsTr("Confirm War Declarations")
            subtitle: qsTr("Ask for confirmation before attacking a neutral neighbor")
            systemImage: "exclamationmark.triangle.fill"; tint: TiloraPalette.sovereignGold
            checked: page.flag("general.confirmWarDeclaration", page.revision)
            onToggled: (on) => editor.setValue("general.confirmWarDeclaration", on)
        }
        SettingsDivider {}
        SettingsToggleRow {
            title: qsTr("Confirm Building Demolition")
            subtitle: qsTr("Prevent accidental removal of structures on owned tiles")
            systemImage: "trash.fill"; tint: TiloraPalette.hostileCrimson
            checked: page.flag("general.confirmDemolishBuilding", page.revision)
            onToggled: (on) => editor.setValue("general.confirmDemolishBuilding", on)
        }
    }

    SettingsCard {
        title: qsTr("Notifications"); systemImage: "bell.badge.fill"; contentSpacing: 14
        SettingsToggleRow {
            title: qsTr("Border Contests & Attacks")
            subtitle: qsTr("Alert when a rival challenges your frontier tiles")
            systemImage: "bolt.shield.fill"; tint: TiloraPalette.hostileCrimson
            checked: presenter.borderContestAlerts
            onToggled: (on) => presenter.setAlert("borderContest", on)
        }
        SettingsDivider {}
        SettingsToggleRow {
            title: qsTr("Trade Offers")
            subtitle: qsTr("Alert when an ally proposes or updates a trade route")
            systemImage: "arrow.left.arrow.right"; tint: TiloraPalette.diplomaticTeal
            checked: presenter.tradeOfferAlerts
            onToggled: (on) => presenter.setAlert("tradeOffer", on)
        }
        SettingsDivider {}
        SettingsToggleRow {
            title: qsTr("Reserve Vault Full")
            subtitle: qsTr("Alert when your reserve LR reaches vault capacity")
            systemImage: "hexagon.fill"; tint: TiloraPalette.electricCyan
            checked: presenter.bankCapAlerts
            onToggled: (on) => presenter.setAlert("bankCapFull", on)
        }
    }

    SettingsCard {
        title: qsTr("Location & Permissions"); systemImage: "location.slash.fill"; contentSpacing: 14
        SettingsToggleRow {
            id: privacyRow
            title: qsTr("Privacy-Safe Home Base")
            subtitle: qsTr("Offsets exact GPS coordinates to protect residential privacy")
            systemImage: "house.and.flag.fill"; tint: TiloraPalette.diplomaticTeal
            checked: presenter.privacySafeHomeBase
            // The switch asks; the player record decides what it shows.
            onToggled: presenter.togglePrivacySafeHomeBase()
        }
        SettingsDivider {}
        RowLayout {
            id: safetyLink
            objectName: "safetyLink"
            Layout.fillWidth: true
            Layout.topMargin: 2; Layout.bottomMargin: 2
            spacing: 10
            Item {
                Layout.preferredWidth: 22; Layout.preferredHeight: 22
                Symbol { anchors.centerIn: parent; name: "lock.shield.fill"; size: 15; color: TiloraPalette.diplomaticTeal }
            }
            ColumnLayout {
                spacing: 2; Layout.fillWidth: true
                Text { text: qsTr("Safety & Blocked Players"); font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
                Text {
                    text: qsTr("Manage blocklists, location filters, and safety tools")
                    font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                    Layout.fillWidth: true; wrapMode: Text.WordWrap
                }
            }
            Symbol { name: "chevron.right"; size: 12; color: TiloraPalette.textMuted }
            TapHandler {
                onTapped: {
                    presenter.playSelectionCue()
                    page.dismissSettings()
                    presenter.openSafetySheet()
                }
            }
        }
    }

    SettingsCard {
        objectName: "storageCard"
        title: qsTr("Storage"); systemImage: "tray.fill"; contentSpacing: 10
        Text {
            objectName: "storageLocation"
            text: qsTr("Saved in %1").arg(storage.location)
            textFormat: Text.PlainText
            font: TiloraTypography.caption; color: TiloraPalette.textSecondary
            Layout.fillWidth: true; wrapMode: Text.WrapAnywhere
            // The height of the lines as wrapped goes to the layout after
            // its pass: a height that changes within the pass (the width
            // it was given rewraps the text) is not laid out again.
            property real wrappedHeight: 0
            function takeWrappedHeight() { wrappedHeight = contentHeight }
            Component.onCompleted: takeWrappedHeight()
            onContentHeightChanged: Qt.callLater(takeWrappedHeight)
            Layout.preferredHeight: wrappedHeight
        }
        Repeater {
            model: storage.problems
            delegate: Text {
                required property string modelData
                text: "⚠️ " + modelData
                textFormat: Text.PlainText
                font: TiloraTypography.caption; color: TiloraPalette.textPrimary
                Layout.fillWidth: true; wrapMode: Text.WordWrap
            }
        }
        Text {
            visible: storage.copies.length === 0
            text: qsTr("No copies kept. Before a reset that the server asks for, your world is copied here.")
            font: TiloraTypography.caption; color: TiloraPalette.textMuted
            Layout.fillWidth: true; wrapMode: Text.WordWrap
        }
        Repeater {
            model: storage.copies
            delegate: RowLayout {
                id: copyRow
                required property var modelData
                objectName: "storageCopy"
                Layout.fillWidth: true
                spacing: 10
                // The texts take what the button leaves and wrap in it; laid
                // out by their full length they would squeeze the button
                // until it ran over them.
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true; Layout.preferredWidth: 0; Layout.minimumWidth: 0
                    Text {
                        objectName: "copyTitle"
                        text: copyRow.modelData.title; textFormat: Text.PlainText
                        font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                        Layout.fillWidth: true; wrapMode: Text.WordWrap
                        property real wrappedHeight: 0
                        function takeWrappedHeight() { wrappedHeight = contentHeight }
                        Component.onCompleted: takeWrappedHeight()
                        onContentHeightChanged: Qt.callLater(takeWrappedHeight)
                        Layout.preferredHeight: wrappedHeight
                    }
                    Text {
                        objectName: "copyDetail"
                        text: copyRow.modelData.detail; textFormat: Text.PlainText
                        font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                        Layout.fillWidth: true; wrapMode: Text.WordWrap
                        property real wrappedHeight: 0
                        function takeWrappedHeight() { wrappedHeight = contentHeight }
                        Component.onCompleted: takeWrappedHeight()
                        onContentHeightChanged: Qt.callLater(takeWrappedHeight)
                        Layout.preferredHeight: wrappedHeight
                    }
                }
                TiloraButton {
                    objectName: "restoreCopyButton"
                    Layout.fillWidth: false; Layout.minimumWidth: implicitWidth
                    Layout.alignment: Qt.AlignVCenter
                    text: qsTr("Restore")
                    symbol: "arrow.counterclockwise"
                    variant: TiloraButtonColors.Secondary
                    tint: TiloraPalette.diplomaticTeal
                    onClicked: {
                        restoreConfirm.copyKey = copyRow.modelData.key
                        restoreConfirm.open()
                    }
                }
            }
        }
        // Saved worlds that did not read at a start, to put back or export.
        Repeater {
            model: storage.setAsideWorlds
            delegate: ColumnLayout {
                id: asideRow
                required property var modelData
                objectName: "setAsideWorld"
                Layout.fillWidth: true
                spacing: 6
                Text {
                    text: asideRow.modelData.title; textFormat: Text.PlainText
                    font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                    Layout.fillWidth: true; wrapMode: Text.WordWrap
                }
                Text {
                    text: asideRow.modelData.detail; textFormat: Text.PlainText
                    font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                    Layout.fillWidth: true; wrapMode: Text.WordWrap
                }
                RowLayout {
                    spacing: 10
                    TiloraButton {
                        objectName: "restoreSetAsideButton"
                        text: qsTr("Restore")
                        symbol: "arrow.counterclockwise"
                        variant: TiloraButtonColors.Secondary
                        tint: TiloraPalette.diplomaticTeal
                        onClicked: {
                            restoreAsideConfirm.worldKey = asideRow.modelData.key
                            restoreAsideConfirm.open()
                        }
                    }
                    TiloraButton {
                        objectName: "exportSetAsideButton"
                        text: qsTr("Export")
                        symbol: "arrow.up.circle"
                        variant: TiloraButtonColors.Secondary
                        tint: TiloraPalette.sovereignGold
                        onClicked: storage.exportSetAside(asideRow.modelData.key)
                    }
                }
            }
        }
        // What the last restore or export came to, here where it was asked.
        Text {
            objectName: "storageOutcome"
            visible: storage.outcome.length > 0
            text: storage.outcome; textFormat: Text.PlainText
            font: TiloraTypography.bodyBold
            color: storage.outcome.startsWith("⚠") ? TiloraPalette.hostileCrimson : TiloraPalette.textPrimary
            Layout.fillWidth: true; wrapMode: Text.WordWrap
        }
    }

    SettingsCard {
        title: qsTr("Reset Preferences"); systemImage: "arrow.counterclockwise"; contentSpacing: 10
        Text {
            text: qsTr("Restore every setting to its default value without changing your realm or account.")
            font: TiloraTypography.caption; color: TiloraPalette.textSecondary
            Layout.fillWidth: true; wrapMode: Text.WordWrap
        }
        TiloraButton {
            objectName: "resetAllButton"
            text: qsTr("Reset All Settings to Defaults")
            symbol: "arrow.counterclockwise"
            variant: TiloraButtonColors.Secondary
            tint: TiloraPalette.sovereignGold
            onClicked: confirm.open()
        }
    }

    ConfirmationDialog {
        id: restoreConfirm
        objectName: "restoreCopyDialog"
        property string copyKey: ""
        title: qsTr("Put This Copy Back?")
        message: qsTr("The world, settings and inbox of this device become those of the copy. What you played since it was taken is replaced.")
        destructiveText: qsTr("Restore")
        onConfirmed: storage.restore(copyKey)
    }

    ConfirmationDialog {
        id: restoreAsideConfirm
        objectName: "restoreSetAsideDialog"
        property string worldKey: ""
        title: qsTr("Put This World Back?")
        message: qsTr("It becomes the world of this device; the world you play now is copied aside first and stays under Storage.")
        destructiveText: qsTr("Restore")
        onConfirmed: storage.restoreSetAside(worldKey)
    }

    ConfirmationDialog {
        id: confirm
        objectName: "resetAllDialog"
        title: qsTr("Reset All Game Settings?")
        message: qsTr("Your realm, tiles, and account will stay safe. Only visual, audio, interface, and control preferences will reset.")
        destructiveText: qsTr("Reset Settings")
        onConfirmed: presenter.resetAllSettings()
    }
}
