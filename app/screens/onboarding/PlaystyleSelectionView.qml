// The playstyle choice: a header, one card per playstyle (emblem, name and
// badge, tagline, description, starter goals), the banner that every
// mechanic stays unlocked, and the Select button. A tap only moves the
// mark; Select stores the marked style through the view model.
import QtQuick
import Qt5Compat.GraphicalEffects
import Tilora

Item {
    id: view
    objectName: "playstyleSelection"
    required property GameViewModel viewModel
    readonly property alias presenter: presenter
    signal playstyleSelected(int style)

    PlaystyleSelectionPresenter {
        id: presenter
        viewModel: view.viewModel
        onPlaystyleSelected: style => view.playstyleSelected(style)
    }

    function styled(size, weight) { return TiloraTypography.font(size, weight, TiloraTypography.Standard) }

    Rectangle { anchors.fill: parent; color: ModeScreenColors.sheetBackground }

    Column {
        id: header
        y: 16
        width: parent.width
        spacing: 6
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Symbol { name: "sparkles"; size: 20; color: ModeScreenColors.systemCyan; anchors.verticalCenter: parent.verticalCenter }
            Text { text: qsTr("Choose Your Playstyle"); font: view.styled(22, Font.Bold); color: "white" }
        }
        Text {
            x: 20; width: parent.width - 40
            text: qsTr("Tailors your starting quests and guidance. No mechanics are locked!")
            font: view.styled(13, Font.Normal)
            color: Qt.rgba(1, 1, 1, 0.70)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }

    Flickable {
        id: scroller
        objectName: "playstyleScroller"
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.bottom: selectButton.top
        anchors.bottomMargin: 16
        width: parent.width
        contentHeight: stack.height + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: stack
            x: 16; y: 8
            width: parent.width - 32
            spacing: 14
            Repeater {
                model: presenter.cards
                delegate: Item {
                    id: card
                    required property var modelData
                    objectName: "playstyleCard-" + modelData.name
                    readonly property bool selected: modelData.selected
                    readonly property color accent: modelData.accent
                    width: stack.width
                    height: body.height + 28
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.name
                    Accessible.onPressAction: presenter.tapCard(modelData.style)

                    ContinuousRect {
                        id: plate
                        anchors.fill: parent
                        radius: 16
                        fillColor: TiloraPalette.opacity(ModeScreenColors.cardFill, 0.92)
                        visible: false
                    }
                    DropShadow {
                        anchors.fill: plate
                        source: plate
                        visible: card.selected
                        radius: 10
                        samples: 21
                        verticalOffset: 2
                        color: TiloraPalette.opacity(card.accent, 0.25)
                        transparentBorder: true
                    }
                    ContinuousRect {
                        anchors.fill: parent
                        radius: 16
                        fillColor: TiloraPalette.opacity(ModeScreenColors.cardFill, 0.92)
                        borderColor: card.selected ? card.accent : Qt.rgba(1, 1, 1, 0.10)
                        borderWidth: card.selected ? 2 : 1
                    }
                    Column {
                        id: body
                        x: 14; y: 14
                        width: parent.width - 28
                        spacing: 12
                        Item {
                            width: parent.width
                            height: 48
                            Item {
                                id: emblem
                                width: 48; height: 48
                                ContinuousRect { anchors.fill: parent; radius: 14; fillColor: TiloraPalette.opacity(card.accent, card.selected ? 0.30 : 0.15) }
                                Text { anchors.centerIn: parent; text: card.modelData.icon; font.pixelSize: 26 }
                            }
                            Column {
                                anchors.left: emblem.right
                                anchors.leftMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                Row {
                                    spacing: 8
                                    Text { text: card.modelData.name; font: view.styled(17, Font.Bold); color: "white" }
                                    Item {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: badgeText.implicitWidth + 12
                                        height: badgeText.implicitHeight + 4
                                        ContinuousRect { anchors.fill: parent; radius: height / 2; fillColor: TiloraPalette.opacity(card.accent, 0.25) }
                                        Text {
                                            id: badgeText
                                            anchors.centerIn: parent
                                            text: card.modelData.badge
                                            font: TiloraTypography.font(9.5, Font.Black, TiloraTypography.Rounded)
                                            color: card.accent
                                        }
                                    }
                                }
                                Text { text: card.modelData.tagline; font: view.styled(12, Font.Normal); color: Qt.rgba(1, 1, 1, 0.75) }
                            }
                            Symbol {
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                name: card.selected ? "checkmark.circle.fill" : "circle"
                                size: 20
                                color: card.selected ? card.accent : Qt.rgba(1, 1, 1, 0.30)
                            }
                        }
                        Text {
                            width: parent.width
                            text: card.modelData.description
                            font: view.styled(12, Font.Normal)
                            color: Qt.rgba(1, 1, 1, 0.85)
                            wrapMode: Text.WordWrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                        }
                        Item {
                            width: parent.width
                            height: goals.height + 20
                            ContinuousRect { anchors.fill: parent; radius: 10; fillColor: Qt.rgba(0, 0, 0, 0.25) }
                            Column {
                                id: goals
                                x: 10; y: 10
                                width: parent.width - 20
                                spacing: 4
                                Text {
                                    text: qsTr("STARTER GOALS")
                                    font: TiloraTypography.font(8.5, Font.Bold, TiloraTypography.Monospaced)
                                    color: card.accent
                                }
                                Repeater {
                                    model: card.modelData.goals
                                    delegate: Row {
                                        id: goalRow
                                        required property string modelData
                                        width: goals.width
                                        spacing: 6
                                        Text { text: "•"; color: card.accent; font: view.styled(11, Font.Normal) }
                                        Text {
                                            width: parent.width - 12
                                            text: goalRow.modelData
                                            font: view.styled(11, Font.Normal)
                                            color: Qt.rgba(1, 1, 1, 0.80)
                                            wrapMode: Text.WordWrap
                                        }
                                    }
                                }
                            }
                        }
                    }
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: presenter.tapCard(card.modelData.style) }
                }
            }
            Item {
                width: stack.width
                height: bannerRow.height + 24
                ContinuousRect {
                    anchors.fill: parent
                    radius: 12
                    fillColor: TiloraPalette.opacity(ModeScreenColors.systemCyan, 0.10)
                    borderColor: TiloraPalette.opacity(ModeScreenColors.systemCyan, 0.25)
                    borderWidth: 1
                }
                Row {
                    id: bannerRow
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 10
                    Symbol { name: "lock.open.fill"; size: 15; color: ModeScreenColors.systemCyan; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        width: parent.width - 25
                        text: qsTr("All mechanics (Walk, Harvesting, Building, Combat, Trade) are 100% unlocked for all playstyles.")
                        font: view.styled(11, Font.Normal)
                        color: Qt.rgba(1, 1, 1, 0.85)
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }
    }

    Item {
        id: selectButton
        objectName: "playstyleSelect"
        x: 16
        width: parent.width - 32
        height: selectRow.implicitHeight + 28
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        Accessible.role: Accessible.Button
        Accessible.name: presenter.selectLabel
        Accessible.onPressAction: presenter.confirm()
        Rectangle {
            id: selectFill
            anchors.fill: parent
            radius: 14
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: ModeScreenColors.systemCyan }
                GradientStop { position: 1; color: ModeScreenColors.systemBlue }
            }
            layer.enabled: true
            layer.effect: DropShadow {
                radius: 8
                samples: 17
                verticalOffset: 3
                color: TiloraPalette.opacity(ModeScreenColors.systemCyan, 0.35)
                transparentBorder: true
            }
        }
        Row {
            id: selectRow
            anchors.centerIn: parent
            spacing: 6
            Text { objectName: "playstyleSelectLabel"; text: presenter.selectLabel; font: view.styled(17, Font.Bold); color: "white" }
            Symbol { name: "arrow.right"; size: 16; color: "white"; anchors.verticalCenter: parent.verticalCenter }
        }
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: presenter.confirm() }
    }
}
