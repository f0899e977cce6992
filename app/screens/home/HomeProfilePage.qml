// "My Realm Profile": who the player is, the name editor, and the region and
// explorer-avatar colour swatches. Every control is one view-model call.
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
    readonly property bool hasAvatarOverride: version >= 0 && viewModel.hasAvatarOverride()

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
                            text: page.version >= 0 ? page.viewModel.displayNameText() : ""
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
                            onClicked: page.viewModel.setAvatarColorway(null)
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
    }
}
