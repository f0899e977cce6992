// The hero card that resumes the last-played mode.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Tilora

AbstractButton {
    id: card
    required property int mode
    required property string subtitle
    Accessible.name: qsTr("Continue")
    implicitHeight: Math.max(74, row.implicitHeight + 32)
    padding: 16

    background: Item {
        ContinuousRect {
            id: fill
            anchors.fill: parent
            radius: 20
            visible: false
        }
        Item {
            id: gradientCard
            anchors.fill: parent
            visible: false
            LinearGradient {
                anchors.fill: parent
                start: Qt.point(0, 0)
                end: Qt.point(width, height)
                gradient: Gradient {
                    GradientStop { position: 0; color: TiloraPalette.electricCyan }
                    GradientStop { position: 1; color: Qt.rgba(0.08, 0.80, 0.92, 1) }
                }
            }
        }
        OpacityMask {
            id: masked
            anchors.fill: parent
            source: gradientCard
            maskSource: ContinuousRect { width: fill.width; height: fill.height; radius: 20; fillColor: "black" }
            visible: false
        }
        DropShadow {
            anchors.fill: masked
            source: masked
            radius: 14
            samples: 29
            verticalOffset: 5
            color: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.28)
            transparentBorder: true
        }
        ContinuousRect {
            anchors.fill: parent
            radius: 20
            borderColor: Qt.rgba(1, 1, 1, 0.35)
            borderWidth: 1
        }
    }
    contentItem: RowLayout {
        id: row
        spacing: 14
        Item {
            implicitWidth: 48; implicitHeight: 48
            ContinuousRect { anchors.fill: parent; radius: 14; fillColor: TiloraPalette.opacity(TiloraPalette.onCyanFill, 0.16) }
            Symbol { anchors.centerIn: parent; name: "play.fill"; size: 22; color: TiloraPalette.onCyanFill }
        }
        ColumnLayout {
            spacing: 3
            Layout.fillWidth: true
            Text { text: qsTr("Continue"); font: TiloraTypography.title; color: TiloraPalette.onCyanFill }
            Text {
                objectName: "continueSubtitle"
                Layout.fillWidth: true
                text: card.subtitle
                textFormat: Text.PlainText
                font: TiloraTypography.caption
                color: TiloraPalette.opacity(TiloraPalette.onCyanFill, 0.78)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
        Item { Layout.minimumWidth: 8; implicitWidth: 8 }
        Symbol { name: "arrow.right.circle.fill"; size: 26; color: TiloraPalette.onCyanFill }
    }
}
