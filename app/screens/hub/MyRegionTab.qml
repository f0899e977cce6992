// The My Region sub-tab as one list: the economy card and the top of the
// bookmarks card above the bookmark rows, then the bottom of that card, the
// colour card, the structure blueprints, the danger zone (for an allowed
// developer only) and the version footer below them. The rows are the
// list's delegates, so a long list of bookmarks builds only what shows.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

ListView {
    id: list
    required property GameViewModel viewModel
    property bool showsDangerZone: false
    signal dismissHub()
    signal unlockRequested()
    signal clearPlayerDataRequested()
    signal resetServerRequested()
    readonly property alias bookmarks: bookmarksModel
    readonly property bool hasBookmarks: bookmarksModel.count > 0

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    TileBookmarksModel { id: bookmarksModel; viewModel: list.viewModel }
    model: bookmarksModel

    header: Column {
        width: list.width
        spacing: 0
        Item { width: 1; height: 12 }
        EconomyCard {
            objectName: "economyCard"
            x: 16; width: parent.width - 32
            viewModel: list.viewModel
            onDismissHub: list.dismissHub()
        }
        Item { width: 1; height: 18; visible: list.hasBookmarks }
        HubCardSegment {
            objectName: "bookmarksCard"
            visible: list.hasBookmarks
            part: "top"
            x: 16; width: parent.width - 32
            height: bookmarksHeader.implicitHeight + 24
            RowLayout {
                id: bookmarksHeader
                x: 14; y: 14; width: parent.width - 28
                Symbol { name: "bookmark.fill"; size: 15; color: TiloraPalette.sovereignGold }
                Text { Layout.fillWidth: true; text: qsTr("Bookmarked Tiles"); font: TiloraTypography.title; color: TiloraPalette.sovereignGold }
                BadgePill { objectName: "bookmarkCount"; text: bookmarksModel.countText; tint: TiloraPalette.sovereignGold }
            }
        }
    }

    delegate: HubCardSegment {
        id: segment
        required property int index
        required property string name
        required property string tagLabel
        required property string tagEmoji
        required property string tagColor
        required property string locationText
        objectName: "bookmarkRow-" + index
        part: "middle"
        x: 16; width: list.width - 32
        height: bookmarkRow.implicitHeight + 10
        BookmarkRow {
            id: bookmarkRow
            x: 14; width: parent.width - 28
            index: segment.index; name: segment.name; tagLabel: segment.tagLabel; tagEmoji: segment.tagEmoji
            tagColor: segment.tagColor; locationText: segment.locationText
            onJump: { bookmarksModel.jump(segment.index); list.dismissHub() }
            onRemove: bookmarksModel.remove(segment.index)
        }
    }

    footer: Column {
        width: list.width
        spacing: 0
        HubCardSegment { visible: list.hasBookmarks; part: "bottom"; x: 16; width: parent.width - 32; height: 4 }
        Item { width: 1; height: 18 }
        ColorPickerCard { objectName: "colorCard"; x: 16; width: parent.width - 32; viewModel: list.viewModel }
        Item { width: 1; height: 18 }
        BlueprintsCard { objectName: "blueprintsCard"; x: 16; width: parent.width - 32; viewModel: list.viewModel }
        Item { width: 1; height: 18; visible: list.showsDangerZone }
        DangerZoneSection {
            objectName: "dangerZone"
            visible: list.showsDangerZone
            x: 16; width: parent.width - 32
            onClearPlayerDataRequested: list.clearPlayerDataRequested()
            onResetServerRequested: list.resetServerRequested()
        }
        Item { width: 1; height: 18 }
        HubVersionFooter { objectName: "versionFooter"; x: 16; width: parent.width - 32; onUnlockRequested: list.unlockRequested() }
        Item { width: 1; height: 12 }
    }
}
