// The streaming JSON writer and reader against the document path they stand
// in for: the same text out, the same values and the same errors in.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/json_fields.hpp"
#include "core/base/json_read_progress.hpp"

namespace tilora {
namespace {

enum class Shade { light, dark };

}  // namespace

// This specialization belongs in the namespace of the primary template, so the unnamed namespace
// is closed before it and reopened after. It comes ahead of Sample's field table, whose functions
// need the spellings.
template <>
struct EnumTraits<Shade> {
  static constexpr std::string_view typeName = "Shade";
  static constexpr RawValueCase<Shade> cases[] = {{Shade::light, "Light"}, {Shade::dark, "Dark"}};
  // A second spelling for dark beside "Dark" in cases. The text {"q":1,"tone":"dim"} sends it
  // through both paths, by way of the twin key as well.
  static constexpr RawValueCase<Shade> aliases[] = {{Shade::dark, "dim"}};
};

namespace {

// A record on a field table with every presence rule and a written twin.
struct Sample {
  std::int64_t q = 0;
  std::optional<std::string> label;
  // The default is not zero, so a written sample shows that an untouched field keeps its default:
  // the expected text further down holds 7 although the test never sets level.
  std::int64_t level = 7;
  Shade shade = Shade::light;
  std::vector<double> weights;
  // JSON keys are texts, so the integer keys are written as strings and sorted as strings. The map
  // walks 9 before 10, but the written object must put "10" before "9".
  std::map<std::int64_t, std::string> notes;

  // toJson and fromJson go through a Json document, writeJson and readJson straight through the
  // stream. Both pairs run on the same field table, which is what lets the tests hold one path
  // against the other.
  Json toJson() const;
  static Sample fromJson(const Json& j);
  void writeJson(JsonWriter& w) const;
  static Sample readJson(JsonReader& r);
  // Memberwise equality is what the round trips and the path comparison rest on; a new field joins
  // it without further code.
  bool operator==(const Sample&) const = default;
};

// The table takes pointers to Sample's members and the four member functions instantiate templates
// on the table, so the order must stay: record, table, then the function definitions.
struct SampleFields {
  using Record = Sample;
  static constexpr std::string_view typeName = "Sample";
  // The entries stand in no sorted order, yet the text must come out sorted by key. A key given
  // with alsoAs is written as well, so level 7 yields both "legacyLevel":7 and "level":7, whereas
  // the orTwin key "tone" does not appear in the written text.
  static constexpr auto fields =
      std::tuple{json_fields::required("q", &Sample::q), json_fields::optional("label", &Sample::label),
                 json_fields::optional("level", &Sample::level).alsoAs("legacyLevel"),
                 json_fields::optional("shade", &Sample::shade).orTwin("tone"),
                 json_fields::optional("weights", &Sample::weights), json_fields::optional("notes", &Sample::notes)};
};

Json Sample::toJson() const { return json_fields::toJson<SampleFields>(*this); }
Sample Sample::fromJson(const Json& j) { return json_fields::fromJson<SampleFields>(j); }
void Sample::writeJson(JsonWriter& w) const { json_fields::write<SampleFields>(w, *this); }
Sample Sample::readJson(JsonReader& r) { return json_fields::read<SampleFields>(r); }

// A row whose key must hold something, under it or its twin.
struct Row {
  std::int64_t id = 0;
  Json toJson() const;
  static Row fromJson(const Json& j);
  void writeJson(JsonWriter& w) const;
  static Row readJson(JsonReader& r);
  bool operator==(const Row&) const = default;
};

struct RowFields {
  using Record = Row;
  static constexpr std::string_view typeName = "Row";
  // A column treats null like an absent key and then turns to the twin: {"row_id":null,"rowId":5}
  // reads as 5. With neither filled, the error names row_id, the first key.
  static constexpr auto fields = std::tuple{json_fields::column("row_id", &Row::id).orTwin("rowId")};
};

Json Row::toJson() const { return json_fields::toJson<RowFields>(*this); }
Row Row::fromJson(const Json& j) { return json_fields::fromJson<RowFields>(j); }
void Row::writeJson(JsonWriter& w) const { json_fields::write<RowFields>(w, *this); }
Row Row::readJson(JsonReader& r) { return json_fields::read<RowFields>(r); }

TEST(JsonWriter, WritesTheTextOfTheDocumentWriter) {
  // The lowest 64-bit integer is spelt as a subtraction because 9223372036854775808 fits no signed
  // literal before the minus applies. The other numbers sit at edges too: the largest unsigned
  // value, a negative zero, the smallest positive double, and 3.0, which must keep its fraction to
  // stay a float.
  const std::vector<Json> values = {
      Json(nullptr),
      Json(true),
      Json(std::int64_t{-9223372036854775807LL - 1}),
      Json(std::uint64_t{18446744073709551615ULL}),
      Json(0.1),
      Json(-0.0),
      Json(1e300),
      Json(5e-324),
      Json(3.0),
      Json(123456789.125),
      Json("plain"),
      Json("quote \" backslash \\ slash / tab \t newline \n cr \r bell \x07 del \x7f"),
      Json("\xC3\xA9t\xC3\xA9 \xE2\x9A\xA0\xEF\xB8\x8F \xF0\x9F\x8C\x8D"),
      Json(std::string("nul\0inside", 10)),
      Json::array(),
      Json::object(),
      Json{{"b", Json::array({1, 2.5, "x", nullptr})}, {"a", Json::object()}, {"c", {{"z", false}}}},
  };
  for (const Json& value : values) {
    std::string text;
    // The writer puts its output into the string it is given. With no drain set, the text is
    // complete as soon as the value is written, with no closing call.
    JsonWriter writer(text);
    writer.json(value);
    EXPECT_EQ(text, value.dump());
    EXPECT_EQ(json::encodeText(value), value.dump());
    // The typed overloads must agree with the document as well. The check on the kind matters:
    // get<double>() on an integer would convert it, and its text would then gain a fraction the
    // document lacks.
    if (value.is_number_float()) {
      EXPECT_EQ(json::encodeText(value.get<double>()), value.dump());
    }
    if (value.is_string()) {
      EXPECT_EQ(json::encodeText(value.get<std::string>()), value.dump());
    }
  }
}

TEST(JsonWriter, ADrainedTextIsTheWholeTextInPieces) {
  // One lambda makes the same calls on the plain and the draining writer, so a difference can come
  // only from draining. The escaped quotes in each row also put escapes into the pieces.
  const auto write = [](JsonWriter& writer) {
    writer.beginObject();
    writer.key("rows");
    writer.beginArray();
    for (int i = 0; i < 50; ++i) {
      writer.beginObject();
      writer.key("i");
      writer.integer(i);
      writer.key("t");
      writer.string("row \"" + std::to_string(i) + "\"");
      writer.endObject();
    }
    writer.endArray();
    writer.key("z");
    writer.null();
    writer.endObject();
  };
  std::string whole;
  JsonWriter plain(whole);
  write(plain);
  // Makes sure the reference text is itself valid and holds all the rows before the drained pieces
  // are measured against it.
  ASSERT_EQ(json::parse(whole)["rows"].size(), 50u);
  struct Case {
    std::size_t every;
    std::size_t fewestPieces;
  };
  // The whole text is 1299 bytes. With a mark of 100, ten pieces or more means they average under
  // 130 bytes, so the buffer cannot grow far past the mark. A mark of 1048576 is never reached,
  // and the single piece comes from drainRest.
  for (const Case c : {Case{0, 52}, Case{1, 52}, Case{100, 10}, Case{1u << 20, 1}}) {
    SCOPED_TRACE(c.every);
    std::string buffer;
    std::vector<std::string> pieces;
    JsonWriter writer(buffer);
    // The drain is set before the first write. The callback gets a view, and emplace_back copies
    // its bytes into a string of their own, so the pieces do not depend on the buffer afterwards.
    writer.drainEvery(c.every, [&](std::string_view piece) { pieces.emplace_back(piece); });
    write(writer);
    // Hands over what is left below the mark; without it the joined text would lack its end. This
    // last piece may be shorter than the mark, so the size check below leaves it out.
    writer.drainRest();
    EXPECT_TRUE(buffer.empty());
    std::string joined;
    for (const std::string& piece : pieces) joined += piece;
    EXPECT_EQ(joined, whole);
    EXPECT_GE(pieces.size(), c.fewestPieces);
    // Nothing is handed over before it passes the mark.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) EXPECT_GE(pieces[i].size(), c.every);
  }
}

TEST(JsonWriter, RefusalsAreTheDocumentWritersOwn) {
  // Invalid UTF-8 and non-finite numbers fail with the document path's errors.
  const std::string broken = "bad \xC3(";
  std::string documentError;
  try {
    // 0xC3 opens a two-byte sequence and "(" cannot continue it. Encoding and dumping share the
    // try block, so the error counts whichever of the two raises it.
    json::dump(json::encode(broken));
  } catch (const JsonEncodingError& e) {
    documentError = e.what();
  }
  // If the document path had accepted the bytes, the message would be empty and the comparison
  // below would have nothing to compare with, so the test ends here.
  ASSERT_FALSE(documentError.empty());
  try {
    json::encodeText(broken);
    FAIL() << "invalid UTF-8 was written";
  } catch (const JsonEncodingError& e) {
    EXPECT_EQ(e.what(), documentError);
  }
  EXPECT_THROW(json::encodeText(std::vector<double>{1.0, std::nan("")}), JsonEncodingError);
}

TEST(FieldTable, WritesSortedKeysAndTheWrittenTwin) {
  Sample sample;
  sample.q = -3;
  sample.label = "x";
  sample.weights = {0.5, 2};
  sample.notes = {{10, "ten"}, {9, "nine"}};
  const std::string text = json::encodeText(sample);
  EXPECT_EQ(text, json::dump(sample.toJson()));
  // The literal pins the text itself; the comparison above would still pass if both paths changed
  // in the same way. The weight set as 2 is a double and must be written 2.0.
  EXPECT_EQ(text,
            R"({"label":"x","legacyLevel":7,"level":7,"notes":{"10":"ten","9":"nine"},"q":-3,"shade":"Light",)"
            R"("weights":[0.5,2.0]})");
  EXPECT_EQ(json::decodeText<Sample>(text), sample);

  // An untouched sample has no label and empty containers. Its text is not spelt out here; it must
  // match the document path and read back to the same defaults.
  Sample bare;
  EXPECT_EQ(json::encodeText(bare), json::dump(bare.toJson()));
  EXPECT_EQ(json::decodeText<Sample>(json::encodeText(bare)), bare);
}

// Every text decodes on the streaming path to what the document path gives,
// or fails with the document path's error.
template <class T>
void expectSameAsDocumentPath(const std::string& text) {
  SCOPED_TRACE(text);
  std::optional<T> documentValue;
  std::string documentError;
  // Whatever the document path throws (numbers out of range included), the
  // streaming path throws too.
  try {
    // Parsing and decoding share one try block, so a syntax error and a wrong type both end up as
    // the message the streaming path must repeat.
    documentValue = json::decode<T>(json::parse(text));
  } catch (const std::exception& e) {
    documentError = e.what();
  }
  try {
    const T value = json::decodeText<T>(text);
    // A failed ASSERT returns from this function instead of throwing, so the catch below does not
    // mistake it for a decoding error.
    ASSERT_TRUE(documentValue.has_value()) << "the document path fails with " << documentError;
    EXPECT_TRUE(value == *documentValue);
  } catch (const std::exception& e) {
    EXPECT_FALSE(documentValue.has_value());
    // Comparing with a std::string compares the characters, not the pointers. If the document path
    // had succeeded, documentError would be empty and this check would fail along with the one
    // above.
    EXPECT_EQ(e.what(), documentError);
  }
}

TEST(FieldTable, ReadsLikeTheDocumentPath) {
  // No expected results are listed: a text belongs here whether it reads or fails, as long as both
  // paths agree. For example, 9007199254740993 is 2^53 + 1, which a double rounds to
  // 9007199254740992, so it shows whether a path goes through a double. Texts holding a NUL are
  // built as std::string, since a plain literal would end there.
  const std::vector<std::string> texts = {
      R"({"q":1})",
      R"( {"q" : 1 , "label" : null , "level" : null} )",
      R"({"q":1,"legacyLevel":4})",
      R"({"q":1,"level":5,"legacyLevel":4})",
      R"({"legacyLevel":4,"q":1,"level":5})",
      R"({"q":1,"level":null,"legacyLevel":"x"})",
      R"({"q":1,"level":3,"legacyLevel":"not read"})",
      R"({"q":1,"tone":"dim"})",
      R"({"q":1,"shade":"Dark","tone":"Light"})",
      R"({"q":1,"shade":"Purple"})",
      R"({"q":1,"unknown":{"deep":[1,{"x":[true,null,"\u00e9"]}]}})",
      R"({"q":1,"q":2})",
      R"({"q":"1","q":2})",
      R"({"q":2,"q":"1"})",
      R"({"q":1,"level":5,"level":null})",
      R"({"q":3.0})",
      R"({"q":1e2})",
      R"({"q":2.5})",
      R"({"q":-0})",
      R"({"q":9223372036854775808})",
      R"({"q":1,"weights":[1,-2,3.25e-3,1E400]})",
      R"({"q":1,"weights":[1e-400]})",
      R"({"q":1,"weights":[18446744073709551616]})",
      // Numbers no double holds, in values the record skips and in ones it reads.
      R"({"q":1,"extra":1e400})",
      R"({"q":1,"extra":[-1e400,{"x":123456789e999999}],"label":"kept"})",
      R"({"q":1e400})",
      R"({"q":9007199254740993.0})",
      R"({"q":9223372036854775807.0})",
      R"({"q":9007199254740993.5})",
      std::string(R"({"q":1})") + '\0',
      std::string(R"({"q":1})") + '\0' + R"({"q":)",
      // Keys in the written order, spelt otherwise, or cut short.
      R"({"label":"a","level":2,"notes":{},"q":1,"shade":"Dark","weights":[]})",
      R"({"\u006cabel":"a","q":1})",
      R"({"label" :"a", "q":1})",
      R"({"label":"a","q":1,"label":"b"})",
      R"({"level":2,"label":"a","q":1,"level":3})",
      R"({"legacyLevel":4,"level":5,"q":1})",
      R"({"label":"a","q")",
      R"({"q)",
      R"({"q":1,"labe)",
      // Integers around the short run of digits read at once.
      R"({"q":123456789012345678})",
      R"({"q":-123456789012345678})",
      R"({"q":1234567890123456789})",
      R"({"q":9223372036854775807})",
      R"({"q":-9223372036854775808})",
      R"({"q":-9223372036854775809})",
      R"({"q":12e1})",
      R"({"q":12E1})",
      R"({"q":12.0})",
      R"({"q":-01})",
      R"({"q":00})",
      R"({"q":1 })",
      R"({"q":1)",
      R"({"q":1,"notes":{"5":"a","-2":"b"}})",
      R"({"q":1,"notes":{"05":"a"}})",
      R"({"q":1,"notes":{"x":"a"}})",
      // Texts longer than the eight bytes looked at as one.
      R"({"q":1,"label":"abcdefghijklmnopqrstuvwxyz"})",
      R"({"q":1,"label":"abcdefghij\"klmnop\\qrs\u0041tuvwxyz0123"})",
      "{\"q\":1,\"label\":\"abcdefghij\xC3\xA9klmnopq\"}",
      "{\"q\":1,\"label\":\"abcdefghij\x01klmnopq\"}",
      "{\"q\":1,\"label\":\"abcdefghij\x7Fklmnopq\"}",
      "{\"q\":1,\"label\":\"abcdefghij\xFFklmnopq\"}",
      R"({"q":1,"label":"abcdefghijklmnopq)",
      R"({"q":1,"label":"tab\tinside"})",
      R"({"q":1,"label":"\ud83c\udf0d \u0041\/\b\f\n\r\t\"\\"})",
      R"({"q":1,"label":"\ud83c"})",
      R"({"q":1,"label":"\udf0d"})",
      R"({"q":1,"label":"\x"})",
      "{\"q\":1,\"label\":\"\xC3\xA9\"}",
      "{\"q\":1,\"label\":\"\xC3\"}",
      "{\"q\":1,\"label\":\"\xED\xA0\x80\"}",
      "\xEF\xBB\xBF{\"q\":1}",
      R"({"label":"x"})",
      R"({"q":null})",
      R"([])",
      R"({"q":1,})",
      R"({"q":1}x)",
      R"({"q":1} {})",
      R"({"q":01})",
      R"({"q":1.})",
      R"({"q":-})",
      R"({"q":tru})",
      R"({"q":1,"label":"x)",
      "",
      "   ",
  };
  for (const auto& text : texts) expectSameAsDocumentPath<Sample>(text);
}

TEST(FieldTable, ColumnsNeedAValueUnderTheKeyOrItsTwin) {
  for (const char* text : {R"({"row_id":4})", R"({"rowId":4})", R"({"row_id":null,"rowId":5})", R"({"rowId":"x"})",
                           R"({"row_id":null})", R"({})", R"({"row_id":"4","rowId":4})"}) {
    expectSameAsDocumentPath<Row>(text);
  }
  // The null under row_id comes after the twin's value and must not undo it. The comparison above
  // could not tell if both paths got this wrong, hence the fixed number.
  EXPECT_EQ(json::decodeText<Row>(R"({"rowId":5,"row_id":null})").id, 5);
  try {
    json::decodeText<Row>(R"({"row_id":null})");
    FAIL();
  } catch (const JsonDecodingError& e) {
    EXPECT_EQ(e.path(), "row_id");
    EXPECT_EQ(e.reason(), "missing required key (absent or null)");
  }
}

TEST(FieldTable, ErrorsCarryTheKeyPathInsideContainers) {
  // The first element is good and the second fails at its second weight, so both indexes, counted
  // from zero, must have moved on: [1], then weights[1].
  const std::string text = R"([{"q":1},{"q":1,"weights":[1,"two"]}])";
  expectSameAsDocumentPath<std::vector<Sample>>(text);
  try {
    json::decodeText<std::vector<Sample>>(text);
    FAIL();
  } catch (const JsonDecodingError& e) {
    EXPECT_EQ(e.path(), "[1].weights[1]");
  }
}

// The inputs of the conformance suite's three kinds, in this project's own
// words: "y" must be read, "n" refused, "i" is the reader's choice; every
// path (document, streaming, typed) makes the same one.
TEST(JsonGrammar, EveryPathTakesTheSameTexts) {
  enum class Kind { y, n, i };
  struct Case {
    std::string text;
    Kind kind;
  };
  using std::string;
  const Case cases[] = {
      {"[]", Kind::y},
      {R"( {"a" : [1, -0, 0.5e+2, -3E-2, "\u00e9\ud83c\udf0d"], "b": {"c": null}} )", Kind::y},
      {"7", Kind::y},
      {R"({"a":1,"a":2})", Kind::y},
      {"[9223372036854775807, -9223372036854775808, 18446744073709551615]", Kind::y},
      {string("[1]") + '\0' + "garbage", Kind::n},
      {string(R"({"a":1})") + '\0' + R"({"b":)", Kind::n},
      {string("[123") + '\0' + "]", Kind::n},
      {string("123") + '\0', Kind::n},
      {string("[\"a") + '\0' + "b\"]", Kind::n},
      {"[1] x", Kind::n},
      {"[1,]", Kind::n},
      {R"({"a":1,})", Kind::n},
      {"[01]", Kind::n},
      {"[.5]", Kind::n},
      {"[1.]", Kind::n},
      {"[-]", Kind::n},
      {"[+1]", Kind::n},
      {"[NaN]", Kind::n},
      {"[Infinity]", Kind::n},
      {"['single']", Kind::n},
      {R"(["\u00"])", Kind::n},
      {"[\"tab\tinside\"]", Kind::n},
      {R"({"a" 1})", Kind::n},
      {"\xEF\xBB\xBF", Kind::n},
      {"", Kind::n},
      {"[1e400]", Kind::i},
      {"[-1e400]", Kind::i},
      {"[1.5e+9999]", Kind::i},
      {"[-123123e100000]", Kind::i},
      {"[123.456e-789]", Kind::i},
      {"[100000000000000000000000000000000000000000000000000]", Kind::i},
      {"[-237462374673276894279832749832423479823246327846]", Kind::i},
      {"\xEF\xBB\xBF{}", Kind::i},
      {R"(["\ud800"])", Kind::i},
  };
  for (const auto& c : cases) {
    // Some texts hold NULs or bytes that are not UTF-8. Dumping them as ASCII with replacement
    // gives a printable trace, where a strict dump would throw.
    SCOPED_TRACE(Json(c.text).dump(-1, ' ', true, Json::error_handler_t::replace));
    std::optional<Json> document;
    try {
      document = json::parse(c.text);
    } catch (const JsonDecodingError&) {
    }
    std::optional<Json> streamed;
    try {
      streamed = json::decodeText<Json>(c.text);
    } catch (const JsonDecodingError&) {
    }
    // Fatal, because the comparison below dereferences both results after testing just the
    // document.
    ASSERT_EQ(document.has_value(), streamed.has_value());
    if (document) {
      EXPECT_EQ(document->dump(), streamed->dump());
    }
    if (c.kind != Kind::i) {
      EXPECT_EQ(document.has_value(), c.kind == Kind::y);
    }
    // Most of these texts are no arrays of numbers, so here the typed readers must also agree on
    // the error for a wrong type, not just on the grammar.
    expectSameAsDocumentPath<std::vector<double>>(c.text);
    expectSameAsDocumentPath<std::vector<std::int64_t>>(c.text);
  }
}

TEST(JsonGrammar, OnlyWhiteSpaceFollowsTheValue) {
  // Built by count, since a "\0" literal converted to a string would be empty.
  const std::string nul(1, '\0');
  for (const std::string& text : {"[1]" + nul + "garbage", R"({"q":1})" + nul + R"({"b":)", "[1]" + nul,
                                  "[1] " + nul + " ", std::string("[1] x")}) {
    try {
      json::parse(text);
      // Does not end the test, so the remaining texts are still tried. It reports the size because
      // the text itself may hold a NUL.
      ADD_FAILURE() << "accepted " << text.size() << " bytes";
    } catch (const JsonDecodingError& e) {
      EXPECT_NE(e.reason().find("at byte "), std::string::npos) << e.reason();
    }
    EXPECT_THROW(json::decodeText<Sample>(text), JsonDecodingError);
  }
}

TEST(JsonReader, BrokenTextsAreReplacedOnlyWhenAsked) {
  struct Case {
    std::string text;
    std::string replaced;
    std::string problem;
  };
  const Case cases[] = {
      {R"(["a\ud800b"])", "a\xEF\xBF\xBD" "b", "a lone surrogate \\ud800 in a text at byte 3"},
      {R"(["\udc00"])", "\xEF\xBF\xBD", "a lone surrogate \\udc00 in a text at byte 2"},
      {R"(["\ud800\u0041"])", "\xEF\xBF\xBD" "A", "a lone surrogate \\ud800 in a text at byte 2"},
      {"[\"x\xFFy\"]", "x\xEF\xBF\xBDy", "bytes that are not UTF-8 in a text at byte 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      json::parse(c.text);
      ADD_FAILURE() << "a broken text was read";
    } catch (const JsonDecodingError& e) {
      EXPECT_EQ(e.reason(), "the data is not valid JSON: " + c.problem);
    }
    JsonReader reader(c.text, JsonReader::BrokenTexts::replace);
    EXPECT_EQ(reader.readJson(), Json::array({c.replaced}));
    reader.finish();
    // The problem comes without the "not valid JSON" prefix that the thrown error carries. Taking
    // it also clears it, so the second call gives an empty text.
    EXPECT_EQ(reader.takeBrokenText(), c.problem);
    EXPECT_EQ(reader.takeBrokenText(), "");
  }
}

TEST(JsonReader, DeepUnknownValuesAreSkippedWithoutRecursion) {
  // A skip that called itself for every bracket would need 100000 nested calls here. The key
  // "deep" is not in the field table, so its value has to be passed over to reach the closing
  // brace.
  std::string deep(100000, '[');
  deep.append(100000, ']');
  const std::string text = R"({"q":1,"deep":)" + deep + "}";
  EXPECT_EQ(json::decodeText<Sample>(text).q, 1);
}

TEST(JsonReader, ALongReadShowsItsProgressAndStopsWhenAsked) {
  // Far more elements than one look at the scopes covers.
  const std::vector<std::int64_t> values(200000, 12345);
  const std::string text = json::encodeText(values);
  std::atomic<std::size_t> bytesRead = 0;
  std::atomic<bool> stop = false;
  {
    // decodeText takes no argument for progress or stopping; this scope object is what connects
    // the read to the two atomics. The block ends it before the second scope is set up.
    ScopedJsonReadProgress progress(bytesRead, &stop);
    EXPECT_EQ(json::decodeText<std::vector<std::int64_t>>(text), values);
  }
  // The count is updated at intervals and need not reach the end. The text is 1200001 bytes, so
  // more than 600000 must have been reported, and never more than the whole.
  EXPECT_GT(bytesRead.load(), text.size() / 2);
  EXPECT_LE(bytesRead.load(), text.size());
  stop = true;
  ScopedJsonReadProgress progress(bytesRead, &stop);
  EXPECT_THROW(json::decodeText<std::vector<std::int64_t>>(text), JsonReadStopped);
  // Stopped before it began: a small text stops at its first element too.
  EXPECT_THROW(json::decodeText<std::vector<std::int64_t>>("[1,2]"), JsonReadStopped);
}

}  // namespace
}  // namespace tilora
