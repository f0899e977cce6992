// The first-run onboarding sheet: a progress bar of four capsules, the
// current step (welcome, privacy-safe origin, playstyle, summary) and the
// bar of Back and Continue. Continue on the summary places the Home Base at
// the chosen origin, switches the flow off and closes the sheet. Built
// afresh for every presentation, so each opening starts at the welcome.
import QtQuick
import Tilora

Item {
    id: sheet
    objectName: "onboardingSheet"
    required property GameViewModel viewModel
    readonly property alias presenter: presenter
    signal dismiss()

    OnboardingFlowPresenter {
        id: presenter
        viewModel: sheet.viewModel
        onDismissRequested: sheet.dismiss()
    }

    function headline(size) { return TiloraTypography.font(size, Font.Bold, TiloraTypography.Standard) }

    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.45) }
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }  // the game below takes no input

    ContinuousRect {
        id: panel
        objectName: "onboardingPanel"
        anchors.centerIn: parent
        width: Math.min(620, sheet.width - 24)
        height: sheet.height - 32
        radius: 18
        fillColor: ModeScreenColors.sheetBackground
        clip: true

        Row {
            id: progress
            objectName: "onboardingProgress"
            x: 20; y: 14
            width: parent.width - 40
            height: 4
            spacing: 6
            Repeater {
                model: presenter.stepCount
                delegate: ContinuousRect {
                    required property int index
                    objectName: "progressCapsule" + index
                    readonly property bool lit: index <= presenter.stepIndex
                    width: (progress.width - 3 * progress.spacing) / 4
                    height: 4
                    radius: 2
                    fillColor: lit ? ModeScreenColors.systemCyan : Qt.rgba(1, 1, 1, 0.18)
                }
            }
        }

        Loader {
            id: stepLoader
            objectName: "onboardingStep"
            anchors.top: progress.bottom
            anchors.topMargin: 8
            anchors.bottom: bar.top
            width: parent.width
            sourceComponent: presenter.stepIndex === 0 ? welcomeStep
                           : presenter.stepIndex === 1 ? originStep
                           : presenter.stepIndex === 2 ? playstyleStep
                           : summaryStep
        }
        Component { id: welcomeStep; OnboardingWelcomeStep {} }
        Component { id: originStep; SafeOriginStep { presenter: sheet.presenter } }
        Component {
            id: playstyleStep
            // The flow waits for no choice; Continue stores the marked one.
            PlaystyleSelectionView {
                id: styleView
                viewModel: sheet.viewModel
                readonly property int markedStyle: styleView.presenter.selectedStyle
                onMarkedStyleChanged: sheet.presenter.markPlaystyle(markedStyle)
                Component.onCompleted: sheet.presenter.markPlaystyle(markedStyle)
            }
        }
        Component { id: summaryStep; OnboardingSummaryStep { presenter: sheet.presenter } }

        Rectangle {
            id: bar
            objectName: "onboardingBar"
            anchors.bottom: parent.bottom
            width: parent.width
            height: continueButton.height + 24
            color: ModeScreenColors.sheetBar

            Item {
                id: backButton
                objectName: "onboardingBack"
                visible: presenter.showsBack
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: backLabel.implicitWidth + 32
                height: backLabel.implicitHeight + 24
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Back")
                Accessible.onPressAction: presenter.back()
                ContinuousRect { anchors.fill: parent; radius: 12; fillColor: Qt.rgba(1, 1, 1, 0.10) }
                Text {
                    id: backLabel
                    anchors.centerIn: parent
                    text: qsTr("Back")
                    font: sheet.headline(15)
                    color: Qt.rgba(1, 1, 1, 0.75)
                }
                // A mouse area, not a tap handler: the press must stop here and
                // never reach a control of the game screen under the sheet.
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: presenter.back() }
            }

            Item {
                id: continueButton
                objectName: "onboardingContinue"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: continueRow.implicitWidth + 44
                height: continueRow.implicitHeight + 24
                Accessible.role: Accessible.Button
                Accessible.name: presenter.continueLabel
                Accessible.onPressAction: presenter.goOn()
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: presenter.continueIsLaunch ? ModeScreenColors.systemGreen : ModeScreenColors.systemCyan }
                        GradientStop { position: 1; color: presenter.continueIsLaunch ? ModeScreenColors.systemTeal : ModeScreenColors.systemBlue }
                    }
                }
                Row {
                    id: continueRow
                    anchors.centerIn: parent
                    spacing: 6
                    Text {
                        objectName: "onboardingContinueLabel"
                        text: presenter.continueLabel
                        font: sheet.headline(17)
                        color: "white"
                    }
                    Symbol { name: presenter.continueSymbol; size: 16; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                }
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: presenter.goOn() }
            }
        }
    }
}
