// The turn and reserve power pill of the top command bar.
import QtQuick
import Tilora

Item {
    id: pill
    property GameViewModel viewModel: null
    property bool compact: false
}
