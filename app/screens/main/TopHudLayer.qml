// The band of controls across the top of the game screen: the command bar,
// the running mode's HUD, and the overlay area with the banner lane in the
// middle and the walk control and camera controls at the right edge.
import QtQuick
import QtQuick.Layouts
import Tilora

Item {
    id: hudLayer
    property GameViewModel viewModel: null
    property real usableWidth: 0
    property bool isHoveringStrideControl: false
    // The HUD scale's factor for every text of the hudLayer.
    property real textScale: 1
    readonly property alias presenter: hudPresenter
    // Where the running mode's HUD ends, down from the layer's top; 0 with none.
    readonly property real modeHudBottom: modeHudSlot.visible ? column.y + modeHudSlot.y + modeHudSlot.height : 0
    // Where the running mode's panel starts, across from the layer's left.
    readonly property real modeHudLeft: modeHudSlot.visible && modeHudSlot.item ? (modeHudSlot.width - modeHudSlot.item.panelWidth) / 2 : 0
    signal strideHoverChanged(bool hovering)

    TopHudPresenter { id: hudPresenter; viewModel: hudLayer.viewModel; usableWidth: hudLayer.usableWidth }

    function scaled(f) { return TiloraTypography.scaled(f, textScale) }
    function customFont(size, weight, design) { return TiloraTypography.font(size * textScale, weight, design) }

    Column {
        id: column
        width: parent.width
        spacing: 8

        // Command bar.
        RowLayout {
            id: commandBar
            objectName: "commandBar"
            width: parent.width
            spacing: hudPresenter.compact ? 6 : 8

            HudRoundButton {
                objectName: "gameMenuButton"
                symbol: "line.3.horizontal"
                symbolSize: 16
                accessibleName: qsTr("Game Menu and Settings")
                onClicked: hudPresenter.tapGameMenu()
            }
            TurnReserveLRPillView {
                objectName: "turnReservePill"
                viewModel: hudLayer.viewModel
                compact: hudPresenter.compact
                textScale: hudLayer.textScale
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            HudRoundButton {
                objectName: "developerToolsButton"
                visible: hudPresenter.showsDeveloperTools
                symbol: "wrench.and.screwdriver.fill"
                symbolSize: 14
                symbolColor: TiloraPalette.sovereignGold
                tintColor: TiloraPalette.tinted(TiloraPalette.sovereignGold, 0.12)
                borderColor: TiloraPalette.tinted(TiloraPalette.sovereignGold, 0.42)
                accessibleName: qsTr("Developer Tools")
                onClicked: hudPresenter.tapDeveloperTools()
            }
            HudCapsule {
                objectName: "serverMarker"
                visible: hudPresenter.serverMarker !== ""
                horizontalPadding: 10
                verticalPadding: 6
                Accessible.role: Accessible.StaticText
                Accessible.name: hudPresenter.serverMarker
                Row {
                    spacing: 5
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: hudPresenter.serverMarker === "No Server" ? "wifi.slash" : "wifi.exclamationmark"
                        size: 12
                        // The capsule is navy in either theme.
                        color: TiloraPalette.fixed("textSecondary", true)
                    }
                    Text {
                        objectName: "serverMarkerText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: hudPresenter.serverMarker
                        font: TiloraTypography.microBadge
                        color: TiloraPalette.fixed("textSecondary", true)
                    }
                }
            }
            WorldHubGlobeButton {
                objectName: "worldHubButton"
                presenter: hudPresenter
                compact: hudPresenter.compact
                textScale: hudLayer.textScale
            }
        }

        // The running mode's HUD; empty and flat when no mode runs. It lies
        // above the banner lane: a toast sliding in from the top passes
        // under the panel, never over its controls.
        Loader {
            id: modeHudSlot
            objectName: "modeHudSlot"
            z: 1
            width: parent.width
            readonly property int modeHud: hudPresenter.modeHud
            active: modeHud !== TopHudPresenter.NoModeHud
            // A Loader keeps its last item's height once it unloads: hidden,
            // the column closes the gap the ended mode's HUD would leave.
            visible: status === Loader.Ready
            sourceComponent: modeHud === TopHudPresenter.TutorialHud ? tutorialHud
                           : modeHud === TopHudPresenter.SoloBattleHud ? soloBattleHud
                           : modeHud === TopHudPresenter.SoloAdventureHud ? soloAdventureHud
                           : modeHud === TopHudPresenter.SoloSandboxHud ? soloSandboxHud
                           : modeHud === TopHudPresenter.MatchmakingHud ? matchmakingHud
                           : modeHud === TopHudPresenter.SeasonalEraHud ? seasonalEraHud
                           : null
            Component { id: tutorialHud; TutorialOverlay { viewModel: hudLayer.viewModel; isCompactLandscape: false } }
            Component { id: soloBattleHud; SoloBattleHud { viewModel: hudLayer.viewModel; isCompactLandscape: false } }
            Component { id: soloAdventureHud; SoloAdventureHud { viewModel: hudLayer.viewModel; isCompactLandscape: false } }
            Component { id: soloSandboxHud; SoloSandboxHud { viewModel: hudLayer.viewModel; isCompactLandscape: false } }
            Component { id: matchmakingHud; MatchmakingHud { viewModel: hudLayer.viewModel; isCompactLandscape: false } }
            Component { id: seasonalEraHud; SeasonalEraHud { viewModel: hudLayer.viewModel; isCompactLandscape: false } }
        }

        // Overlay area: the banner lane in the middle, the walk and camera
        // controls floating at the right edge above it.
        Item {
            id: overlay
            objectName: "overlayArea"
            width: parent.width
            height: Math.max(lane.y + lane.height, rightColumn.height)

            Column {
                id: lane
                objectName: "bannerLane"
                z: 1
                y: 4
                width: Math.min(420, Math.max(0, overlay.width - 108))
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6

                QuickPourHUDPill {
                    objectName: "quickPourPill"
                    anchors.horizontalCenter: parent.horizontalCenter
                    viewModel: hudLayer.viewModel
                    textScale: hudLayer.textScale
                }
                HudToast {
                    id: toast
                    objectName: "hudToast"
                    anchors.horizontalCenter: parent.horizontalCenter
                    maxWidth: lane.width
                    shown: hudPresenter.hasToast
                    text: hudPresenter.toastText
                    isError: hudPresenter.toastIsError
                    textFont: hudLayer.scaled(TiloraTypography.bodyBold)
                    onTapped: hudPresenter.tapToast()
                }
            }

            Column {
                id: rightColumn
                objectName: "rightColumn"
                z: 6
                anchors.right: parent.right
                spacing: 8

                Item {
                    id: walkControl
                    objectName: "walkControl"
                    visible: hudPresenter.showsWalkControl
                    anchors.right: parent.right
                    implicitWidth: Math.max(44, fob.implicitWidth)
                    implicitHeight: Math.max(44, fob.implicitHeight)
                    width: implicitWidth
                    height: implicitHeight
                    Accessible.role: Accessible.Button
                    Accessible.name: hudPresenter.walkLabel
                    Accessible.onPressAction: hudPresenter.tapWalk()

                    WalkFobButtonStyle {
                        id: fob
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        isActive: hudPresenter.isWalkActive
                        isHovering: hudLayer.isHoveringStrideControl
                        isPressed: walkTap.pressed
                        accent: hudPresenter.isWalkActive ? TiloraPalette.hostileCrimson : TiloraPalette.strideEmerald
                        textScale: hudLayer.textScale
                    }
                    HoverHandler {
                        id: walkHover
                        cursorShape: Qt.PointingHandCursor
                        onHoveredChanged: hudLayer.strideHoverChanged(hovered)
                    }
                    TapHandler { id: walkTap; onTapped: hudPresenter.tapWalk() }
                }
                CameraControlStack {
                    objectName: "cameraControlStack"
                    anchors.right: parent.right
                    viewModel: hudLayer.viewModel
                    textScale: hudLayer.textScale
                }
            }
        }
    }
}
