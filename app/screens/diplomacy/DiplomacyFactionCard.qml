// One known faction's card: swatch, name, relation badge and archetype, the
// archetype's description, the territory, trust and route chips, the shared
// defence line of an ally, the action rows (war and alliance; send, route
// and tile; resource swap and troop loan) and the one drawer open on it.
// `faction` is the presenter's map for this card; names are plain text.
import QtQuick
import QtQuick.Layouts
import Tilora

GlassCard {
    id: card
    required property var faction
    required property DiplomacyDashboardPresenter presenter
    objectName: "factionCard-" + faction.id
    borderColor: PaletteTone.tone(faction.border.color, faction.border.opacity)
    borderWidth: faction.borderWidth

    Column {
        width: parent.width
        spacing: 12

        RowLayout {
            width: parent.width
            spacing: 10
            ContinuousRect {
                Layout.preferredWidth: 40; Layout.preferredHeight: 40
                radius: 10
                fillColor: TiloraPalette.color(card.faction.swatchHex)
                Text { anchors.centerIn: parent; text: card.faction.swatchEmoji; font.pixelSize: 18 }
            }
            Column {
                Layout.fillWidth: true
                spacing: 3
                Row {
                    spacing: 6
                    Text {
                        text: card.faction.name; textFormat: Text.PlainText
                        font: TiloraTypography.title; color: TiloraPalette.textPrimary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    BadgePill {
                        objectName: "relationBadge"
                        text: card.faction.badgeText
                        emoji: card.faction.badgeEmoji
                        tint: PaletteTone.tone(card.faction.badgeTint)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                Text { text: card.faction.archetypeLine; font: TiloraTypography.microBadge; color: TiloraPalette.electricCyanText }
            }
        }

        Text {
            width: parent.width
            text: card.faction.archetypeDescription
            wrapMode: Text.Wrap
            font: TiloraTypography.caption; color: TiloraPalette.textSecondary
        }

        Flow {
            width: parent.width
            spacing: 8
            StatChip { value: card.faction.territoryText; systemImage: "hexagon.fill"; tint: TiloraPalette.textSecondary }
            // Titled, so the tier's word ("Neutral") is not read as a relation.
            StatChip { objectName: "trustChip"; title: qsTr("Trust"); value: card.faction.trustText; tint: TiloraPalette.color(card.faction.trustColor) }
            StatChip {
                objectName: "routeChip"
                visible: card.faction.hasRoute
                value: card.faction.routeText || ""
                systemImage: "cart.fill"
                tint: PaletteTone.tone(card.faction.routeTint || "strideEmerald")
            }
        }

        Text {
            visible: card.faction.defenseLine !== ""
            width: parent.width
            wrapMode: Text.Wrap
            text: card.faction.defenseLine
            font: TiloraTypography.microBadge; color: TiloraPalette.diplomaticTeal
        }

        Rectangle { width: parent.width; height: 1; color: TiloraPalette.subtleBorder }

        Column {
            width: parent.width
            spacing: 8
            RowLayout {
                visible: card.faction.isHostile
                width: parent.width
                Item { Layout.fillWidth: true }
                Symbol { name: "flame.fill"; size: 11; color: TiloraPalette.hostileCrimson }
                Text { text: qsTr("At War • Attacks Authorized"); font: TiloraTypography.captionBold; color: TiloraPalette.hostileCrimson }
                Item { Layout.fillWidth: true }
            }
            Text {
                objectName: "allyReason"
                visible: !card.faction.isHostile && card.faction.allyReason !== ""
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: "⚠️ " + card.faction.allyReason; textFormat: Text.PlainText
                font: TiloraTypography.caption; color: TiloraPalette.hostileCrimson
            }
            RowLayout {
                visible: !card.faction.isHostile
                width: parent.width
                spacing: 8
                TiloraButton {
                    objectName: "declareWarButton"
                    variant: TiloraButtonColors.Destructive
                    symbol: "flag.2.crossed.fill"
                    text: qsTr("Declare War ⚔️")
                    enabled: card.faction.warEnabled
                    onClicked: card.presenter.requestWar(card.faction.id)
                }
                TiloraButton {
                    objectName: "allyButton"
                    variant: card.faction.allyAction === "make" ? TiloraButtonColors.Secondary : TiloraButtonColors.Ghost
                    tint: card.faction.allyAction === "make" ? TiloraPalette.diplomaticTeal : null
                    symbol: card.faction.allyAction === "make" ? "shield.lefthalf.filled" : ""
                    text: card.faction.allyAction === "make" ? qsTr("Make Ally 🛡️") : qsTr("End Alliance")
                    enabled: card.faction.allyEnabled
                    onClicked: card.faction.allyAction === "make" ? card.presenter.formCoalition(card.faction.id)
                                                                 : card.presenter.breakPact(card.faction.id)
                }
            }
            RowLayout {
                visible: !card.faction.isHostile
                width: parent.width
                spacing: 8
                TiloraButton {
                    objectName: "sendDrawerButton"
                    variant: TiloraButtonColors.Secondary; tint: TiloraPalette.sovereignGold
                    symbol: "paperplane.fill"; text: card.faction.sendLabel
                    onClicked: card.presenter.toggleDrawer(card.faction.id, "swap")
                }
                TiloraButton {
                    objectName: "routeDrawerButton"
                    variant: TiloraButtonColors.Secondary; tint: TiloraPalette.strideEmerald
                    symbol: "tram.fill"; text: card.faction.routeLabel
                    onClicked: card.presenter.toggleDrawer(card.faction.id, "route")
                }
                TiloraButton {
                    objectName: "tileDrawerButton"
                    variant: TiloraButtonColors.Secondary; tint: TiloraPalette.diplomaticTeal
                    symbol: "hexagon.fill"; text: card.faction.tileLabel
                    onClicked: card.presenter.toggleDrawer(card.faction.id, "tile")
                }
            }
            RowLayout {
                visible: !card.faction.isHostile
                width: parent.width
                spacing: 8
                TiloraButton {
                    objectName: "resourceDrawerButton"
                    variant: TiloraButtonColors.Secondary; tint: TiloraPalette.electricCyan
                    symbol: "arrow.left.arrow.right"; text: card.faction.resourcesLabel
                    onClicked: card.presenter.toggleDrawer(card.faction.id, "resources")
                }
                TiloraButton {
                    objectName: "loanDrawerButton"
                    variant: TiloraButtonColors.Secondary; tint: TiloraPalette.diplomaticTeal
                    symbol: "shield.lefthalf.filled"; text: card.faction.loanLabel
                    onClicked: card.presenter.toggleDrawer(card.faction.id, "loan")
                }
            }
        }

        Loader {
            width: parent.width
            active: card.faction.swapOpen === true
            visible: active
            sourceComponent: DiplomacySwapDrawer { faction: card.faction; presenter: card.presenter }
        }
        Loader {
            width: parent.width
            active: card.faction.routeOpen === true
            visible: active
            sourceComponent: DiplomacyRouteDrawer { faction: card.faction; presenter: card.presenter }
        }
        Loader {
            width: parent.width
            active: card.faction.tileOpen === true
            visible: active
            sourceComponent: DiplomacyTileDrawer { faction: card.faction; presenter: card.presenter }
        }
        Loader {
            width: parent.width
            active: card.faction.resourcesOpen === true
            visible: active
            sourceComponent: DiplomacyResourceDrawer { faction: card.faction; presenter: card.presenter }
        }
        Loader {
            width: parent.width
            active: card.faction.loanOpen === true
            visible: active
            sourceComponent: DiplomacyLoanDrawer { faction: card.faction; presenter: card.presenter }
        }
    }
}
