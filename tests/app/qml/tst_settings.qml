// The settings hub and its pages in a real window: the hub opened from the
// home hub's gear, search results and no results, every page pushed and
// drawn, a toggle writing the record, the theme switch repainting the
// program, key capture through a real key press, and the developer entry
// and sheet behind the allow-list. Each state is saved as a screenshot.
import QtQuick
import QtTest
import Tilora

Item {
    id: root
    width: 900
    height: 900

    Component { id: settingsEditor; SettingsFieldEditor {} }
    Component { id: mainView; MainGameView { id: mainGameView; width: root.width; height: root.height; viewModel: testHooks.newViewModel(mainGameView) } }

    TiloraTestCase {
        id: tc
        name: "Settings"
        when: windowShown

        // `settle` lets animations finish for the picture only; checks wait on conditions.
        function shot(item, label, settle) {
            if (settle) wait(settle)
            const suffix = TiloraPalette.dark ? "-dark" : "-light"
            grabImage(item).save(testHooks.screenshotDir + "/settings-" + label + suffix + ".png")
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

        function centreWithin(item, flick) {
            const c = item.mapToItem(flick, item.width / 2, item.height / 2)
            return c.x >= 0 && c.y >= 0 && c.x <= flick.width && c.y <= flick.height
        }

        // Scrolls the item's page so the item is on screen, then clicks it.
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

        function openSheet() {
            const view = createTemporaryObject(mainView, root)
            verify(view)
            tryCompare(view.viewModel, "bootState", GameViewModel.Failed)
            view.viewModel.completeLaunchSplash()
            const hubLoader = findByName(view, "hubLoader")
            tryVerify(() => hubLoader.item !== null && hubLoader.opacity === 1)
            tap(findByName(hubLoader.item, "settingsButton"))
            const loader = findByName(view, "settingsLoader")
            tryVerify(() => loader.item !== null)
            return { view: view, sheet: loader.item }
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

        function push(sheet, destination) {
            tap(findByName(sheet, "page-" + destination))
            tryVerify(() => sheet.stack.depth === 2 && !sheet.stack.busy && laidOut(sheet.stack.currentItem),
                      3000, "the " + destination + " page laid out")
            return sheet.stack.currentItem
        }

        function back(sheet) {
            tap(findByName(sheet, "sheetBack"))
            tryVerify(() => sheet.stack.depth === 1 && !sheet.stack.busy)
        }

        function init() {
            testHooks.resetPreferences()
            testHooks.setLinkedEmail("")
            Appearance.themeMode = Appearance.Dark
            TactileFeedbackService.hapticsEnabled = true
        }

        // The key guide says Escape cancels: it closes the sheet, on the hub
        // page and on a page pushed inside it, with nothing clicked first.
        function test_escape_closes_the_sheet_data() {
            return [{ tag: "hub page", depth: 1 }, { tag: "pushed page", depth: 2 }]
        }
        function test_escape_closes_the_sheet(data) {
            const s = openSheet()
            if (data.depth === 2) push(s.sheet, "general")
            shot(s.view, "escape-open-depth-" + data.depth)
            const loader = findByName(s.view, "settingsLoader")
            keyClick(Qt.Key_Escape)
            tryVerify(() => loader.item === null, 3000, "Escape closes the sheet")
            verify(!s.view.viewModel.isShowingSettingsSheet)
            shot(s.view, "escape-closed-depth-" + data.depth)
        }

        function test_hub_lists_pages_and_searches() {
            const s = openSheet()
            verify(!findByName(s.sheet, "exitToHomeButton").visible, "no exit at the home hub")
            verify(findByName(s.sheet, "page-controls"))
            compare(findByName(s.sheet, "page-developerTools"), null)
            shot(s.view, "hub")

            s.sheet.searchText = "vibration"
            tryVerify(() => findByName(s.sheet, "result-experience.haptics") !== null)
            shot(s.view, "search-results")
            // A result opens its page; the search text survives the way back.
            tap(findByName(s.sheet, "result-experience.haptics"))
            tryVerify(() => s.sheet.stack.depth === 2 && !s.sheet.stack.busy)
            compare(s.sheet.stack.currentItem.title, "Graphics & Feel")
            back(s.sheet)
            compare(s.sheet.searchText, "vibration")
            verify(findByName(s.sheet, "result-experience.haptics"))

            s.sheet.searchText = "zebra"
            tryVerify(() => findByName(s.sheet, "noResults").visible)
            shot(s.view, "search-empty")
            tap(findByName(s.sheet, "clearSearch"))
            compare(s.sheet.searchText, "")
            verify(findByName(s.sheet, "page-general"))

            tap(findByName(s.sheet, "sheetDone"))
            tryVerify(() => !s.view.viewModel.isShowingSettingsSheet)
        }

        function test_hub_in_light_appearance() {
            Appearance.themeMode = Appearance.Light
            const s = openSheet()
            shot(s.view, "hub")
            s.sheet.searchText = "camera"
            tryVerify(() => s.sheet.results.count > 0)
            shot(s.view, "search-results")
        }

        function test_each_page_draws() {
            const s = openSheet()
            for (const destination of ["general", "accessibility", "interface", "online", "experience", "controls"]) {
                const page = push(s.sheet, destination)
                shot(s.view, "page-" + destination)
                page.flickable.contentY = Math.max(0, page.flickable.contentHeight - page.flickable.height)
                shot(s.view, "page-" + destination + "-end", 50)
                back(s.sheet)
            }
        }

        // The storage section lists where the game saves and the copy kept
        // before a server-led reset; putting the copy back is confirmed first.
        function test_storage_section_lists_and_restores_a_copy() {
            testHooks.keepCopyOfPlayedWorld()
            testHooks.keepCopyOfStore()
            const s = openSheet()
            const page = push(s.sheet, "general")
            const card = findByName(page, "storageCard")
            verify(card)
            const row = findByName(card, "storageCopy")
            verify(row, "the copy is listed")
            page.flickable.contentY = Math.max(0, card.mapToItem(page.flickable.contentItem, 0, 0).y - 40)
            shot(s.view, "storage-copy", 50)
            // The button stands beside the texts, never over them, at its
            // full size; in a narrow window too.
            const besideTheTexts = () => {
                const button = findByName(row, "restoreCopyButton")
                verify(button.width >= button.implicitWidth, "button squeezed to " + button.width)
                for (const name of ["copyTitle", "copyDetail"]) {
                    const text = findByName(row, name)
                    const right = text.mapToItem(row, 0, 0).x + Math.max(text.width, text.contentWidth)
                    verify(right <= button.mapToItem(row, 0, 0).x,
                           name + " ends at " + right + ", the button starts at " + button.mapToItem(row, 0, 0).x)
                }
                // Nor do the lines run into each other or out of the card.
                const title = findByName(row, "copyTitle")
                const detail = findByName(row, "copyDetail")
                const bottom = (item) => item.mapToItem(card, 0, 0).y + Math.max(item.height, item.contentHeight)
                tryVerify(() => bottom(findByName(card, "storageLocation")) <= title.mapToItem(card, 0, 0).y, 1000,
                          "the location runs into the copy")
                verify(bottom(title) <= detail.mapToItem(card, 0, 0).y, "the title runs into the detail")
                verify(bottom(detail) <= card.height - 8, "the detail runs out of the card")
            }
            besideTheTexts()
            const wide = s.view.width
            s.view.width = 420
            tryVerify(() => row.width < 420)
            shot(s.view, "storage-copy-narrow", 50)
            besideTheTexts()
            s.view.width = wide
            tryVerify(() => row.width > 420)
            tap(findByName(row, "restoreCopyButton"))
            const dialog = page.restoreCopyDialog
            tryVerify(() => dialog.opened)
            shot(s.view, "storage-restore-confirm", 250)
            mouseClick(findByName(dialog.contentItem, "confirmButton"))
            tryVerify(() => !dialog.visible)
            tryCompare(s.view.viewModel, "statusBanner", "✅ Your world was put back from the copy")
        }

        // A copy whose world has a placed Home Base, put back while the
        // device waits for its base: after Done, the home screen's Continue
        // counts the world put back.
        function test_continue_counts_the_world_put_back_from_a_copy() {
            testHooks.storeLastPlayedMode(0)  // the live world
            const view = createTemporaryObject(mainView, root)
            verify(view)
            const vm = view.viewModel
            tryCompare(vm, "bootState", GameViewModel.Failed)
            vm.completeLaunchSplash()
            const hubLoader = findByName(view, "hubLoader")
            tryVerify(() => hubLoader.item !== null && hubLoader.opacity === 1)
            const continueLine = () => {
                const card = findByName(hubLoader.item, "card-continue-onlineInfinite")
                return card ? findByName(card, "continueSubtitle").text : ""
            }
            tryVerify(() => continueLine() === "Infinite · Place your Home Base", 20000, continueLine())
            shot(view, "continue-before-restoring-a-copy", 300)
            testHooks.keepCopyOfPlayedWorld()

            tap(findByName(hubLoader.item, "settingsButton"))
            const loader = findByName(view, "settingsLoader")
            tryVerify(() => loader.item !== null)
            const page = push(loader.item, "general")
            const row = findByName(findByName(page, "storageCard"), "storageCopy")
            verify(row, "the copy is listed")
            tap(findByName(row, "restoreCopyButton"))
            tryVerify(() => page.restoreCopyDialog.opened)
            mouseClick(findByName(page.restoreCopyDialog.contentItem, "confirmButton"))
            tryCompare(vm, "statusBanner", "✅ Your world was put back from the copy")
            verify(!vm.isPlacingHomeBase)
            back(loader.item)
            tap(findByName(loader.item, "sheetDone"))
            tryVerify(() => !vm.isShowingSettingsSheet)

            tryVerify(() => continueLine() === vm.continueSubtitleText(0), 20000,
                      "Continue says \"" + continueLine() + "\", the world put back \"" + vm.continueSubtitleText(0) + "\"")
            verify(/^Infinite · \d+ hex(es)?$/.test(continueLine()), continueLine())
            shot(view, "continue-after-restoring-a-copy", 300)
        }

        // A saved world kept aside as unreadable is listed under Storage
        // with Restore and Export; one that still does not read stays.
        function test_storage_section_lists_a_world_kept_aside() {
            testHooks.keepUnreadableWorldAside()
            const s = openSheet()
            const page = push(s.sheet, "general")
            const card = findByName(page, "storageCard")
            const row = findByName(card, "setAsideWorld")
            verify(row, "the world kept aside is listed")
            verify(findByName(row, "exportSetAsideButton").visible)
            page.flickable.contentY = Math.max(0, row.mapToItem(page.flickable.contentItem, 0, 0).y - 120)
            shot(s.view, "storage-world-kept-aside", 50)
            tap(findByName(row, "restoreSetAsideButton"))
            const dialog = page.restoreSetAsideDialog
            tryVerify(() => dialog.opened)
            mouseClick(findByName(dialog.contentItem, "confirmButton"))
            tryVerify(() => !dialog.visible)
            tryVerify(() => s.view.viewModel.errorBanner.indexOf("still cannot be read") >= 0)
            verify(findByName(card, "setAsideWorld"), "it stays listed")
        }

        // Xvfb draws with llvmpipe: the graphics page names it and a first
        // run starts from Battery; the player's own choice is stored and
        // kept by the next start.
        function test_software_renderer_starts_from_battery() {
            const first = openSheet()
            const page = push(first.sheet, "experience")
            const note = findByName(page, "softwareRendererNote")
            verify(note && note.visible, "the software renderer is named")
            verify(note.text.indexOf("llvmpipe") >= 0, note.text)
            verify(findByName(page, "preset-low").chosen, "Battery is the starting preset")
            shot(first.view, "software-renderer")
            tap(findByName(page, "preset-high"))
            tryVerify(() => findByName(page, "preset-high").chosen)
            first.view.destroy()

            const again = openSheet()
            const pageAgain = push(again.sheet, "experience")
            verify(findByName(pageAgain, "preset-high").chosen, "the player's choice wins")
            verify(!findByName(pageAgain, "preset-low").chosen)
        }

        // "Large" text reaches the sheets too: a settings label is drawn
        // larger on screen, and the sheet still fits the window.
        function test_large_text_enlarges_the_sheet() {
            const s = openSheet()
            const page = push(s.sheet, "accessibility")
            const label = findByName(page, "colorblindDescription")
            const onScreen = item => {
                const a = item.mapToItem(s.view, 0, 0)
                const b = item.mapToItem(s.view, item.width, item.height)
                return { w: b.x - a.x, h: b.y - a.y }
            }
            const standard = onScreen(label)
            const editor = createTemporaryObject(settingsEditor, root, { viewModel: s.view.viewModel })
            verify(editor.setValue("accessibility.hudScale", "large"))
            tryVerify(() => onScreen(label).h > standard.h * 1.15, 3000,
                      "the label stays " + JSON.stringify(onScreen(label)) + " from " + JSON.stringify(standard))
            const corner = s.sheet.mapToItem(s.view, s.sheet.width, s.sheet.height)
            verify(corner.x <= s.view.width + 1 && corner.y <= s.view.height + 1, "the sheet runs off the window")
            shot(s.view, "accessibility-large-text", 300)
        }

        // Link Email leaves the settings for its sheet; cancelling that sheet
        // brings the player back to the page they left, not to the hub.
        function test_link_email_comes_back_to_the_settings() {
            const s = openSheet()
            push(s.sheet, "online")
            tap(findByName(s.sheet.stack.currentItem, "linkEmailButton"))
            const link = findByName(s.view, "accountLinkSheetLoader")
            tryVerify(() => link.item !== null, 5000, "no link sheet")
            tryCompare(findByName(s.view, "settingsLoader"), "item", null)
            tap(findByName(link.item, "sheetCancel"))
            tryVerify(() => link.item === null)
            const settings = findByName(s.view, "settingsLoader")
            tryVerify(() => settings.item !== null, 5000, "the settings did not come back")
            tryVerify(() => settings.item.stack.depth === 2 && !settings.item.stack.busy)
            verify(findByName(settings.item.stack.currentItem, "linkEmailButton") !== null, "not the Online & Profile page")
            shot(s.view, "back-from-link-email", 300)
        }

        function test_toggle_writes_the_record() {
            const s = openSheet()
            const page = push(s.sheet, "accessibility")
            const toggle = findByName(findByName(page, "reduceMotionRow"), "switch")
            tap(toggle)
            tryVerify(() => findByName(findByName(page, "reduceMotionRow"), "switch").checked)
            tap(findByName(page, "segment-deuteranopia"))
            tryCompare(findByName(page, "colorblindDescription"), "text",
                       "Red-green safe palette using high-contrast Orange-Red and Sky Blue.")
            shot(s.view, "accessibility-deutan", 300)  // the switch settles
            // The reset brings the switch back with the record.
            tap(findByName(page, "resetAccessibility"))
            tryVerify(() => !findByName(findByName(page, "reduceMotionRow"), "switch").checked)
            compare(s.view.viewModel.statusBanner, "Accessibility settings restored to defaults")
        }

        function test_theme_switch_repaints_the_program() {
            const s = openSheet()
            const page = push(s.sheet, "experience")
            verify(TiloraPalette.dark)
            tap(findByName(page, "segment-1"))
            tryVerify(() => !TiloraPalette.dark)
            compare(Appearance.themeMode, Appearance.Light)
            shot(s.view, "experience-light-theme")
            tap(findByName(page, "resetExperience"))
            tryVerify(() => TiloraPalette.dark)
        }

        function collect(item, name, into) {
            if (!item) return into
            if (item.objectName === name && item.visible) into.push(item)
            for (let i = 0; i < item.children.length; ++i) collect(item.children[i], name, into)
            return into
        }

        // Every switch of the sound card sits inside its row, clear of the
        // hairlines between rows; the texts speak only of sounds that play.
        function test_sound_switches_sit_between_the_dividers() {
            const s = openSheet()
            const page = push(s.sheet, "experience")
            page.flickable.contentY = Math.max(0, page.flickable.contentHeight - page.flickable.height)
            tryVerify(() => laidOut(page), 3000, "the page laid out")
            const lines = collect(page, "settingsDivider", [])
            verify(lines.length >= 2)
            const switches = collect(page, "muteSwitch", []).concat(collect(page, "switch", []))
            verify(switches.length >= 3)
            for (const sw of switches) {
                const top = sw.mapToItem(page, 0, 0).y
                for (const line of lines) {
                    const y = line.mapToItem(page, 0, 0).y
                    verify(y + line.height <= top || y >= top + sw.height,
                           sw.Accessible.name + " switch at " + top + ".." + (top + sw.height) + " crosses a divider at " + y)
                }
            }
            shot(s.view, "sound-card")
            const texts = collect(page, "", []).filter(t => t.text !== undefined && typeof t.text === "string")
            for (const t of texts) verify(t.text.indexOf("music") < 0, "a text promises music: " + t.text)
            // The light theme describes the map this program draws.
            const light = s.view.viewModel !== null ? findByName(page, "themeDescription") : null
            verify(light, "theme description")
            tap(findByName(page, "segment-1"))
            tryVerify(() => !TiloraPalette.dark)
            verify(light.text.indexOf("roads") < 0 && light.text.indexOf("parks") < 0, light.text)
            verify(light.text.indexOf("land, water, rivers and borders") >= 0, light.text)
            tap(findByName(page, "resetExperience"))
            tryVerify(() => TiloraPalette.dark)
        }

        function test_key_capture_takes_the_next_key() {
            const s = openSheet()
            const page = push(s.sheet, "controls")
            tap(findByName(page, "keyBadge-zoomIn"))
            tryVerify(() => findByName(page, "cancelRebind-zoomIn") !== null && findByName(page, "cancelRebind-zoomIn").visible)
            shot(s.view, "controls-capturing")
            keyClick(Qt.Key_Q)
            tryVerify(() => findByName(page, "conflictBanner").visible)
            compare(findByName(page, "conflictTitle").text, "1 Keybinding Conflict")
            shot(s.view, "controls-conflict")
            // Escape during capture cancels and keeps the sheet open.
            tap(findByName(page, "keyBadge-stepE"))
            keyClick(Qt.Key_Escape)
            tryVerify(() => findByName(page, "keyBadge-stepE").visible)
            verify(s.view.viewModel.isShowingSettingsSheet)
        }

        function test_developer_entry_and_sheet_behind_the_allow_list() {
            const s = openSheet()
            compare(findByName(s.sheet, "page-developerTools"), null)
            testHooks.setLinkedEmail("dev@tilora.test")
            tryVerify(() => findByName(s.sheet, "page-developerTools") !== null)
            const page = push(s.sheet, "developerTools")
            shot(s.view, "developer-tools")
            tap(findByName(page, "clearPlayerData"))
            tryVerify(() => page.clearDialog.opened)
            shot(s.view, "developer-clear-dialog")
            tap(findByName(page.clearDialog.contentItem, "cancelButton"))
            tryVerify(() => !page.clearDialog.visible)
            verify(s.view.viewModel.isShowingSettingsSheet)
            tap(findByName(s.sheet, "sheetDone"))
            tryVerify(() => !s.view.viewModel.isShowingSettingsSheet)

            // The developer sheet: shown for the developer, never for others.
            s.view.viewModel.isShowingDeveloperToolsSheet = true
            const loader = findByName(s.view, "developerToolsLoader")
            tryVerify(() => loader.item !== null)
            shot(s.view, "developer-sheet")
            testHooks.setLinkedEmail("player@example.com")
            tryVerify(() => loader.item === null)
        }

        // The region list, open over the page's rows, hides them: it is
        // opaque, and its rows read on it in either theme.
        function test_the_region_list_is_opaque_data() {
            return [{ tag: "dark", mode: Appearance.Dark }, { tag: "light", mode: Appearance.Light }]
        }
        function test_the_region_list_is_opaque(data) {
            Appearance.themeMode = data.mode
            const s = openSheet()
            const page = push(s.sheet, "online")
            const picker = findByName(page, "regionPicker")
            tap(picker)
            tryVerify(() => picker.popup.opened && picker.popup.height > 0)
            compare(picker.popup.background.color.a, 1, "the list shows the page through it")
            const rows = Array.from(picker.popup.contentItem.contentItem.children).filter(r => r.visible && r.text !== undefined)
            verify(rows.length >= 2, "the regions are listed")
            for (const row of rows) {
                const ink = row.contentItem.color
                const fill = row.highlighted ? row.background.color : picker.popup.background.color
                const lum = c => 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b
                verify(Math.abs(lum(ink) - lum(fill)) > 0.4, row.text + " does not read on its row")
            }
            shot(s.view, "region-list-open", 300)
            keyClick(Qt.Key_Escape)
        }

        function test_fps_badge_counts_frames() {
            const badge = createTemporaryObject(badgeComponent, root)
            verify(badge)
            compare(badge.monitor.fps, 60)
            verify(badge.monitor.running)
            shot(badge, "fps-badge")
        }
    }

    Component {
        id: badgeComponent
        Rectangle {
            width: 120; height: 40; color: "#101820"
            property alias monitor: inner.monitor
            FPSCounterBadge { id: inner; isInline: false; anchors.centerIn: parent }
        }

    }
}
