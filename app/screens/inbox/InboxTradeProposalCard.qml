// A resource trade proposal: what the partner offers and asks, the expiry
// or the shortfall, the counter-offer editor when it is open here, and the
// answers. An accepted offer shows no answers; a counter the player sent
// shows no Accept.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

Column {
    id: trade
    required property var payload
    required property int row
    required property InboxFeedPresenter presenter
    topPadding: 4
    spacing: 10

    component Side: ContinuousRect {
        id: side
        property color accent
        property string heading
        property var entries
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: sideColumn.implicitHeight + 18
        radius: 10
        fillColor: TiloraPalette.opacity(accent, 0.10)
        borderColor: TiloraPalette.opacity(accent, 0.30)
        borderWidth: 0.9
        Column {
            id: sideColumn
            x: 9; y: 9
            spacing: 4
            Text { text: side.heading; font: TiloraTypography.microBadge; color: side.accent }
            InboxResourceRow { entries: side.entries }
        }
    }

    ContinuousRect {
        width: parent.width
        height: header.implicitHeight + 14
        radius: 9
        fillColor: TiloraPalette.subtleFill
        borderColor: TiloraPalette.subtleBorder
        borderWidth: 0.9
        RowLayout {
            id: header
            anchors.fill: parent
            anchors.leftMargin: 10; anchors.rightMargin: 10
            spacing: 6
            Symbol { name: "tram.fill"; size: 12; color: TiloraPalette.electricCyanText }
            Text { Layout.fillWidth: true; elide: Text.ElideRight; text: trade.payload.headline; font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
            BadgePill { text: qsTr("Trade Route"); tint: TiloraPalette.strideEmerald }
        }
    }
    RowLayout {
        width: parent.width
        spacing: 8
        Side { accent: TiloraPalette.strideEmerald; heading: qsTr("THEY OFFER"); entries: trade.payload.theyOffer }
        Symbol { name: "arrow.left.arrow.right"; size: 15; color: TiloraPalette.electricCyanText }
        Side { accent: TiloraPalette.sovereignGold; heading: qsTr("THEY REQUEST"); entries: trade.payload.theyRequest }
    }
    RowLayout {
        width: parent.width
        Row {
            spacing: 4
            Symbol {
                name: trade.payload.statusIcon; size: 11
                color: trade.payload.expired ? TiloraPalette.hostileCrimson : TiloraPalette.textSecondary
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "expiryText"
                text: trade.payload.statusText; font: TiloraTypography.captionMono
                color: trade.payload.expired ? TiloraPalette.hostileCrimson : TiloraPalette.textSecondary
            }
        }
        Item { Layout.fillWidth: true }
        Text {
            visible: trade.payload.shortfall !== ""
            text: trade.payload.shortfall; font: TiloraTypography.microBadge; color: TiloraPalette.sovereignGold
        }
    }

    // Built only while open: its pickers are the heaviest part of the card.
    Loader {
        objectName: "counterEditor"
        active: trade.payload.editorOpen
        visible: active
        width: parent.width
        sourceComponent: ContinuousRect {
            height: editor.implicitHeight + 20
            radius: 10
            fillColor: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.08)
            borderColor: TiloraPalette.opacity(TiloraPalette.electricCyan, 0.32)
            borderWidth: 1
            Column {
                id: editor
                x: 10; y: 10
                width: parent.width - 20
                spacing: 8
                Text { text: qsTr("Propose Counter-Exchange"); font: TiloraTypography.captionBold; color: TiloraPalette.electricCyanText }
                RowLayout {
                    width: parent.width
                    spacing: 12
                    Repeater {
                        model: [
                            { label: qsTr("You Offer"), type: trade.presenter.counterOfferedType, count: trade.presenter.counterOfferedCount, offered: true },
                            { label: qsTr("You Request"), type: trade.presenter.counterRequestedType, count: trade.presenter.counterRequestedCount, offered: false }
                        ]
                        Column {
                            id: entry
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 3
                            function pick(type, count) {
                                if (modelData.offered) trade.presenter.setCounterOffered(type, count)
                                else trade.presenter.setCounterRequested(type, count)
                            }
                            Text { text: entry.modelData.label; font: TiloraTypography.microBadge; color: TiloraPalette.textSecondary }
                            Row {
                                spacing: 6
                                ComboBox {
                                    objectName: entry.modelData.offered ? "offeredResource" : "requestedResource"
                                    width: 110
                                    model: trade.presenter.resourceOptions
                                    currentIndex: entry.modelData.type
                                    onActivated: (i) => parent.parent.pick(i, modelData.count)
                                }
                                SpinBox {
                                    objectName: entry.modelData.offered ? "offeredCount" : "requestedCount"
                                    from: 1; to: 20
                                    value: entry.modelData.count
                                    onValueModified: parent.parent.pick(entry.modelData.type, value)
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: entry.modelData.count; font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary
                                }
                            }
                        }
                    }
                }
                RowLayout {
                    width: parent.width
                    spacing: 8
                    TiloraButton {
                        objectName: "cancelCounter"
                        isFullWidth: false; minHeight: 30; horizontalPadding: 12; verticalPadding: 6
                        variant: TiloraButtonColors.Ghost
                        text: qsTr("Cancel")
                        onClicked: trade.presenter.cancelCounter()
                    }
                    Item { Layout.fillWidth: true }
                    TiloraButton {
                        objectName: "sendCounter"
                        isFullWidth: false; minHeight: 30; horizontalPadding: 12; verticalPadding: 6
                        variant: TiloraButtonColors.Primary
                        text: qsTr("Send Counter 🤝")
                        onClicked: trade.presenter.sendCounter(trade.row)
                    }
                }
            }
        }
    }

    RowLayout {
        visible: trade.payload.showsAnswers
        width: parent.width
        spacing: 8
        TiloraButton {
            objectName: "acceptTrade"
            visible: trade.payload.showsAccept
            minHeight: 44; horizontalPadding: 10
            variant: TiloraButtonColors.Primary
            symbol: "checkmark"
            text: qsTr("Accept")
            enabled: trade.payload.acceptEnabled
            onClicked: trade.presenter.accept(trade.row)
        }
        TiloraButton {
            objectName: "counterTrade"
            minHeight: 44; horizontalPadding: 10
            variant: TiloraButtonColors.Secondary
            text: qsTr("Counter")
            enabled: trade.payload.counterEnabled
            onClicked: trade.presenter.toggleCounter(trade.row)
        }
        TiloraButton {
            objectName: "declineTrade"
            minHeight: 44; horizontalPadding: 10
            variant: TiloraButtonColors.Destructive
            text: qsTr("Decline")
            onClicked: trade.presenter.decline(trade.row)
        }
    }
}
