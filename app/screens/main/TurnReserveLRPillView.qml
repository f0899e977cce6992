// The turn and reserve power pill of the top command bar: the turn ring
// around a hexagon, the reserve against its cap and the income per minute.
// A click switches quick-pour mode. Everything it shows comes from its
// presenter; the Timer only asks for the once-a-second redraw.
import QtQuick
import QtQuick.Shapes
import Tilora

Item {
    id: pill
    property GameViewModel viewModel: null
    property bool compact: false
    // The HUD scale's factor for the pill's texts.
    property real textScale: 1
    readonly property alias presenter: presenter

    TurnPillPresenter { id: presenter; viewModel: pill.viewModel }
    HudClickShield { parent: pill; enabled: true }
    Timer {
        interval: 1000
        repeat: true
        running: pill.visible && pill.viewModel !== null
        onTriggered: presenter.refresh()
    }

    readonly property color accent: presenter.accent === TurnPillPresenter.Gold ? TiloraPalette.sovereignGold
                                  : presenter.accent === TurnPillPresenter.Cyan ? TiloraPalette.electricCyanText
                                  : TiloraPalette.textMuted

    implicitWidth: body.implicitWidth
    implicitHeight: 44
    enabled: presenter.isEnabled
    Accessible.role: Accessible.Button
    Accessible.name: presenter.accessibilityLabel
    Accessible.onPressAction: presenter.toggleQuickPour()

    HudCapsule {
        id: body
        anchors.verticalCenter: parent.verticalCenter
        height: 40
        implicitWidth: row.implicitWidth + 2 * (pill.compact ? 9 : 12)
        width: implicitWidth
        fillColor: Qt.rgba(0.06, 0.09, 0.16, presenter.backgroundOpacity)
        borderColor: TiloraPalette.tinted(pill.accent, presenter.borderOpacity)
        borderWidth: presenter.borderWidth
        Rectangle {
            width: body.width
            height: body.height
            radius: height / 2
            color: TiloraPalette.tinted(pill.accent, presenter.tintOpacity)
        }
        Row {
            id: row
            x: pill.compact ? 9 : 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: pill.compact ? 6 : 8
            opacity: presenter.contentOpacity
            Row {
                spacing: pill.compact ? 4 : 5
                anchors.verticalCenter: parent.verticalCenter
                Item {
                    width: 20
                    height: 20
                    anchors.verticalCenter: parent.verticalCenter
                    Shape {
                        anchors.fill: parent
                        ShapePath {
                            strokeColor: TiloraPalette.tinted(pill.accent, presenter.trackOpacity)
                            strokeWidth: 2
                            fillColor: "transparent"
                            capStyle: ShapePath.FlatCap
                            PathAngleArc { centerX: 10; centerY: 10; radiusX: 9; radiusY: 9; startAngle: 0; sweepAngle: 360 }
                        }
                        ShapePath {
                            strokeColor: TiloraPalette.tinted(pill.accent, presenter.arcOpacity)
                            strokeWidth: presenter.turnProgress > 0 ? 2 : 0
                            fillColor: "transparent"
                            capStyle: ShapePath.RoundCap
                            // From twelve o'clock, clockwise.
                            PathAngleArc {
                                centerX: 10; centerY: 10; radiusX: 9; radiusY: 9
                                startAngle: -90
                                sweepAngle: 360 * presenter.turnProgress
                            }
                        }
                    }
                    Symbol { anchors.centerIn: parent; name: "hexagon.fill"; size: 10.5; color: pill.accent }
                }
                Row {
                    spacing: 3
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        anchors.baseline: capText.baseline
                        text: presenter.reserveText
                        textFormat: Text.PlainText
                        color: pill.accent
                        font: TiloraTypography.font((pill.compact ? 12.5 : 13.5) * pill.textScale, Font.Bold, TiloraTypography.Rounded)
                    }
                    Text {
                        id: capText
                        text: presenter.capText
                        textFormat: Text.PlainText
                        color: TiloraPalette.textMuted
                        font: TiloraTypography.font((pill.compact ? 11 : 12) * pill.textScale, Font.Medium, TiloraTypography.Rounded)
                    }
                }
            }
            Rectangle { width: 1; height: 12; color: TiloraPalette.fixed("subtleBorder", true); anchors.verticalCenter: parent.verticalCenter }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: presenter.rateText
                textFormat: Text.PlainText
                color: presenter.isYieldReduced ? Qt.rgba(1, 0.58, 0, 0.92) : TiloraPalette.strideEmerald
                font: TiloraTypography.font((pill.compact ? 11 : 11.5) * pill.textScale, Font.Bold, TiloraTypography.Rounded)
            }
        }
    }
    // The capsule is the hit shape.
    containmentMask: body
    HoverHandler { cursorShape: presenter.isEnabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: presenter.toggleQuickPour() }
}
