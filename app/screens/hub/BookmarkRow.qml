// One bookmark of the My Region bookmarks card: the tag badge, the name,
// the tag and location line, Jump and delete.
import QtQuick
import QtQuick.Layouts
import Tilora

Item {
    id: row
    required property int index
    required property string name
    required property string tagLabel
    required property string tagEmoji
    required property string tagColor
    required property string locationText
    signal jump()
    signal remove()
    implicitHeight: content.implicitHeight + 16

    ContinuousRect { anchors.fill: parent; radius: 12; fillColor: TiloraPalette.obsidianElevated }
    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 8
        spacing: 10
        ContinuousRect {
            implicitWidth: 28; implicitHeight: 28; radius: 8
            fillColor: TiloraPalette.opacity(TiloraPalette.color(row.tagColor), 0.16)
            Text { anchors.centerIn: parent; text: row.tagEmoji; font: TiloraTypography.title }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "bookmarkName"
                Layout.fillWidth: true
                text: row.name; textFormat: Text.PlainText
                font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                maximumLineCount: 1; elide: Text.ElideRight
            }
            RowLayout {
                spacing: 6
                Layout.fillWidth: true
                Text { text: row.tagLabel; font: TiloraTypography.microBadge; color: TiloraPalette.color(row.tagColor) }
                Text {
                    objectName: "bookmarkLocation"
                    Layout.fillWidth: true
                    text: row.locationText; font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                    maximumLineCount: 1; elide: Text.ElideRight
                }
            }
        }
        TiloraButton {
            objectName: "jumpButton"
            text: qsTr("Jump"); symbol: "location.north.circle.fill"
            variant: TiloraButtonColors.Primary; tint: TiloraPalette.sovereignGold
            horizontalPadding: 10; verticalPadding: 6; minHeight: 30; isFullWidth: false
            onClicked: row.jump()
        }
        Item {
            objectName: "deleteButton"
            implicitWidth: 28; implicitHeight: 28
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Delete %1 Bookmark").arg(row.name)
            Rectangle { anchors.fill: parent; radius: 14; color: TiloraPalette.subtleFill }
            Symbol { anchors.centerIn: parent; name: "trash"; size: 13; color: TiloraPalette.hostileCrimson }
            TapHandler { onTapped: row.remove() }
        }
    }
}
