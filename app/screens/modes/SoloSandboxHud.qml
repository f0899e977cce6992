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

    SoloSandboxHudPresenter { id: presenter; viewModel: hud.viewModel; isCompactLandscape: hud.isCompactLandscape }

    visible: presenter.isPresent
    implicitHeight: presenter.isPresent ? card.height : 0

    PanelEntrance { target: hud; active: presenter.isPresent }

    ModePanel {
        id: card
        objectName: "sandboxCard"
        visible: presenter.isPresent
        width: Math.min(hud.width, hud.compact ? 440 : 460)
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
            objectName: "biomeStrip"
            visible: presenter.showsBiomes
            width: parent.width
            height: visible ? biomeRow.height : 0
            contentWidth: biomeRow.width
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Row {
                id: biomeRow
                spacing: 6
                Repeater {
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
        }
    }
}
