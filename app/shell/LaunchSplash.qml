// The launch splash: studio mark, the bobbing hex island, the title with its
// version capsule, and a footer that reports the backend start-up and how
// far a large saved world has been read. Its timeline lives in
// SplashTimeline; `completed` fires once.
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtQuick.Shapes
import QtQuick.Shapes as Shapes
import Qt5Compat.GraphicalEffects
import Tilora

Item {
    id: splash
    required property GameViewModel viewModel
    signal completed()
    property alias timeline: timeline

    readonly property color cyanText: TiloraPalette.fixed("electricCyan", true)

    SplashTimeline {
        id: timeline
        onCompleted: splash.completed()
    }
    // The timeline starts when the splash is first on screen: the window's
    // first frame can come well after the splash is built.
    Connections {
        target: splash.Window.window
        enabled: !timeline.showStudioMark
        function onFrameSwapped() { timeline.start() }
    }
    Component.onDestruction: timeline.cancel()

    // Backdrop and glow, under every edge.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(0.03, 0.05, 0.09, 1) }
            GradientStop { position: 0.5; color: Qt.rgba(0.05, 0.08, 0.15, 1) }
            GradientStop { position: 1.0; color: Qt.rgba(0.03, 0.05, 0.10, 1) }
        }
    }
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: Shapes.RadialGradient {
                centerX: splash.width / 2; centerY: splash.height / 2; centerRadius: 340
                focalX: centerX; focalY: centerY; focalRadius: 20
                GradientStop { position: 0.0; color: Qt.rgba(0.00, 0.85, 1.00, 0.16) }
                GradientStop { position: 0.5; color: Qt.rgba(0.15, 0.82, 0.50, 0.06) }
                GradientStop { position: 1.0; color: "transparent" }
            }
            PathSvg { path: "M0 0 L" + splash.width + " 0 L" + splash.width + " " + splash.height + " L0 " + splash.height + " Z" }
        }
    }

    Column {
        id: content
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -footer.height / 2
        spacing: 24

        Column {
            id: studioMark
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            opacity: timeline.showStudioMark ? 1 : 0
            transform: Translate { y: timeline.showStudioMark ? 0 : 8; Behavior on y { NumberAnimation { duration: 550; easing.type: Easing.BezierSpline; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } } }
            Behavior on opacity { NumberAnimation { duration: 550; easing.type: Easing.BezierSpline; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] } }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                Symbol { name: "hexagon.fill"; size: 14; color: Qt.rgba(1.00, 0.78, 0.22, 1); anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: qsTr("LIRIAN")
                    font: TiloraTypography.font(15, 800, TiloraTypography.Rounded, 6)
                    color: Qt.rgba(1, 1, 1, 0.92)
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("PRESENTS")
                font: TiloraTypography.font(11, 600, TiloraTypography.Rounded, 3.5)
                color: Qt.rgba(1, 1, 1, 0.42)
            }
        }

        HexIslandCanvas {
            id: island
            objectName: "hexIsland"
            width: 240
            height: 180
            anchors.horizontalCenter: parent.horizontalCenter
            scale: timeline.showIslandAndTitle ? 1 : 0.86
            opacity: timeline.showIslandAndTitle ? 1 : 0
            Behavior on scale { NumberAnimation { duration: 650; easing.type: Easing.OutBack; easing.overshoot: 0.6 } }
            Behavior on opacity { NumberAnimation { duration: 650; easing.type: Easing.OutCubic } }
            // Only while the window can be seen.
            FrameAnimation {
                running: splash.visible && splash.Window.visibility !== Window.Minimized
                         && splash.Window.visibility !== Window.Hidden
                onTriggered: island.elapsed = timeline.elapsed()
            }
        }

        Column {
            id: titleBlock
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            opacity: timeline.showIslandAndTitle ? 1 : 0
            transform: Translate { y: timeline.showIslandAndTitle ? 0 : 12; Behavior on y { NumberAnimation { duration: 650; easing.type: Easing.OutBack; easing.overshoot: 0.6 } } }
            Behavior on opacity { NumberAnimation { duration: 650; easing.type: Easing.OutCubic } }

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: titleText.implicitWidth
                height: titleText.implicitHeight
                Text {
                    id: titleText
                    text: qsTr("TILORA")
                    font: TiloraTypography.font(36, 900, TiloraTypography.Rounded, 5)
                    color: "white"
                    visible: false
                }
                LinearGradient {
                    id: titleFill
                    anchors.fill: titleText
                    source: titleText
                    start: Qt.point(0, 0)
                    end: Qt.point(0, height)
                    gradient: Gradient {
                        GradientStop { position: 0; color: "white" }
                        GradientStop { position: 1; color: Qt.rgba(0.76, 0.96, 1.00, 1) }
                    }
                    visible: false
                }
                DropShadow {
                    anchors.fill: titleFill
                    source: titleFill
                    radius: 14
                    samples: 29
                    verticalOffset: 2
                    color: Qt.rgba(0.00, 0.88, 1.00, 0.35)
                    transparentBorder: true
                }
            }
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: versionColumn.implicitWidth + 32
                height: versionColumn.implicitHeight + 14 + 4
                ContinuousRect {
                    y: 4
                    width: parent.width
                    height: parent.height - 4
                    radius: 14
                    fillColor: Qt.rgba(1, 1, 1, 0.06)
                    borderColor: Qt.rgba(0.00, 0.90, 1.00, 0.3)
                    borderWidth: 1
                }
                Column {
                    id: versionColumn
                    y: 4 + 7
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 2
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: AppInfo.titleDisplay
                        textFormat: Text.PlainText
                        font: TiloraTypography.captionMono
                        color: Qt.rgba(0.00, 0.90, 1.00, 0.95)
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: AppInfo.buildSubtitle
                        textFormat: Text.PlainText
                        font: TiloraTypography.microBadge
                        color: Qt.rgba(0.00, 0.90, 1.00, 0.72)
                    }
                }
            }
        }
    }

    Column {
        id: footer
        objectName: "splashFooter"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 30
        spacing: 8

        Item {
            id: statusPill
            anchors.horizontalCenter: parent.horizontalCenter
            readonly property int state: splash.viewModel.bootState
            // None set up: the start-up connects to nothing, and says so.
            readonly property bool noServer: splash.viewModel.onlineModesNotice !== "" && state !== GameViewModel.Connected
            width: statusRow.implicitWidth + 28
            height: statusRow.implicitHeight + 14
            ContinuousRect {
                anchors.fill: parent
                radius: 999
                fillColor: Qt.rgba(1, 1, 1, 0.06)
                borderColor: Qt.rgba(1, 1, 1, 0.12)
                borderWidth: 1
            }
            Row {
                id: statusRow
                anchors.centerIn: parent
                spacing: 8
                BusyIndicator {
                    visible: statusPill.state === GameViewModel.Connecting && !statusPill.noServer
                    running: visible
                    padding: 0
                    width: 16; height: 16
                    scale: 0.78
                    palette.dark: splash.cyanText
                    anchors.verticalCenter: parent.verticalCenter
                }
                Rectangle {
                    visible: statusPill.state !== GameViewModel.Connecting || statusPill.noServer
                    width: 8; height: 8; radius: 4
                    color: statusPill.noServer ? Qt.rgba(1, 1, 1, 0.45)
                        : statusPill.state === GameViewModel.Failed ? "orange" : Qt.rgba(0.15, 0.88, 0.50, 1)
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: "splashStatusText"
                    textFormat: Text.PlainText
                    font: TiloraTypography.captionBold
                    text: statusPill.noServer ? qsTr("No server set up · playing on this device")
                        : statusPill.state === GameViewModel.Connecting ? splash.viewModel.bootMessage
                        : statusPill.state === GameViewModel.Failed ? qsTr("Connecting in background...")
                        : qsTr("Live Server Connected")
                    color: statusPill.noServer ? Qt.rgba(1, 1, 1, 0.70)
                        : statusPill.state === GameViewModel.Connecting ? Qt.rgba(1, 1, 1, 0.84)
                        : statusPill.state === GameViewModel.Failed ? Qt.rgba(1, 0.647, 0, 0.92)
                        : Qt.rgba(0.35, 0.95, 0.62, 1)
                }
            }
        }
        // How far a large saved world has been read; the splash waits for it.
        Text {
            objectName: "splashLoadingText"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text.length > 0
            text: splash.viewModel.savedWorldLoadingText
            textFormat: Text.PlainText
            font: TiloraTypography.captionMono
            color: Qt.rgba(0, 0.9, 1, 0.85)
        }
        Text {
            objectName: "splashHint"
            anchors.horizontalCenter: parent.horizontalCenter
            text: timeline.canTapToSkip ? qsTr("Tap anywhere to enter Home Hub") : qsTr("Preparing your Hex Realm")
            font: TiloraTypography.microBadge
            color: Qt.rgba(1, 1, 1, 0.45)
        }
    }

    // The whole splash takes taps, empty parts included.
    TapHandler { onTapped: timeline.tap() }
}
