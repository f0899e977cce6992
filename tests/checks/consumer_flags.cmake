# Configures tests/consumer (a project adding Tilora with add_subdirectory) with
# -Werror and a sanitizer switched on, then reads the commands it would run:
#  - the consumer's own source compiles with none of our warning, -Werror or
#    sanitizer flags, while TiloraCore's sources do get them (so the check
#    would see a flag that leaks);
#  - the consumer's program still links the sanitizer runtime the instrumented
#    TiloraCore needs;
#  - none of our tests or benchmarks is part of the consumer's build.
# Configure only: nothing is compiled.
#   cmake -DTILORA_SOURCE_DIR=<repo> -DWORK=<scratch dir> -DCXX=<compiler>
#         [-DSANITIZE=address|thread] -P consumer_flags.cmake
if(NOT SANITIZE)
  set(SANITIZE address)
endif()
file(REMOVE_RECURSE "${WORK}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${TILORA_SOURCE_DIR}/tests/consumer" -B "${WORK}" -G Ninja
          "-DCMAKE_CXX_COMPILER=${CXX}" "-DTILORA_SOURCE_DIR=${TILORA_SOURCE_DIR}"
          -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DTILORA_WERROR=ON "-DTILORA_SANITIZE=${SANITIZE}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the consumer project did not configure:\n${out}${err}")
endif()

file(READ "${WORK}/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
set(ourFlags -Wall -Wextra -Wpedantic -Werror -fsanitize)
set(consumerSeen FALSE)
set(coreSeen FALSE)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON file GET "${commands}" ${i} file)
  string(JSON command GET "${commands}" ${i} command)
  if(file MATCHES "/tests/consumer/main\\.cpp$")
    set(consumerSeen TRUE)
    foreach(flag ${ourFlags})
      string(FIND " ${command}" " ${flag}" at)
      if(NOT at EQUAL -1)
        message(FATAL_ERROR "the consumer's source compiles with Tilora's ${flag}:\n${command}")
      endif()
    endforeach()
  # The core compiles one file at a time or in unity batches.
  elseif(file MATCHES "/core/model/hex_coordinate\\.cpp$|/TiloraCore\\.dir/Unity/unity_[0-9]+_cxx\\.cxx$")
    set(coreSeen TRUE)
    foreach(flag -Wall -Werror -fsanitize=${SANITIZE})
      string(FIND " ${command}" " ${flag}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "TiloraCore's own sources lost ${flag}:\n${command}")
      endif()
    endforeach()
  elseif(file MATCHES "/(tests|bench)/[^/]+/.*\\.cpp$|/bench/[^/]+\\.cpp$")
    message(FATAL_ERROR "a test or benchmark is part of the consumer's build: ${file}")
  endif()
endforeach()
if(NOT consumerSeen OR NOT coreSeen)
  message(FATAL_ERROR "compile_commands.json lacks the consumer's or the core's sources")
endif()

# The link step of the consumer's program (Ninja writes its flags below the
# build statement of the executable).
file(READ "${WORK}/build.ninja" ninja)
string(REGEX MATCH "build consumer_app:[^\n]*\n([ ]+[^\n]*\n)*" linkStep "${ninja}")
if(linkStep STREQUAL "")
  message(FATAL_ERROR "no link step for consumer_app in build.ninja")
endif()
string(FIND "${linkStep}" "-fsanitize=" at)
if(at EQUAL -1)
  message(FATAL_ERROR "consumer_app links an instrumented TiloraCore without the sanitizer runtime:\n${linkStep}")
endif()
