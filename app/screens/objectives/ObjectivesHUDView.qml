// The objectives overlay of the game screen: a one-line pill (mastery tier,
// the top quest, the streaming rate and a claim button when the top quest
// is ready) that expands into a card with the playstyle switch, mastery
// bar and perks, the streaming tile yields and the regional quests. It
// draws its own background; the form changes with a fade and a slight
// scale from the top edge.
import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Tilora

Item {
    id: hud
    required property GameViewModel viewModel
    property bool initiallyExpanded: false
    // The open card scrolls past this height.
    property real maximumHeight: Infinity
    readonly property alias presenter: objectives
    // The collapsed pill's width, which the game screen keeps clear of the mode's panel.
    readonly property real pillWidth: pill.width
    readonly property color panelColor: TiloraPalette.fixed("obsidianSurface", true)
    readonly property color cyan: TiloraPalette.fixed("electricCyan", true)

    ObjectivesPresenter { id: objectives; viewModel: hud.viewModel; isExpanded: hud.initiallyExpanded }

    implicitWidth: objectives.isExpanded ? card.width : pill.implicitWidth
    implicitHeight: objectives.isExpanded ? card.implicitHeight : pill.implicitHeight

    function white(a) { return Qt.rgba(1, 1, 1, a) }

    component Bar: Item {
        id: barItem
        property real fraction: 0
        property real minimumFill: 6
        property color fill: hud.cyan
        property color track: hud.white(0.1)
        implicitHeight: 6
        Rectangle { anchors.fill: parent; radius: height / 2; color: barItem.track }
        Rectangle {
            height: parent.height; radius: height / 2; color: barItem.fill
            width: Math.min(parent.width, Math.max(barItem.minimumFill, parent.width * barItem.fraction))
        }
    }

    component ClaimButton: Item {
        id: claim
        property string questTitle
        signal claimed()
        implicitWidth: claimText.implicitWidth + 16
        implicitHeight: claimText.implicitHeight + 8
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Claim Reward for %1").arg(claim.questTitle)
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(0.1, 0.92, 0.96, 1) }
                GradientStop { position: 1; color: Qt.rgba(0.98, 0.8, 0.22, 1) }
            }
        }
        Text { id: claimText; anchors.centerIn: parent; text: qsTr("Claim Reward ⚡"); color: "black"; font: TiloraTypography.font(11.5, Font.Bold, TiloraTypography.Standard) }
        TapHandler { onTapped: claim.claimed() }
    }

    // ---- Collapsed pill ----
    Item {
        id: pill
        objectName: "objectivesPill"
        visible: opacity > 0
        opacity: objectives.isExpanded ? 0 : 1
        scale: objectives.isExpanded ? 0.96 : 1
        transformOrigin: Item.Top
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
        implicitWidth: pillRow.implicitWidth + 20
        implicitHeight: pillRow.implicitHeight + 12
        width: implicitWidth; height: implicitHeight

        DropShadow {
            anchors.fill: pillBackground; source: pillBackground
            radius: 10; samples: 21; verticalOffset: 4; color: Qt.rgba(0, 0, 0, 0.35); transparentBorder: true
        }
        HudClickShield {}
        Rectangle {
            id: pillBackground
            objectName: "pillBackground"
            anchors.fill: parent
            radius: height / 2
            color: TiloraPalette.tinted(hud.panelColor, 0.93)
            border.color: objectives.readyToClaimCount > 0 ? Qt.rgba(1, 1, 0, 0.65) : hud.white(0.18)
            border.width: objectives.readyToClaimCount > 0 ? 1.3 : 1.0
        }
        RowLayout {
            id: pillRow
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            RowLayout {
                objectName: "expandButton"
                spacing: 8
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Expand Playstyle Mastery and Objectives")
                Row {
                    spacing: 4
                    Text { text: objectives.emoji; font.pixelSize: 14; anchors.verticalCenter: parent.verticalCenter }
                    Item {
                        width: tierText.implicitWidth + 8; height: tierText.implicitHeight + 2
                        anchors.verticalCenter: parent.verticalCenter
                        Rectangle { anchors.fill: parent; radius: height / 2; color: TiloraPalette.tinted(objectives.accent, 0.2) }
                        Text { id: tierText; anchors.centerIn: parent; text: objectives.tierBadge; color: objectives.accent; font: TiloraTypography.font(10, Font.Bold, TiloraTypography.Rounded) }
                    }
                }
                Rectangle { implicitWidth: 1; implicitHeight: 14; color: hud.white(0.18) }
                Text {
                    objectName: "pillTitle"
                    text: objectives.pillText; textFormat: Text.PlainText
                    color: objectives.hasTopQuest ? "white" : hud.white(0.88)
                    font: TiloraTypography.font(12, Font.DemiBold, TiloraTypography.Standard)
                    maximumLineCount: 1; elide: Text.ElideRight
                    Layout.maximumWidth: 180
                }
                Text {
                    objectName: "pillProgress"
                    visible: objectives.pillProgress !== ""
                    text: objectives.pillProgress; color: hud.white(0.75)
                    font: TiloraTypography.font(11, Font.Medium, TiloraTypography.Rounded)
                }
                Rectangle { implicitWidth: 1; implicitHeight: 14; color: hud.white(0.18) }
                Text { text: objectives.ratePer10mText; color: hud.cyan; font: TiloraTypography.font(11, Font.Bold, TiloraTypography.Rounded); maximumLineCount: 1 }
                Symbol { name: "chevron.down"; size: 11; color: hud.white(0.7) }
                TapHandler { onTapped: objectives.expand() }
            }
            ClaimButton {
                objectName: "pillClaimButton"
                visible: objectives.pillOffersClaim
                questTitle: objectives.topQuestTitle
                onClaimed: objectives.claimQuest(objectives.topQuestId)
            }
        }
    }

    // ---- Expanded card ----
    Item {
        id: card
        objectName: "objectivesCard"
        visible: opacity > 0
        opacity: objectives.isExpanded ? 1 : 0
        scale: objectives.isExpanded ? 1 : 0.96
        transformOrigin: Item.Top
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
        width: Math.min(380, hud.parent ? hud.parent.width : 380)
        implicitHeight: Math.min(cardColumn.implicitHeight + 28, Math.max(hud.maximumHeight, 120))
        height: implicitHeight

        DropShadow {
            anchors.fill: cardBackground; source: cardBackground
            radius: 16; samples: 33; verticalOffset: 6; color: TiloraPalette.fixed("cardShadow", true); transparentBorder: true
        }
        HudClickShield {}
        ContinuousRect {
            id: cardBackground
            anchors.fill: parent
            radius: 18
            fillColor: TiloraPalette.tinted(hud.panelColor, 0.95)
            borderColor: TiloraPalette.tinted(objectives.accent, 0.45)
            borderWidth: 1.2
        }
        Flickable {
            id: cardScroll
            objectName: "objectivesScroll"
            anchors.fill: parent
            anchors.margins: 14
            clip: true
            contentWidth: width
            contentHeight: cardColumn.implicitHeight
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: cardColumn
                width: cardScroll.width
                spacing: 12

                // Header.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    ContinuousRect {
                        implicitWidth: 38; implicitHeight: 38; radius: 11
                        fillColor: TiloraPalette.tinted(objectives.accent, 0.22)
                        Text { anchors.centerIn: parent; text: objectives.emoji; font.pixelSize: 20 }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        RowLayout {
                            spacing: 6
                            Text { objectName: "masteryName"; text: objectives.masteryName; color: "white"; font: TiloraTypography.font(14, Font.Bold, TiloraTypography.Standard) }
                            Item {
                                implicitWidth: capsuleText.implicitWidth + 10; implicitHeight: capsuleText.implicitHeight + 4
                                Rectangle { anchors.fill: parent; radius: height / 2; color: TiloraPalette.tinted(objectives.accent, 0.22) }
                                Text { id: capsuleText; objectName: "tierCapsule"; anchors.centerIn: parent; text: objectives.tierCapsule; color: objectives.accent; font: TiloraTypography.font(10.5, Font.Bold, TiloraTypography.Rounded) }
                            }
                        }
                        Text { objectName: "masterySubtitle"; text: objectives.subtitle; color: hud.white(0.72); font: TiloraTypography.font(11, Font.Medium, TiloraTypography.Standard) }
                    }
                    Item {
                        objectName: "collapseButton"
                        implicitWidth: 22; implicitHeight: 22
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Collapse Objectives HUD")
                        Symbol { anchors.centerIn: parent; name: "chevron.up.circle.fill"; size: 20; color: hud.white(0.75) }
                        TapHandler { onTapped: objectives.collapse() }
                    }
                }

                // Playstyle panel.
                Item {
                    Layout.fillWidth: true
                    implicitHeight: styleColumn.implicitHeight + 20
                    ContinuousRect { anchors.fill: parent; radius: 12; fillColor: Qt.rgba(0, 0, 0, 0.28) }
                    ColumnLayout {
                        id: styleColumn
                        x: 10; y: 10; width: parent.width - 20
                        spacing: 8
                        Row {
                            spacing: 6
                            Repeater {
                                model: objectives.chips
                                delegate: Item {
                                    id: entry
                                    required property var modelData
                                    objectName: "chip-" + modelData.name
                                    implicitWidth: chipRow.implicitWidth + 16; implicitHeight: chipRow.implicitHeight + 8
                                    Rectangle {
                                        anchors.fill: parent; radius: height / 2
                                        color: entry.modelData.active ? modelData.color : hud.white(0.08)
                                        border.color: entry.modelData.active ? modelData.color : hud.white(0.14); border.width: 1
                                    }
                                    Row {
                                        id: chipRow
                                        anchors.centerIn: parent
                                        spacing: 4
                                        Text { text: entry.modelData.emoji; font.pixelSize: 12 }
                                        Text { text: entry.modelData.name; color: entry.modelData.active ? "black" : hud.white(0.85); font: TiloraTypography.font(11, Font.DemiBold, TiloraTypography.Standard) }
                                    }
                                    TapHandler { onTapped: objectives.activatePlaystyle(modelData.style) }
                                }
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Text { objectName: "xpText"; text: objectives.xpText; color: objectives.accent; font: TiloraTypography.font(11, Font.Bold, TiloraTypography.Rounded) }
                            Item { Layout.fillWidth: true }
                            Text {
                                objectName: "thresholdText"
                                text: objectives.thresholdText
                                color: objectives.isMaxTier ? "yellow" : hud.white(0.7)
                                font: TiloraTypography.font(11, Font.Medium, TiloraTypography.Rounded)
                            }
                        }
                        Bar {
                            objectName: "masteryBar"
                            Layout.fillWidth: true
                            implicitHeight: 7
                            fraction: objectives.masteryProgress; minimumFill: 8
                            fill: objectives.accent; track: hud.white(0.12)
                        }
                        Repeater {
                            model: objectives.perks
                            delegate: RowLayout {
                                id: entry2
                                required property var modelData
                                Layout.fillWidth: true
                                spacing: 6
                                Symbol { name: entry2.modelData.unlocked ? "checkmark.circle.fill" : "lock.fill"; size: 11; color: entry2.modelData.unlocked ? objectives.accent : hud.white(0.4) }
                                Text { text: entry2.modelData.tierText; color: entry2.modelData.unlocked ? "white" : hud.white(0.55); font: TiloraTypography.font(11, Font.Bold, TiloraTypography.Rounded) }
                                Text {
                                    Layout.fillWidth: true
                                    text: entry2.modelData.title; maximumLineCount: 1; elide: Text.ElideRight
                                    color: entry2.modelData.unlocked ? hud.white(0.92) : hud.white(0.55)
                                    font: TiloraTypography.font(11, entry2.modelData.unlocked ? Font.DemiBold : Font.Normal, TiloraTypography.Standard)
                                }
                            }
                        }
                    }
                }

                // Streaming panel.
                Item {
                    objectName: "streamingPanel"
                    Layout.fillWidth: true
                    implicitHeight: streamColumn.implicitHeight + 20
                    ContinuousRect { anchors.fill: parent; radius: 12; fillColor: TiloraPalette.tinted(hud.cyan, 0.1); borderColor: TiloraPalette.tinted(hud.cyan, 0.3); borderWidth: 1 }
                    ColumnLayout {
                        id: streamColumn
                        x: 10; y: 10; width: parent.width - 20
                        spacing: 8
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            Symbol { name: "bolt.horizontal.fill"; size: 12; color: hud.cyan }
                            Text { Layout.fillWidth: true; text: qsTr("Streaming Tile Yields"); color: "white"; font: TiloraTypography.font(12, Font.DemiBold, TiloraTypography.Standard) }
                            Text { objectName: "streamRate"; text: objectives.ratePer10mText; color: hud.cyan; font: TiloraTypography.font(11, Font.Bold, TiloraTypography.Rounded) }
                            Text { objectName: "streamHourly"; text: objectives.hourlyText; color: hud.white(0.68); font: TiloraTypography.font(11, Font.Medium, TiloraTypography.Rounded) }
                        }
                        RowLayout {
                            objectName: "nextCycleLine"
                            visible: objectives.hasNextCycle
                            Layout.fillWidth: true
                            spacing: 8
                            Bar { Layout.fillWidth: true; implicitHeight: 5; fraction: objectives.nextCycleProgress; minimumFill: 6 }
                            Text { text: objectives.nextCycleText; color: hud.white(0.75); font: TiloraTypography.font(11, Font.Medium, TiloraTypography.Monospaced); maximumLineCount: 1 }
                        }
                    }
                }

                // Regional objectives.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    RowLayout {
                        Layout.fillWidth: true
                        Text { Layout.fillWidth: true; text: qsTr("Regional Objectives"); color: hud.white(0.9); font: TiloraTypography.font(12, Font.DemiBold, TiloraTypography.Standard) }
                        Text {
                            objectName: "showAllButton"
                            visible: objectives.showsShowAllButton
                            text: objectives.showAllButtonText; color: hud.cyan
                            font: TiloraTypography.font(11, Font.DemiBold, TiloraTypography.Standard)
                            TapHandler { onTapped: objectives.toggleShowAllQuests() }
                        }
                    }
                    Text {
                        objectName: "noQuestsText"
                        visible: objectives.questCount === 0
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: objectives.noQuestsText
                        color: hud.white(0.65); font: TiloraTypography.font(11, Font.Normal, TiloraTypography.Standard)
                    }
                    Repeater {
                        model: objectives.quests
                        delegate: Item {
                            id: quest
                            required property var modelData
                            objectName: "quest-" + modelData.id
                            Layout.fillWidth: true
                            implicitHeight: questColumn.implicitHeight + 20
                            ContinuousRect {
                                anchors.fill: parent; radius: 12; fillColor: hud.white(0.06)
                                borderColor: quest.modelData.ready ? Qt.rgba(1, 1, 0, 0.55) : hud.white(0.1); borderWidth: 1
                            }
                            ColumnLayout {
                                id: questColumn
                                x: 10; y: 10; width: parent.width - 20
                                spacing: 6
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 6
                                    Text { text: quest.modelData.emoji; font.pixelSize: 14 }
                                    Text { Layout.fillWidth: true; text: quest.modelData.title; textFormat: Text.PlainText; color: "white"; font: TiloraTypography.font(13, Font.Bold, TiloraTypography.Standard); maximumLineCount: 1; elide: Text.ElideRight }
                                    Text { text: quest.modelData.rewardText; color: quest.modelData.color; font: TiloraTypography.font(11, Font.Bold, TiloraTypography.Rounded) }
                                }
                                Text { Layout.fillWidth: true; text: quest.modelData.objective; textFormat: Text.PlainText; wrapMode: Text.WordWrap; color: hud.white(0.75); font: TiloraTypography.font(11.5, Font.Normal, TiloraTypography.Standard) }
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 8
                                    Bar { Layout.fillWidth: true; fraction: quest.modelData.fraction; fill: quest.modelData.completed ? "#22C55E" : quest.modelData.color }
                                    Text { visible: quest.modelData.claimed; text: qsTr("Claimed ✓"); color: hud.white(0.55); font: TiloraTypography.font(11, Font.DemiBold, TiloraTypography.Standard) }
                                    ClaimButton {
                                        objectName: "questClaimButton"
                                        visible: quest.modelData.ready
                                        questTitle: quest.modelData.title
                                        onClaimed: objectives.claimQuest(quest.modelData.id)
                                    }
                                    Text { visible: !quest.modelData.completed && !quest.modelData.claimed; text: quest.modelData.progressText; color: hud.white(0.82); font: TiloraTypography.font(11, Font.Medium, TiloraTypography.Rounded) }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
