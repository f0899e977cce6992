# Runs the invokable-caller check on a small tree: a view-model operation
# called from QML, one called only by the view model's own code, one called
# only from a test, one listed in the allow-list, a presenter operation
# called only by its own presenter, and two of a family object the view
# model hands to QML: one QML calls through the family, one only the family's
# own forwarding calls. A call counts only for the class of the object it is
# made on: a presenter calling the view model's operation of the same name is
# no caller of the family's, a QML call on one presenter's id is none of
# another presenter's operation of that name, and a call on an object QML
# does not type (a delegate's modelData) counts for none. Calls through a
# component's typed property and through a port the view model implements
# count. It must fail naming those without a caller in the program, under
# their own class, and none of the others.
#   cmake -DCHECK=<check-invokable-callers.py> -DWORK=<scratch dir> -P invokable_check_rejects.cmake
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/app/viewmodel/hub_port.hpp"
  "#pragma once\nclass HubPort {\n public:\n  virtual void openHub() = 0;\n};\n")
file(WRITE "${WORK}/app/viewmodel/game_view_model.hpp"
  "#pragma once\nclass GameViewModel : public QObject, public HubPort {\n"
  "  struct Dependencies {\n    int x;\n  };\n"
  "  Q_INVOKABLE void calledFromScreen();\n"
  "  Q_INVOKABLE void calledBySelfOnly();\n"
  "  Q_INVOKABLE bool calledFromTestOnly(int q) const;\n"
  "  Q_INVOKABLE void listedWithReason();\n"
  "  Q_PROPERTY(tilora::app::TileSurface* tile READ tileSurface CONSTANT)\n"
  "  Q_INVOKABLE void openHub() override;\n"
  "  void claimSelected();\n"
  "};\n")
file(WRITE "${WORK}/app/viewmodel/game_view_model_parts.cpp"
  "void GameViewModel::calledBySelfOnly() {}\nvoid GameViewModel::other() {\n  calledBySelfOnly();\n}\n")
file(WRITE "${WORK}/app/viewmodel/surface/tile_surface.hpp"
  "#pragma once\nclass GameViewModel;\n\nclass TileSurface : public QObject {\n"
  "  Q_INVOKABLE void calledThroughFamily();\n"
  "  Q_INVOKABLE void forwardedOnly(int q);\n"
  "  Q_INVOKABLE void claimSelected();\n"
  "};\n")
file(WRITE "${WORK}/app/viewmodel/surface/tile_surface.cpp"
  "void TileSurface::calledThroughFamily() { vm_.calledThroughFamily(); }\n"
  "void TileSurface::forwardedOnly(int q) { vm_.forwardedOnly(q); }\n"
  "void TileSurface::claimSelected() { vm_.claimSelected(); }\n")
file(WRITE "${WORK}/app/screens/card/card_presenter.hpp"
  "#pragma once\nclass CardPresenter : public QObject {\n  Q_INVOKABLE void pressed(int row);\n"
  "  Q_INVOKABLE void claim();\n  Q_INVOKABLE void done();\n  Q_INVOKABLE void close();\n"
  " private:\n  GameViewModel& vm_;\n  HubPort* hub_ = nullptr;\n};\n")
file(WRITE "${WORK}/app/screens/card/card_presenter.cpp"
  "void CardPresenter::pressed(int row) {\n  if (row > 0) pressed(row - 1);\n}\n"
  "void CardPresenter::claim() { vm_.claimSelected(); }\n"
  "void CardPresenter::done() { hub_->openHub(); }\n")
file(WRITE "${WORK}/app/screens/lobby/lobby_presenter.hpp"
  "#pragma once\nclass LobbyPresenter : public QObject {\n  Q_INVOKABLE void close();\n  Q_INVOKABLE void done();\n};\n")
file(WRITE "${WORK}/app/screens/card/Card.qml"
  "import Tilora\nItem {\n    property GameViewModel viewModel\n    readonly property alias presenter: presenter\n"
  "    CardPresenter { id: presenter }\n"
  "    // viewModel.calledFromTestOnly(1) is said in a comment only\n    onClicked: viewModel.calledFromScreen()\n"
  "    onPressed: viewModel.tile.calledThroughFamily()\n    onReleased: presenter.claim()\n}\n")
file(WRITE "${WORK}/app/screens/card/CardSheet.qml"
  "import Tilora\nItem {\n    Card { id: card }\n    LobbyPresenter { id: lobby }\n"
  "    onClosed: card.presenter.close()\n    onAccepted: card.presenter.done()\n"
  "    Repeater { delegate: Item { required property var modelData; onClicked: modelData.done() } }\n}\n")
file(WRITE "${WORK}/tests/app/card_test.cpp" "vm.calledFromTestOnly(3);\ntile.claimSelected();\n")
file(WRITE "${WORK}/allow.txt" "# reasons\nGameViewModel::listedWithReason  asked only by the server road\n")

execute_process(COMMAND "${CHECK}" "${WORK}" "${WORK}/allow.txt" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the invokable check passed a tree with uncalled operations:\n${out}${err}")
endif()
foreach(expected "game_view_model.hpp:7: GameViewModel::calledBySelfOnly"
                 "game_view_model.hpp:8: GameViewModel::calledFromTestOnly"
                 "card_presenter.hpp:3: CardPresenter::pressed"
                 "tile_surface.hpp:6: TileSurface::forwardedOnly"
                 "tile_surface.hpp:7: TileSurface::claimSelected"
                 "lobby_presenter.hpp:3: LobbyPresenter::close"
                 "lobby_presenter.hpp:4: LobbyPresenter::done")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the invokable check did not name ${expected}\n${err}")
  endif()
endforeach()
foreach(unexpected "calledFromScreen" "listedWithReason" "Dependencies::" "calledThroughFamily"
                   "CardPresenter::claim" "CardPresenter::close" "CardPresenter::done" "GameViewModel::openHub")
  string(FIND "${err}" "${unexpected}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the invokable check named ${unexpected}, which needs no caller\n${err}")
  endif()
endforeach()
