// Fuzz target: the Unicode text operations on any bytes. Outputs are always
// well-formed UTF-8, trimming is idempotent, a well-formed text survives the
// trip through scalars, and a text equals itself under every comparison.
#include "core/base/text.hpp"
#include "fuzz/fuzz_support.hpp"

// Runs one byte string through the text operations in two ways: whole, for trimming, prefixes,
// case mapping and the trip through scalars, and cut at the byte midpoint, for comparing two
// different texts. Checks that must hold on any bytes run unconditionally, while those that
// compare a text with itself wait for well-formed input. The cut may fall inside a multi-byte
// character, so the comparisons meet malformed halves too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tilora;
  const std::string_view input = fuzz::text(data, size);
  const std::string_view left = input.substr(0, size / 2);
  const std::string_view right = input.substr(size / 2);

  const std::string trimmed = text::trimmed(input);
  fuzz::check(text::isValidUTF8(trimmed), "trimming wrote malformed UTF-8", trimmed);
  fuzz::check(text::trimmed(trimmed) == trimmed, "trimming twice changed the text", trimmed);
  const std::size_t count = text::characterCount(input);
  // A text of 5 characters is asked for 2; one of 0 or 1 is asked for none.
  const std::string prefix = text::prefixCharacters(input, count / 2);
  fuzz::check(text::isValidUTF8(prefix), "a prefix is malformed UTF-8", prefix);
  fuzz::check(text::characterCount(prefix) <= count, "a prefix holds more characters than its text", prefix);
  for (const std::string& mapped : {text::uppercased(input), text::lowercased(input)}) {
    fuzz::check(text::isValidUTF8(mapped), "case mapping wrote malformed UTF-8", mapped);
  }
  if (text::isValidUTF8(input)) {
    fuzz::check(text::fromScalars(text::toScalars(input)) == input, "a text does not survive its scalars");
    fuzz::check(text::caseInsensitiveEquals(input, input), "a text differs from itself ignoring case");
    fuzz::check(text::canonicallyEquals(input, input), "a text is not canonically itself");
    fuzz::check(text::localizedCompare(input, input) == 0, "a text does not compare equal to itself");
    fuzz::check(text::localizedContains(input, input), "a text does not contain itself");
  }
  const int order = text::localizedCompare(left, right);
  // Swapping the arguments must flip the sign and keep the magnitude: -1 has to meet 1, and 0 has
  // to meet 0.
  fuzz::check(order == -text::localizedCompare(right, left), "ordering is not antisymmetric");
  (void)text::localizedContains(left, right);
  (void)text::caseInsensitiveEquals(left, right);
  return 0;
}
