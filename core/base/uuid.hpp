#pragma once
// Version-4 UUIDs, written as 36 upper-case characters (8-4-4-4-12) and read
// in either case.
#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tilora {

class RandomSource;

class UUID {
 public:
  // The nil UUID (all zero).
  constexpr UUID() = default;
  constexpr explicit UUID(std::array<std::uint8_t, 16> bytes) : bytes_(bytes) {}

  // A random version-4 UUID from the given source (the system source by default).
  static UUID random();
  static UUID random(RandomSource& source);
  // Parses the 36-character form in either case; nothing for any other text.
  static std::optional<UUID> parse(std::string_view text);

  std::string uuidString() const;
  const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }
  bool isNil() const;

  auto operator<=>(const UUID&) const = default;

 private:
  std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace tilora

template <>
struct std::hash<tilora::UUID> {
  std::size_t operator()(const tilora::UUID& id) const noexcept;
};
