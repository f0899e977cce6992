# Runs the layer check on a small tree holding, in the core and in the
# application, upward includes, includes of unknown directories, a file
# outside the order and allowed includes, and expects it to fail on exactly
# the bad lines, each named by file and line.
#   cmake -DCHECK=<check-layers.sh> -DWORK=<scratch dir> -P layer_check_rejects.cmake
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/core/model/record.hpp" "#pragma once\n\n#include \"core/engine/rules.hpp\"\n")
file(WRITE "${WORK}/core/engine/rules.hpp"
  "#pragma once\n#include \"core/model/record.hpp\"\n  #  include \"core/widgets/panel.hpp\"\n#include \"app/ui/palette.hpp\"\n")
file(WRITE "${WORK}/app/ui/palette.hpp" "#pragma once\n#include \"core/model/record.hpp\"\n")
# The board may read the animation engine (a layer below it) but not the
# map's host, which carries the board, nor anything else inside map/: a
# folder inside a layer belongs to that layer.
file(WRITE "${WORK}/app/animation/engine.hpp" "#pragma once\n#include \"app/viewmodel/ports.hpp\"\n")
file(WRITE "${WORK}/app/map/animation/tween.hpp" "#pragma once\n")
file(WRITE "${WORK}/app/board/painter.hpp"
  "#pragma once\n#include \"app/animation/engine.hpp\"\n#include \"app/map/host/surface.hpp\"\n#include \"app/ui/palette.hpp\"\n#include \"app/map/animation/tween.hpp\"\n")
file(WRITE "${WORK}/app/map/host/surface.hpp" "#pragma once\n#include \"app/board/painter.hpp\"\n")
file(WRITE "${WORK}/app/viewmodel/ports.hpp" "#pragma once\n\n#include \"app/map/host/surface.hpp\"\n")
file(WRITE "${WORK}/app/viewmodel/model.cpp" "#include \"app/viewmodel/ports.hpp\"\n#include \"app/qml/helper.hpp\"\n")
file(WRITE "${WORK}/app/widgets/panel.hpp" "#pragma once\n")
# A screen reads the view model through its read interface; the map's host
# adapts the view model itself.
file(WRITE "${WORK}/app/viewmodel/game_view_model.hpp" "#pragma once\n")
file(WRITE "${WORK}/app/viewmodel/game_view_state.hpp" "#pragma once\n")
file(WRITE "${WORK}/app/screens/home/card.cpp"
  "#include \"app/viewmodel/game_view_state.hpp\"\n#include \"app/viewmodel/game_view_model.hpp\"\n")
file(WRITE "${WORK}/app/map/host/board.cpp" "#include \"app/viewmodel/game_view_model.hpp\"\n")
# The program's entry composes everything.
file(WRITE "${WORK}/app/main.cpp" "#include \"app/screens/home/screen.hpp\"\n")

execute_process(COMMAND "${CHECK}" "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with upward includes:\n${out}${err}")
endif()
foreach(expected
    "core/model/record.hpp:3: core/model/ may not include core/engine/rules.hpp"
    "core/engine/rules.hpp:3:"
    "core/engine/rules.hpp:4: the core may not include app/ui/palette.hpp"
    "app/board/painter.hpp:3: app/board/ may not include app/map/host/surface.hpp (app/map/ is above app/board/"
    "app/board/painter.hpp:5: app/board/ may not include app/map/animation/tween.hpp (app/map/ is above app/board/"
    "app/viewmodel/ports.hpp:3: app/viewmodel/ may not include app/map/host/surface.hpp"
    "app/viewmodel/model.cpp:2:"
    "app/widgets/panel.hpp: directory app/widgets/ is not in the layer order"
    "app/screens/home/card.cpp:2: app/screens/ may not include app/viewmodel/game_view_model.hpp")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not name ${expected}\n${err}")
  endif()
endforeach()
foreach(allowed "core/engine/rules.hpp:2:" "app/ui/palette.hpp:" "app/animation/engine.hpp:"
                "app/board/painter.hpp:2:" "app/board/painter.hpp:4:" "app/map/host/surface.hpp:"
                "app/viewmodel/model.cpp:1:" "app/main.cpp" "app/screens/home/card.cpp:1:" "app/map/host/board.cpp:")
  string(FIND "${err}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the layer check refused a downward include (${allowed})\n${err}")
  endif()
endforeach()
