// The home hub: a navigation stack of its own whose root is the hub page;
// the category cards push the mode lists and the avatar the profile page.
// It changes game state only through the view model.
import QtQuick
import QtQuick.Controls
import Tilora

Item {
    id: hub
    required property GameViewModel viewModel
    property alias stack: stack
    // Runs a game entry with the screen's progress feedback; none: at once.
    property var enterGame: null

    function openOnlineModes() { stack.push(modeListPage, { online: true }) }
    function openSoloModes() { stack.push(modeListPage, { online: false }) }
    function openProfile() { stack.push(profilePage) }

    StackView {
        id: stack
        objectName: "hubStack"
        anchors.fill: parent
        initialItem: HubRootPage {
            viewModel: hub.viewModel
            onOpenOnline: hub.openOnlineModes()
            onOpenSolo: hub.openSoloModes()
            onOpenProfile: hub.openProfile()
            onEnterRequested: start => hub.enterGame ? hub.enterGame(start) : start()
        }
    }

    Component {
        id: modeListPage
        HomeModeListPage {
            viewModel: hub.viewModel
            onBack: stack.pop()
            onEnterRequested: start => hub.enterGame ? hub.enterGame(start) : start()
        }
    }
    Component {
        id: profilePage
        HomeProfilePage { viewModel: hub.viewModel; onBack: stack.pop() }
    }
}
