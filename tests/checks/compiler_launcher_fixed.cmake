# A build tree keeps the compiler launcher it chose at its first configure: a
# ccache installed (or removed) between two configures must not change the
# compile commands, or the whole tree would be compiled again.
# Configures a one-file project that takes the launcher rule from cmake/, in
# both orders: first without ccache on the search path and then with one, and
# the other way round. Nothing is compiled.
#   cmake -DTILORA_SOURCE_DIR=<repo> -DWORK=<scratch dir> -DCXX=<compiler> -P compiler_launcher_fixed.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/src" "${WORK}/bin")
file(WRITE "${WORK}/src/CMakeLists.txt"
  "cmake_minimum_required(VERSION 3.25)\nproject(launcher_check LANGUAGES CXX)\n"
  "include(\"${TILORA_SOURCE_DIR}/cmake/CompilerCache.cmake\")\n"
  "add_library(one STATIC one.cpp)\n")
file(WRITE "${WORK}/src/one.cpp" "int one() { return 1; }\n")
# A stand-in ccache the search finds once its folder leads the path.
file(WRITE "${WORK}/bin/ccache" "#!/bin/sh\nexec \"$@\"\n")
file(CHMOD "${WORK}/bin/ccache" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# Every folder of the path that holds a real ccache is hidden from the search
# for the configures that should find none.
set(hidden "")
string(REPLACE ":" ";" pathDirs "$ENV{PATH}")
foreach(dir ${pathDirs})
  if(EXISTS "${dir}/ccache")
    list(APPEND hidden "${dir}")
  endif()
endforeach()
string(REPLACE ";" "\\;" hiddenArg "${hidden}")
# Hiding those folders hides Ninja too: it is named by its path.
find_program(ninja ninja REQUIRED)

function(configure tree withCcache)
  if(withCcache)
    set(envPath "${WORK}/bin:$ENV{PATH}")
    set(ignore -UCMAKE_IGNORE_PATH)
  else()
    set(envPath "$ENV{PATH}")
    set(ignore "-DCMAKE_IGNORE_PATH=${hiddenArg}")
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "PATH=${envPath}" --unset=CMAKE_CXX_COMPILER_LAUNCHER
            "${CMAKE_COMMAND}" -S "${WORK}/src" -B "${WORK}/${tree}" -G Ninja
            "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_MAKE_PROGRAM=${ninja}" ${ignore}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the check project did not configure:\n${out}${err}")
  endif()
endfunction()

# The command line of the compile rule, as Ninja would run it.
function(compile_rule tree outVar)
  file(STRINGS "${WORK}/${tree}/CMakeFiles/rules.ninja" lines REGEX "^  command = .*-c \\$in")
  list(GET lines 0 rule)
  set(${outVar} "${rule}" PARENT_SCOPE)
endfunction()

foreach(order "without;with" "with;without")
  list(GET order 0 first)
  string(REPLACE ";" "-" tree "${order}")
  set(firstHas FALSE)
  if(first STREQUAL "with")
    set(firstHas TRUE)
  endif()
  configure(${tree} ${firstHas})
  compile_rule(${tree} before)
  string(FIND "${before}" "ccache" at)
  if(firstHas AND at EQUAL -1)
    message(FATAL_ERROR "a first configure with ccache on the path compiles without it:\n${before}")
  elseif(NOT firstHas AND NOT at EQUAL -1)
    message(FATAL_ERROR "a first configure with no ccache compiles through one:\n${before}")
  endif()
  if(firstHas)
    configure(${tree} FALSE)
  else()
    configure(${tree} TRUE)
  endif()
  compile_rule(${tree} after)
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "configuring ${order} ccache changed the compile command:\n${before}\n${after}")
  endif()
endforeach()
message(STATUS "the launcher stays as the first configure chose it")
