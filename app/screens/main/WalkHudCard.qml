// The walk card of the dock: the walk's title and the tile underfoot, End
// Walk, the four running counters, the camera-follow chip, the line about
// the tile underfoot, and the four step buttons. Empty with no walk.
import QtQuick
import Tilora

HudCapsule {
    id: card
    property GameViewModel viewModel: null
    // Set while the card leaves the dock: it keeps its last values.
    property bool frozen: false
    // The HUD scale's factor for the texts.
    property real textScale: 1
    readonly property alias presenter: presenter
    WalkCardPresenter { id: presenter; viewModel: card.viewModel; frozen: card.frozen }
    HudClickShield { parent: card }
    readonly property color teal: Qt.rgba(0, 0.9, 0.7, 1)
    readonly property color green: Qt.rgba(0.2, 0.78, 0.35, 1)
    readonly property color cyan: TiloraPalette.fixed("electricCyan", true)

    visible: presenter.hasWalk
    radius: 20
    fillColor: Qt.rgba(0.06, 0.09, 0.16, 0.93)
    borderColor: Qt.rgba(0.2, 0.78, 0.35, 0.45)
    borderWidth: 1.4
    shadowRadius: 14
    shadowOffset: 5
    horizontalPadding: 13
    verticalPadding: 13

    component Chip: Item {
        id: chip
        property string label: ""
        property color fill: Qt.rgba(1, 1, 1, 0.1)
        property color textColor: "white"
        property real hPad: 8
        property real vPad: 4
        property real textScale: 1
        signal clicked()
        implicitWidth: chipText.implicitWidth + 2 * hPad
        implicitHeight: chipText.implicitHeight + 2 * vPad
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.onPressAction: chip.clicked()
        Rectangle { anchors.fill: parent; radius: height / 2; color: chip.fill }
        Text { id: chipText; anchors.centerIn: parent; text: chip.label; color: chip.textColor; font: TiloraTypography.scaled(TiloraTypography.microBadge, chip.textScale) }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: chip.clicked() }
    }

    Column {
        width: card.width - 26
        spacing: 10
        Item {
            width: parent.width
            height: Math.max(header.implicitHeight, endWalk.implicitHeight)
            Row {
                id: header
                spacing: 8
                Symbol { anchors.verticalCenter: parent.verticalCenter; name: "figure.walk.circle.fill"; size: 24; color: card.green }
                Column {
                    spacing: 1
                    anchors.verticalCenter: parent.verticalCenter
                    Text { text: qsTr("Walk Mode"); color: "white"; font.pixelSize: Math.round(15 * card.textScale); font.bold: true }
                    Text {
                        width: card.width - 26 - 32 - endWalk.width - 12
                        text: presenter.underfootText
                        textFormat: Text.PlainText
                        color: Qt.rgba(1, 1, 1, 0.68)
                        font: TiloraTypography.scaled(TiloraTypography.microBadge, card.textScale)
                        elide: Text.ElideRight
                    }
                }
            }
            Chip {
                textScale: card.textScale
                id: endWalk
                objectName: "endWalkButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                label: qsTr("End Walk")
                fill: Qt.rgba(1, 0.23, 0.19, 0.18)
                textColor: Qt.rgba(1, 0.23, 0.19, 1)
                hPad: 10
                vPad: 5
                onClicked: presenter.endWalk()
            }
        }
        Row {
            spacing: 6
            Repeater {
                model: [
                    { text: presenter.hexesText, color: "white" },
                    { text: presenter.foundText, color: card.cyan },
                    { text: presenter.claimedText, color: card.teal },
                    { text: presenter.earnedText, color: card.cyan }
                ]
                Text {
                    required property var modelData
                    text: modelData.text
                    textFormat: Text.PlainText
                    color: modelData.color
                    font: TiloraTypography.scaled(TiloraTypography.captionBold, card.textScale)
                }
            }
        }
        Chip {
            textScale: card.textScale
            objectName: "cameraChip"
            label: presenter.cameraText
            fill: presenter.cameraLocked ? card.cyan : Qt.rgba(1, 1, 1, 0.12)
            textColor: presenter.cameraLocked ? "black" : Qt.rgba(1, 1, 1, 0.8)
            hPad: 9
            vPad: 4.5
            onClicked: presenter.toggleCamera()
        }
        Text {
            visible: presenter.underfootRow === WalkCardPresenter.AutoClaimNotice
            text: qsTr("⚡️ Auto-claiming Wild hexes underfoot (0 LR)!")
            color: Qt.rgba(0, 0.9, 0.7, 0.92)
            font.pixelSize: Math.round(11 * card.textScale)
            font.weight: Font.Medium
        }
        Item {
            id: claim
            objectName: "claimUnderfootButton"
            visible: presenter.underfootRow === WalkCardPresenter.ClaimButton
            enabled: presenter.canClaim
            width: parent.width
            height: claimRow.implicitHeight + 16
            readonly property color ink: presenter.canClaim ? "black" : Qt.rgba(1, 1, 1, 0.5)
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Claim Hex Underfoot (-1 ⬡)")
            ContinuousRect {
                anchors.fill: parent
                radius: 10
                fillColor: presenter.canClaim ? card.cyan : Qt.rgba(1, 1, 1, 0.12)
            }
            Row {
                id: claimRow
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Symbol { anchors.verticalCenter: parent.verticalCenter; name: "flag.fill"; size: 12; color: claim.ink }
                Text { text: qsTr("Claim Hex Underfoot (-1 ⬡)"); color: claim.ink; font: TiloraTypography.scaled(TiloraTypography.captionBold, card.textScale) }
            }
            Text {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: presenter.underfootBiome
                color: claim.ink
                font: TiloraTypography.scaled(TiloraTypography.captionBold, card.textScale)
            }
            TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: presenter.claimUnderfoot() }
        }
        Row {
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Step:")
                color: Qt.rgba(1, 1, 1, 0.6)
                font: TiloraTypography.scaled(TiloraTypography.microBadge, card.textScale)
            }
            Repeater {
                model: presenter.stepLabels
                Chip {
                    textScale: card.textScale
                    required property int index
                    required property string modelData
                    objectName: "stepButton" + index
                    label: modelData
                    onClicked: presenter.step(index)
                }
            }
        }
    }
}
