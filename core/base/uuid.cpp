/*
 * Creates, reads, writes and hashes 16-byte identifiers. Random creation and parsing each fill a
 * local array and wrap it in a UUID only once it is complete, so a refused text leaves no
 * half-read value. Writing emits the bytes in the order parsing stores them, so a parsed text
 * comes back the same except for letter case.
 */
#include "core/base/uuid.hpp"

#include "core/base/random.hpp"

namespace tilora {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isDashPosition(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

UUID UUID::random() { return random(systemRandom()); }

// Bytes are taken from each draw by shifting, lowest first, so the same draws give the same UUID
// whatever the machine's byte order.
UUID UUID::random(RandomSource& source) {
  std::array<std::uint8_t, 16> bytes{};
  for (int half = 0; half < 2; ++half) {
    std::uint64_t bits = source.nextBits();
    for (int i = 0; i < 8; ++i) bytes[half * 8 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
  // These masks must follow the random fill, which would overwrite them: 0xAB becomes 0x4B here,
  // and 0xFF becomes 0xBF in byte 8.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return UUID(bytes);
}

std::optional<UUID> UUID::parse(std::string_view text) {
  if (text.size() != 36) return std::nullopt;
  std::array<std::uint8_t, 16> bytes{};
  std::size_t out = 0;
  // Every group has an even number of digits, so a pair starting on a digit never runs into a dash
  // in well-formed text. The fixed length leaves 32 digits, hence exactly 16 writes.
  for (std::size_t i = 0; i < 36;) {
    if (isDashPosition(i)) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    int hi = hexValue(text[i]);
    int lo = hexValue(text[i + 1]);
    if (hi < 0 || lo < 0 || isDashPosition(i + 1)) return std::nullopt;
    bytes[out++] = static_cast<std::uint8_t>(hi << 4 | lo);
    i += 2;
  }
  return UUID(bytes);
}

std::string UUID::uuidString() const {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(digits[bytes_[i] >> 4]);
    text.push_back(digits[bytes_[i] & 0x0F]);
  }
  return text;
}

bool UUID::isNil() const {
  for (auto b : bytes_) {
    if (b != 0) return false;
  }
  return true;
}

}  // namespace tilora

std::size_t std::hash<tilora::UUID>::operator()(const tilora::UUID& id) const noexcept {
  std::uint64_t h = 0;
  // Multiplication binds before ^, so each byte is mixed into the already scaled hash and byte
  // order matters.
  for (auto b : id.bytes()) h = h * 1099511628211ull ^ b;
  return static_cast<std::size_t>(tilora::splitMix64(h));
}
