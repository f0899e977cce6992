// The account sheet and the display-name modal in a real window, opened
// through the view model's flags on the game screen, against a loopback
// account API: every step of the sign-in (e-mail, code, region choice, a
// server error), the lock while a request stalls (Escape and a click beside
// the panel do not close it), the modal's mandatory and editor forms, the
// tile report form, the privacy sheet and the Online & Profile settings page.
// Each state is saved as a screenshot.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 900
    height: 760

    Component { id: mainView; MainGameView { id: mainGameView; width: root.width; height: root.height; viewModel: testHooks.newViewModel(mainGameView) } }

    TiloraTestCase {
        id: tc
        name: "AccountSheets"
        when: windowShown

        // `settle` lets animations finish for the picture only; checks wait on conditions.
        function shot(item, label, settle) {
            if (settle) wait(settle)
            wait(260)  // the buttons' colour transitions
            grabImage(item).save(testHooks.screenshotDir + "/account-" + label + ".png")
        }

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            const kids = item.children
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name)
                if (found) return found
            }
            return null
        }

        // True once no shown item under `item` waits for its layout pass.
        function laidOut(item) {
            if (!item.visible) return true
            if (isPolishScheduled(item)) return false
            const kids = item.children
            for (let i = 0; i < kids.length; ++i)
                if (!laidOut(kids[i])) return false
            return true
        }

        function centreWithin(item, flick) {
            const c = item.mapToItem(flick, item.width / 2, item.height / 2)
            return c.x >= 0 && c.y >= 0 && c.x <= flick.width && c.y <= flick.height
        }

        // Scrolls the item's sheet so the item is on screen, then clicks it.
        function tap(item) {
            verify(item, "item to tap")
            let flick = null
            for (let p = item.parent; p; p = p.parent) {
                if (p.contentY !== undefined && p.contentItem !== undefined && p.flickableDirection !== undefined) {
                    flick = p
                    const y = item.mapToItem(p.contentItem, 0, 0).y
                    if (y < p.contentY || y + item.height > p.contentY + p.height)
                        p.contentY = Math.max(0, Math.min(y - p.height / 3, p.contentHeight - p.height))
                    break
                }
            }
            // The click lands on the item once its flickable is laid out and shows its centre.
            tryVerify(() => item.visible && (!flick || (laidOut(flick) && centreWithin(item, flick))), 3000,
                      "item laid out on screen")
            mouseClick(item, item.width / 2, item.height / 2)
        }

        function startGame() {
            const view = createTemporaryObject(mainView, root)
            verify(view)
            tryCompare(view.viewModel, "bootState", GameViewModel.Failed)
            view.viewModel.completeLaunchSplash()
            const hubLoader = findByName(view, "hubLoader")
            tryVerify(() => hubLoader.item !== null && hubLoader.opacity === 1)
            return view
        }

        function openAccountSheet(view) {
            view.viewModel.settings.openSignInSheet()
            const loader = findByName(view, "accountLinkSheetLoader")
            // Typing and clicking need the e-mail step laid out.
            tryVerify(() => loader.item !== null && findByName(loader.item, "sendCode") !== null
                            && findByName(loader.item, "sendCode").width > 0
                            && findByName(loader.item, "emailField").width > 0)
            return loader.item
        }

        function type(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (let i = 0; i < text.length; ++i) keyClick(text[i])
        }

        function init() {
            testHooks.resetPreferences()
            testHooks.setLinkedEmail("")
            testHooks.useLoopbackAccountServer()
            Appearance.themeMode = Appearance.Dark
        }

        function test_sign_in_steps_and_region_choice() {
            const view = startGame()
            const sheet = openAccountSheet(view)
            const title = findByName(sheet, "sheetTitle")
            compare(title.text, "Sign In")
            const send = findByName(sheet, "sendCode")
            verify(!send.enabled)
            type(findByName(sheet, "emailField"), " Ada@Example.TEST")
            tryVerify(() => send.enabled)
            shot(view, "email-step")

            testHooks.scriptAccountReply("/api/auth/request-link", 200, "{}", 0)
            mouseClick(send)
            tryVerify(() => findByName(sheet, "codeStep").visible)
            compare(title.text, "Enter 8-digit code")
            compare(findByName(sheet, "verifyingAddress").text, "ada@example.test")
            const verifyButton = findByName(sheet, "verify")
            type(findByName(sheet, "codeField"), "123 456")
            tryVerify(() => verifyButton.enabled)
            shot(view, "code-step")

            // A wrong code: the server's text in the error row, the step kept.
            testHooks.scriptAccountReply("/api/auth/verify", 400, '{"error":"Invalid verification code."}', 0)
            mouseClick(verifyButton)
            const error = findByName(sheet, "errorRow")
            tryVerify(() => error.visible)
            compare(findByName(error, "errorText").text, "Invalid verification code.")
            shot(view, "code-wrong")

            testHooks.scriptAccountReply("/api/auth/verify", 200,
                '{"ok":true,"user":{"id":"u1","email":"ada@example.test"},"session":{"accessToken":"a","refreshToken":"r","expiresIn":3600}}', 0)
            testHooks.scriptAccountReply("/api/auth/link-device", 200,
                '{"ok":true,"status":"conflict","deviceRegion":{"playerId":"pd","displayName":"Harbor Reach","tileCount":12,"lrBalance":340},' +
                '"accountRegion":{"playerId":"pa","displayName":"<b>Summit</b>","tileCount":3,"lrBalance":9}}', 0)
            mouseClick(verifyButton)
            tryVerify(() => findByName(sheet, "conflictStep").visible)
            compare(title.text, "Choose Region to Keep")
            verify(!error.visible)
            shot(view, "region-choice")

            testHooks.scriptAccountReply("/api/auth/resolve-link", 500, "<html><body><h1>Server error</h1></body></html>", 0)
            mouseClick(findByName(sheet, "keepAccount"))
            tryVerify(() => error.visible)
            compare(findByName(error, "errorText").text, "Request failed (HTTP 500).")
            verify(findByName(sheet, "conflictStep").visible)
            shot(view, "region-error")

            testHooks.scriptAccountReply("/api/auth/resolve-link", 200, '{"ok":true,"status":"adopted_account","player":{"id":"pa"}}', 0)
            mouseClick(findByName(sheet, "keepAccount"))
            const loader = findByName(view, "accountLinkSheetLoader")
            tryVerify(() => loader.item === null)
            verify(AccountLinkService.isLinked)
            compare(view.viewModel.isShowingAccountLinkSheet, false)
        }

        // No account server and no game server: the sheet says so before
        // anything is typed and will not send.
        function test_without_a_server_the_sheet_says_so() {
            testHooks.resetPreferences()
            const view = startGame()
            const sheet = openAccountSheet(view)
            const error = findByName(sheet, "errorRow")
            verify(error.visible)
            compare(findByName(error, "errorText").text,
                    "No game server is set up: accounts and sign-in are unavailable, and your progress stays on this device.")
            type(findByName(sheet, "emailField"), "ada@example.test")
            verify(!findByName(sheet, "sendCode").enabled)
            shot(view, "link-no-server")
        }

        function test_a_running_request_keeps_the_sheet_open() {
            const view = startGame()
            const sheet = openAccountSheet(view)
            type(findByName(sheet, "emailField"), "ada@example.test")
            testHooks.scriptAccountReply("/api/auth/request-link", 200, "{}", -1)
            mouseClick(findByName(sheet, "sendCode"))
            tryVerify(() => sheet.presenter.isSubmitting)
            tryVerify(() => testHooks.accountRequestCount("/api/auth/request-link") === 1)
            shot(view, "submitting")

            keyClick(Qt.Key_Escape)
            mouseClick(findByName(sheet, "sheetBackdrop"), 10, 10)
            mouseClick(findByName(sheet, "sheetCancel"))
            // A close runs synchronously from the click, so the sheet would be gone by now.
            const loader = findByName(view, "accountLinkSheetLoader")
            verify(loader.item === sheet)
            verify(view.viewModel.isShowingAccountLinkSheet)
        }

        function test_escape_and_cancel_close_when_idle() {
            const view = startGame()
            let sheet = openAccountSheet(view)
            const loader = findByName(view, "accountLinkSheetLoader")
            sheet.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            tryVerify(() => loader.item === null)
            sheet = openAccountSheet(view)
            // A new opening starts empty, at the e-mail step.
            compare(findByName(sheet, "emailField").text, "")
            mouseClick(findByName(sheet, "sheetBackdrop"), 10, 10)
            tryVerify(() => loader.item === null)
        }

        function test_display_name_modal_forms() {
            const view = startGame()
            testHooks.showDisplayNamePrompt(view.viewModel, false)
            const loader = findByName(view, "displayNameModalLoader")
            tryVerify(() => loader.item !== null)
            const modal = loader.item
            tryCompare(findByName(modal, "nameTitle"), "text", "Choose Your Display Name")
            verify(!findByName(modal, "nameClose").visible)
            verify(!findByName(modal, "nameCancel").visible)
            shot(view, "name-mandatory", 300)

            type(findByName(modal, "nameField"), "you")
            tryCompare(findByName(modal, "nameStatusText"), "text", "'You' is reserved. Pick a unique player name.")
            verify(!findByName(modal, "nameConfirm").enabled)
            shot(view, "name-reserved")
            // The backdrop does nothing for the mandatory prompt.
            mouseClick(findByName(modal, "nameBackdrop"), 10, 10)
            verify(loader.item === modal)

            type(findByName(modal, "nameField"), "abcdefghij klmnopqrst")
            tryCompare(findByName(modal, "nameCounter"), "text", "21/20")
            shot(view, "name-too-long")

            type(findByName(modal, "nameField"), "Harbor Ada")
            // No server is set up here: said in the game's words, and the name can still be kept.
            tryVerify(() => findByName(modal, "nameStatusText").text.startsWith("No game server is set up"))
            verify(findByName(modal, "nameConfirm").enabled)
            shot(view, "name-offline")

            testHooks.showDisplayNamePrompt(view.viewModel, true)
            tryVerify(() => findByName(modal, "nameClose").visible)
            compare(findByName(modal, "nameTitle").text, "Update Display Name")
            shot(view, "name-editor")
            mouseClick(findByName(modal, "nameCancel"))
            tryVerify(() => loader.item === null)
        }

        function test_tile_report_form() {
            const view = startGame()
            testHooks.putTile(view.viewModel, 3, -1, "rival-7", 5)
            testHooks.addPlayer(view.viewModel, "rival-7", "Marauder")
            testHooks.presentTileReport(view.viewModel, 3, -1)
            const loader = findByName(view, "tileReportSheetLoader")
            tryVerify(() => loader.item !== null)
            const form = loader.item
            compare(findByName(form, "reportTileTitle").text, "Tile (3, -1)")
            verify(findByName(form, "reportOwner").text.startsWith("Owner: "))
            // No server is set up here: the form says so before anything is written.
            verify(findByName(form, "reportServerNotice").visible)
            verify(findByName(form, "reportServerNoticeText").text.startsWith("No game server is set up"))
            compare(findByName(form, "submitReport").text, "Keep Report")
            shot(view, "report-editing", 50)
            mouseClick(findByName(form, "reason-2"))
            tryCompare(form.presenter, "selectedReason", 2)
            tap(findByName(form, "submitReport"))
            tryVerify(() => form.presenter.hasSubmitted)
            compare(findByName(form, "submitReport").text, "Report Kept")
            verify(view.viewModel.statusBanner.startsWith("Tile Report not sent"))
            shot(view, "report-submitted")
            tryVerify(() => loader.item === null)
        }

        function test_privacy_sheet_states() {
            const view = startGame()
            view.viewModel.safety.blockPlayerID("rival-alpha")
            view.viewModel.safety.blockPlayerID("rival-beta")
            testHooks.showPrivacySheet(view.viewModel)
            const loader = findByName(view, "privacySettingsSheetLoader")
            tryVerify(() => loader.item !== null)
            const sheet = loader.item
            shot(view, "privacy-blocked", 50)
            sheet.presenter.chooseUsernameMode(0)
            sheet.presenter.setDelayWalkBroadcast(false)
            tryVerify(() => !findByName(sheet, "delayWalkNote").visible)
            tap(findByName(sheet, "unblock-rival-alpha"))
            sheet.presenter.unblock("rival-beta")
            tryVerify(() => findByName(sheet, "noBlockedPlayers").visible)
            shot(view, "privacy-public-clear")
            mouseClick(findByName(sheet, "sheetCancel"))
            tryVerify(() => loader.item === null)
        }

        function openOnlinePage(view) {
            const hubLoader = findByName(view, "hubLoader")
            tap(findByName(hubLoader.item, "settingsButton"))
            const loader = findByName(view, "settingsLoader")
            tryVerify(() => loader.item !== null)
            const sheet = loader.item
            tap(findByName(sheet, "page-online"))
            tryVerify(() => sheet.stack.depth === 2 && !sheet.stack.busy
                            && sheet.stack.currentItem.flickable.contentHeight > 0)
            return { loader: loader, page: sheet.stack.currentItem }
        }

        function scrollTo(page, name) {
            const item = findByName(page, name)
            const f = page.flickable
            f.contentY = Math.max(0, Math.min(item.mapToItem(f.contentItem, 0, 0).y - 40, f.contentHeight - f.height))
            tryVerify(() => centreWithin(item, f), 3000, name + " on screen")
        }

        function test_online_profile_page_states() {
            const view = startGame()
            let s = openOnlinePage(view)
            const page = s.page
            compare(findByName(page, "accountTitle").text, "Not linked")
            verify(findByName(page, "linkEmailButton").visible)
            verify(!findByName(page, "matchRegionButton").enabled)
            shot(view, "online-unlinked")

            // A beacon of its own makes "Match Region" active.
            tap(findByName(page, "beacon-" + page.presenter.beaconSwatches[2].id))
            tryVerify(() => findByName(page, "matchRegionButton").enabled)
            shot(view, "online-beacon-chosen")
            tap(findByName(page, "matchRegionButton"))
            tryVerify(() => !findByName(page, "matchRegionButton").enabled)

            // Anonymous name privacy and an offline status, then the reset.
            scrollTo(page, "namePrivacyPicker")
            tap(findByName(findByName(page, "namePrivacyPicker"), "segment-2"))
            tryVerify(() => findByName(page, "rivalPreview").text.startsWith("Player #"))
            tap(findByName(findByName(page, "presencePicker"), "segment-2"))
            tryCompare(findByName(page, "presenceBadge"), "text", "Appear Offline")
            shot(view, "online-anonymous-offline")
            scrollTo(page, "safetyRow")
            compare(findByName(page, "safetySubtitle").text, "0 blocked · Location safety & reports")
            shot(view, "online-multiplayer")
            tap(findByName(page, "resetOnlineButton"))
            tryCompare(findByName(page, "presenceBadge"), "text", "Everyone")
            verify(findByName(page, "rivalPreview").text.startsWith("Player #"))

            // Signed in: the address and "Sign Out", which acts at once.
            testHooks.setLinkedEmail("player@example.test")
            page.flickable.contentY = 0
            tryCompare(findByName(page, "accountTitle"), "text", "player@example.test")
            shot(view, "online-linked", 50)
            tap(findByName(page, "signOutButton"))
            tryCompare(findByName(page, "accountTitle"), "text", "Not linked")
            compare(view.viewModel.statusBanner, "Signed out.")

            // "Link Email" closes the settings, then the account sheet comes.
            tap(findByName(page, "linkEmailButton"))
            tryVerify(() => s.loader.item === null)
            const accountLoader = findByName(view, "accountLinkSheetLoader")
            tryVerify(() => accountLoader.item !== null)
            compare(view.viewModel.accountLinkSheetMode, 0)  // e-mail linking, not sign-in
        }
    }
}
