# Runs the row-key check on a small tree: a row codec and a sync conversion
# that spell a key and a table the keys header names, beside uses that are
# fine (a comment, a key the header does not name, a raw string, a file
# outside the server's code), and expects it to fail naming exactly the two
# literals. Then a header that spells a key twice, and one whose constant is
# named otherwise than its key, must fail too.
#   cmake -DCHECK=<check-row-keys.py> -DWORK=<scratch dir> -P row_keys_check_rejects.cmake
string(CONCAT header "#pragma once\nnamespace tilora {\nnamespace row_keys {\n"
  "inline constexpr char shard_id[] = \"shard_id\";\n}\nnamespace row_tables {\n"
  "inline constexpr char hex_tiles[] = \"hex_tiles\";\n}\n}\n")
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/core/backend/supabase_row_keys.hpp" "${header}")
file(WRITE "${WORK}/core/backend/tile_rows.cpp"
  "// Reads \"shard_id\" and writes it back.\n"
  "void read(Json& j) {\n  j[row_keys::shard_id] = 1;\n  j[\"biome\"] = 2;\n"
  "  const char* raw = R\"(\"shard_id\")\";\n  j[\"shard_id\"] = 3;\n}\n")
file(WRITE "${WORK}/app/viewmodel/sync/pull.cpp" "auto url = restURL(\"hex_tiles\", {});\n")
file(WRITE "${WORK}/core/model/tile.cpp" "auto key = \"shard_id\";\n")

execute_process(COMMAND python3 "${CHECK}" "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the row-key check passed a tree that spells keys twice:\n${out}${err}")
endif()
foreach(expected "core/backend/tile_rows.cpp:6: \"shard_id\" is spelt here; name it row_keys::shard_id"
                 "app/viewmodel/sync/pull.cpp:1: \"hex_tiles\" is spelt here; name it row_tables::hex_tiles")
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the row-key check did not name ${expected}\n${err}")
  endif()
endforeach()
foreach(allowed "tile_rows.cpp:1:" "tile_rows.cpp:4:" "tile_rows.cpp:5:" "core/model/tile.cpp")
  string(FIND "${err}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the row-key check refused ${allowed}, which spells no key twice\n${err}")
  endif()
endforeach()

foreach(bad "inline constexpr char shardId[] = \"hex_tiles\";" "inline constexpr char shardId[] = \"shard_id\";")
  file(REMOVE_RECURSE "${WORK}")
  string(REPLACE "inline constexpr char hex_tiles[] = \"hex_tiles\";" "${bad}" twice "${header}")
  file(WRITE "${WORK}/core/backend/supabase_row_keys.hpp" "${twice}")
  execute_process(COMMAND python3 "${CHECK}" "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0 OR NOT err MATCHES "supabase_row_keys.hpp:7: ")
    message(FATAL_ERROR "the row-key check passed a keys header holding ${bad}:\n${out}${err}")
  endif()
endforeach()
