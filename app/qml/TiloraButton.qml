// The shared button look: colours from TiloraButtonColors by variant and
// state, a continuous-corner capsule or rounded rectangle, a shrinking label
// that never wraps, and a spring on press.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

AbstractButton {
    id: button
    property int variant: TiloraButtonColors.Primary
    property var tint: null
    property var foregroundOverride: null
    property var cornerRadius: null
    property var minHeight: 34
    property bool isFullWidth: true
    property string symbol: ""

    readonly property var colors: TiloraButtonColors.colors(variant, tint === null ? "#invalid" : tint,
                                                            foregroundOverride === null ? "#invalid" : foregroundOverride,
                                                            enabled, down, TiloraPalette.dark)
    horizontalPadding: 14
    verticalPadding: 8
    readonly property real iconSpace: symbol !== "" ? 17 : 0
    implicitWidth: label.implicitWidth + iconSpace + leftPadding + rightPadding
    implicitHeight: Math.max(minHeight === null ? 0 : minHeight, label.implicitHeight + topPadding + bottomPadding)
    Layout.fillWidth: isFullWidth

    scale: down ? 0.96 : 1
    Behavior on scale { NumberAnimation { duration: 220; easing.type: Easing.OutBack; easing.overshoot: 0.8 } }

    contentItem: Row {
        spacing: 5
        // Centred when the button is wider than its label (full width).
        leftPadding: Math.max(0, (button.availableWidth - button.iconSpace - label.width) / 2)
        Symbol {
            visible: button.symbol !== ""
            name: button.symbol
            color: button.colors.foreground
            size: 12
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            text: button.text
            font: TiloraTypography.captionBold
            color: button.colors.foreground
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            elide: Text.ElideRight
            maximumLineCount: 1
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, button.width - button.leftPadding - button.rightPadding - button.iconSpace))
        }
    }
    background: ContinuousRect {
        radius: button.cornerRadius === null ? 999 : button.cornerRadius
        fillColor: button.colors.background
        borderColor: button.colors.border
        borderWidth: 1
        Behavior on fillColor { ColorAnimation { duration: 220 } }
    }
}
