# Runs the layer check on a small tree holding one upward include, one include
# of an unknown directory and one allowed include, and expects it to fail on
# exactly the two bad lines, each named by file and line.
#   cmake -DCHECK=<check-layers.sh> -DWORK=<scratch dir> -P layer_check_rejects.cmake
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/core/model/record.hpp" "#pragma once\n\n#include \"core/engine/rules.hpp\"\n")
file(WRITE "${WORK}/core/engine/rules.hpp"
  "#pragma once\n#include \"core/model/record.hpp\"\n  #  include \"core/widgets/panel.hpp\"\n")

execute_process(COMMAND "${CHECK}" "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with an upward include:\n${out}${err}")
endif()
foreach(expected "core/model/record.hpp:3:" "core/engine/rules.hpp:3:")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not name ${expected}\n${err}")
  endif()
endforeach()
string(FIND "${err}" "core/engine/rules.hpp:2:" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the layer check refused a downward include\n${err}")
endif()
