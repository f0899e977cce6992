// The settings hub as a sheet: the exit button while a game runs, the
// search bar, the search results or the list of pages, and the version
// footer. Choosing a page or a result pushes it inside the sheet's own
// stack; the search text stays when the player comes back.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

SettingsSheet {
    id: sheet
    required property GameViewModel viewModel
    property alias searchText: search.text
    readonly property alias presenter: presenter
    readonly property alias results: results
    // A page left for another screen, to come back to when it closes.
    signal returnAfterward(string destination)

    SettingsHubPresenter { id: presenter; viewModel: sheet.viewModel }
    SettingsSearchModel {
        id: results
        query: search.text
        localFactionColorHex: presenter.localFactionColorHex
    }

    function tintOf(role, hex) { return hex !== "" ? hex : TiloraPalette[role] }

    function open(destination) {
        switch (destination) {
        case "general": return stack.push(generalPage)
        case "accessibility": return stack.push(accessibilityPage)
        case "interface": return stack.push(interfacePage)
        case "online": return stack.push(onlinePage)
        case "experience": return stack.push(experiencePage)
        case "controls": return stack.push(controlsPage)
        case "developerTools": return stack.push(developerPage)
        }
        return null
    }

    Component { id: generalPage; GeneralSettingsPage { viewModel: sheet.viewModel; onDismissSettings: sheet.dismiss() } }
    Component { id: accessibilityPage; AccessibilitySettingsPage { viewModel: sheet.viewModel } }
    Component { id: interfacePage; InterfaceSettingsPage { viewModel: sheet.viewModel } }
    Component {
        id: onlinePage
        OnlineProfileSettingsPage {
            viewModel: sheet.viewModel
            onDismissSettings: sheet.dismiss()
            onLeaveForAccountScreen: sheet.returnAfterward("online")
        }
    }
    Component { id: experiencePage; ExperienceSettingsPage { viewModel: sheet.viewModel } }
    Component { id: controlsPage; ControlsSettingsPage { viewModel: sheet.viewModel } }
    Component { id: developerPage; DeveloperToolsPage { viewModel: sheet.viewModel; onDismissParent: sheet.dismiss() } }

    component IconTile: ContinuousRect {
        property string icon
        property color tint
        implicitWidth: 34; implicitHeight: 34; radius: 10
        fillColor: TiloraPalette.tinted(tint, 0.14)
        Symbol { anchors.centerIn: parent; name: parent.icon; size: 16; color: parent.tint }
    }

    initialPage: SettingsPageFrame {
        id: hubPage
        title: qsTr("Settings")
        spacing: 14

        TiloraButton {
            objectName: "exitToHomeButton"
            visible: presenter.showsExitButton
            width: parent.width
            variant: TiloraButtonColors.Secondary
            symbol: "rectangle.portrait.and.arrow.right"
            text: qsTr("Exit to Home Menu")
            onClicked: {
                sheet.dismiss()
                presenter.exitToHomeMenu()
            }
        }

        ContinuousRect {
            width: parent.width
            implicitHeight: 40
            radius: 14
            fillColor: TiloraPalette.obsidianSurface
            borderColor: TiloraPalette.subtleBorder
            borderWidth: 1
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12; anchors.rightMargin: 12
                spacing: 8
                Symbol { name: "magnifyingglass"; size: 14; color: TiloraPalette.textMuted }
                TextField {
                    id: search
                    objectName: "settingsSearchField"
                    Layout.fillWidth: true
                    placeholderText: qsTr("Search settings (e.g. haptics, colorblind, FPS)")
                    placeholderTextColor: TiloraPalette.textMuted
                    font: TiloraTypography.body
                    color: TiloraPalette.textPrimary
                    background: Item {}
                    leftPadding: 0
                }
                Symbol {
                    objectName: "clearSearch"
                    visible: search.text !== ""
                    name: "xmark.circle.fill"; size: 15; color: TiloraPalette.textMuted
                    Accessible.name: qsTr("Clear search")
                    TapHandler {
                        onTapped: {
                            search.text = ""
                            presenter.playSelectionCue()
                        }
                    }
                }
            }
        }

        GlassCard {
            objectName: results.isSearching ? "searchCard" : "pageListCard"
            width: parent.width
            cornerRadius: 16
            padding: 6
            shadowRadius: 5
            ColumnLayout {
                width: parent.width
                spacing: 0

                // No results.
                ColumnLayout {
                    visible: results.isSearching && results.count === 0
                    Layout.fillWidth: true
                    Layout.topMargin: 20; Layout.bottomMargin: 20
                    spacing: 6
                    Symbol { Layout.alignment: Qt.AlignHCenter; name: "magnifyingglass"; size: 20; color: TiloraPalette.textMuted }
                    Text {
                        objectName: "noResults"
                        Layout.alignment: Qt.AlignHCenter
                        text: qsTr("No matching settings"); font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary
                    }
                    Text {
                        Layout.fillWidth: true; Layout.leftMargin: 12; Layout.rightMargin: 12
                        horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap
                        text: qsTr("Try searching for theme, pitch, swipe, colorblind, or volume.")
                        font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                    }
                }

                // Results, in catalogue order.
                Repeater {
                    model: results.isSearching ? results : null
                    delegate: ColumnLayout {
                        id: resultRow
                        required property int index
                        required property string itemId
                        required property string title
                        required property string subtitle
                        required property string category
                        required property string categoryTitle
                        required property string icon
                        required property string tintRole
                        required property string tintHex
                        readonly property color tint: sheet.tintOf(tintRole, tintHex)
                        objectName: "result-" + itemId
                        Layout.fillWidth: true
                        spacing: 0
                        SettingsDivider { visible: resultRow.index > 0; inset: 54 }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.leftMargin: 12; Layout.rightMargin: 12; Layout.topMargin: 10; Layout.bottomMargin: 10
                            spacing: 12
                            IconTile { icon: resultRow.icon; tint: resultRow.tint }
                            ColumnLayout {
                                spacing: 2; Layout.fillWidth: true
                                RowLayout {
                                    spacing: 6
                                    Text { text: resultRow.title; font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary; elide: Text.ElideRight }
                                    BadgePill { text: resultRow.categoryTitle; tint: resultRow.tint }
                                }
                                Text {
                                    text: resultRow.subtitle; font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                                    Layout.fillWidth: true; elide: Text.ElideRight
                                }
                            }
                            Symbol { name: "chevron.right"; size: 11; color: TiloraPalette.textMuted }
                        }
                        TapHandler { onTapped: sheet.open(resultRow.category) }
                    }
                }

                // The pages.
                Repeater {
                    model: results.isSearching ? [] : presenter.pageRows
                    delegate: ColumnLayout {
                        id: pageRow
                        required property int index
                        required property var modelData
                        readonly property color tint: sheet.tintOf(modelData.tintRole, modelData.tintHex)
                        objectName: "page-" + modelData.destination
                        Layout.fillWidth: true
                        spacing: 0
                        SettingsDivider { visible: pageRow.index > 0; inset: 54 }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.leftMargin: 12; Layout.rightMargin: 12; Layout.topMargin: 11; Layout.bottomMargin: 11
                            spacing: 12
                            IconTile { icon: pageRow.modelData.icon; tint: pageRow.tint }
                            ColumnLayout {
                                spacing: 2; Layout.fillWidth: true
                                Text { text: pageRow.modelData.title; font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary; Layout.fillWidth: true }
                                Text {
                                    text: pageRow.modelData.subtitle; font: TiloraTypography.caption; color: TiloraPalette.textSecondary
                                    Layout.fillWidth: true; elide: Text.ElideRight
                                }
                            }
                            Symbol { name: "chevron.right"; size: 11; color: TiloraPalette.textMuted }
                        }
                        TapHandler { onTapped: sheet.open(pageRow.modelData.destination) }
                    }
                }
            }
        }

        Item {
            objectName: "versionFooter"
            width: parent.width
            implicitHeight: footer.implicitHeight + 8
            Column {
                id: footer
                y: 8
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 2
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 5
                    Text { text: presenter.versionTitle; font: TiloraTypography.captionMono; color: TiloraPalette.textSecondary }
                    Symbol { name: "doc.on.doc"; size: 11; color: TiloraPalette.textMuted; anchors.verticalCenter: parent.verticalCenter }
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: presenter.versionSubtitle; font: TiloraTypography.microBadge; color: TiloraPalette.textMuted
                }
            }
            // A single press copies the version; seven in one run also unlock.
            MultiTapCounter {
                id: footerTaps
                wanted: 7
                onRecognized: presenter.unlockDeveloperMode()
            }
            TapHandler {
                onTapped: function(eventPoint) {
                    presenter.copyVersionInfo()
                    footerTaps.tap(eventPoint.timestamp, eventPoint.scenePosition)
                }
            }
        }
    }
}
