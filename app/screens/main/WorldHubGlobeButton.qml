// The world hub button of the command bar: globe, sync indicator (spinner
// while syncing, else a dot) in the sync colour, the online count, and a
// small red badge while notifications are unread.
import QtQuick
import QtQuick.Controls
import Tilora

Item {
    id: button
    required property TopHudPresenter presenter
    property bool compact: false
    property real textScale: 1
    readonly property color statusColor: presenter.syncColor
    implicitWidth: Math.max(44, body.width)
    implicitHeight: Math.max(44, body.height)
    Accessible.role: Accessible.Button
    Accessible.name: presenter.worldHubLabel
    Accessible.onPressAction: presenter.tapWorldHub()

    HudCapsule {
        id: body
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        width: Math.max(44, row.implicitWidth + 2 * (button.compact ? 9 : 11))
        height: 40
        borderColor: TiloraPalette.tinted(button.statusColor, 0.48)
        scale: tap.pressed ? 0.96 : 1

        Row {
            id: row
            anchors.centerIn: parent
            spacing: button.compact ? 4 : 5
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "globe"
                size: 15
                color: "#32ADE6"
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Item {
                    anchors.verticalCenter: parent.verticalCenter
                    width: button.presenter.isSyncing ? 8 : 7
                    height: width
                    BusyIndicator {
                        objectName: "syncSpinner"
                        visible: button.presenter.isSyncing
                        running: visible
                        anchors.centerIn: parent
                        width: 12
                        height: 12
                        scale: 0.68
                        palette.dark: button.statusColor
                    }
                    Rectangle {
                        objectName: "syncDot"
                        visible: !button.presenter.isSyncing
                        anchors.fill: parent
                        radius: width / 2
                        color: button.statusColor
                    }
                }
                Text {
                    objectName: "onlineCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: button.presenter.onlineCount
                    font: TiloraTypography.font(12 * button.textScale, 700, TiloraTypography.Rounded)
                    color: "white"
                    textFormat: Text.PlainText
                }
            }
        }
    }
    Item {
        objectName: "unreadBadge"
        visible: button.presenter.showsUnreadBadge
        width: 9
        height: 9
        x: body.x + body.width - width / 2 - 1
        y: body.y - height / 2 + 1
        Rectangle { anchors.fill: parent; radius: 4.5; color: Qt.rgba(1, 0.27, 0.34, 1) }
        Rectangle {
            anchors.fill: parent
            radius: 4.5
            color: "transparent"
            border.width: 1.5
            border.color: Qt.rgba(0.06, 0.09, 0.16, 1)
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TapHandler { id: tap; onTapped: button.presenter.tapWorldHub() }
}
