# Headers compiled once for the core's tests instead of once per source: the
# standard library, nlohmann/json (every model header reaches it) and
# GoogleTest. Only headers from outside the tree: a header of ours here would
# make every source rebuild when it changes.
#
# The application and its tests go without for now: with the standard headers
# precompiled, GCC 12 reports its -Warray-bounds false positive on
# `std::string&& + const char*` (inlined from the library's own code), which
# it keeps quiet about otherwise, in sources that are sound.
#
# A target reuses another's (REUSE_FROM) only where their compile flags match;
# GCC refuses a header built with other flags, and -Winvalid-pch (with
# -Werror) turns that into a failed build instead of a silent slow one.
set(TILORA_PCH_STD
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <deque> <functional>
  <map> <memory> <optional> <set> <string> <string_view> <unordered_map>
  <utility> <variant> <vector>)
set(TILORA_PCH_JSON <nlohmann/json.hpp>)
set(TILORA_PCH_GTEST <gtest/gtest.h>)
