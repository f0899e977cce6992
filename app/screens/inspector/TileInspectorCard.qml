// The selected tile's card in the dock: the header (what the hex is, who
// holds it, its power, terrain, badges, structure and unit), the action bar
// of the tile's state, the sideways swipe on the header, and the drawer with
// the structure, workshop, unit, strike, ally, troop and trade cards. Every
// value and rule comes from TileInspectorPresenter; names of other players
// are plain text.
import QtQuick
import Tilora

HudCapsule {
    id: card
    property GameViewModel viewModel: null
    // Set while the card leaves the dock: it keeps its last values.
    property bool frozen: false
    // The HUD scale's factor for the texts.
    property real textScale: 1
    // Kept for the dock's call; no compact-landscape form is drawn.
    property bool isCompactLandscape: false
    // Undefined: worked out from the window's height.
    property var drawerMaxHeight: undefined
    readonly property alias presenter: presenter
    // The screen the card sits on; the window's when not given.
    property size containerSize: Qt.size(card.Window.width, card.Window.height)
    readonly property real screenHeight: card.containerSize.height > 0 ? card.containerSize.height : 800
    readonly property real resolvedDrawerMaxHeight: drawerMaxHeight !== undefined ? drawerMaxHeight
        : TiloraLayout.inspectorDrawerMaxHeight(card.screenHeight, card.containerSize.width > card.containerSize.height)
    TileInspectorPresenter {
        id: presenter
        viewModel: card.viewModel
        frozen: card.frozen
        onTabRequested: tab => MacControlsManager.selectQuickSlotTab(tab)
    }
    // What the card shows: kept as it was once the selection is gone, so a
    // card sliding out of the dock still shows it.
    QtObject {
        id: face
        property int kind: -1
        property string title: ""
        property string ownerLine: ""
        property string powerReadout: ""
        property real powerFraction: 0
        property string terrainLine: ""
        property string landmarkLine: ""
        property var badges: []
        property string structureLine: ""
        property string unitLine: ""
        property var actionsByKey: ({})
        property var keys: ({})
    }
    function adoptTexts() {
        if (!presenter.hasTile) return
        face.kind = presenter.kind
        face.title = presenter.title
        face.ownerLine = presenter.ownerLine
        face.powerReadout = presenter.powerReadout
        face.powerFraction = presenter.powerFraction
        face.terrainLine = presenter.terrainLine
        face.landmarkLine = presenter.landmarkLine
        face.badges = presenter.badges
        face.structureLine = presenter.structureLine
        face.unitLine = presenter.unitLine
    }
    function adoptActions() { if (presenter.hasTile) face.actionsByKey = presenter.actionsByKey }
    // Only when the keys change: a new list makes the buttons anew.
    function adoptKeys() { if (presenter.hasTile) face.keys = presenter.keysBySection }
    function keysOf(section) { return face.keys[section] || [] }
    Connections {
        target: presenter
        function onChanged() { card.adoptTexts() }
        function onActionsChanged() { card.adoptActions() }
        function onKeysChanged() { card.adoptKeys() }
    }
    Component.onCompleted: { adoptTexts(); adoptActions(); adoptKeys(); takeDrawerRequest() }
    // The build or units key opens this tile's drawer, once its card shows
    // it (the key may have just selected it).
    function takeDrawerRequest() {
        if (!MacControlsManager.hasPendingDrawerRequest || card.frozen) return
        Qt.callLater(() => {
            if (!presenter.hasTile || !MacControlsManager.hasPendingDrawerRequest) return
            MacControlsManager.takeDrawerRequest()
            presenter.expanded = true
        })
    }
    Connections {
        target: MacControlsManager
        function onDrawerRequestChanged() { card.takeDrawerRequest() }
    }
    HudClickShield { parent: card }

    // What lies above the card in the dock (the walk strip): the tips keep
    // clear of it too.
    property real tipClearance: 0
    // The buttons' tips show here, above the card's top edge.
    Item {
        id: tips
        objectName: "inspectorTipLayer"
        parent: card
        z: 100
        width: card.width
        height: 0
        y: -6 - card.tipClearance
    }

    // The action area (the bar and, expanded, the drawer below it) has one
    // height whatever the tile holds, and the card grows upward from it:
    // the bar keeps its place on screen from tile to tile and while the
    // drawer's cards change, so a click aimed at a button finds it. The
    // drawer's cards scroll inside. Small windows get a shorter drawer, so
    // the card leaves most of the board in view.
    // The drawer's viewport under its tabs: the height passed in, else one
    // within the window's maximum that shrinks with a small window.
    readonly property real drawerHeight: drawerMaxHeight !== undefined ? drawerMaxHeight
        : Math.min(card.resolvedDrawerMaxHeight - card.tabRowHeight - 8,
                   Math.max(96, 0.36 * card.screenHeight - 100))
    // One row of the bar and the tab row, at the card's text scale: a tile
    // without tabs gives their room to its cards.
    FontMetrics { id: rowFont; font: TiloraTypography.scaled(TiloraTypography.captionBold, card.textScale) }
    readonly property real barRowHeight: Math.ceil(rowFont.height) + 14
    readonly property real tabRowHeight: Math.ceil(rowFont.height) + 10
    readonly property real actionAreaHeight: drawer.visible
        ? card.barRowHeight + 8 + card.tabRowHeight + 8 + card.drawerHeight
        : Math.max(card.barRowHeight, bar.height)

    // Kinds as the presenter numbers them: wild, wiped-out wild, own, rival, raider, ally.
    readonly property color accent: face.kind === 2 ? TiloraPalette.electricCyan
                                  : face.kind === 3 || face.kind === 4 ? TiloraPalette.hostileCrimson
                                  : face.kind === 5 ? TiloraPalette.diplomaticTeal
                                  : TiloraPalette.textSecondary
    readonly property string tab: MacControlsManager.activeQuickSlotTab

    radius: 20
    fillColor: Qt.rgba(TiloraPalette.obsidianSurface.r, TiloraPalette.obsidianSurface.g,
                       TiloraPalette.obsidianSurface.b, 0.95)
    borderColor: TiloraPalette.tinted(card.accent, 0.45)
    borderWidth: 1.2
    shadowRadius: 14
    shadowOffset: 5
    horizontalPadding: 13
    verticalPadding: 12

    Column {
        id: body
        width: card.width - 26
        spacing: 8

        // ---- Header: the swipe surface ------------------------------------------
        Item {
            id: summary
            objectName: "inspectorSummary"
            width: parent.width
            height: header.implicitHeight
            clip: true

            // What a swipe reveals on each side; a side the rules refuse
            // shows why instead of arming.
            Repeater {
                model: [
                    { side: "right", title: presenter.rightSwipeTitle, tone: presenter.rightSwipeTone,
                      note: presenter.rightSwipeNote },
                    { side: "left", title: presenter.leftSwipeTitle, tone: presenter.leftSwipeTone,
                      note: presenter.leftSwipeNote }
                ]
                ContinuousRect {
                    required property var modelData
                    readonly property bool showing: modelData.side === "right" ? presenter.swipeOffset > 0
                                                                               : presenter.swipeOffset < 0
                    objectName: "inspectorSwipeReveal-" + modelData.side
                    visible: showing && modelData.title.length > 0
                    anchors.fill: parent
                    radius: 12
                    fillColor: {
                        const c = TiloraPalette[modelData.tone] || TiloraPalette.electricCyan
                        return TiloraPalette.tinted(c, 0.25 + 0.6 * presenter.swipeProgress)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        x: parent.modelData.side === "right" ? 12 : parent.width - width - 12
                        text: parent.modelData.note.length > 0
                              ? parent.modelData.title + " · " + parent.modelData.note : parent.modelData.title
                        textFormat: Text.PlainText
                        color: parent.modelData.note.length > 0 ? TiloraPalette.textSecondary
                                                                : TiloraPalette.textPrimary
                        font: TiloraTypography.scaled(TiloraTypography.captionBold, card.textScale)
                        opacity: presenter.armedSide === parent.modelData.side ? 1 : 0.7
                    }
                }
            }

            Item {
                id: header
                width: parent.width
                implicitHeight: Math.max(texts.implicitHeight, 56)
                height: parent.height
                x: presenter.swipeOffset
                // A refused side never pulls the header far: it fades so the
                // reason under it reads.
                opacity: (presenter.swipeOffset > 0 && presenter.rightSwipeNote.length > 0)
                         || (presenter.swipeOffset < 0 && presenter.leftSwipeNote.length > 0) ? 0.12 : 1
                Behavior on x {
                    enabled: !drag.active && !presenter.reduceMotion
                    SpringAnimation { spring: 4; damping: 0.35 }
                }
                Rectangle { anchors.fill: parent; color: "transparent" }
                Column {
                    id: texts
                    width: parent.width - buttons.width - 8
                    spacing: 3
                    Text {
                        objectName: "tileTitle"
                        width: parent.width
                        text: face.title
                        textFormat: Text.PlainText
                        color: TiloraPalette.textPrimary
                        font.pixelSize: Math.round(15 * card.textScale)
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    Row {
                        spacing: 8
                        Text {
                            objectName: "tileOwner"
                            text: face.ownerLine
                            textFormat: Text.PlainText
                            color: card.accent
                            font: TiloraTypography.scaled(TiloraTypography.captionBold, card.textScale)
                            elide: Text.ElideRight
                            width: Math.min(implicitWidth, texts.width - meter.width - 8)
                        }
                        // The power meter: lr/cap and its fill.
                        Row {
                            id: meter
                            spacing: 5
                            anchors.verticalCenter: parent.verticalCenter
                            Rectangle {
                                width: 54
                                height: 6
                                radius: 3
                                anchors.verticalCenter: parent.verticalCenter
                                color: TiloraPalette.subtleFill
                                Rectangle {
                                    width: parent.width * face.powerFraction
                                    height: parent.height
                                    radius: 3
                                    color: card.accent
                                }
                            }
                            Text {
                                objectName: "tilePower"
                                text: "⬡ " + face.powerReadout
                                color: TiloraPalette.textSecondary
                                font: TiloraTypography.scaled(TiloraTypography.captionBold, card.textScale)
                            }
                        }
                    }
                    Repeater {
                        model: [face.terrainLine, face.landmarkLine, face.structureLine, face.unitLine]
                            .concat(face.badges).filter(l => l.length > 0)
                        Text {
                            required property string modelData
                            width: texts.width
                            text: modelData
                            textFormat: Text.PlainText
                            color: TiloraPalette.textSecondary
                            font: TiloraTypography.scaled(TiloraTypography.microBadge, card.textScale)
                            elide: Text.ElideRight
                        }
                    }
                }
                Row {
                    id: buttons
                    anchors.right: parent.right
                    spacing: 2
                    Item {
                        objectName: "inspectorExpandButton"
                        visible: presenter.hasDrawer
                        width: 28
                        height: 28
                        Accessible.role: Accessible.Button
                        Accessible.name: presenter.expanded ? qsTr("Show less") : qsTr("Show more")
                        Symbol {
                            anchors.centerIn: parent
                            name: presenter.expanded ? "chevron.down" : "chevron.up.circle.fill"
                            size: 14
                            color: TiloraPalette.textSecondary
                        }
                        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: presenter.toggleExpanded() }
                    }
                    Item {
                        objectName: "tileCloseButton"
                        width: 28
                        height: 28
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Close")
                        Symbol { anchors.centerIn: parent; name: "xmark.circle.fill"; size: 18; color: TiloraPalette.textMuted }
                        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: presenter.close() }
                    }
                }
            }
            // A primary-button drag sideways.
            DragHandler {
                id: drag
                target: null
                enabled: presenter.swipeEnabled
                xAxis.enabled: true
                yAxis.enabled: false
                acceptedButtons: Qt.LeftButton
                onTranslationChanged: if (active) presenter.swipeMove(translation.x)
                onActiveChanged: if (!active) presenter.swipeEnd()
                // A drag taken over by something else runs nothing.
                onCanceled: presenter.swipeCancel()
            }
            // A sideways two-finger scroll: summed while it lasts, ended by a
            // short pause.
            WheelHandler {
                id: wheel
                property real sum: 0
                enabled: presenter.swipeEnabled
                acceptedDevices: PointerDevice.TouchPad | PointerDevice.Mouse
                orientation: Qt.Horizontal
                target: null
                onWheel: event => {
                    const dx = event.pixelDelta.x !== 0 ? event.pixelDelta.x : event.angleDelta.x / 4
                    if (Math.abs(dx) <= Math.abs(event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 4))
                        return
                    // The card follows the fingers, whichever way the
                    // desktop scrolls.
                    wheel.sum += event.inverted ? dx : -dx
                    presenter.swipeMove(wheel.sum)
                    wheelEnd.restart()
                }
            }
            Timer {
                id: wheelEnd
                interval: 160
                onTriggered: { wheel.sum = 0; presenter.swipeEnd() }
            }
        }

        // ---- A confirmation waiting for an answer: above the bar, so the bar stays
        Column {
            id: confirmation
            objectName: "inspectorConfirmation"
            visible: presenter.hasConfirmation
            width: parent.width
            spacing: 6
            Text {
                width: parent.width
                text: presenter.confirmationTitle
                textFormat: Text.PlainText
                color: TiloraPalette.textPrimary
                font: TiloraTypography.scaled(TiloraTypography.bodyBold, card.textScale)
            }
            Text {
                width: parent.width
                text: presenter.confirmationBody
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: TiloraPalette.textSecondary
                font: TiloraTypography.scaled(TiloraTypography.caption, card.textScale)
            }
            Row {
                spacing: 8
                TiloraButton {
                    objectName: "inspectorConfirm"
                    isFullWidth: false
                    text: presenter.confirmationButton
                    variant: TiloraButtonColors.Destructive
                    onClicked: presenter.confirmPending()
                }
                TiloraButton {
                    objectName: "inspectorCancel"
                    isFullWidth: false
                    text: qsTr("Cancel")
                    variant: TiloraButtonColors.Secondary
                    onClicked: presenter.cancelPending()
                }
            }
        }

        // ---- The action area: the bar and the drawer ---------------------------------
        Item {
            id: actionArea
            objectName: "inspectorActionArea"
            width: parent.width
            height: card.actionAreaHeight
            clip: true
            Column {
                id: actionColumn
                width: parent.width
                spacing: 8
                // ---- The action bar ----------------------------------------------------
                Flow {
                    id: bar
                    objectName: "inspectorBar"
                    width: parent.width
                    spacing: 6
                    Repeater {
                        model: card.keysOf("bar")
                        InspectorActionButton {
                            required property string modelData
                            actionKey: modelData
                            action: face.actionsByKey[modelData] || ({})
                            presenter: card.presenter
                            textScale: card.textScale
                            tipLayer: tips
                        }
                    }
                }

                // ---- The drawer -------------------------------------------------------------
                Column {
                    id: drawer
                    objectName: "inspectorDrawer"
                    width: parent.width
                    height: Math.max(0, actionArea.height - bar.height - actionColumn.spacing)
                    spacing: 8
                    visible: presenter.expanded && presenter.hasDrawer
                    opacity: visible ? 1 : 0
                    Behavior on opacity { enabled: !presenter.reduceMotion; NumberAnimation { duration: 180 } }

                    Row {
                        id: tabRow
                        visible: presenter.hasTabs
                        spacing: 6
                        Repeater {
                            model: [ { tab: "buildings", title: qsTr("Build") }, { tab: "units", title: qsTr("Units") } ]
                            Item {
                                required property var modelData
                                objectName: "inspectorTab-" + modelData.tab
                                readonly property bool active: card.tab === modelData.tab
                                width: tabLabel.implicitWidth + 20
                                height: card.tabRowHeight
                                Accessible.role: Accessible.PageTab
                                Accessible.name: modelData.title
                                ContinuousRect {
                                    anchors.fill: parent
                                    radius: 8
                                    fillColor: parent.active ? TiloraPalette.obsidianElevated : "transparent"
                                    borderColor: TiloraPalette.subtleBorder
                                    borderWidth: parent.active ? 1 : 0
                                }
                                Text {
                                    id: tabLabel
                                    anchors.centerIn: parent
                                    text: parent.modelData.title
                                    color: parent.active ? TiloraPalette.textPrimary : TiloraPalette.textMuted
                                    font: TiloraTypography.scaled(TiloraTypography.captionBold, card.textScale)
                                }
                                TapHandler { onTapped: MacControlsManager.selectQuickSlotTab(parent.modelData.tab) }
                            }
                        }
                    }

                    Flickable {
                        id: scroller
                        objectName: "inspectorDrawerScroll"
                        width: parent.width
                        height: Math.max(0, drawer.height - (tabRow.visible ? tabRow.height + drawer.spacing : 0))
                        contentHeight: cards.implicitHeight
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        interactive: contentHeight > height
                        Column {
                            id: cards
                            width: scroller.width
                            spacing: 12
                            // Own tiles show the cards of the active tab and those on every tab.
                            readonly property string tab: presenter.hasTabs ? card.tab : ""
                            InspectorDrawerCard {
                                width: cards.width; objectName: "inspectorCard-strike"; heading: qsTr("Strike"); keys: card.keysOf("strike")
                                presenter: card.presenter; actionsByKey: face.actionsByKey; tab: cards.tab; textScale: card.textScale; tipLayer: tips
                                visible: presenter.strikeShown
                                lines: [presenter.strikeSummary, presenter.oddsText.length > 0
                                        ? qsTr("Win odds %1").arg(presenter.oddsText) : presenter.strikeRefusal]
                            }
                            InspectorDrawerCard {
                                width: cards.width; objectName: "inspectorCard-structure"; heading: qsTr("Structure"); keys: card.keysOf("structure")
                                presenter: card.presenter; actionsByKey: face.actionsByKey; tab: cards.tab; textScale: card.textScale; tipLayer: tips
                                lines: presenter.hasTabs && card.tab === "buildings" ? [face.structureLine] : []
                            }
                            InspectorDrawerCard {
                                width: cards.width; objectName: "inspectorCard-workshop"; heading: qsTr("Synth Workshop"); keys: card.keysOf("workshop")
                                presenter: card.presenter; actionsByKey: face.actionsByKey; tab: cards.tab; textScale: card.textScale; tipLayer: tips
                                lines: card.tab === "buildings" ? [presenter.workshopLine] : []
                            }
                            InspectorDrawerCard {
                                width: cards.width; objectName: "inspectorCard-unit"; heading: qsTr("Unit"); keys: card.keysOf("unit")
                                presenter: card.presenter; actionsByKey: face.actionsByKey; tab: cards.tab; textScale: card.textScale; tipLayer: tips
                                lines: presenter.hasTabs && card.tab === "units" ? [face.unitLine] : []
                            }
                            InspectorDrawerCard {
                                width: cards.width; objectName: "inspectorCard-abilities"; heading: qsTr("Abilities"); keys: card.keysOf("abilities")
                                presenter: card.presenter; actionsByKey: face.actionsByKey; tab: cards.tab; textScale: card.textScale; tipLayer: tips
                            }
                            InspectorDrawerCard {
                                width: cards.width; objectName: "inspectorCard-ally"; heading: qsTr("Ally"); keys: card.keysOf("ally")
                                presenter: card.presenter; actionsByKey: face.actionsByKey; tab: cards.tab; textScale: card.textScale; tipLayer: tips
                            }
                            InspectorDrawerCard {
                                width: cards.width; objectName: "inspectorCard-troop"; heading: qsTr("Troops"); keys: card.keysOf("troop")
                                presenter: card.presenter; actionsByKey: face.actionsByKey; tab: cards.tab; textScale: card.textScale; tipLayer: tips
                            }
                            InspectorDrawerCard {
                                width: cards.width; objectName: "inspectorCard-trade"; heading: qsTr("Trade"); keys: card.keysOf("trade")
                                presenter: card.presenter; actionsByKey: face.actionsByKey; tab: cards.tab; textScale: card.textScale; tipLayer: tips
                            }
                            InspectorDrawerCard {
                                width: cards.width; objectName: "inspectorCard-tile"; heading: qsTr("Tile"); keys: card.keysOf("tile")
                                presenter: card.presenter; actionsByKey: face.actionsByKey; tab: cards.tab; textScale: card.textScale; tipLayer: tips
                            }
                        }
                    }
                }

            }
        }
    }
}
