# Compiles go through ccache when it is installed. The choice is made once, at
# the first configure of a build tree, and kept in the cache: a launcher that
# appeared later (a package installed between two configures) would change
# every compile command and rebuild the whole tree.
#
# The launcher carries ccache's own settings, so a plain `cmake --build` shares
# the cache as well as `make` does: paths relative to the checkout (clones and
# work trees hit each other's entries) and sloppiness about the timestamps that
# a fresh clone always changes.
if(NOT DEFINED CACHE{TILORA_COMPILER_LAUNCHER})
  if(DEFINED CMAKE_CXX_COMPILER_LAUNCHER)
    set(_tilora_launcher "${CMAKE_CXX_COMPILER_LAUNCHER}")
  else()
    find_program(_tilora_ccache ccache NO_CACHE)
    if(_tilora_ccache)
      set(_tilora_launcher
        "${CMAKE_COMMAND};-E;env;CCACHE_BASEDIR=${CMAKE_SOURCE_DIR};CCACHE_NOHASHDIR=1;CCACHE_MAXSIZE=20G"
        "CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime,pch_defines"
        "${_tilora_ccache}")
    else()
      set(_tilora_launcher "")
    endif()
  endif()
  set(TILORA_COMPILER_LAUNCHER "${_tilora_launcher}" CACHE STRING
      "Compiler launcher, decided at the first configure (empty: none)")
endif()
if(TILORA_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${TILORA_COMPILER_LAUNCHER}")
  set(CMAKE_C_COMPILER_LAUNCHER "${TILORA_COMPILER_LAUNCHER}")
endif()
