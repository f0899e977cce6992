// The e-mail sign-in sheet: the address, then the mailed code, and the
// region choice while the view model holds a conflict. Nothing here closes
// it while a request runs; a finished link closes it through the view
// model's flag.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

AccountSheetFrame {
    id: sheet
    required property GameViewModel viewModel
    readonly property alias presenter: presenter
    signal dismiss()

    title: presenter.title
    locked: presenter.isSubmitting
    onCloseRequested: if (presenter.cancel()) sheet.dismiss()

    AccountLinkSheetPresenter { id: presenter; viewModel: sheet.viewModel }

    component Spinner: BusyIndicator {
        implicitWidth: 18; implicitHeight: 18; padding: 0; running: visible
        palette.dark: TiloraPalette.electricCyanText
    }

    component RegionCard: ContinuousRect {
        id: card
        property string label
        property string name
        property string stats
        property string buttonTitle
        property int choice
        property int variant
        // Inline components do not see the file's ids.
        required property AccountLinkSheetPresenter flow
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 28
        radius: 14
        fillColor: TiloraPalette.obsidianElevated
        borderColor: TiloraPalette.subtleBorder
        borderWidth: 1
        ColumnLayout {
            id: cardColumn
            anchors.left: parent.left; anchors.right: parent.right; anchors.top: parent.top
            anchors.margins: 14
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                Text { text: card.label; font: TiloraTypography.microBadge; color: TiloraPalette.electricCyanText }
                Item { Layout.fillWidth: true }
                Text { text: card.stats; textFormat: Text.PlainText; font: TiloraTypography.captionMono; color: TiloraPalette.textSecondary }
            }
            Text {
                Layout.fillWidth: true
                text: card.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: TiloraTypography.title
                color: TiloraPalette.textPrimary
            }
            TiloraButton {
                objectName: card.choice === AccountLinkSheetPresenter.KeepAccount ? "keepAccount" : "keepDevice"
                variant: card.variant
                text: card.flow.isSubmitting ? "" : card.buttonTitle
                enabled: !card.flow.isSubmitting
                onClicked: card.flow.resolveConflict(card.choice)
                Spinner { anchors.centerIn: parent; visible: card.flow.isSubmitting }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 14

        // The region choice.
        ColumnLayout {
            objectName: "conflictStep"
            visible: presenter.hasConflict
            Layout.fillWidth: true
            spacing: 14
            RegionCard {
                objectName: "deviceRegionCard"
                flow: presenter
                label: qsTr("This Device")
                name: presenter.deviceRegionName
                stats: presenter.deviceRegionStats
                buttonTitle: qsTr("Keep This Device's Region")
                choice: AccountLinkSheetPresenter.KeepDevice
                variant: TiloraButtonColors.Secondary
            }
            RegionCard {
                objectName: "accountRegionCard"
                flow: presenter
                label: qsTr("Account")
                name: presenter.accountRegionName
                stats: presenter.accountRegionStats
                buttonTitle: qsTr("Keep Account's Region")
                choice: AccountLinkSheetPresenter.KeepAccount
                variant: TiloraButtonColors.Primary
            }
        }

        // The e-mail step.
        ColumnLayout {
            objectName: "emailStep"
            visible: !presenter.hasConflict && presenter.step === AccountLinkSheetPresenter.EnterEmail
            Layout.fillWidth: true
            spacing: 14
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Text { text: qsTr("Email"); font: TiloraTypography.captionBold; color: TiloraPalette.textSecondary }
                AccountInputField {
                    id: emailField
                    objectName: "emailField"
                    Layout.fillWidth: true
                    focus: true
                    placeholderText: "you@example.com"
                    text: presenter.emailInput
                    onTextEdited: presenter.emailInput = text
                    onSubmitted: presenter.submitEmail()
                    readOnly: presenter.isSubmitting
                }
            }
            TiloraButton {
                objectName: "sendCode"
                text: presenter.isSubmitting ? "" : qsTr("Send Code")
                enabled: presenter.canSendCode
                onClicked: presenter.submitEmail()
                Spinner { anchors.centerIn: parent; visible: presenter.isSubmitting }
            }
            Text {
                objectName: "memoryOnlyNote"
                visible: presenter.keepsSessionForThisRunOnly
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("No secure keychain answers on this desktop, so you stay signed in only until the game closes.")
                font: TiloraTypography.caption
                color: TiloraPalette.sovereignGold
            }
        }

        // The code step.
        ColumnLayout {
            objectName: "codeStep"
            visible: !presenter.hasConflict && presenter.step === AccountLinkSheetPresenter.EnterCode
            Layout.fillWidth: true
            spacing: 14
            onVisibleChanged: if (visible) codeField.forceActiveFocus()
            RowLayout {
                Layout.fillWidth: true
                Text {
                    objectName: "verifyingAddress"
                    Layout.fillWidth: true
                    text: presenter.addressBeingVerified
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: TiloraTypography.captionBold
                    color: TiloraPalette.textSecondary
                }
                Text {
                    objectName: "changeEmail"
                    text: qsTr("Change Email")
                    font: TiloraTypography.captionBold
                    color: TiloraPalette.electricCyanText
                    opacity: presenter.isSubmitting ? 0.4 : 1
                    TapHandler { enabled: !presenter.isSubmitting; onTapped: presenter.changeEmail() }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                Text { text: qsTr("Enter 8-digit code"); font: TiloraTypography.captionBold; color: TiloraPalette.textSecondary }
                AccountInputField {
                    id: codeField
                    objectName: "codeField"
                    Layout.fillWidth: true
                    placeholderText: "00000000"
                    font.family: "monospace"
                    font.pixelSize: 20
                    font.bold: true
                    text: presenter.codeInput
                    onTextEdited: presenter.codeInput = text
                    onSubmitted: presenter.submitCode()
                    readOnly: presenter.isSubmitting
                }
            }
            TiloraButton {
                objectName: "verify"
                text: presenter.isSubmitting ? "" : qsTr("Verify")
                enabled: presenter.canVerify
                onClicked: presenter.submitCode()
                Spinner { anchors.centerIn: parent; visible: presenter.isSubmitting }
            }
            TiloraButton {
                objectName: "resendCode"
                variant: TiloraButtonColors.Secondary
                text: qsTr("Resend Code")
                enabled: !presenter.isSubmitting
                onClicked: presenter.submitEmail()
            }
        }
    }

    AccountErrorRow {
        objectName: "errorRow"
        visible: presenter.errorMessage !== ""
        message: presenter.errorMessage
    }
}
