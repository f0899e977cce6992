#pragma once
// Streaming JSON text coding without a temporary document tree.
//
// `JsonWriter` appends exactly the text `json::dump` gives for the same value
// (compact, nlohmann's number and escape forms); callers write object keys in
// byte order, as `Json` keeps them. `JsonReader` is a pull reader over one
// text; its `readJson` is also what `json::parse` builds documents with, so
// both paths take exactly one grammar.
//
// Both are fast paths only. They do not reproduce the coding errors of the
// document path: whatever they cannot handle (bad syntax, a wrong type, an
// unusual number or escape) raises `JsonStreamFallback`, and the entry points
// in json_fields.hpp then redo the work through the document path, whose
// result and error are the ones today's callers see.
#include <atomic>
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>
#include <string_view>

#include "core/base/json.hpp"

namespace tilora {

class ReadOnceText;
class ScopedStoredValueRepairs;

// The streaming path gave up; the document path decides.
struct JsonStreamFallback {};

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  // From now on, whenever the text passes `bytes` at the end of an object,
  // what was written is handed to `drain` and the text emptied, so a large
  // document is never held whole.
  void drainEvery(std::size_t bytes, std::function<void(std::string_view)> drain) {
    drain_ = std::move(drain);
    drainAt_ = drain_ ? bytes : std::numeric_limits<std::size_t>::max();
  }
  // Hands over what is left; after the last value.
  void drainRest();

  void beginObject() {
    separate();
    out_.push_back('{');
    first_ = true;
  }
  void endObject() {
    out_.push_back('}');
    first_ = false;
    if (out_.size() >= drainAt_) drainRest();
  }
  void beginArray() {
    separate();
    out_.push_back('[');
    first_ = true;
  }
  void endArray() {
    out_.push_back(']');
    first_ = false;
  }
  // The key of the next value.
  void key(std::string_view name) {
    separate();
    writeEscaped(name);
    out_.push_back(':');
    first_ = true;
  }

  void null() {
    separate();
    out_.append("null");
  }
  void boolean(bool value) {
    separate();
    out_.append(value ? "true" : "false");
  }
  void integer(std::int64_t value);
  void unsignedInteger(std::uint64_t value);
  // Refuses non-finite numbers.
  void number(double value);
  void string(std::string_view value) {
    separate();
    writeEscaped(value);
  }
  // A document value, as json::dump writes it.
  void json(const Json& value);

 private:
  void separate() {
    if (!first_) out_.push_back(',');
    first_ = false;
  }
  void writeEscaped(std::string_view text);

  std::string& out_;
  bool first_ = true;
  std::size_t drainAt_ = std::numeric_limits<std::size_t>::max();
  std::function<void(std::string_view)> drain_;
};

class JsonReader {
 public:
  enum class Kind { null, boolean, number, string, array, object };
  // What becomes of a text that no string can hold: one with a lone
  // surrogate escape ("\ud800", which Postgres's json type keeps) or bytes
  // that are not UTF-8. Refused like bad syntax, or each such piece replaced
  // by U+FFFD and noted (see takeBrokenText).
  enum class BrokenTexts { refuse, replace };

  // Takes the read scopes alive on this thread now (progress, release,
  // mending; see json_read_progress.hpp and stored_value_repairs.hpp), so
  // the values it reads need not look for them one by one.
  explicit JsonReader(std::string_view text, BrokenTexts brokenTexts = BrokenTexts::refuse);

  // The kind of the next value.
  Kind peek();

  void readNull();
  bool readBool();
  // Any number, converted as the document path converts it.
  double readDouble();
  // An integer text that fits T; integral floats ("3.0"), which the document
  // path accepts, are left to it.
  template <class T>
  T readInteger();
  // An integer text that fits 64 bits is read into `out`; on anything else
  // nothing is read and the answer is false.
  bool tryReadInteger(std::int64_t& out) {
    // A short run of digits, the common case, read here; the rest below.
    const char* p = pos_;
    const bool negative = p != end_ && *p == '-';
    if (negative) ++p;
    const char* const digits = p;
    std::uint64_t magnitude = 0;
    // Up to 18 digits no 64-bit integer overflows.
    while (p != end_ && p - digits < 18 && static_cast<unsigned>(*p - '0') < 10) {
      magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
      ++p;
    }
    const auto count = p - digits;
    if (count == 0 || (count > 1 && *digits == '0') ||
        (p != end_ && (static_cast<unsigned>(*p - '0') < 10 || *p == '.' || *p == 'e' || *p == 'E'))) {
      return tryReadLongInteger(out);
    }
    pos_ = p;
    out = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
  }
  // An object of two integers as this program writes it, {"a":1,"b":2},
  // with keys `first` and `second` (plain text) in that order; on any other
  // text nothing is read and the answer is false.
  bool tryReadIntegerPair(std::string_view first, std::string_view second, std::int64_t& a, std::int64_t& b);
  bool peekNull() {
    skipWhitespace();
    // Anything but the letter that starts null is no null, nor a reason to stop here.
    if (pos_ != end_ && *pos_ != 'n') return false;
    return peek() == Kind::null;
  }
  // A text; the view lives until the next read.
  std::string_view readStringView();
  std::string readString() { return std::string(readStringView()); }

  void beginObject();
  // The next key of the current object, or false at its end.
  bool nextKey(std::string_view& key);
  // The same, told the key likely to come: when the text spells it plainly
  // it is taken without a scan. `expected` holds no quote, backslash or
  // control byte.
  bool nextKey(std::string_view& key, std::string_view expected);
  // The same, told the keys likely to come, in order: the first of them
  // the text spells plainly is taken, and `which` is its index (`count`
  // when the key was scanned instead).
  bool nextKey(std::string_view& key, const std::string_view* likely, std::size_t count, std::size_t& which);
  void beginArray();
  // True when another element of the current array follows.
  bool nextElement();

  // Passes over one value of any kind, checking its syntax.
  void skipValue();
  // One value as a document. Numbers keep what their text says: an integral
  // text beyond 2^53 that fits 64 bits is an integer (a double would round
  // it), and a number beyond the range of a double is an infinity, which
  // every reader of a number refuses but a skipped value does not notice.
  Json readJson();
  // Only white space may follow the top-level value (a NUL byte is not).
  void finish();

  // Bytes read so far; where a failure was noticed.
  std::size_t offset() const { return static_cast<std::size_t>(pos_ - begin_); }
  // Why reading stopped at offset(), for messages.
  std::string problemAtOffset() const;
  // Under BrokenTexts::replace: what the first broken text read since the
  // last call held and where ("a lone surrogate \ud800 at byte 510");
  // empty when there was none.
  std::string takeBrokenText();
  // The mending scope of stored values that was alive when the reader was
  // made, if any: decided once for the text, not per value.
  ScopedStoredValueRepairs* repairs() const { return repairs_; }

  [[noreturn]] static void fail() { throw JsonStreamFallback{}; }

 private:
  struct NumberToken {
    std::string_view text;
    bool isInteger;  // no fraction and no exponent
    bool negative;
  };
  void skipWhitespace() {
    while (pos_ < end_ && (*pos_ == ' ' || *pos_ == '\n' || *pos_ == '\r' || *pos_ == '\t')) ++pos_;
  }
  void expect(char c) {
    skipWhitespace();
    if (pos_ == end_ || *pos_ != c) fail();
    ++pos_;
  }
  void expectLiteral(std::string_view literal);
  NumberToken scanNumber();
  Json numberDocument(const NumberToken& token) const;
  std::string_view scanString(bool keep);
  // The rest of a text whose opening quote was just passed.
  std::string_view scanStringBody(bool keep);
  bool keyAfterSeparator();
  bool tryReadLongInteger(std::int64_t& out);
  // Progress, stop and release, looked at once every so many bytes.
  void checkpoint();
  enum class Problem { syntax, loneSurrogate, notUtf8 };
  // A broken text at `at`: refused, or noted when replaced.
  void brokenText(const unsigned char* at, Problem problem);
  std::string describe(const char* at, Problem problem) const;

  const char* begin_;
  const char* pos_;
  const char* end_;
  // Set right after '{' or '[': the next key or element takes no comma.
  bool afterOpen_ = false;
  std::string scratch_;
  BrokenTexts brokenTexts_;
  Problem problem_ = Problem::syntax;
  std::string firstBrokenText_;
  std::atomic<std::size_t>* progress_ = nullptr;
  const std::atomic<bool>* stop_ = nullptr;
  ReadOnceText* release_ = nullptr;
  ScopedStoredValueRepairs* repairs_ = nullptr;
  // The next element at or past this byte looks at the scopes.
  const char* checkAt_;
};

// ---------------------------------------------------------------------------

template <class T>
T JsonReader::readInteger() {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  if constexpr (std::is_signed_v<T>) {
    // Integral floats ("3.0"), which the document path accepts, fail here.
    std::int64_t value = 0;
    if (!tryReadInteger(value)) fail();
    if constexpr (!std::is_same_v<T, std::int64_t>) {
      if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) fail();
    }
    return static_cast<T>(value);
  } else {
    const NumberToken token = scanNumber();
    if (!token.isInteger) {
      // Rare in written documents; the document path knows the float rules.
      fail();
    }
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    if (token.negative) {
      // "-0" is the only negative text an unsigned type takes.
      if (token.text != "-0") fail();
      return 0;
    }
    T value{};
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) fail();
    return value;
  }
}

}  // namespace tilora
