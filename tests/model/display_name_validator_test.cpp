#include "core/model/display_name_validator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/text.hpp"
#include "core/base/uuid.hpp"

namespace tilora {
namespace {

using Validator = PlayerDisplayNameValidator;

// A local type with just an id and a username, which is what isUnique needs from its rows here:
// the username to compare and the id to recognise an excluded player.
struct Row {
  std::string id;
  std::string username;
};

TEST(DisplayNameValidatorTest, NormalizeTrimsAndCollapsesEveryKindOfWhiteSpace) {
  EXPECT_EQ(Validator::normalize("  Daz \t  Rorevadi \n"), "Daz Rorevadi");
  EXPECT_EQ(Validator::normalize("   "), "");
  EXPECT_EQ(Validator::normalize(""), "");
  EXPECT_EQ(Validator::normalize("a\u00A0\u00A0b"), "a b");
  // Line separator, next line and an ideographic space all split; a zero
  // width space is not white space and stays.
  EXPECT_EQ(Validator::normalize("\u3000a\u2028b\u0085c\u200Bd "), "a b c\u200Bd");
  // Case survives normalising, so a player keeps the capitals as typed. Ignoring case is left to
  // the reserved-name and uniqueness checks.
  EXPECT_EQ(Validator::normalize("MiXeD Case"), "MiXeD Case");
}

TEST(DisplayNameValidatorTest, ValidateAppliesTheRulesInOrder) {
  const std::string tooShort = "Enter at least 2 characters.";
  const std::string tooLong = "Keep your display name within 20 characters.";
  const std::string reserved = "'You' is reserved. Pick a unique player name.";
  const std::string badCharacter = "Use only letters, numbers, spaces, '-' or '_'.";
  const std::string noLetter = "Include at least one letter or number.";
  struct Case {
    std::string name;
    std::optional<std::string> normalized;  // valid when set
    std::string message;
  };
  // Which message appears depends on the order of the rules. " A " has three characters but is
  // trimmed to one, so it is too short. "--" passes the length rule and the character rule, since
  // hyphens are permitted, and fails only at the last one. Two emoji are long enough and fail on
  // the character rule.
  const std::vector<Case> cases = {
      {" A ", std::nullopt, tooShort},
      {"Ab", "Ab", ""},
      {std::string(20, 'x'), std::string(20, 'x'), ""},
      {std::string(21, 'x'), std::nullopt, tooLong},
      {"you", std::nullopt, reserved},
      {"YOU", std::nullopt, reserved},
      {"  You  ", std::nullopt, reserved},
      {"You2", "You2", ""},
      {"Ana!", std::nullopt, badCharacter},
      {"a.b", std::nullopt, badCharacter},
      {"Jos\u00E9-Luis_3", "Jos\u00E9-Luis_3", ""},
      {"\u0410\u043D\u043D\u0430", "\u0410\u043D\u043D\u0430", ""},  // Cyrillic
      {"--", std::nullopt, noLetter},
      {"_ _", std::nullopt, noLetter},
      {"Ab    cd", "Ab cd", ""},
      {"\U0001F600\U0001F600", std::nullopt, badCharacter},  // emoji are not letters
      {"\u0661\u0662", "\u0661\u0662", ""},                // Arabic-Indic digits are decimal digits
      {"\u00BD\u00BD", std::nullopt, badCharacter},        // vulgar fractions are numbers, not digits
  };
  for (const auto& c : cases) {
    const auto result = Validator::validate(c.name);
    // A result carries either the cleaned name or a message, and the accessor for the other side
    // gives nullopt. Both accessors are checked in each branch to keep the two exclusive.
    if (c.normalized) {
      EXPECT_EQ(result, Validator::ValidationResult::valid(*c.normalized)) << c.name;
      EXPECT_EQ(result.normalizedValue(), c.normalized);
      EXPECT_EQ(result.errorMessage(), std::nullopt);
    } else {
      EXPECT_EQ(result, Validator::ValidationResult::invalid(c.message)) << c.name;
      EXPECT_EQ(result.errorMessage(), c.message);
      EXPECT_EQ(result.normalizedValue(), std::nullopt);
    }
  }
}

TEST(DisplayNameValidatorTest, LengthsCountUserPerceivedCharacters) {
  // Twenty accented letters written as base letter plus combining mark are
  // forty code points but twenty characters.
  std::string decomposed;
  // Each pass adds one character made of two code points, or three bytes in UTF-8. The finished
  // string has 60 bytes and still sits exactly on the limit of 20; one more letter goes over it.
  for (int i = 0; i < 20; ++i) decomposed += "e\u0301";
  EXPECT_TRUE(Validator::validate(decomposed).isValid());
  EXPECT_FALSE(Validator::validate(decomposed + "e\u0301").isValid());
  // A single decomposed letter is still one character: too short.
  EXPECT_EQ(Validator::validate("e\u0301").errorMessage(), "Enter at least 2 characters.");
  // Combining marks count as letters for the character rule.
  EXPECT_TRUE(Validator::validate("a\u0301b\u0308").isValid());
}

TEST(DisplayNameValidatorTest, IsUniqueComparesNormalisedNamesWithoutCase) {
  // The stored name is deliberately untidy: it must be normalised like the candidate, or the
  // doubled spaces would make the two look different.
  const std::vector<Row> rows = {{"player-7", "  Daz   Rorevadi "}};
  EXPECT_FALSE(Validator::isUnique("daz rorevadi", rows));
  // Excluding a row by its id lets a player keep the name already held under that id.
  EXPECT_TRUE(Validator::isUnique("daz rorevadi", rows, std::string("player-7")));
  // The excluded id must match exactly.
  EXPECT_FALSE(Validator::isUnique("daz rorevadi", rows, std::string("PLAYER-7")));
  EXPECT_TRUE(Validator::isUnique("Daz Rorevadi2", rows));
  // A blank name is refused even with no rows to clash with, because nothing is left of it after
  // normalising.
  EXPECT_FALSE(Validator::isUnique("   ", std::vector<Row>{}));
  EXPECT_TRUE(Validator::isUnique("Someone", std::vector<Row>{}));
}

TEST(DisplayNameValidatorTest, IsUniqueTreatsCanonicallyEquivalentNamesAsTaken) {
  // The precomposed "é" equals "e" plus a combining accent, and "ß" folds to "ss", so both count
  // as taken. Plain "jose" remains free because accents are not stripped.
  const std::vector<Row> rows = {{"a", "Jos\u00E9"}, {"b", "STRASSE"}};
  EXPECT_FALSE(Validator::isUnique("jose\u0301", rows));
  EXPECT_FALSE(Validator::isUnique("stra\u00DFe", rows));
  EXPECT_TRUE(Validator::isUnique("jose", rows));
}

// "Explorer " followed by `prefix` and then upper-case hexadecimal digits, 15
// characters in all.
bool isProvisional(const std::string& name, const std::string& prefix = "") {
  const std::string head = "Explorer " + prefix;
  // size() counts bytes, which equals characters here because the accepted text is pure ASCII.
  // "Explorer " takes 9 of the 15, leaving 6 for the prefix and digits; the prefix "A1B2" leaves
  // 2.
  if (name.size() != 15 || name.compare(0, head.size(), head) != 0) return false;
  return name.find_first_not_of("0123456789ABCDEF", head.size()) == std::string::npos;
}

class CountingRandom final : public RandomSource {
 public:
  // The first draw returns the constant itself and later ones its multiples, wrapping modulo 2^64.
  // The values matter less than the counter, which shows whether a source was used.
  std::uint64_t nextBits() override { return 0x0123456789ABCDEFull * ++calls; }
  int calls = 0;
};

TEST(DisplayNameValidatorTest, ProvisionalNamesComeFromTheSeed) {
  CountingRandom random;
  EXPECT_EQ(Validator::generateProvisionalName(std::string("player-local"), random), "Explorer PLAYER");
  // "player-local" yields at least six usable characters, so no random bits may be drawn. A draw
  // here would disturb later results from a shared source.
  EXPECT_EQ(random.calls, 0);
  // Full case mapping, then everything but ASCII letters and digits dropped.
  EXPECT_EQ(Validator::generateProvisionalName(std::string("stra\u00DFe-\u00E9x9"), random), "Explorer STRASS");
  EXPECT_EQ(Validator::generateProvisionalName(std::string("550e8400-e29b-41d4"), random), "Explorer 550E84");
}

TEST(DisplayNameValidatorTest, ShortSeedsAreFilledFromARandomUUID) {
  SeededRandomSource a(42);
  SeededRandomSource b(42);
  const std::string fromShortSeed = Validator::generateProvisionalName(std::string("a1-b2"), a);
  EXPECT_TRUE(isProvisional(fromShortSeed, "A1B2")) << fromShortSeed;
  // A third source with the same seed replays the UUID drawn inside the call. "a1-b2" gives only
  // the four characters A1B2, so the first two characters of that UUID complete the six. This
  // holds only while the generator draws nothing else beforehand.
  SeededRandomSource c(42);
  const std::string expectedFill = UUID::random(c).uuidString().substr(0, 2);
  EXPECT_EQ(fromShortSeed, "Explorer A1B2" + expectedFill);

  const std::string fromEmpty = Validator::generateProvisionalName(std::string(), b);
  EXPECT_TRUE(isProvisional(fromEmpty)) << fromEmpty;

  SeededRandomSource d(7);
  SeededRandomSource e(7);
  const std::string unseeded = Validator::generateProvisionalName(std::nullopt, d);
  EXPECT_EQ(unseeded, "Explorer " + UUID::random(e).uuidString().substr(0, 6));
  EXPECT_EQ(text::characterCount(unseeded), 15u);
  // The generated name must pass the same validation as a typed one: 15 characters is within the
  // limit of 20.
  EXPECT_TRUE(Validator::validate(unseeded).isValid());
}

}  // namespace
}  // namespace tilora
