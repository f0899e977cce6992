#pragma once
// Backend replies for the row targets: the body is read exactly as the
// client reads a reply (one JSON array of rows; a bad row fails alone), and
// every row that reads and can be written must write a stable form.
#include <cstddef>
#include <string_view>
#include <utility>

#include "core/backend/supabase_transport.hpp"
#include "fuzz/fuzz_support.hpp"

namespace tilora::fuzz {

template <class Row>
void readReply(std::string_view body) {
  std::vector<Row> rows;
  try {
    rows = supabase_rows::decodeRows<Row>(body).rows;
  } catch (const JsonDecodingError&) {
    return;
  }
  if constexpr (requires(const Row& row) { row.toJson(); }) {
    for (const Row& row : rows) expectStableRoundTrip(row);
  }
}

// The first byte picks one of the rows, the rest is the reply body.
template <class... Rows>
void readReplyOfOne(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::size_t pick = data[0] % sizeof...(Rows);
  const std::string_view body = text(data + 1, size - 1);
  std::size_t index = 0;
  ((index++ == pick ? readReply<Rows>(body) : void()), ...);
}

}  // namespace tilora::fuzz
