// The developer tools as a sheet of their own; closing it lowers the view
// model's flag.
import QtQuick
import Tilora

SettingsSheet {
    id: sheet
    required property GameViewModel viewModel
    initialPage: DeveloperToolsPage {
        viewModel: sheet.viewModel
        onDismissParent: sheet.dismiss()
    }
}
