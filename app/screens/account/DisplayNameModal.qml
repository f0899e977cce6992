// The display-name modal, the topmost layer of the game screen: the name
// field with its counter and live verdict, the Game Center suggestion, and
// Confirm. Escape, the close button, "Cancel" and the backdrop close it only
// when the prompt may be dismissed and no confirm runs.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

FocusScope {
    id: modal
    required property GameViewModel viewModel
    readonly property alias presenter: presenter
    focus: true

    DisplayNameModalPresenter { id: presenter; viewModel: modal.viewModel }
    Component.onCompleted: presenter.open()
    Keys.onEscapePressed: (event) => { event.accepted = true; presenter.close() }

    readonly property color statusColor: {
        switch (presenter.status) {
        case DisplayNameModalPresenter.Checking: return TiloraPalette.electricCyanText
        case DisplayNameModalPresenter.Available: return TiloraPalette.strideEmerald
        case DisplayNameModalPresenter.Invalid: return TiloraPalette.sovereignGold
        case DisplayNameModalPresenter.Taken:
        case DisplayNameModalPresenter.NetworkError: return TiloraPalette.hostileCrimson
        default: return TiloraPalette.textMuted
        }
    }
    readonly property color fieldBorder: {
        const c = TiloraPalette.electricCyan, e = TiloraPalette.strideEmerald, r = TiloraPalette.hostileCrimson
        switch (presenter.status) {
        case DisplayNameModalPresenter.Checking: return TiloraPalette.tinted(c, 0.65)
        case DisplayNameModalPresenter.Available: return TiloraPalette.tinted(e, 0.75)
        case DisplayNameModalPresenter.Invalid:
        case DisplayNameModalPresenter.Taken:
        case DisplayNameModalPresenter.NetworkError: return TiloraPalette.tinted(r, 0.8)
        default: return TiloraPalette.subtleBorder
        }
    }
    readonly property string statusSymbol: {
        switch (presenter.status) {
        case DisplayNameModalPresenter.Available: return "checkmark.circle.fill"
        case DisplayNameModalPresenter.Invalid: return "exclamationmark.triangle.fill"
        case DisplayNameModalPresenter.Taken: return "xmark.octagon.fill"
        case DisplayNameModalPresenter.NetworkError: return "wifi.exclamationmark"
        default: return ""
        }
    }

    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.62) }
    MouseArea { objectName: "nameBackdrop"; anchors.fill: parent; onClicked: presenter.close() }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, card.height + 48)
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        Item {
            width: parent.width
            height: Math.max(modal.height, card.height + 48)
            ContinuousRect {
                id: card
                objectName: "nameCard"
                anchors.centerIn: parent
                width: Math.min(420, modal.width - 40)
                height: cardColumn.implicitHeight + 36
                radius: 22
                fillColor: TiloraPalette.obsidianSurface
                borderColor: TiloraPalette.tinted(TiloraPalette.electricCyan, 0.4)
                borderWidth: 1.3
                MouseArea { anchors.fill: parent }

                ColumnLayout {
                    id: cardColumn
                    anchors.left: parent.left; anchors.right: parent.right; anchors.top: parent.top
                    anchors.margins: 18
                    spacing: 16

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        ContinuousRect {
                            implicitWidth: 44; implicitHeight: 44; radius: 12
                            fillColor: TiloraPalette.tinted(TiloraPalette.electricCyan, 0.16)
                            Symbol { anchors.centerIn: parent; name: "person.text.rectangle.fill"; size: 22; color: TiloraPalette.electricCyanText }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text { objectName: "nameTitle"; text: presenter.title; font: TiloraTypography.title; color: TiloraPalette.textPrimary; Layout.fillWidth: true; elide: Text.ElideRight }
                            Text { text: qsTr("Unique player name shown on the map."); font: TiloraTypography.caption; color: TiloraPalette.textSecondary; Layout.fillWidth: true; wrapMode: Text.Wrap }
                        }
                        Symbol {
                            objectName: "nameClose"
                            visible: presenter.canDismiss
                            name: "xmark.circle.fill"; size: 22; color: TiloraPalette.textMuted
                            opacity: presenter.isSubmitting ? 0.4 : 1
                            Accessible.name: qsTr("Close Display Name Prompt")
                            TapHandler { enabled: !presenter.isSubmitting; onTapped: presenter.close() }
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        RowLayout {
                            Layout.fillWidth: true
                            Text { text: qsTr("Display Name"); font: TiloraTypography.captionBold; color: TiloraPalette.textSecondary }
                            Item { Layout.fillWidth: true }
                            Text {
                                objectName: "nameCounter"
                                text: presenter.counterText
                                font: TiloraTypography.captionMono
                                color: presenter.isOverLimit ? TiloraPalette.hostileCrimson : TiloraPalette.textMuted
                            }
                        }
                        TextField {
                            id: nameField
                            objectName: "nameField"
                            Layout.fillWidth: true
                            placeholderText: qsTr("e.g. HexPlayer")
                            placeholderTextColor: TiloraPalette.textMuted
                            font: TiloraTypography.bodyBold
                            color: TiloraPalette.textPrimary
                            leftPadding: 14; rightPadding: 14; topPadding: 11; bottomPadding: 11
                            inputMethodHints: Qt.ImhNoPredictiveText
                            selectByMouse: true
                            text: presenter.draftName
                            onTextEdited: presenter.draftName = text
                            Keys.onReturnPressed: presenter.submitName()
                            Keys.onEnterPressed: presenter.submitName()
                            background: ContinuousRect {
                                radius: 12
                                fillColor: TiloraPalette.obsidianElevated
                                borderColor: modal.fieldBorder
                                borderWidth: 1.3
                            }
                        }
                        RowLayout {
                            objectName: "nameStatus"
                            Layout.fillWidth: true
                            spacing: 6
                            BusyIndicator {
                                visible: presenter.status === DisplayNameModalPresenter.Checking
                                running: visible
                                implicitWidth: 14; implicitHeight: 14; padding: 0
                                palette.dark: TiloraPalette.electricCyanText
                            }
                            Symbol { visible: modal.statusSymbol !== ""; name: modal.statusSymbol !== "" ? modal.statusSymbol : "checkmark.circle.fill"; size: 13; color: modal.statusColor }
                            Text {
                                objectName: "nameStatusText"
                                Layout.fillWidth: true
                                text: presenter.statusText
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font: TiloraTypography.caption
                                color: modal.statusColor
                            }
                        }
                    }

                    ContinuousRect {
                        objectName: "gameCenterChip"
                        visible: presenter.gameCenterSuggestion !== ""
                        implicitWidth: chipRow.implicitWidth + 24
                        implicitHeight: chipRow.implicitHeight + 12
                        radius: 999
                        fillColor: TiloraPalette.tinted(TiloraPalette.settlerIndigo, 0.18)
                        borderColor: TiloraPalette.tinted(TiloraPalette.settlerIndigo, 0.5)
                        borderWidth: 1
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 6
                            Symbol { name: "gamecontroller.fill"; size: 13; color: TiloraPalette.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: qsTr("Use Game Center: %1").arg(presenter.gameCenterSuggestion); textFormat: Text.PlainText; font: TiloraTypography.captionBold; color: TiloraPalette.textPrimary }
                        }
                        TapHandler { onTapped: presenter.useGameCenterSuggestion() }
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        TiloraButton {
                            objectName: "nameCancel"
                            visible: presenter.canDismiss
                            isFullWidth: false
                            variant: TiloraButtonColors.Secondary
                            text: qsTr("Cancel")
                            enabled: !presenter.isSubmitting
                            onClicked: presenter.close()
                        }
                        TiloraButton {
                            objectName: "nameConfirm"
                            symbol: presenter.isSubmitting ? "" : "checkmark.seal.fill"
                            text: presenter.isSubmitting ? qsTr("Registering...") : qsTr("Confirm Display Name")
                            enabled: presenter.canSubmit
                            onClicked: presenter.submitName()
                        }
                    }
                }
            }
        }
    }

    // The field takes the keys shortly after the modal appears.
    Timer { interval: 180; running: true; onTriggered: nameField.forceActiveFocus() }
}
