# The C++ that the program's qmlcachegen wrapper writes for one QML file is
# the same on every run (the tool alone orders a function's registers
# differently each time), so the compiler cache can reuse compiled QML.
#   cmake -DWRAPPER=<stable-qmlcachegen> -DQML=<file> -DIMPORTS=<Qt's QML folder> -DWORK=<scratch dir> -P qmlcachegen_stable.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(first "")
foreach(run RANGE 1 5)
  execute_process(
    COMMAND "${WRAPPER}" --bare --resource-path /check/RegisterOrder.qml -I "${IMPORTS}" -o "${WORK}/out${run}.cpp" "${QML}"
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "qmlcachegen failed:\n${err}")
  endif()
  file(SHA256 "${WORK}/out${run}.cpp" digest)
  if(run EQUAL 1)
    set(first "${digest}")
    file(READ "${WORK}/out1.cpp" text)
    string(REGEX MATCHALL "r[0-9]+_[0-9]+;\n" registers "${text}")
    list(LENGTH registers count)
    if(count LESS 10)
      message(FATAL_ERROR "the check's QML compiles to too few registers (${count}) to show an order")
    endif()
  elseif(NOT digest STREQUAL first)
    message(FATAL_ERROR "run ${run} of qmlcachegen wrote other C++ than run 1 (${WORK}/out1.cpp, out${run}.cpp)")
  endif()
endforeach()
message(STATUS "qmlcachegen wrote the same C++ five times")
