// The quick-pour pill of the top banner lane; it shows itself only while
// quick-pour mode is on.
import QtQuick
import Tilora

Item {
    id: pill
    property GameViewModel viewModel: null
}
