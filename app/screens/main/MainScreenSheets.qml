// Every modal screen of the game, each in its own slot that is filled
// while its view-model flag is set (one at a time, in the order below),
// and the war declaration dialog above them. The slots of screens that
// other parts of the program bring stay empty until then.
import QtQuick
import Tilora

Item {
    id: sheets
    property GameViewModel viewModel: null
    // The text size setting's factor: the sheets are drawn that much
    // larger, laid out in the window's size divided by it, so they still fit.
    property real textScale: 1
    // The display-name modal, which the root shows.
    property bool showsDisplayNameModal: false
    readonly property alias presenter: sheetsPresenter
    readonly property int presented: sheetsPresenter.presentedSheet

    MainSheetsPresenter { id: sheetsPresenter; viewModel: sheets.viewModel }

    // Below every sheet: what a sheet's own controls leave (a wheel at the
    // end of its list, a right-button drag, a pinch) stops here, not on the
    // map behind it.
    InputShield {
        objectName: "sheetInputShield"
        anchors.fill: parent
        z: -1
        visible: sheets.presented !== MainSheetsPresenter.NoSheet || sheetsPresenter.showsWarDialog
    }

    Item {
        id: zoom
        objectName: "sheetZoom"
        width: sheets.width / sheets.textScale
        height: sheets.height / sheets.textScale
        scale: sheets.textScale
        transformOrigin: Item.TopLeft

        // The World Hub, with the in-game shop as one of its sections.
        Loader {
            objectName: "regionSheetLoader"
            anchors.fill: parent
            active: sheets.presented === MainSheetsPresenter.RegionSheet
            sourceComponent: WorldHubSheet {
                viewModel: sheets.viewModel
                onDismiss: sheetsPresenter.sheetClosed(MainSheetsPresenter.RegionSheet)
            }
        }
        Loader {
            objectName: "settingsLoader"
            anchors.fill: parent
            active: sheets.presented === MainSheetsPresenter.SettingsSheet
            sourceComponent: SettingsHubSheet {
                viewModel: sheets.viewModel
                onDismiss: sheetsPresenter.sheetClosed(MainSheetsPresenter.SettingsSheet)
                onReturnAfterward: destination => { sheets.returnPage = destination; sheets.returnArmed = false }
            }
            onLoaded: if (sheets.reopenPage !== "") { item.open(sheets.reopenPage); sheets.reopenPage = "" }
        }
        Loader {
            objectName: "developerToolsLoader"
            anchors.fill: parent
            active: sheets.presented === MainSheetsPresenter.DeveloperToolsSheet
            sourceComponent: DeveloperToolsSheet {
                viewModel: sheets.viewModel
                onDismiss: sheetsPresenter.sheetClosed(MainSheetsPresenter.DeveloperToolsSheet)
            }
        }
        Loader {
            objectName: "diplomacySheetLoader"
            anchors.fill: parent
            active: sheets.presented === MainSheetsPresenter.DiplomacySheet
            // The dashboard writes its flag back itself when it closes.
            sourceComponent: DiplomacyDashboardSheet { viewModel: sheets.viewModel }
        }
        Loader {
            objectName: "inboxSheetLoader"
            anchors.fill: parent
            active: sheets.presented === MainSheetsPresenter.InboxSheet
            // The feed writes its flag back itself when it closes.
            sourceComponent: InboxActivityFeedSheet { viewModel: sheets.viewModel }
        }
        Loader {
            objectName: "privacySettingsSheetLoader"
            anchors.fill: parent
            active: sheets.presented === MainSheetsPresenter.PrivacySettingsSheet
            sourceComponent: PrivacySheet {
                viewModel: sheets.viewModel
                onDismiss: sheetsPresenter.sheetClosed(MainSheetsPresenter.PrivacySettingsSheet)
            }
        }
        Loader {
            objectName: "accountLinkSheetLoader"
            anchors.fill: parent
            active: sheets.presented === MainSheetsPresenter.AccountLinkSheet
            sourceComponent: AccountLinkSheet {
                viewModel: sheets.viewModel
                onDismiss: sheetsPresenter.sheetClosed(MainSheetsPresenter.AccountLinkSheet)
            }
        }
        // Built for the hex being reported (reportQ, reportR).
        Loader {
            objectName: "tileReportSheetLoader"
            anchors.fill: parent
            active: sheets.presented === MainSheetsPresenter.TileReportSheet
            sourceComponent: TileReportSheet {
                viewModel: sheets.viewModel
                reportQ: sheetsPresenter.reportQ
                reportR: sheetsPresenter.reportR
                onDismiss: sheetsPresenter.sheetClosed(MainSheetsPresenter.TileReportSheet)
            }
        }
        Loader {
            objectName: "onboardingSheetLoader"
            anchors.fill: parent
            active: sheets.presented === MainSheetsPresenter.OnboardingSheet
            sourceComponent: OnboardingFlowSheet {
                viewModel: sheets.viewModel
                onDismiss: sheetsPresenter.sheetClosed(MainSheetsPresenter.OnboardingSheet)
            }
        }
        // Built afresh for every presentation, so the lobby opens on 1v1; both
        // write their flags back through their presenters when closed.
        Loader {
            objectName: "matchmakingLobbySheetLoader"
            anchors.fill: parent
            active: sheets.presented === MainSheetsPresenter.MatchmakingLobbySheet
            sourceComponent: MatchmakingLobbySheet { viewModel: sheets.viewModel }
        }
        Loader {
            objectName: "seasonalEraHubSheetLoader"
            anchors.fill: parent
            active: sheets.presented === MainSheetsPresenter.SeasonalEraHubSheet
            sourceComponent: SeasonalEraHubSheet { viewModel: sheets.viewModel }
        }
    }

    // Rename and Link Email close the settings for their own screen; once
    // that screen has shown and closed, the settings come back on the page
    // the player left.
    property string returnPage: ""
    property bool returnArmed: false
    property string reopenPage: ""
    readonly property bool accountScreenShown: sheets.presented === MainSheetsPresenter.AccountLinkSheet
                                               || sheets.showsDisplayNameModal
    onAccountScreenShownChanged: {
        if (returnPage === "") return
        if (accountScreenShown) { returnArmed = true; return }
        if (!returnArmed) return
        reopenPage = returnPage
        returnPage = ""
        returnArmed = false
        // Not from inside the presenter's own update.
        Qt.callLater(() => sheetsPresenter.reopenSettings())
    }

    WarDeclarationDialog {
        objectName: "warDialog"
        anchors.fill: parent
        z: 10
        presenter: sheetsPresenter
    }
}
