# Shared compile settings for every target of the project.
add_library(tilora_options INTERFACE)
target_compile_options(tilora_options INTERFACE -Wall -Wextra -Wpedantic)
if(TILORA_WERROR)
  target_compile_options(tilora_options INTERFACE -Werror)
endif()

if(TILORA_SANITIZE STREQUAL "address")
  target_compile_options(tilora_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tilora_options INTERFACE -fsanitize=address,undefined)
elseif(TILORA_SANITIZE STREQUAL "thread")
  target_compile_options(tilora_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(tilora_options INTERFACE -fsanitize=thread)
elseif(TILORA_SANITIZE STREQUAL "fuzzer")
  # Coverage for libFuzzer in every object; only the fuzz targets link its
  # driver (-fsanitize=fuzzer, see fuzz/CMakeLists.txt).
  target_compile_options(tilora_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tilora_options INTERFACE -fsanitize=address,undefined)
elseif(NOT TILORA_SANITIZE STREQUAL "")
  message(FATAL_ERROR "Unknown TILORA_SANITIZE value '${TILORA_SANITIZE}'")
endif()
