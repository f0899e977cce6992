// Brings a mode panel in from the top edge with a fade each time it comes
// into view.
import QtQuick

Item {
    id: entrance
    property Item target: null
    property bool active: false
    visible: false

    Translate { id: shift }

    onActiveChanged: if (active) slide.restart()
    Component.onCompleted: {
        if (target) target.transform = [shift]
        if (active) slide.restart()
    }

    ParallelAnimation {
        id: slide
        NumberAnimation { target: entrance.target; property: "opacity"; from: 0; to: 1; duration: 260; easing.type: Easing.OutCubic }
        NumberAnimation { target: shift; property: "y"; from: -24; to: 0; duration: 260; easing.type: Easing.OutCubic }
    }
}
