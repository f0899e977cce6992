// The tile report form: the hex (read once when the form opens), the six
// reasons, optional details, the safety notice and one submit, after which
// the form closes itself 0.8 s later.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tilora

AccountSheetFrame {
    id: sheet
    required property GameViewModel viewModel
    required property int reportQ
    required property int reportR
    readonly property alias presenter: presenter
    signal dismiss()

    title: qsTr("Report Hex Tile")
    preferredHeight: 640
    onCloseRequested: presenter.cancel()

    TileReportFormPresenter {
        id: presenter
        onClosed: sheet.dismiss()
    }
    Component.onCompleted: presenter.open(sheet.viewModel, sheet.reportQ, sheet.reportR)

    // The hex.
    ContinuousRect {
        Layout.fillWidth: true
        implicitHeight: 72
        radius: 12
        fillColor: TiloraPalette.subtleFill
        borderColor: TiloraPalette.subtleBorder
        borderWidth: 1
        RowLayout {
            anchors.fill: parent; anchors.margins: 14
            spacing: 12
            Rectangle {
                implicitWidth: 44; implicitHeight: 44; radius: 22
                color: TiloraPalette.tinted(TiloraPalette.hostileCrimson, 0.2)
                Symbol { anchors.centerIn: parent; name: "flag.fill"; size: 20; color: TiloraPalette.hostileCrimson }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text { objectName: "reportTileTitle"; text: presenter.tileTitle; font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
                Text {
                    objectName: "reportOwner"
                    Layout.fillWidth: true
                    text: presenter.ownerLine
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: TiloraTypography.caption
                    color: TiloraPalette.textSecondary
                }
            }
        }
    }

    // The reasons.
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        Text { text: qsTr("Reason for Report"); font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
        Repeater {
            model: presenter.reasons
            delegate: ContinuousRect {
                id: row
                required property var modelData
                required property int index
                readonly property bool selected: presenter.selectedReason === index
                objectName: "reason-" + index
                Layout.fillWidth: true
                implicitHeight: 42
                radius: 8
                fillColor: selected ? TiloraPalette.tinted(TiloraPalette.electricCyan, 0.12)
                                    : TiloraPalette.subtleFill
                borderColor: TiloraPalette.tinted(TiloraPalette.electricCyan, 0.5)
                borderWidth: selected ? 1 : 0
                RowLayout {
                    anchors.fill: parent; anchors.leftMargin: 14; anchors.rightMargin: 14
                    spacing: 10
                    Text { text: row.modelData.badge; font: TiloraTypography.body }
                    Text { text: row.modelData.name; font: TiloraTypography.body; color: TiloraPalette.textPrimary; Layout.fillWidth: true; elide: Text.ElideRight }
                    Item {
                        implicitWidth: 18; implicitHeight: 18
                        Symbol { anchors.centerIn: parent; visible: row.selected; name: "checkmark.circle.fill"; size: 18; color: TiloraPalette.electricCyanText }
                        Rectangle { anchors.fill: parent; visible: !row.selected; radius: 9; color: "transparent"; border.width: 1; border.color: TiloraPalette.subtleBorder }
                    }
                }
                TapHandler { onTapped: presenter.selectedReason = row.index }
            }
        }
    }

    // The details.
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        Text { text: qsTr("Additional Details (Optional)"); font: TiloraTypography.bodyBold; color: TiloraPalette.textPrimary }
        TextArea {
            objectName: "reportDetails"
            Layout.fillWidth: true
            Layout.minimumHeight: 3 * font.pixelSize * 1.4 + 24
            Layout.maximumHeight: 5 * font.pixelSize * 1.4 + 24
            placeholderText: qsTr("Describe the issue or physical hazard...")
            placeholderTextColor: TiloraPalette.textMuted
            wrapMode: TextEdit.Wrap
            font: TiloraTypography.body
            color: TiloraPalette.textPrimary
            padding: 12
            text: presenter.detailsText
            onTextChanged: presenter.detailsText = text
            background: ContinuousRect { radius: 8; fillColor: TiloraPalette.obsidianElevated; borderColor: TiloraPalette.subtleBorder; borderWidth: 1 }
        }
    }

    // The safety notice.
    ContinuousRect {
        Layout.fillWidth: true
        implicitHeight: notice.implicitHeight + 24
        radius: 8
        fillColor: TiloraPalette.tinted(TiloraPalette.sovereignGold, 0.08)
        borderColor: TiloraPalette.tinted(TiloraPalette.sovereignGold, 0.2)
        borderWidth: 1
        RowLayout {
            id: notice
            anchors.left: parent.left; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 12
            spacing: 10
            Symbol { name: "shield.lefthalf.filled"; size: 15; color: TiloraPalette.sovereignGold; Layout.alignment: Qt.AlignTop }
            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("Tilora is committed to player safety. If you flag an active physical hazard or private property, entry and claiming will be restricted on this hex.")
                font: TiloraTypography.caption
                color: TiloraPalette.textSecondary
            }
        }
    }

    // With no server, said before the player writes anything.
    ContinuousRect {
        objectName: "reportServerNotice"
        visible: presenter.serverNotice !== ""
        Layout.fillWidth: true
        implicitHeight: serverNoticeRow.implicitHeight + 24
        radius: 8
        fillColor: TiloraPalette.subtleFill
        borderColor: TiloraPalette.subtleBorder
        borderWidth: 1
        RowLayout {
            id: serverNoticeRow
            anchors.left: parent.left; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 12
            spacing: 10
            Symbol { name: "wifi.slash"; size: 15; color: TiloraPalette.textSecondary; Layout.alignment: Qt.AlignTop }
            Text {
                objectName: "reportServerNoticeText"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: presenter.serverNotice
                font: TiloraTypography.caption
                color: TiloraPalette.textSecondary
            }
        }
    }

    TiloraButton {
        objectName: "submitReport"
        symbol: presenter.hasSubmitted ? "checkmark.circle.fill" : (presenter.serverNotice !== "" ? "tray.fill" : "paperplane.fill")
        text: presenter.submitTitle
        tint: presenter.hasSubmitted ? TiloraPalette.strideEmerald : null
        minHeight: 44
        enabled: !presenter.hasSubmitted
        onClicked: presenter.submitReport()
    }
}
