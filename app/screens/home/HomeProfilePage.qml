// "My Realm Profile": who the player is, the name editor, the region and
// explorer-avatar colour swatches, and getting started: the onboarding again
// while the Home Base is still to be placed, and the starter quests with
// their claims. Every control is one view-model call.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

Item {
    id: page
    objectName: "profilePage"
    required property GameViewModel viewModel
    signal back()

    readonly property int version: viewModel.stateVersion
    readonly property color factionColor: TiloraPalette.color(viewModel.localFactionColorHex)
    readonly property var regionSwatches: HomePresenter.regionSwatches(viewModel, version)
    readonly property var avatarSwatches: HomePresenter.avatarSwatches(viewModel, version)
    readonly property bool hasAvatarOverride: version >= 0 && viewModel.settings.hasAvatarOverride()
    readonly property var starterQuests: HomePresenter.starterQuests(viewModel, version)
    readonly property bool offersOnboarding: viewModel.isPlacingHomeBase && version >= 0
                                             && viewModel.modes.offersOnboardingFromHomeHub()

    PageHeader { id: bar; width: parent.width; title: qsTr("My Realm Profile"); onBack: page.back(); z: 1 }

    HubPageFrame {
        id: frame
        anchors.fill: parent
        anchors.topMargin: bar.height
        verticalPadding: 16

        GlassCard {
            width: frame.columnWidth
            cornerRadius: 18
            padding: 16
            shadowRadius: 0
            Column {
                width: frame.columnWidth - 32
                spacing: 14

                RowLayout {
                    width: parent.width
                    spacing: 12
                    Item {
                        implicitWidth: 46; implicitHeight: 46
                        Rectangle {
                            anchors.fill: parent; radius: 23; antialiasing: true
                            color: TiloraPalette.opacity(page.factionColor, 0.22)
                            border.color: page.factionColor; border.width: 2
                        }
                        Symbol { anchors.centerIn: parent; name: "hexagon.fill"; size: 21; color: page.factionColor }
                    }
                    ColumnLayout {
                        spacing: 3
                        Layout.fillWidth: true
                        Text {
                            objectName: "displayName"
                            Layout.fillWidth: true
                            text: page.version >= 0 ? page.viewModel.settings.displayNameText() : ""
                            textFormat: Text.PlainText
                            font: TiloraTypography.title
                            color: TiloraPalette.textPrimary
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            objectName: "standingLine"
                            text: HomePresenter.standing(page.viewModel, page.version)
                            font: TiloraTypography.caption
                            color: TiloraPalette.textSecondary
                        }
                    }
                    Item { Layout.minimumWidth: 6; implicitWidth: 6 }
                    TiloraButton {
                        objectName: "editNameButton"
                        text: qsTr("Edit")
                        symbol: "pencil"
                        Accessible.name: qsTr("Edit Display Name")
                        variant: TiloraButtonColors.Secondary
                        horizontalPadding: 12
                        verticalPadding: 6
                        minHeight: 34
                        isFullWidth: false
                        onClicked: page.viewModel.openProfileNameEditorFromHomeHub()
                    }
                }

                Rectangle { width: parent.width; height: 1; color: TiloraPalette.subtleBorder }

                Column {
                    width: parent.width
                    spacing: 10
                    Text { text: qsTr("Region Color"); font: TiloraTypography.captionBold; color: TiloraPalette.textSecondary }
                    SwatchGrid {
                        objectName: "regionGrid"
                        width: parent.width
                        swatches: page.regionSwatches
                        diameter: 28
                        selectedWidth: 2.4
                        onPicked: function(hex) { HomePresenter.pickRegionColor(page.viewModel, hex) }
                    }
                }

                Column {
                    width: parent.width
                    spacing: 10
                    RowLayout {
                        width: parent.width
                        Text { text: qsTr("3D Explorer Avatar"); font: TiloraTypography.captionBold; color: TiloraPalette.textSecondary }
                        Item { Layout.fillWidth: true }
                        AbstractButton {
                            objectName: "matchRegionButton"
                            enabled: page.hasAvatarOverride
                            Accessible.name: qsTr("Match Region")
                            implicitWidth: matchText.implicitWidth; implicitHeight: matchText.implicitHeight + 8
                            onClicked: page.viewModel.settings.setAvatarColorway(null)
                            contentItem: Text {
                                id: matchText
                                text: qsTr("Match Region")
                                font: TiloraTypography.microBadge
                                color: page.hasAvatarOverride ? TiloraPalette.electricCyanText : TiloraPalette.textMuted
                                verticalAlignment: Text.AlignVCenter
                            }
                            background: Item {}
                        }
                    }
                    SwatchGrid {
                        objectName: "avatarGrid"
                        width: parent.width
                        swatches: page.avatarSwatches
                        diameter: 26
                        selectedWidth: 2.2
                        onPicked: function(hex) { HomePresenter.pickAvatarColor(page.viewModel, hex) }
                    }
                }
            }
        }

        GlassCard {
            objectName: "gettingStartedCard"
            width: frame.columnWidth
            cornerRadius: 18
            padding: 16
            shadowRadius: 0
            Column {
                width: frame.columnWidth - 32
                spacing: 12

                Row {
                    spacing: 8
                    Symbol { name: "graduationcap.fill"; size: 15; color: TiloraPalette.strideEmerald; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: qsTr("Getting Started"); font: TiloraTypography.title; color: TiloraPalette.textPrimary }
                }

                Column {
                    visible: page.offersOnboarding
                    width: parent.width
                    spacing: 8
                    Text {
                        width: parent.width
                        text: qsTr("Your Home Base is not placed yet. Pick a privacy-safe origin and a playstyle before you claim it.")
                        font: TiloraTypography.caption; color: TiloraPalette.textSecondary; wrapMode: Text.WordWrap
                    }
                    TiloraButton {
                        objectName: "reopenOnboardingButton"
                        text: qsTr("Choose Home Origin")
                        symbol: "location.viewfinder"
                        variant: TiloraButtonColors.Secondary
                        tint: TiloraPalette.strideEmerald
                        onClicked: page.viewModel.modes.reopenOnboardingFromHomeHub()
                    }
                }

                Text {
                    objectName: "noStarterQuests"
                    visible: page.starterQuests.length === 0
                    width: parent.width
                    text: qsTr("Starter quests appear once you choose a playstyle in the onboarding.")
                    font: TiloraTypography.caption; color: TiloraPalette.textMuted; wrapMode: Text.WordWrap
                }

                Repeater {
                    model: page.starterQuests
                    delegate: Column {
                        id: quest
                        required property var modelData
                        objectName: "starterQuest-" + modelData.id
                        width: parent.width
                        spacing: 5
                        RowLayout {
                            width: parent.width
                            spacing: 8
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    Layout.fillWidth: true
                                    text: quest.modelData.title; textFormat: Text.PlainText
                                    font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary; elide: Text.ElideRight
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: quest.modelData.details; textFormat: Text.PlainText
                                    font: TiloraTypography.caption; color: TiloraPalette.textSecondary; wrapMode: Text.WordWrap
                                }
                            }
                            TiloraButton {
                                objectName: "claimStarterQuest"
                                isFullWidth: false
                                enabled: quest.modelData.claimable
                                text: quest.modelData.claimed ? qsTr("Claimed") : qsTr("Claim")
                                symbol: quest.modelData.claimed ? "checkmark.circle.fill" : "trophy.fill"
                                variant: TiloraButtonColors.Secondary
                                tint: TiloraPalette.sovereignGold
                                horizontalPadding: 10; verticalPadding: 5; minHeight: 30
                                onClicked: page.viewModel.modes.claimStarterQuestReward(quest.modelData.id)
                            }
                        }
                        RowLayout {
                            width: parent.width
                            spacing: 8
                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: 5; radius: 2.5
                                color: Qt.rgba(1, 1, 1, 0.12)
                                Rectangle {
                                    width: parent.width * quest.modelData.progress; height: parent.height; radius: 2.5
                                    color: TiloraPalette.strideEmerald
                                }
                            }
                            Text { text: quest.modelData.progressText; font: TiloraTypography.captionMono; color: TiloraPalette.textSecondary }
                            Text { text: quest.modelData.rewardText; font: TiloraTypography.microBadge; color: TiloraPalette.sovereignGold }
                        }
                    }
                }
            }
        }
    }
}
