/*
 * Cleans a typed name into scalars joined by single spaces, then checks that cleaned form rule by
 * rule and returns either the name or the first message that applies. Name comparison cleans the
 * stored name in the same way, so spacing and case differences do not make two names distinct.
 * Provisional names take another path: they are built from a seed or a random UUID and do not pass
 * through validate.
 */
#include "core/model/display_name_validator.hpp"

#include <unicode/uchar.h>

#include "core/base/text.hpp"
#include "core/base/uuid.hpp"

namespace tilora {
namespace {

// Marks count along with letters so that accents and vowel signs written as separate scalars are
// accepted in a name.
bool isLetterOrMark(char32_t c) {
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
}

// Covers decimal digits of any script, but not other numerals such as a Roman numeral sign or a
// fraction.
bool isDecimalDigit(char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER; }

bool isAsciiLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Works byte by byte; the bytes of a multi-byte UTF-8 character all lie outside ASCII, so such a
// character is dropped whole.
std::string asciiLettersAndDigits(std::string_view source) {
  std::string out;
  for (char c : source) {
    if (isAsciiLetterOrDigit(c)) out += c;
  }
  return out;
}

}  // namespace

std::optional<std::string> PlayerDisplayNameValidator::ValidationResult::normalizedValue() const {
  if (const auto* v = std::get_if<Valid>(&value_)) return v->normalizedName;
  return std::nullopt;
}

std::optional<std::string> PlayerDisplayNameValidator::ValidationResult::errorMessage() const {
  if (const auto* v = std::get_if<Invalid>(&value_)) return v->message;
  return std::nullopt;
}

std::string PlayerDisplayNameValidator::normalize(std::string_view name) {
  const std::u32string scalars = text::toScalars(name);
  std::u32string out;
  bool pendingSpace = false;
  for (char32_t c : scalars) {
    if (text::isWhitespaceOrNewline(c)) {
      // A space is only remembered here and written before the next visible scalar. Leading space
      // is forgotten while the output is empty, and trailing space is never written: "  Ana \n Li
      // " becomes "Ana Li".
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) out += U' ';
    pendingSpace = false;
    out += c;
  }
  return text::fromScalars(out);
}

PlayerDisplayNameValidator::ValidationResult PlayerDisplayNameValidator::validate(std::string_view name) {
  const std::string normalized = normalize(name);
  const auto length = static_cast<std::int64_t>(text::characterCount(normalized));
  if (length < minLength) {
    return ValidationResult::invalid("Enter at least " + std::to_string(minLength) + " characters.");
  }
  if (length > maxLength) {
    return ValidationResult::invalid("Keep your display name within " + std::to_string(maxLength) + " characters.");
  }
  if (text::caseInsensitiveEquals(normalized, "You")) {
    return ValidationResult::invalid("'You' is reserved. Pick a unique player name.");
  }
  bool hasLetterOrDigit = false;
  for (char32_t c : text::toScalars(normalized)) {
    const bool letterOrDigit = isLetterOrMark(c) || isDecimalDigit(c);
    if (!letterOrDigit && c != U' ' && c != U'-' && c != U'_') {
      return ValidationResult::invalid("Use only letters, numbers, spaces, '-' or '_'.");
    }
    hasLetterOrDigit = hasLetterOrDigit || letterOrDigit;
  }
  // Catches names such as "--", which satisfy the length and character rules.
  if (!hasLetterOrDigit) return ValidationResult::invalid("Include at least one letter or number.");
  return ValidationResult::valid(normalized);
}

bool PlayerDisplayNameValidator::sameName(std::string_view wanted, std::string_view username) {
  return text::caseInsensitiveEquals(normalize(username), wanted);
}

std::string PlayerDisplayNameValidator::generateProvisionalName(const std::optional<std::string>& seed) {
  return generateProvisionalName(seed, systemRandom());
}

std::string PlayerDisplayNameValidator::generateProvisionalName(const std::optional<std::string>& seed,
                                                                 RandomSource& random) {
  const std::string source = seed ? *seed : UUID::random(random).uuidString();
  std::string code = asciiLettersAndDigits(text::uppercased(source));
  // A seed with six usable characters leaves the random source untouched, so its name is
  // repeatable: "player-7f3a9" gives "Explorer PLAYER". Seed "ab-1" gives "AB1" and takes three
  // more characters from a UUID.
  if (code.size() < 6) code += asciiLettersAndDigits(UUID::random(random).uuidString());
  return "Explorer " + code.substr(0, 6);
}

}  // namespace tilora
