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

    // The press spring and the colour fade are made on the first change that
    // needs them: most of the many buttons on a sheet are never pressed, and
    // two animations each were a good part of building a row of them.
    property NumberAnimation pressSpring: null
    property ColorAnimation colorFade: null
    property bool built: false
    readonly property color fillTarget: colors.background
    Component {
        id: pressSpringComponent
        NumberAnimation { target: button; property: "scale"; duration: 220; easing.type: Easing.OutBack; easing.overshoot: 0.8 }
    }
    Component {
        id: colorFadeComponent
        ColorAnimation { property: "fillColor"; duration: 220 }
    }
    onDownChanged: {
        if (!built) {
            scale = down ? 0.96 : 1
            return
        }
        if (!pressSpring) pressSpring = pressSpringComponent.createObject(button)
        pressSpring.stop()
        pressSpring.to = down ? 0.96 : 1
        pressSpring.start()
    }
    onFillTargetChanged: {
        if (!background) return
        if (!built) {
            background.fillColor = fillTarget
            return
        }
        if (!colorFade) colorFade = colorFadeComponent.createObject(button, { target: background })
        colorFade.stop()
        colorFade.to = fillTarget
        colorFade.start()
    }
    Component.onCompleted: {
        background.fillColor = fillTarget
        built = true
    }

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
        borderColor: button.colors.border
        borderWidth: 1
    }
}
