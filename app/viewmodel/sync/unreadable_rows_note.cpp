// The unreadable-rows note; see unreadable_rows_note.hpp.
#include "app/viewmodel/sync/unreadable_rows_note.hpp"

namespace tilora::app {

namespace {

constexpr std::string_view onlineMark = "🟢 ";
constexpr std::string_view separator = " · ";
constexpr std::string_view ending = " could not be read";

}  // namespace

std::string unreadableRowsText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " row" : " rows") + std::string(ending);
}

std::string unreadableRowsNote(std::string_view status) {
  // Only the pull's own online line carries the note; an offline or warning
  // line quotes a server's error text, which may end in any words.
  if (!status.starts_with(onlineMark) || !status.ends_with(ending)) return {};
  const std::size_t at = status.rfind(separator);
  if (at == std::string_view::npos) return {};
  const std::string_view note = status.substr(at + separator.size());
  const std::size_t digits = note.find_first_not_of("0123456789");
  if (digits == 0 || digits == std::string_view::npos) return {};
  const std::string_view rest = note.substr(digits);
  if (rest != std::string(" row") + std::string(ending) && rest != std::string(" rows") + std::string(ending)) return {};
  return std::string(note);
}

}  // namespace tilora::app
