/*
 * Checks how values travel between C++ and JSON: texts pass through json::parse into a Json tree
 * and then through a decode call, while values go out through encode, put or dump. Point, Move and
 * Wait are small local models whose toJson and fromJson members the json templates use, and Flavor
 * takes its raw values from an EnumTraits specialisation. Failures are checked by exception type
 * and, where the wording matters, by reason() or path(). How a Date is coded depends on a mode
 * that ScopedDateCoding switches for one scope, so a check made outside such a guard sees plain
 * reference seconds.
 */
#include "core/base/json.hpp"
#include "core/base/json_fields.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tilora {

enum class Flavor { sweet, sourAndBitter };

// An explicit specialisation must be declared in a namespace that encloses the primary template,
// so this one, and Flavor before it, cannot move into the unnamed namespace below.
template <>
struct EnumTraits<Flavor> {
  static constexpr std::string_view typeName = "Flavor";
  // Gives the text that is written and read for a value, and also the order in which allCases
  // returns the values.
  static constexpr RawValueCase<Flavor> cases[] = {{Flavor::sweet, "Sweet"},
                                                   {Flavor::sourAndBitter, "Sour & Bitter"}};
  // An alias is accepted on reading but not written: "sour" decodes to sourAndBitter, which
  // encodes again as "Sour & Bitter".
  static constexpr RawValueCase<Flavor> aliases[] = {{Flavor::sourAndBitter, "sour"}};
};

namespace {

// Used as a plain value, as an array element and as a map key, hence both equality and an
// ordering.
struct Point {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::optional<std::string> label;

  Json toJson() const {
    Json j = Json::object();
    json::put(j, "x", x);
    json::put(j, "y", y);
    // An empty optional adds no key at all, instead of a key holding null.
    json::put(j, "label", label);
    return j;
  }
  static Point fromJson(const Json& j) {
    json::requireObject(j, "Point");
    // Braced initialisers run left to right, so a bad x is reported before a bad y. The order must
    // follow the field order: x and y share a type, and a swap would still compile.
    return {json::require<std::int64_t>(j, "x"), json::require<std::int64_t>(j, "y"),
            json::optional<std::string>(j, "label")};
  }
  bool operator==(const Point&) const = default;
  // Compares x, then y, then label, with an empty label before a filled one. A map therefore puts
  // (-3, 4) ahead of (0, 0).
  auto operator<=>(const Point&) const = default;
};

// caseName becomes the one key of the tagged form: a move to (1, 2) is written as
// {"move":{"to":{"x":1,"y":2}}}.
struct Move {
  static constexpr std::string_view caseName = "move";
  Point to;
  Json toJson() const { return Json{{"to", to.toJson()}}; }
  static Move fromJson(const Json& j) { return {json::require<Point>(j, "to")}; }
  bool operator==(const Move&) const = default;
};
// A case without a payload needs no toJson or fromJson; it is written as an empty object under its
// key.
struct Wait {
  static constexpr std::string_view caseName = "wait";
  bool operator==(const Wait&) const = default;
};
using Order = std::variant<Move, Wait>;

TEST(JsonTest, OptionalKeysAreLeftOutAndNullReadsAsAbsent) {
  Point p{1, -2, std::nullopt};
  Json j = p.toJson();
  EXPECT_FALSE(j.contains("label"));
  EXPECT_EQ(Point::fromJson(json::parse(R"({"x":1,"y":-2,"label":null})")), p);
  // A key that Point does not know is ignored, not refused.
  EXPECT_EQ(Point::fromJson(json::parse(R"({"x":1,"y":-2,"extra":true})")), p);
}

// Strict about the value, not the spelling: 2.0 and 1e3 are whole and read as 2 and 1000, while
// 2.5, a string, a boolean and a missing key are refused. Both ends of the 64-bit range are
// accepted, and 9223372036854775808, one past the upper end, is not.
TEST(JsonTest, IntegerReadsAreStrict) {
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {R"({"x":2,"y":0})", true},
      {R"({"x":2.0,"y":0})", true},
      {R"({"x":1e3,"y":0})", true},
      {R"({"x":-9223372036854775808,"y":0})", true},
      {R"({"x":9223372036854775807,"y":0})", true},
      {R"({"x":2.5,"y":0})", false},
      {R"({"x":9223372036854775808,"y":0})", false},
      {R"({"x":1e19,"y":0})", false},
      {R"({"x":"2","y":0})", false},
      {R"({"x":true,"y":0})", false},
      {R"({"y":0})", false},
  };
  for (const auto& c : cases) {
    if (c.accepted) {
      EXPECT_NO_THROW(Point::fromJson(json::parse(c.text))) << c.text;
    } else {
      EXPECT_THROW(Point::fromJson(json::parse(c.text)), JsonDecodingError) << c.text;
    }
  }
  // Narrower targets check their own range instead of wrapping: 3000000000 is above the 32-bit
  // maximum of 2147483647, and -1 is below zero.
  EXPECT_THROW(json::decode<std::int32_t>(Json(3000000000LL)), JsonDecodingError);
  EXPECT_THROW(json::decode<std::uint8_t>(Json(-1)), JsonDecodingError);
}

TEST(JsonTest, ErrorsNameTheKeyPath) {
  try {
    json::decode<std::vector<Point>>(json::parse(R"([{"x":1,"y":2},{"x":1,"y":2.5}])"));
    FAIL();
  } catch (const JsonDecodingError& e) {
    // The path joins the zero-based index of the failing element to the key inside it; the first
    // element and the second one's x are readable.
    EXPECT_EQ(e.path(), "[1].y");
  }
}

TEST(JsonTest, CoordinateKeyedDictionaryIsAnAlternatingArray) {
  // A Point cannot be an object key, so entries become key, value, key, value: two entries give
  // four elements. The map's ordering decides the sequence, so (-3, 4) with 7 comes first although
  // it is listed second here.
  std::map<Point, std::int64_t> map{{{0, 0, {}}, 5}, {{-3, 4, {}}, 7}};
  Json j = json::encodeAlternating(map);
  ASSERT_TRUE(j.is_array());
  ASSERT_EQ(j.size(), 4u);
  EXPECT_EQ(j[0], (Json{{"x", -3}, {"y", 4}}));
  EXPECT_EQ(j[1], 7);
  using PointMap = std::map<Point, std::int64_t>;
  EXPECT_EQ(json::decodeAlternating<PointMap>(json::parse(json::dump(j))), map);
  EXPECT_TRUE(json::decodeAlternating<PointMap>(Json::array()).empty());
  // A lone element is a key without its value, and an object is the wrong shape altogether; both
  // are refused.
  EXPECT_THROW(json::decodeAlternating<PointMap>(json::parse(R"([{"x":1,"y":1}])")), JsonDecodingError);
  EXPECT_THROW(json::decodeAlternating<PointMap>(json::parse(R"({"a":1})")), JsonDecodingError);
}

TEST(JsonTest, EnumerationsUseRawValuesAndAliases) {
  EXPECT_EQ(json::encode(Flavor::sourAndBitter), "Sour & Bitter");
  EXPECT_EQ(json::decode<Flavor>(Json("Sour & Bitter")), Flavor::sourAndBitter);
  EXPECT_EQ(json::decode<Flavor>(Json("sour")), Flavor::sourAndBitter);
  // Matching is case-sensitive and goes by raw value: "sweet" is the enumerator's identifier, but
  // the raw value is "Sweet".
  EXPECT_THROW(json::decode<Flavor>(Json("sweet")), JsonDecodingError);
  EXPECT_EQ(allCases<Flavor>(), (std::vector<Flavor>{Flavor::sweet, Flavor::sourAndBitter}));
  std::map<Flavor, int> byFlavor{{Flavor::sweet, 1}};
  // Unlike a Point key, an enumeration key has a text form, so this map becomes an ordinary
  // object.
  EXPECT_EQ(json::encode(byFlavor), (Json{{"Sweet", 1}}));
  EXPECT_EQ(json::decode<decltype(byFlavor)>(Json{{"Sweet", 1}}), byFlavor);
}

TEST(JsonTest, TaggedEnumerationsNeedExactlyOneKnownKey) {
  const Order move = Move{{1, 2, {}}};
  Json j = json::encodeTagged(move);
  EXPECT_EQ(j, json::parse(R"({"move":{"to":{"x":1,"y":2}}})"));
  EXPECT_EQ(json::decodeTagged<Order>(j), move);
  EXPECT_EQ(json::encodeTagged(Order{Wait{}}), json::parse(R"({"wait":{}})"));
  // Just the keys that name a case are counted, so the unknown "note" does no harm next to "wait".
  EXPECT_EQ(json::decodeTagged<Order>(json::parse(R"({"wait":{},"note":1})")), Order{Wait{}});

  // The known keys found here number zero, zero and two: "jump" names no case, and the last text
  // names both.
  for (const char* bad : {R"({})", R"({"jump":{}})", R"({"wait":{},"move":{"to":{"x":1,"y":2}}})"}) {
    try {
      json::decodeTagged<Order>(json::parse(bad));
      FAIL() << bad;
    } catch (const JsonDecodingError& e) {
      EXPECT_EQ(e.reason(), "Invalid number of keys found, expected one.");
    }
  }
  // The key is fine here, but the payload lacks "to", so the failure comes from reading the Move
  // and not from counting keys.
  EXPECT_THROW(json::decodeTagged<Order>(json::parse(R"({"move":{}})")), JsonDecodingError);
}

TEST(JsonTest, DatesAreReferenceSecondsAndRoundTripExactly) {
  const Date date(756000123.456789);
  Json j = json::encode(date);
  EXPECT_TRUE(j.is_number());
  // The comparison is exact, so dump has to write enough digits for parse to arrive at the same
  // double.
  EXPECT_EQ(json::decode<Date>(json::parse(json::dump(j))), date);
  EXPECT_EQ(json::decode<Date>(Json(10)), Date(10));
}

TEST(JsonTest, IsoDateCodingHoldsForItsScopeOnly) {
  const Date date(700000000.75);
  {
    const json::ScopedDateCoding iso(JsonDateCoding::iso8601);
    // Writing in this mode cuts the fraction instead of rounding it: 40.75 seconds become 40, not
    // 41.
    EXPECT_EQ(json::encode(date), Json("2023-03-08T20:26:40Z"));
    // Reading is wider than writing: a space as separator, a short offset and a fraction are
    // accepted, and the fraction is kept.
    EXPECT_EQ(json::decode<Date>(Json("2023-03-08 20:26:40.5+00")), Date(700000000.5));
    try {
      json::decode<Date>(Json("yesterday"));
      ADD_FAILURE() << "text that is no timestamp was read";
    } catch (const JsonDecodingError& e) {
      EXPECT_EQ(e.reason(), "Invalid Postgres ISO-8601 timestamp: yesterday");
    }
    // With ISO coding in force a number is refused, although the same number is a valid date in
    // the default mode.
    EXPECT_THROW(json::decode<Date>(Json(10)), JsonDecodingError);
    {
      // Guards nest. When this one ends, the mode returns to the enclosing iso8601 and not to the
      // default, which the string check after the block confirms.
      const json::ScopedDateCoding local(JsonDateCoding::referenceSeconds);
      EXPECT_TRUE(json::encode(date).is_number());
    }
    EXPECT_TRUE(json::encode(date).is_string());
  }
  EXPECT_EQ(json::encode(date), Json(700000000.75));
}

TEST(JsonTest, DatesOutsideYearsOneTo9999AreRefusedEitherWay) {
  // The range is half open: the end value itself is refused, and so is the closest double below
  // the earliest supported one.
  for (double outside : {1e300, -1e300, Date::supportedEndReferenceSeconds,
                         std::nextafter(Date::earliestSupportedReferenceSeconds, -1e300)}) {
    SCOPED_TRACE(outside);
    EXPECT_THROW(json::encode(Date(outside)), JsonEncodingError);
    EXPECT_THROW(json::decode<Date>(Json(outside)), JsonDecodingError);
    // Lives until the end of this pass, so the two checks above it run in the default mode for
    // each value.
    const json::ScopedDateCoding iso(JsonDateCoding::iso8601);
    EXPECT_THROW(json::encode(Date(outside)), JsonEncodingError);
  }
  const json::ScopedDateCoding iso(JsonDateCoding::iso8601);
  // The last text is in year 1 by its local clock, but its +01 offset puts the instant an hour
  // before year 1 in UTC.
  for (const char* text : {"0000-01-01T00:00:00Z", "10000-01-01T00:00:00Z", "0001-01-01T00:00:00+01"}) {
    EXPECT_THROW(json::decode<Date>(Json(text)), JsonDecodingError) << text;
  }
  // Rounding up the fraction would land in year 10000, so this also holds the writer to cutting
  // it.
  EXPECT_EQ(json::encode(json::decode<Date>(Json("9999-12-31T23:59:59.999999Z"))), Json("9999-12-31T23:59:59Z"));
}

TEST(JsonTest, NonFiniteDoublesAreRefusedOnWrite) {
  Json j = Json::object();
  // JSON has no spelling for NaN or infinity, so the value is turned down when it is put, before
  // any text is made.
  EXPECT_THROW(json::put(j, "v", std::numeric_limits<double>::quiet_NaN()), JsonEncodingError);
  EXPECT_THROW(json::put(j, "v", std::numeric_limits<double>::infinity()), JsonEncodingError);
  EXPECT_THROW(json::encode(Date(std::nan(""))), JsonEncodingError);
}

TEST(JsonTest, ValueOrDefaultsOnlyMissingOrNull) {
  const Json j = json::parse(R"({"a":null,"b":"text"})");
  EXPECT_EQ(json::valueOr<std::int64_t>(j, "a", 4), 4);
  EXPECT_EQ(json::valueOr<std::int64_t>(j, "missing", 4), 4);
  // A value of the wrong type is an error for valueOr; valueOrIfInvalid replaces it with the
  // default as well.
  EXPECT_THROW(json::valueOr<std::int64_t>(j, "b", 4), JsonDecodingError);
  EXPECT_EQ(json::valueOrIfInvalid<std::int64_t>(j, "b", 4), 4);
}

TEST(JsonTest, NumbersNoDoubleHoldsFailOnlyTheirReader) {
  // The text is JSON; reading such a number as a number is what fails.
  const std::string digits401 = "1" + std::string(400, '0');
  // Covers a bare number, an array element and an object member, with and without an exponent:
  // digits401 is 10 to the power 400 written out in full.
  for (const std::string& text : {std::string("1e400"), std::string("-1e400"), std::string("[0, 1e99999]"),
                                  std::string(R"({"v": 2e308})"), digits401, "-" + digits401}) {
    SCOPED_TRACE(text);
    const Json parsed = json::parse(text);
    const Json& number = parsed.is_array() ? parsed[1] : parsed.is_object() ? parsed["v"] : parsed;
    try {
      json::decode<double>(number);
      ADD_FAILURE();
    } catch (const JsonDecodingError& e) {
      EXPECT_EQ(e.reason(), "the number is beyond the range of a double");
    }
    EXPECT_THROW(json::decode<std::int64_t>(number), JsonDecodingError);
    // However the tree holds such a number, it must not pass for a string.
    EXPECT_THROW(json::decode<std::string>(number), JsonDecodingError);
  }
  // Too small for a double is zero, as strtod has it.
  EXPECT_EQ(json::decode<double>(json::parse("1e-400")), 0.0);
}

TEST(JsonTest, IntegralNumbersBeyondTwoToThe53AreExactOrRefused) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> asInt64;
    std::optional<std::uint64_t> asUInt64;
  };
  // 9007199254740993 is 2^53 + 1, which no double holds, so a reader that went through double
  // would give ...992. An empty expectation means refusal: 1e19 is above the signed maximum but
  // below the unsigned one, so it has a value in one column alone.
  const Case cases[] = {
      {"9007199254740993.0", 9007199254740993, 9007199254740993u},
      {"9223372036854775807.0", INT64_MAX, 9223372036854775807u},
      {"-9223372036854775808.0", INT64_MIN, std::nullopt},
      {"18446744073709551615.000", std::nullopt, UINT64_MAX},
      {"9.007199254740993e15", 9007199254740993, 9007199254740993u},
      {"90071992547409930e-1", 9007199254740993, 9007199254740993u},
      {"9007199254740992.0", 9007199254740992, 9007199254740992u},
      {"3.0", 3, 3u},
      {"1e3", 1000, 1000u},
      {"-0.0", 0, 0u},
      // Not whole, or beyond 64 bits: refused, never rounded.
      {"9007199254740993.5", std::nullopt, std::nullopt},
      {"9007199254740992.5", std::nullopt, std::nullopt},
      {"-9007199254740993.1", std::nullopt, std::nullopt},
      {"9223372036854775808.0", std::nullopt, 9223372036854775808u},
      {"18446744073709551616.0", std::nullopt, std::nullopt},
      {"1e19", std::nullopt, 10000000000000000000u},
      {"1e20", std::nullopt, std::nullopt},
      {"2.5", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Json parsed = json::parse(c.text);
    if (c.asInt64) {
      EXPECT_EQ(json::decode<std::int64_t>(parsed), *c.asInt64);
    } else {
      EXPECT_THROW(json::decode<std::int64_t>(parsed), JsonDecodingError);
    }
    if (c.asUInt64) {
      EXPECT_EQ(json::decode<std::uint64_t>(parsed), *c.asUInt64);
    } else {
      EXPECT_THROW(json::decode<std::uint64_t>(parsed), JsonDecodingError);
    }
    // Both paths agree.
    const std::string array = std::string("[") + c.text + "]";
    // decodeText starts from the text itself, whereas the checks above decode an already parsed
    // tree; the array gives it the same number as an element.
    if (c.asInt64) {
      EXPECT_EQ(json::decodeText<std::vector<std::int64_t>>(array), std::vector<std::int64_t>{*c.asInt64});
    } else {
      EXPECT_THROW(json::decodeText<std::vector<std::int64_t>>(array), JsonDecodingError);
    }
  }
  // A double still reads the nearest double.
  EXPECT_EQ(json::decode<double>(json::parse("9007199254740993.0")), 9007199254740992.0);
}

TEST(JsonTest, OnlyTextsThatAreExactlyWholeReadAsIntegers) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> integer;  // nothing: refused
    double nearest;                       // what a double reads
  };
  const Case cases[] = {
      // Within a double's rounding of a whole number, but not one.
      {"1.000000000000000000001", std::nullopt, 1.0},
      {"0.99999999999999999999", std::nullopt, 1.0},
      {"-4.0000000000000000001", std::nullopt, -4.0},
      {"2.9999999999999999999e3", std::nullopt, 3000.0},
      {"1e-400", std::nullopt, 0.0},
      {"-1e-400", std::nullopt, -0.0},
      // Whole numbers however they are spelt.
      {"12.000", 12, 12.0},
      {"-7.0", -7, -7.0},
      {"0.0", 0, 0.0},
      {"-0.0", 0, 0.0},
      {"1.000e0", 1, 1.0},
      {"100e-2", 1, 1.0},
      {"0.5e1", 5, 5.0},
      {"-0e-400", 0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Json parsed = json::parse(c.text);
    // Compares by value, and -0.0 equals 0.0, so the sign of a zero is not checked.
    EXPECT_EQ(json::decode<double>(parsed), c.nearest);
    const std::string object = std::string(R"({"x":)") + c.text + R"(,"y":0})";
    // Puts the number's text in the place of an object key, since integer map keys are read from
    // strings and must follow the same rule.
    const std::string keyed = std::string(R"({")") + c.text + R"(":"v"})";
    if (c.integer) {
      EXPECT_EQ(json::decode<std::int64_t>(parsed), *c.integer);
      EXPECT_EQ(json::decodeText<std::vector<std::int64_t>>(std::string("[") + c.text + "]"),
                std::vector<std::int64_t>{*c.integer});
      EXPECT_EQ(Point::fromJson(json::parse(object)).x, *c.integer);
      // The key is found under its value, not its spelling: "12.000" is stored as 12.
      EXPECT_EQ((json::decodeText<std::map<std::int64_t, std::string>>(keyed).count(*c.integer)), 1u);
    } else {
      EXPECT_THROW(json::decode<std::int64_t>(parsed), JsonDecodingError);
      EXPECT_THROW(json::decode<std::uint8_t>(parsed), JsonDecodingError);
      EXPECT_THROW(json::decodeText<std::vector<std::int64_t>>(std::string("[") + c.text + "]"), JsonDecodingError);
      EXPECT_THROW(Point::fromJson(json::parse(object)), JsonDecodingError);
      EXPECT_THROW((json::decodeText<std::map<std::int64_t, std::string>>(keyed)), JsonDecodingError);
    }
    // A double reads the same on both paths.
    EXPECT_EQ(json::decodeText<std::vector<double>>(std::string("[") + c.text + "]"), std::vector<double>{c.nearest});
  }
  try {
    json::decode<std::int64_t>(json::parse("1.000000000000000000001"));
    FAIL();
  } catch (const JsonDecodingError& e) {
    EXPECT_EQ(e.reason(), "the number is not a whole number, though a double rounds it to 1.0");
  }
}

// The texts are, in turn, malformed, empty, cut short, not UTF-8, and followed by more content
// after a complete value.
TEST(JsonTest, ParseErrorsAreDecodingErrors) {
  // Every way a text can fail to be JSON.
  for (const char* text : {"{not json", "", "[1,", "\"\xff\"", "[1] 2"}) {
    EXPECT_THROW(json::parse(text), JsonDecodingError) << text;
  }
  // A lone 0xFF byte is not UTF-8, so it is refused on the way out just as it is on the way in.
  EXPECT_THROW(json::dump(Json(std::string("\xff"))), JsonEncodingError);
}

}  // namespace
}  // namespace tilora
