# Compile settings of the project's own targets: warnings, -Werror and the
# sanitizer instrumentation. Every target of ours links `tilora_options`
# PRIVATE, so none of it reaches a project that builds against TiloraCore.
add_library(tilora_options INTERFACE)
target_compile_options(tilora_options INTERFACE -Wall -Wextra -Wpedantic)
if(TILORA_WERROR)
  target_compile_options(tilora_options INTERFACE -Werror)
endif()

# The sanitizer runtime has to be linked into every program that loads an
# instrumented TiloraCore, ours or a consumer's; TiloraCore passes these on as
# link options only.
set(TILORA_SANITIZER_LINK_OPTIONS "")
if(TILORA_SANITIZE STREQUAL "address")
  target_compile_options(tilora_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  set(TILORA_SANITIZER_LINK_OPTIONS -fsanitize=address,undefined)
elseif(TILORA_SANITIZE STREQUAL "thread")
  # g++ warns that ThreadSanitizer does not model the fences in Qt's inline
  # atomics; they are Qt's, not ours, and would fail the build under -Werror.
  target_compile_options(tilora_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer
    $<$<CXX_COMPILER_ID:GNU>:-Wno-tsan>)
  set(TILORA_SANITIZER_LINK_OPTIONS -fsanitize=thread)
elseif(TILORA_SANITIZE STREQUAL "fuzzer")
  # Coverage for libFuzzer in every object; only the fuzz targets link its
  # driver (-fsanitize=fuzzer, see fuzz/CMakeLists.txt).
  target_compile_options(tilora_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  set(TILORA_SANITIZER_LINK_OPTIONS -fsanitize=address,undefined)
elseif(NOT TILORA_SANITIZE STREQUAL "")
  message(FATAL_ERROR "Unknown TILORA_SANITIZE value '${TILORA_SANITIZE}'")
endif()
