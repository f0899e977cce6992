// The in-game guide to the keyboard and mouse controls: a dimmed backdrop and
// one card listing every key as it is bound right now. It only closes itself
// (backdrop, close button, Done) or closes and opens the settings.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

Item {
    id: guideRoot
    property var viewModel: null
    // The keyboard controls whose layout the guide lists.
    property alias controls: presenter.controls
    property alias presenter: presenter

    KeyboardShortcutsPresenter { id: presenter }

    component KeyCap: Rectangle {
        property alias text: capText.text
        implicitWidth: capText.implicitWidth + 16
        implicitHeight: capText.implicitHeight + 7
        radius: 7
        color: TiloraPalette.obsidianSurface
        border.color: TiloraPalette.subtleBorder
        border.width: 1
        Text {
            id: capText
            anchors.centerIn: parent
            font: TiloraTypography.captionMono
            color: TiloraPalette.textPrimary
            textFormat: Text.PlainText
        }
    }

    component ClusterChip: Row {
        id: chip
        property string label
        property string key
        spacing: 5
        KeyCap { text: chip.key; anchors.verticalCenter: parent.verticalCenter }
        Text {
            text: chip.label
            font: TiloraTypography.microBadge
            color: TiloraPalette.textSecondary
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
        }
    }

    component ShortcutRow: RowLayout {
        id: shortcut
        property string label
        property string key
        spacing: 8
        Layout.fillWidth: true
        Text {
            text: shortcut.label
            font: TiloraTypography.caption
            color: TiloraPalette.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            textFormat: Text.PlainText
        }
        Item { Layout.preferredWidth: 6 }
        KeyCap { text: shortcut.key }
    }

    component ShortcutCard: Rectangle {
        id: card
        property string title
        property string symbol
        property color tint
        default property alias content: body.data
        Layout.fillWidth: true
        // Equal preferred widths: the two cards of a row share it evenly.
        Layout.preferredWidth: 100
        Layout.alignment: Qt.AlignTop
        implicitHeight: column.implicitHeight + 24
        radius: 14
        color: TiloraPalette.obsidianElevated
        border.color: TiloraPalette.subtleBorder
        border.width: 1
        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 12
            spacing: 10
            RowLayout {
                spacing: 6
                Symbol { name: card.symbol; color: card.tint; size: 14 }
                Text {
                    text: card.title
                    font: TiloraTypography.bodyBold
                    color: TiloraPalette.textPrimary
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                }
            }
            ColumnLayout {
                id: body
                spacing: 7
                Layout.fillWidth: true
            }
            Item { Layout.fillHeight: true }
        }
    }

    component SlotTag: Rectangle {
        id: slot
        property string key
        property string building
        property string unit
        Layout.fillWidth: true
        implicitHeight: slotRow.implicitHeight + 12
        radius: 10
        color: TiloraPalette.tinted(TiloraPalette.obsidianSurface, 0.65)
        RowLayout {
            id: slotRow
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 6
            KeyCap { text: slot.key }
            Column {
                spacing: 1
                Layout.fillWidth: true
                Text {
                    text: slot.building
                    font: TiloraTypography.microBadge
                    color: TiloraPalette.textPrimary
                    elide: Text.ElideRight
                    width: parent.width
                    textFormat: Text.PlainText
                }
                Text {
                    text: slot.unit
                    font: TiloraTypography.caption
                    color: TiloraPalette.textSecondary
                    elide: Text.ElideRight
                    width: parent.width
                    textFormat: Text.PlainText
                }
            }
        }
    }

    function closeOverlay() { presenter.close() }

    // The backdrop: a tap anywhere outside the card closes the guide.
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.56)
        MouseArea {
            objectName: "shortcutsBackdrop"
            anchors.fill: parent
            onClicked: guideRoot.closeOverlay()
        }
    }

    GlassCard {
        id: guideCard
        objectName: "shortcutsCard"
        anchors.centerIn: parent
        width: Math.min(740, guideRoot.width - 48)
        height: Math.min(cardColumn.implicitHeight + 2 * padding, guideRoot.height - 48)
        cornerRadius: 22
        borderColor: TiloraPalette.tinted(TiloraPalette.electricCyan, 0.36)
        borderWidth: 1.2
        isElevated: false
        padding: 20
        shadowRadius: 24

        // Taps on the card stay on the card.
        MouseArea { width: guideCard.width - 40; height: guideCard.height - 40 }

        ColumnLayout {
            id: cardColumn
            width: guideCard.width - 40
            height: guideCard.height - 40
            spacing: 16

            RowLayout {
                spacing: 10
                Layout.fillWidth: true
                Rectangle {
                    Layout.preferredWidth: 36
                    Layout.preferredHeight: 36
                    radius: 10
                    color: TiloraPalette.tinted(TiloraPalette.electricCyan, 0.14)
                    Symbol { anchors.centerIn: parent; name: "keyboard.fill"; color: TiloraPalette.electricCyanText; size: 20 }
                }
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true
                    Text {
                        text: qsTr("Keyboard & Mouse Controls")
                        font: TiloraTypography.title
                        color: TiloraPalette.textPrimary
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                    Text {
                        text: qsTr("Navigate hexes, aim moves, and customize keys in Settings.")
                        font: TiloraTypography.caption
                        color: TiloraPalette.textSecondary
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                }
                Item { Layout.preferredWidth: 8 }
                BadgePill {
                    objectName: "presetBadge"
                    text: presenter.presetBadge
                    systemImage: "slider.horizontal.3"
                    tint: TiloraPalette.electricCyanText
                    isFilled: false
                }
                AbstractButton {
                    objectName: "shortcutsClose"
                    Accessible.name: qsTr("Close Keyboard Shortcuts")
                    implicitWidth: 24
                    implicitHeight: 24
                    contentItem: Symbol { name: "xmark.circle.fill"; color: TiloraPalette.textMuted; size: 20 }
                    onClicked: guideRoot.closeOverlay()
                }
            }

            ScrollView {
                id: scroll
                objectName: "shortcutsScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.maximumHeight: 460
                Layout.preferredHeight: Math.min(460, sections.implicitHeight + 4)
                contentWidth: availableWidth
                clip: true
                // The indicator stays visible while there is more to scroll to.
                ScrollBar.vertical.policy: sections.implicitHeight + 4 > height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded

                ColumnLayout {
                    id: sections
                    width: scroll.availableWidth
                    y: 2
                    spacing: 14

                    RowLayout {
                        spacing: 14
                        Layout.fillWidth: true
                        ShortcutCard {
                            title: "Hex Cluster Navigation"
                            symbol: "hexagon.fill"
                            tint: TiloraPalette.electricCyanText
                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: cluster.implicitHeight + 12
                                radius: 12
                                color: TiloraPalette.tinted(TiloraPalette.obsidianSurface, 0.6)
                                Column {
                                    id: cluster
                                    anchors.centerIn: parent
                                    spacing: 6
                                    Row {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        spacing: 22
                                        ClusterChip { label: "NW"; key: presenter.clusterChips[0].key }
                                        ClusterChip { label: "NE"; key: presenter.clusterChips[1].key }
                                    }
                                    Row {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        spacing: 28
                                        ClusterChip { label: "W"; key: presenter.clusterChips[2].key }
                                        Symbol {
                                            name: "hexagon.fill"
                                            size: 16
                                            color: TiloraPalette.tinted(TiloraPalette.electricCyanText, 0.65)
                                            anchors.verticalCenter: parent.verticalCenter
                                        }
                                        ClusterChip { label: "E"; key: presenter.clusterChips[3].key }
                                    }
                                    Row {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        spacing: 22
                                        ClusterChip { label: "SW"; key: presenter.clusterChips[4].key }
                                        ClusterChip { label: "SE"; key: presenter.clusterChips[5].key }
                                    }
                                }
                            }
                            Text {
                                text: qsTr("Steps selection to adjacent neighbor (starts at Home Base if none selected).")
                                font: TiloraTypography.caption
                                color: TiloraPalette.textSecondary
                                wrapMode: Text.WordWrap
                                horizontalAlignment: Text.AlignHCenter
                                Layout.fillWidth: true
                            }
                        }
                        ShortcutCard {
                            title: "Camera & View"
                            symbol: "camera.viewfinder"
                            tint: TiloraPalette.strideEmerald
                            Repeater {
                                model: presenter.cameraRows
                                ShortcutRow { required property var modelData; label: modelData.label; key: modelData.key }
                            }
                        }
                    }

                    RowLayout {
                        spacing: 14
                        Layout.fillWidth: true
                        ShortcutCard {
                            title: "Tile & Turn Actions"
                            symbol: "bolt.fill"
                            tint: TiloraPalette.sovereignGold
                            Repeater {
                                model: presenter.actionRows
                                ShortcutRow { required property var modelData; label: modelData.label; key: modelData.key }
                            }
                        }
                        ShortcutCard {
                            title: "Mouse & Trackpad"
                            symbol: "computermouse.fill"
                            tint: TiloraPalette.diplomaticTeal
                            Repeater {
                                model: presenter.mouseRows
                                ShortcutRow { required property var modelData; label: modelData.label; key: modelData.key }
                            }
                        }
                    }

                    ShortcutCard {
                        title: "Quick Build & Train Slots"
                        symbol: "square.grid.3x2.fill"
                        tint: TiloraPalette.settlerIndigo
                        Repeater {
                            model: 2
                            RowLayout {
                                id: slotRowOf
                                required property int index
                                spacing: 8
                                Layout.fillWidth: true
                                Repeater {
                                    model: presenter.slotTags.slice(slotRowOf.index * 3, slotRowOf.index * 3 + 3)
                                    SlotTag {
                                        required property var modelData
                                        key: modelData.key
                                        building: modelData.building
                                        unit: modelData.unit
                                    }
                                }
                            }
                        }
                    }
                }
            }

            RowLayout {
                spacing: 12
                Layout.fillWidth: true
                Text {
                    text: qsTr("Press Esc or ? anytime to toggle this guide")
                    font: TiloraTypography.caption
                    color: TiloraPalette.textMuted
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                TiloraButton {
                    objectName: "customizeKeybindings"
                    text: qsTr("Customize Keybindings")
                    symbol: "gearshape.fill"
                    variant: TiloraButtonColors.Secondary
                    minHeight: 38
                    isFullWidth: false
                    onClicked: {
                        // Closing may unload this guide; keep the view model at hand.
                        const vm = guideRoot.viewModel
                        guideRoot.closeOverlay()
                        if (vm) vm.isShowingSettingsSheet = true
                    }
                }
                TiloraButton {
                    objectName: "shortcutsDone"
                    text: qsTr("Done")
                    variant: TiloraButtonColors.Primary
                    minHeight: 38
                    isFullWidth: false
                    onClicked: guideRoot.closeOverlay()
                }
            }
        }
    }
}
