#include "core/base/json_stream.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/json_read_progress.hpp"
#include "core/base/read_once_text.hpp"
#include "core/base/stored_value_repairs.hpp"

namespace tilora {

namespace {

// Length of the well-formed UTF-8 sequence at `p` (lead byte at least 0x80),
// or 0 when it is not one. The same ranges the document parser accepts.
std::size_t utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
  const auto in = [&](std::size_t i, unsigned char lo, unsigned char hi) {
    return p + i < end && p[i] >= lo && p[i] <= hi;
  };
  const unsigned char lead = p[0];
  if (lead >= 0xC2 && lead <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
  if (lead == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
  if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
    return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
  if (lead == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
  if (lead == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  if (lead >= 0xF1 && lead <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  if (lead == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
  return 0;
}

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// Bytes a text holds as they are: not a quote, a backslash, a control byte
// or part of a multi-byte sequence.
constexpr std::array<bool, 256> plainTextByte = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

// Whether any of the eight bytes may be one that is not plain (a false
// alarm only costs the byte-wise look).
bool mayEndPlainRun(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101ULL;
  constexpr std::uint64_t highs = 0x8080808080808080ULL;
  const auto hasZero = [&](std::uint64_t x) { return (x - ones) & ~x & highs; };
  return ((hasZero(word ^ (ones * '"')) | hasZero(word ^ (ones * '\\')) | ((word - ones * 0x20) & ~word) | word) &
          highs) != 0;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// JsonWriter

void JsonWriter::drainRest() {
  if (!drain_) return;
  drain_(out_);
  out_.clear();
}

void JsonWriter::integer(std::int64_t value) {
  separate();
  std::array<char, 24> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out_.append(buffer.data(), end);
}

void JsonWriter::unsignedInteger(std::uint64_t value) {
  separate();
  std::array<char, 24> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out_.append(buffer.data(), end);
}

void JsonWriter::number(double value) {
  if (!std::isfinite(value)) throw JsonStreamFallback{};
  separate();
  // The shortest text that reads back the same, as the document writer gives.
  std::array<char, 64> buffer{};
  char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out_.append(buffer.data(), end);
}

void JsonWriter::json(const Json& value) {
  separate();
  try {
    out_.append(value.dump());
  } catch (const Json::exception&) {
    throw JsonStreamFallback{};
  }
}

void JsonWriter::writeEscaped(std::string_view text) {
  out_.push_back('"');
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  const auto* run = p;
  while (p < end) {
    const unsigned char c = *p;
    if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
      ++p;
      continue;
    }
    if (c >= 0x80) {
      const std::size_t length = utf8SequenceLength(p, end);
      if (length == 0) throw JsonStreamFallback{};
      p += length;
      continue;
    }
    out_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
    switch (c) {
      case '"': out_.append("\\\""); break;
      case '\\': out_.append("\\\\"); break;
      case '\b': out_.append("\\b"); break;
      case '\f': out_.append("\\f"); break;
      case '\n': out_.append("\\n"); break;
      case '\r': out_.append("\\r"); break;
      case '\t': out_.append("\\t"); break;
      default: {
        static constexpr char digits[] = "0123456789abcdef";
        out_.append("\\u00");
        out_.push_back(digits[c >> 4]);
        out_.push_back(digits[c & 0xF]);
      }
    }
    ++p;
    run = p;
  }
  out_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
  out_.push_back('"');
}

// ---------------------------------------------------------------------------
// JsonReader

namespace {
thread_local std::atomic<std::size_t>* readProgress = nullptr;
thread_local const std::atomic<bool>* readStop = nullptr;
thread_local ReadOnceText* readRelease = nullptr;

// How often a long read looks at its progress, stop and release scopes:
// every element would cost a look-up per value read.
constexpr std::ptrdiff_t checkpointBytes = 64 << 10;
}  // namespace

JsonReader::JsonReader(std::string_view text, BrokenTexts brokenTexts)
    : begin_(text.data()),
      pos_(text.data()),
      end_(text.data() + text.size()),
      brokenTexts_(brokenTexts),
      progress_(readProgress),
      stop_(readStop),
      release_(readRelease),
      repairs_(StoredValueRepairs::current()),
      // The first element looks, so a read stopped before it began ends at once.
      checkAt_(progress_ || release_ ? begin_ : end_) {}

void JsonReader::checkpoint() {
  checkAt_ = end_ - pos_ > checkpointBytes ? pos_ + checkpointBytes : end_;
  if (progress_) {
    if (offset() > progress_->load(std::memory_order_relaxed)) progress_->store(offset(), std::memory_order_relaxed);
    if (stop_ && stop_->load(std::memory_order_relaxed)) throw JsonReadStopped{};
  }
  if (release_) release_->passed(pos_);
}

void JsonReader::brokenText(const unsigned char* at, Problem problem) {
  const auto* where = reinterpret_cast<const char*>(at);
  if (brokenTexts_ == BrokenTexts::refuse) {
    pos_ = where;
    problem_ = problem;
    fail();
  }
  if (firstBrokenText_.empty()) firstBrokenText_ = describe(where, problem);
}

std::string JsonReader::takeBrokenText() { return std::exchange(firstBrokenText_, {}); }

std::string JsonReader::describe(const char* at, Problem problem) const {
  const std::string where = " at byte " + std::to_string(static_cast<std::size_t>(at - begin_));
  switch (problem) {
    // The escape is whole: it was read before it was found lone.
    case Problem::loneSurrogate: return "a lone surrogate " + std::string(at, 6) + " in a text" + where;
    case Problem::notUtf8: return "bytes that are not UTF-8 in a text" + where;
    case Problem::syntax: break;
  }
  return "unexpected text" + where;
}

JsonReader::Kind JsonReader::peek() {
  skipWhitespace();
  if (pos_ == end_) fail();
  switch (*pos_) {
    case 'n': return Kind::null;
    case 't':
    case 'f': return Kind::boolean;
    case '"': return Kind::string;
    case '[': return Kind::array;
    case '{': return Kind::object;
    default:
      if (*pos_ == '-' || (*pos_ >= '0' && *pos_ <= '9')) return Kind::number;
      fail();
  }
}

void JsonReader::expectLiteral(std::string_view literal) {
  if (static_cast<std::size_t>(end_ - pos_) < literal.size() || std::string_view(pos_, literal.size()) != literal) {
    fail();
  }
  pos_ += literal.size();
}

void JsonReader::readNull() {
  if (peek() != Kind::null) fail();
  expectLiteral("null");
}

bool JsonReader::readBool() {
  if (peek() != Kind::boolean) fail();
  if (*pos_ == 't') {
    expectLiteral("true");
    return true;
  }
  expectLiteral("false");
  return false;
}

JsonReader::NumberToken JsonReader::scanNumber() {
  if (peek() != Kind::number) fail();
  const char* start = pos_;
  const auto digit = [&] { return pos_ < end_ && *pos_ >= '0' && *pos_ <= '9'; };
  const bool negative = *pos_ == '-';
  if (negative) ++pos_;
  if (pos_ < end_ && *pos_ == '0') {
    ++pos_;
  } else if (digit()) {
    while (digit()) ++pos_;
  } else {
    fail();
  }
  bool isInteger = true;
  if (pos_ < end_ && *pos_ == '.') {
    ++pos_;
    if (!digit()) fail();
    while (digit()) ++pos_;
    isInteger = false;
  }
  if (pos_ < end_ && (*pos_ == 'e' || *pos_ == 'E')) {
    ++pos_;
    if (pos_ < end_ && (*pos_ == '+' || *pos_ == '-')) ++pos_;
    if (!digit()) fail();
    while (digit()) ++pos_;
    isInteger = false;
  }
  return {std::string_view(start, static_cast<std::size_t>(pos_ - start)), isInteger, negative};
}

double JsonReader::readDouble() {
  const NumberToken token = scanNumber();
  const char* first = token.text.data();
  const char* last = first + token.text.size();
  if (token.isInteger) {
    // The document keeps integer texts as integers and converts on read.
    if (token.negative) {
      std::int64_t value = 0;
      auto [ptr, ec] = std::from_chars(first, last, value);
      if (ec != std::errc() || ptr != last) fail();
      return static_cast<double>(value);
    }
    std::uint64_t value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) fail();
    return static_cast<double>(value);
  }
  double value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last) fail();
  // "-0.0" is the whole number 0, which the document keeps as an integer.
  if (value == 0) return 0.0;
  return value;
}

std::string_view JsonReader::scanString(bool keep) {
  if (peek() != Kind::string) fail();
  ++pos_;
  return scanStringBody(keep);
}

std::string_view JsonReader::scanStringBody(bool keep) {
  const char* start = pos_;
  bool copied = false;
  const auto* p = reinterpret_cast<const unsigned char*>(pos_);
  const auto* end = reinterpret_cast<const unsigned char*>(end_);
  const auto* run = p;
  for (;;) {
    // Plain runs eight bytes at a time, then byte by byte to what ends them.
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      if (mayEndPlainRun(word)) break;
      p += 8;
    }
    while (p != end && plainTextByte[*p]) ++p;
    if (p == end) fail();
    const unsigned char c = *p;
    if (c == '"') break;
    if (c < 0x20) fail();
    if (c >= 0x80) {
      const std::size_t length = utf8SequenceLength(p, end);
      if (length != 0) {
        p += length;
        continue;
      }
      brokenText(p, Problem::notUtf8);
      if (!copied) {
        scratch_.clear();
        copied = true;
      }
      if (keep) {
        scratch_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        scratch_.append(replacementCharacter);
      }
      ++p;
      run = p;
      continue;
    }
    if (c != '\\') {
      ++p;
      continue;
    }
    if (!copied) {
      scratch_.clear();
      copied = true;
    }
    if (keep) scratch_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
    const unsigned char* escape = p;
    ++p;
    if (p == end) fail();
    char unescaped = 0;
    switch (*p) {
      case '"': unescaped = '"'; break;
      case '\\': unescaped = '\\'; break;
      case '/': unescaped = '/'; break;
      case 'b': unescaped = '\b'; break;
      case 'f': unescaped = '\f'; break;
      case 'n': unescaped = '\n'; break;
      case 'r': unescaped = '\r'; break;
      case 't': unescaped = '\t'; break;
      case 'u': {
        const auto hex4 = [&](const unsigned char* at) -> std::int32_t {
          if (end - at < 4) fail();
          std::int32_t v = 0;
          for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(static_cast<char>(at[i]));
            if (d < 0) fail();
            v = v * 16 + d;
          }
          return v;
        };
        std::uint32_t cp = static_cast<std::uint32_t>(hex4(p + 1));
        p += 5;
        bool lone = cp >= 0xDC00 && cp <= 0xDFFF;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          const bool pairs = end - p >= 6 && p[0] == '\\' && p[1] == 'u';
          const auto low = pairs ? static_cast<std::uint32_t>(hex4(p + 2)) : 0;
          if (low >= 0xDC00 && low <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            p += 6;
          } else {
            // The escape that follows, if any, is read on its own.
            lone = true;
          }
        }
        if (lone) {
          brokenText(escape, Problem::loneSurrogate);
          cp = 0xFFFD;
        }
        if (keep) appendUtf8(scratch_, cp);
        run = p;
        continue;
      }
      default: fail();
    }
    if (keep) scratch_.push_back(unescaped);
    ++p;
    run = p;
  }
  pos_ = reinterpret_cast<const char*>(p) + 1;
  if (!copied) return std::string_view(start, static_cast<std::size_t>(reinterpret_cast<const char*>(p) - start));
  if (keep) scratch_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
  return scratch_;
}

std::string_view JsonReader::readStringView() { return scanString(true); }

void JsonReader::beginObject() {
  if (peek() != Kind::object) fail();
  ++pos_;
  afterOpen_ = true;
}

bool JsonReader::keyAfterSeparator() {
  skipWhitespace();
  if (pos_ == end_) fail();
  if (afterOpen_) {
    afterOpen_ = false;
  } else if (*pos_ == ',') {
    ++pos_;
    skipWhitespace();
    if (pos_ == end_ || *pos_ != '"') fail();
  } else if (*pos_ != '}') {
    fail();
  }
  if (*pos_ == '}') {
    ++pos_;
    return false;
  }
  if (*pos_ != '"') fail();
  ++pos_;
  return true;
}

bool JsonReader::nextKey(std::string_view& key) {
  if (!keyAfterSeparator()) return false;
  key = scanStringBody(true);
  expect(':');
  return true;
}

bool JsonReader::nextKey(std::string_view& key, std::string_view expected) {
  const std::size_t n = expected.size();
  // Compact text as this program writes it: the separator, the key and its
  // colon side by side.
  if (static_cast<std::size_t>(end_ - pos_) > n + 3 && (afterOpen_ || *pos_ == ',')) {
    const char* quote = afterOpen_ ? pos_ : pos_ + 1;
    if (quote[0] == '"' && quote[n + 1] == '"' && quote[n + 2] == ':' && std::memcmp(quote + 1, expected.data(), n) == 0) {
      afterOpen_ = false;
      key = expected;
      pos_ = quote + n + 3;
      return true;
    }
  }
  if (!keyAfterSeparator()) return false;
  if (static_cast<std::size_t>(end_ - pos_) > n && pos_[n] == '"' && std::memcmp(pos_, expected.data(), n) == 0) {
    key = expected;
    pos_ += n + 1;
  } else {
    key = scanStringBody(true);
  }
  expect(':');
  return true;
}

bool JsonReader::nextKey(std::string_view& key, const std::string_view* likely, std::size_t count,
                         std::size_t& which) {
  if (end_ - pos_ > 1 && (afterOpen_ ? *pos_ == '"' : (*pos_ == ',' && pos_[1] == '"'))) {
    // Compact text: the separator right before the key's quote.
    pos_ += afterOpen_ ? 1 : 2;
    afterOpen_ = false;
  } else if (!keyAfterSeparator()) {
    return false;
  }
  // Past the opening quote; the closing one and the colon end each candidate.
  const auto room = static_cast<std::size_t>(end_ - pos_);
  for (which = 0; which < count; ++which) {
    const std::size_t n = likely[which].size();
    if (room > n + 1 && pos_[n] == '"' && pos_[n + 1] == ':' && std::memcmp(pos_, likely[which].data(), n) == 0) {
      key = likely[which];
      pos_ += n + 2;
      return true;
    }
  }
  key = scanStringBody(true);
  expect(':');
  return true;
}

bool JsonReader::tryReadIntegerPair(std::string_view first, std::string_view second, std::int64_t& a,
                                    std::int64_t& b) {
  skipWhitespace();
  const char* const start = pos_;
  const auto take = [&](char c) {
    if (pos_ == end_ || *pos_ != c) return false;
    ++pos_;
    return true;
  };
  const auto takeKey = [&](std::string_view key) {
    if (!take('"') || static_cast<std::size_t>(end_ - pos_) <= key.size() ||
        std::memcmp(pos_, key.data(), key.size()) != 0) {
      return false;
    }
    pos_ += key.size();
    return take('"') && take(':');
  };
  if (take('{') && takeKey(first) && tryReadInteger(a) && take(',') && takeKey(second) && tryReadInteger(b) &&
      take('}')) {
    return true;
  }
  pos_ = start;
  return false;
}

// Anything but a short run of digits at the reader's place: white space
// first, a long integer, a number with a fraction or an exponent, no number.
bool JsonReader::tryReadLongInteger(std::int64_t& out) {
  if (pos_ != end_ && (*pos_ == ' ' || *pos_ == '\n' || *pos_ == '\r' || *pos_ == '\t')) {
    skipWhitespace();
    return tryReadInteger(out);
  }
  const char* start = pos_;
  if (peek() != Kind::number) return false;
  const NumberToken token = scanNumber();
  if (token.isInteger) {
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    std::int64_t value = 0;
    if (auto [ptr, ec] = std::from_chars(first, last, value); ec == std::errc() && ptr == last) {
      out = value;
      return true;
    }
  }
  pos_ = start;
  return false;
}

void JsonReader::beginArray() {
  if (peek() != Kind::array) fail();
  ++pos_;
  afterOpen_ = true;
}

ScopedJsonReadRelease::ScopedJsonReadRelease(ReadOnceText& text) : previous_(readRelease) { readRelease = &text; }

ScopedJsonReadRelease::~ScopedJsonReadRelease() { readRelease = previous_; }

ScopedJsonReadProgress::ScopedJsonReadProgress(std::atomic<std::size_t>& bytesRead, const std::atomic<bool>* stop)
    : previous_(readProgress), previousStop_(readStop) {
  readProgress = &bytesRead;
  readStop = stop;
}

ScopedJsonReadProgress::~ScopedJsonReadProgress() {
  readProgress = previous_;
  readStop = previousStop_;
}

bool JsonReader::nextElement() {
  skipWhitespace();
  if (pos_ >= checkAt_) checkpoint();
  if (pos_ == end_) fail();
  if (afterOpen_) {
    afterOpen_ = false;
    if (*pos_ == ']') {
      ++pos_;
      return false;
    }
    return true;
  }
  if (*pos_ == ']') {
    ++pos_;
    return false;
  }
  if (*pos_ != ',') fail();
  ++pos_;
  return true;
}

void JsonReader::skipValue() {
  // Iterative, so that deep documents cannot exhaust the stack.
  std::string open;  // 'o' for an object, 'a' for an array
  for (;;) {
    switch (peek()) {
      case Kind::null: readNull(); break;
      case Kind::boolean: readBool(); break;
      case Kind::number: scanNumber(); break;
      case Kind::string: scanString(false); break;
      case Kind::object:
        beginObject();
        open.push_back('o');
        break;
      case Kind::array:
        beginArray();
        open.push_back('a');
        break;
    }
    for (;;) {
      if (open.empty()) return;
      std::string_view key;
      if (open.back() == 'o' ? nextKey(key) : nextElement()) break;
      open.pop_back();
    }
  }
}

namespace {

constexpr double twoToThe53 = 9007199254740992.0;

// The exact value of a number text with a fraction or an exponent when it is
// a whole number that fits 64 bits ("9007199254740993.0", "1e3", "-0.0");
// nothing otherwise.
std::optional<Json> exactInteger(std::string_view text, bool negative) {
  std::string_view mantissa = text.substr(negative ? 1 : 0);
  long long exponent = 0;
  if (const auto e = mantissa.find_first_of("eE"); e != std::string_view::npos) {
    std::string_view digits = mantissa.substr(e + 1);
    const bool minus = digits.starts_with('-');
    if (digits.starts_with('+') || minus) digits.remove_prefix(1);
    // Twenty digits are all 64 bits hold; longer exponents never make one.
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    if (digits.size() > 4) return std::nullopt;
    for (char c : digits) exponent = exponent * 10 + (c - '0');
    if (minus) exponent = -exponent;
    mantissa = mantissa.substr(0, e);
  }
  std::string digits(mantissa.substr(0, mantissa.find('.')));
  std::string_view fraction;
  if (const auto dot = mantissa.find('.'); dot != std::string_view::npos) fraction = mantissa.substr(dot + 1);
  // Shift the decimal point by the exponent; whatever falls behind it must be zeros.
  if (exponent >= 0) {
    const auto shift = static_cast<std::size_t>(exponent);
    const std::size_t moved = std::min(shift, fraction.size());
    digits.append(fraction.substr(0, moved));
    fraction.remove_prefix(moved);
    if (shift > moved) {
      if (shift - moved > 24) return std::nullopt;
      digits.append(shift - moved, '0');
    }
    if (fraction.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
  } else {
    if (fraction.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
    const auto drop = static_cast<std::size_t>(-exponent);
    if (drop >= digits.size()) {
      if (digits.find_first_not_of('0') != std::string::npos) return std::nullopt;
      digits = "0";
    } else {
      if (digits.find_first_not_of('0', digits.size() - drop) != std::string::npos) return std::nullopt;
      digits.resize(digits.size() - drop);
    }
  }
  const char* first = digits.data();
  const char* last = first + digits.size();
  std::uint64_t magnitude = 0;
  auto [ptr, ec] = std::from_chars(first, last, magnitude);
  if (ec != std::errc() || ptr != last) return std::nullopt;
  if (!negative) return Json(magnitude);
  constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
  if (magnitude > limit) return std::nullopt;
  return Json(magnitude == limit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude));
}

// Whether a number text that no double holds is too large (rather than too
// small): the position of its first significant digit, shifted by the
// exponent, lies left of the decimal point.
bool isOverflowText(std::string_view text) {
  std::string_view mantissa = text;
  long long exponent = 0;
  if (const auto e = text.find_first_of("eE"); e != std::string_view::npos) {
    std::string_view digits = text.substr(e + 1);
    const bool minus = digits.starts_with('-');
    if (digits.starts_with('+') || minus) digits.remove_prefix(1);
    for (char c : digits) {
      exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000LL);
    }
    if (minus) exponent = -exponent;
    mantissa = text.substr(0, e);
  }
  if (mantissa.starts_with('-')) mantissa.remove_prefix(1);
  const auto dot = std::min(mantissa.find('.'), mantissa.size());
  const auto first = mantissa.find_first_not_of("0.");
  if (first == std::string_view::npos) return false;
  // Digits of the integer part counted from the first significant one.
  const long long position = first < dot ? static_cast<long long>(dot - first)
                                         : -static_cast<long long>(first - dot - 1);
  return position + exponent > 0;
}

// The integer a number text with a fraction or an exponent is exactly, given
// its double `value`, which is whole.
std::optional<Json> wholeNumber(std::string_view text, bool negative, double value) {
  // The common case, a whole double as written ("12.0"): without an exponent
  // the text is whole when its fraction is all zeros, and below 2^53 the
  // double is then its exact value.
  if (std::fabs(value) < twoToThe53 && text.find_first_of("eE") == std::string_view::npos) {
    const std::string_view fraction = text.substr(text.find('.') + 1);
    if (fraction.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
    if (negative) return Json(static_cast<std::int64_t>(value));
    return Json(static_cast<std::uint64_t>(value));
  }
  return exactInteger(text, negative);
}

}  // namespace

Json JsonReader::numberDocument(const NumberToken& token) const {
  const char* first = token.text.data();
  const char* last = first + token.text.size();
  if (token.isInteger) {
    if (token.negative) {
      std::int64_t value = 0;
      if (auto [ptr, ec] = std::from_chars(first, last, value); ec == std::errc() && ptr == last) return value;
    } else {
      std::uint64_t value = 0;
      if (auto [ptr, ec] = std::from_chars(first, last, value); ec == std::errc() && ptr == last) return value;
    }
  }
  double value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range) {
    const double magnitude = isOverflowText(token.text) ? std::numeric_limits<double>::infinity() : 0.0;
    return token.negative ? -magnitude : magnitude;
  }
  if (ec != std::errc() || ptr != last) fail();
  // A fraction or an exponent whose double is whole: the text itself may not
  // be ("1.000000000000000000001" rounds to 1, and from 2^53 on doubles skip
  // whole numbers). A text that is exactly a whole number within 64 bits is
  // kept as that integer, so a float in a document is never a whole number
  // written out, and integer readers refuse every float.
  if (!token.isInteger && std::trunc(value) == value) {
    if (auto exact = wholeNumber(token.text, token.negative, value)) return std::move(*exact);
  }
  return value;
}

Json JsonReader::readJson() {
  // Iterative, like skipValue; `open` holds the containers being filled,
  // each an ancestor of the next, so none of them moves while it is open.
  Json root;
  Json* slot = &root;
  std::vector<Json*> open;
  for (;;) {
    switch (peek()) {
      case Kind::null:
        readNull();
        *slot = nullptr;
        break;
      case Kind::boolean: *slot = readBool(); break;
      case Kind::number: *slot = numberDocument(scanNumber()); break;
      case Kind::string: *slot = std::string(scanString(true)); break;
      case Kind::object:
        beginObject();
        *slot = Json::object();
        open.push_back(slot);
        break;
      case Kind::array:
        beginArray();
        *slot = Json::array();
        open.push_back(slot);
        break;
    }
    for (;;) {
      if (open.empty()) return root;
      Json& container = *open.back();
      if (container.is_object()) {
        std::string_view key;
        // A repeated key keeps its last value, as nlohmann's parser does.
        if (nextKey(key)) {
          slot = &container[std::string(key)];
          break;
        }
      } else if (nextElement()) {
        container.push_back(nullptr);
        slot = &container.back();
        break;
      }
      open.pop_back();
    }
  }
}

std::string JsonReader::problemAtOffset() const {
  if (problem_ != Problem::syntax) return describe(pos_, problem_);
  const std::string at = " at byte " + std::to_string(offset());
  if (pos_ == end_) return "the text ends too early" + at;
  if (*pos_ == '\0') return "a NUL byte" + at;
  return "unexpected text" + at;
}

void JsonReader::finish() {
  skipWhitespace();
  if (pos_ != end_) fail();
}

}  // namespace tilora
