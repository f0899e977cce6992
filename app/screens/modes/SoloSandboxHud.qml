// The solo sandbox's control card in the mode slot: the title, the preset
// menu (islands, auto-refill, reset), +50 LR, the turn step and Exit, the
// tool chips and, while the biome tool is chosen, the biome strip.
import QtQuick
import Tilora

Item {
    id: hud
    objectName: "soloSandboxHud"
    required property GameViewModel viewModel
    property bool isCompactLandscape: false
    readonly property alias presenter: presenter
    readonly property alias presetMenu: presetMenu
    readonly property bool compact: isCompactLandscape

    component EdgeFade: Item {
        id: fade
        property bool leading: true
        enabled: false
        x: leading ? 0 : parent.width - width
        width: 34
        height: parent.height
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: fade.leading ? ModeScreenColors.panelFill : "transparent" }
                GradientStop { position: 1; color: fade.leading ? "transparent" : ModeScreenColors.panelFill }
            }
        }
        Symbol {
            x: fade.leading ? 2 : fade.width - width - 2
            anchors.verticalCenter: parent.verticalCenter
            name: fade.leading ? "chevron.left" : "chevron.right"
            size: 10
            color: Qt.rgba(1, 1, 1, 0.82)
        }
    }

    SoloSandboxHudPresenter { id: presenter; viewModel: hud.viewModel; isCompactLandscape: hud.isCompactLandscape }

    visible: presenter.isPresent
    implicitHeight: presenter.isPresent ? card.height : 0
    readonly property real panelWidth: Math.min(width, compact ? 440 : 460)

    PanelEntrance { target: hud; active: presenter.isPresent }

    ModePanel {
        id: card
        objectName: "sandboxCard"
        visible: presenter.isPresent
        width: hud.panelWidth
        anchors.horizontalCenter: parent.horizontalCenter
        radius: hud.compact ? 14 : 16
        borderColor: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.38)
        horizontalPadding: hud.compact ? 10 : 13
        verticalPadding: hud.compact ? 6 : 10
        spacing: hud.compact ? 5 : 8

        Item {
            width: parent.width
            height: Math.max(title.height, presetButton.height, turn.height)
            Row {
                spacing: hud.compact ? 4 : 6
                anchors.verticalCenter: parent.verticalCenter
                PanelPill {
                    id: title
                    interactive: false
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Sandbox")
                    symbol: "cube.transparent.fill"
                    symbolSize: hud.compact ? 11 : 12
                    font: hud.compact ? TiloraTypography.microBadge : TiloraTypography.captionBold
                    foreground: TiloraPalette.electricCyanText
                    fill: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.16)
                    horizontalPadding: hud.compact ? 6 : 8
                    verticalPadding: hud.compact ? 2 : 3
                }
                PanelPill {
                    id: presetButton
                    objectName: "presetMenuButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: presenter.presetName
                    accessibleName: qsTr("Sandbox Preset")
                    symbol: "chevron.down"
                    symbolFirst: false
                    symbolSize: 9
                    spacing: 3
                    foreground: Qt.rgba(1, 1, 1, 0.84)
                    fill: Qt.rgba(1, 1, 1, 0.10)
                    onClicked: presetMenu.open()
                    PanelMenu {
                        id: presetMenu
                        objectName: "presetMenu"
                        y: parent.height + 4
                        entries: presenter.presets.map(p => ({ label: p.name, icon: p.icon, enabled: true }))
                                 .concat([{ label: presenter.autoRefillLabel, icon: presenter.autoRefillIcon, enabled: true, separatorBefore: true },
                                          { label: qsTr("Reset Island"), icon: "arrow.clockwise", enabled: true }])
                        onChosen: index => {
                            const count = presenter.presets.length
                            if (index < count) presenter.choosePreset(presenter.presets[index].value)
                            else if (index === count) presenter.toggleAutoRefill()
                            else presenter.resetIsland()
                        }
                    }
                }
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: hud.compact ? 4 : 6
                PanelPill {
                    objectName: "sandboxGrant"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("+50 LR")
                    accessibleName: qsTr("Add 50 Reserve LR")
                    foreground: TiloraPalette.sovereignGold
                    fill: TiloraPalette.opacity(TiloraPalette.sovereignGold, 0.16)
                    horizontalPadding: hud.compact ? 6 : 8
                    verticalPadding: hud.compact ? 3 : 4
                    minimumScale: 0.85
                    onClicked: presenter.grantLR()
                }
                PanelPill {
                    id: turn
                    objectName: "sandboxTurn"
                    anchors.verticalCenter: parent.verticalCenter
                    text: presenter.turnLabel
                    accessibleName: qsTr("Step Turn")
                    symbol: "forward.fill"
                    symbolFirst: false
                    symbolSize: 9
                    spacing: 3
                    foreground: TiloraPalette.onCyanFill
                    fill: TiloraPalette.electricCyan
                    horizontalPadding: hud.compact ? 7 : 9
                    verticalPadding: hud.compact ? 3 : 4
                    minimumScale: 0.85
                    onClicked: presenter.stepTurn()
                }
                PanelPill {
                    objectName: "sandboxExit"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Exit")
                    accessibleName: qsTr("Exit Solo Sandbox")
                    foreground: Qt.rgba(1, 1, 1, 0.75)
                    fill: Qt.rgba(1, 1, 1, 0.10)
                    horizontalPadding: hud.compact ? 6 : 8
                    verticalPadding: hud.compact ? 3 : 4
                    onClicked: presenter.exitToMenu()
                }
            }
        }

        Row {
            id: toolRow
            width: parent.width
            spacing: 6
            Repeater {
                model: presenter.tools
                delegate: Item {
                    id: entry
                    required property var modelData
                    objectName: "tool-" + modelData.name
                    width: (toolRow.width - 4 * toolRow.spacing) / 5
                    height: toolLabel.implicitHeight + 12
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Tool %1").arg(modelData.name)
                    ContinuousRect {
                        anchors.fill: parent
                        radius: 9
                        fillColor: entry.modelData.highlighted ? TiloraPalette.electricCyan : TiloraPalette.fixed("subtleFill", true)
                    }
                    Row {
                        id: toolLabel
                        anchors.centerIn: parent
                        spacing: 4
                        readonly property color ink: entry.modelData.highlighted ? TiloraPalette.onCyanFill : Qt.rgba(1, 1, 1, 0.82)
                        Symbol { name: entry.modelData.icon; size: 11; color: toolLabel.ink; anchors.verticalCenter: parent.verticalCenter }
                        Text { text: entry.modelData.name; textFormat: Text.PlainText; font: TiloraTypography.microBadge; color: toolLabel.ink }
                    }
                    MouseArea { anchors.fill: parent; onClicked: presenter.chooseTool(modelData.value) }
                }
            }
        }

        Flickable {
            id: strip
            objectName: "biomeStrip"
            visible: presenter.showsBiomes
            width: parent.width
            height: visible ? biomeRow.height : 0
            contentWidth: biomeRow.width
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            readonly property real maxContentX: Math.max(0, contentWidth - width)
            readonly property bool moreBefore: contentX > 0.5
            readonly property bool moreAfter: contentX < maxContentX - 0.5
            readonly property int selectedIndex: presenter.biomes.findIndex(b => b.highlighted)

            // The chosen biome in view: when the strip opens and whenever
            // the choice changes, the strip scrolls just enough to show it.
            function revealSelected() {
                const chip = biomeRepeater.itemAt(selectedIndex)
                if (!chip || width <= 0 || !visible) return
                revealPending = false
                const margin = 24
                if (chip.x - margin < contentX)
                    contentX = Math.max(0, chip.x - margin)
                else if (chip.x + chip.width + margin > contentX + width)
                    contentX = Math.min(maxContentX, chip.x + chip.width + margin - width)
            }
            // Asked for, it waits for the row to place its chips.
            property bool revealPending: true
            onVisibleChanged: if (visible) revealPending = true
            onSelectedIndexChanged: revealPending = true
            onWidthChanged: revealPending = true
            onRevealPendingChanged: if (revealPending) biomeRow.forceLayout()

            // A wheel turn either way scrolls the strip sideways; the map
            // behind never sees it.
            WheelHandler {
                target: null
                acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                onWheel: event => {
                    const pixels = event.pixelDelta.x !== 0 || event.pixelDelta.y !== 0
                    const dx = pixels ? event.pixelDelta.x : event.angleDelta.x / 4
                    const dy = pixels ? event.pixelDelta.y : event.angleDelta.y / 4
                    const delta = Math.abs(dx) > Math.abs(dy) ? dx : dy
                    strip.contentX = Math.max(0, Math.min(strip.maxContentX, strip.contentX - delta))
                    event.accepted = true
                }
            }

            Row {
                id: biomeRow
                spacing: 6
                onPositioningComplete: if (strip.revealPending) strip.revealSelected()
                Repeater {
                    id: biomeRepeater
                    model: presenter.biomes
                    delegate: PanelPill {
                        required property var modelData
                        objectName: "biome-" + modelData.name
                        text: modelData.name
                        symbol: modelData.icon
                        symbolSize: 10
                        foreground: modelData.highlighted ? TiloraPalette.onCyanFill : Qt.rgba(1, 1, 1, 0.82)
                        fill: modelData.highlighted ? TiloraPalette.strideEmerald : TiloraPalette.fixed("subtleFill", true)
                        horizontalPadding: 9
                        verticalPadding: 5
                        onClicked: presenter.chooseBiome(modelData.value)
                    }
                }
            }

            // Where more chips lie beyond an edge of the strip, that edge
            // fades out under a chevron. The fades sit on the strip, not on
            // its content, and take no input: a press there drags the strip.
            EdgeFade { parent: strip; objectName: "biomeStripMoreBefore"; leading: true; visible: strip.moreBefore }
            EdgeFade { parent: strip; objectName: "biomeStripMoreAfter"; leading: false; visible: strip.moreAfter }
        }
    }
}
