// The hub's root page: header bar, one card per menu entry in the hub
// state's order, and the footer mark with the hidden developer unlock.
import QtQuick
import QtQuick.Shapes
import Tilora

Item {
    id: page
    objectName: "hubRootPage"
    required property GameViewModel viewModel
    signal openOnline()
    signal openSolo()
    signal openProfile()
    // A game is entered by `start`, once the hub has shown that it is coming.
    signal enterRequested(var start)

    readonly property var cards: HomePresenter.cards(viewModel, viewModel.stateVersion)

    Rectangle { anchors.fill: parent; color: TiloraPalette.canvasBackground }
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: page.width / 2; centerY: page.height / 2; centerRadius: 500
                focalX: centerX; focalY: centerY; focalRadius: 20
                GradientStop { position: 0.0; color: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.14) }
                GradientStop { position: 0.5; color: TiloraPalette.opacity(TiloraPalette.strideEmerald, 0.05) }
                GradientStop { position: 1.0; color: "transparent" }
            }
            PathSvg { path: "M0 0 L" + page.width + " 0 L" + page.width + " " + page.height + " L0 " + page.height + " Z" }
        }
    }

    HubPageFrame {
        id: frame
        anchors.fill: parent
        plainBackground: false

        HeaderBar {
            width: frame.columnWidth
            viewModel: page.viewModel
            onOpenProfile: page.openProfile()
        }
        Repeater {
            model: page.cards
            delegate: Loader {
                required property var modelData
                objectName: "card-" + modelData.cardId
                width: frame.columnWidth
                sourceComponent: modelData.kind === "continue" ? continueCard
                    : modelData.kind === "tutorial" ? tutorialCard
                    : categoryCard
                property var entry: modelData
            }
        }
        FooterMark {
            width: frame.columnWidth
            onUnlockGesture: page.viewModel.unlockDeveloperMode()
        }
    }

    Component {
        id: continueCard
        ContinueCard {
            mode: parent.entry.mode
            // Read again on every change: the world it counts may be put back under it.
            subtitle: page.viewModel.stateVersion >= 0 ? page.viewModel.continueSubtitleText(parent.entry.mode) : ""
            onClicked: page.enterRequested(() => page.viewModel.continueLastSession())
        }
    }
    Component {
        id: tutorialCard
        TutorialCard {
            primary: parent.entry.primary
            onClicked: page.enterRequested(() => page.viewModel.startInteractiveTutorialInstance())
        }
    }
    Component {
        id: categoryCard
        CategoryCard {
            readonly property bool online: parent.entry.kind === "online"
            title: online ? qsTr("Online") : qsTr("Solo")
            subtitle: online ? qsTr("Global multiplayer, competitive/matchmaking games, and seasonal era servers")
                             : qsTr("Adventure campaign, AI skirmishes, and freeform sandbox")
            symbol: online ? "globe.americas.fill" : "person.fill"
            accent: online ? TiloraPalette.electricCyan : TiloraPalette.sovereignGold
            badgeText: online ? HomePresenter.onlineBadge(page.viewModel, page.viewModel.bootState) : qsTr("Play")
            onClicked: online ? page.openOnline() : page.openSolo()
        }
    }
}
