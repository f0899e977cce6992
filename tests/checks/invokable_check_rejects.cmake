# Runs the invokable-caller check on a small tree: a view-model operation
# called from QML, one called only by the view model's own code, one called
# only from a test, one listed in the allow-list, a presenter operation
# called only by its own presenter, and two of a family object the view
# model hands to QML: one QML calls through the family, one only the family's
# own forwarding calls. It must fail naming the four without a caller in the
# program, under their own class, and none of the others.
#   cmake -DCHECK=<check-invokable-callers.sh> -DWORK=<scratch dir> -P invokable_check_rejects.cmake
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/app/viewmodel/game_view_model.hpp"
  "#pragma once\nclass GameViewModel : public QObject {\n"
  "  struct Dependencies {\n    int x;\n  };\n"
  "  Q_INVOKABLE void calledFromScreen();\n"
  "  Q_INVOKABLE void calledBySelfOnly();\n"
  "  Q_INVOKABLE bool calledFromTestOnly(int q) const;\n"
  "  Q_INVOKABLE void listedWithReason();\n"
  "};\n")
file(WRITE "${WORK}/app/viewmodel/game_view_model_parts.cpp"
  "void GameViewModel::calledBySelfOnly() {}\nvoid GameViewModel::other() {\n  calledBySelfOnly();\n}\n")
file(WRITE "${WORK}/app/viewmodel/surface/tile_surface.hpp"
  "#pragma once\nclass GameViewModel;\n\nclass TileSurface : public QObject {\n"
  "  Q_INVOKABLE void calledThroughFamily();\n"
  "  Q_INVOKABLE void forwardedOnly(int q);\n"
  "};\n")
file(WRITE "${WORK}/app/viewmodel/surface/tile_surface.cpp"
  "void TileSurface::calledThroughFamily() { vm_.calledThroughFamily(); }\n"
  "void TileSurface::forwardedOnly(int q) { vm_.forwardedOnly(q); }\n")
file(WRITE "${WORK}/app/screens/card/card_presenter.hpp"
  "#pragma once\nclass CardPresenter : public QObject {\n  Q_INVOKABLE void pressed(int row);\n};\n")
file(WRITE "${WORK}/app/screens/card/card_presenter.cpp"
  "void CardPresenter::pressed(int row) {\n  if (row > 0) pressed(row - 1);\n}\n")
file(WRITE "${WORK}/app/screens/card/Card.qml"
  "Item {\n    // viewModel.calledFromTestOnly(1) is said in a comment only\n    onClicked: viewModel.calledFromScreen()\n"
  "    onPressed: viewModel.tile.calledThroughFamily()\n}\n")
file(WRITE "${WORK}/tests/app/card_test.cpp" "vm.calledFromTestOnly(3);\n")
file(WRITE "${WORK}/allow.txt" "# reasons\nGameViewModel::listedWithReason  asked only by the server road\n")

execute_process(COMMAND "${CHECK}" "${WORK}" "${WORK}/allow.txt" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the invokable check passed a tree with uncalled operations:\n${out}${err}")
endif()
foreach(expected "game_view_model.hpp:7: GameViewModel::calledBySelfOnly"
                 "game_view_model.hpp:8: GameViewModel::calledFromTestOnly"
                 "card_presenter.hpp:3: CardPresenter::pressed"
                 "tile_surface.hpp:6: TileSurface::forwardedOnly")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the invokable check did not name ${expected}\n${err}")
  endif()
endforeach()
foreach(unexpected "calledFromScreen" "listedWithReason" "Dependencies::" "calledThroughFamily")
  string(FIND "${err}" "${unexpected}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the invokable check named ${unexpected}, which needs no caller\n${err}")
  endif()
endforeach()
