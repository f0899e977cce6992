#pragma once
// Rules for a human player's public display name: normalising what was
// typed, validating it with a player-facing message, testing it against the
// names already taken, and making a provisional name for a new player.
#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <variant>

#include "core/base/random.hpp"

namespace tilora {

// Anything that carries a player id and a username, such as a row of the
// backend players table.
template <class Row>
concept PlayerNameRow = requires(const Row& row) {
  { row.id } -> std::convertible_to<std::string_view>;
  { row.username } -> std::convertible_to<std::string_view>;
};

class PlayerDisplayNameValidator {
 public:
  PlayerDisplayNameValidator() = delete;

  static constexpr std::int64_t minLength = 2;
  static constexpr std::int64_t maxLength = 20;

  class ValidationResult {
   public:
    struct Valid {
      std::string normalizedName;
      bool operator==(const Valid&) const = default;
    };
    struct Invalid {
      std::string message;
      bool operator==(const Invalid&) const = default;
    };

    static ValidationResult valid(std::string normalizedName) { return ValidationResult(Valid{std::move(normalizedName)}); }
    static ValidationResult invalid(std::string message) { return ValidationResult(Invalid{std::move(message)}); }

    bool isValid() const { return std::holds_alternative<Valid>(value_); }
    std::optional<std::string> normalizedValue() const;
    std::optional<std::string> errorMessage() const;
    const std::variant<Valid, Invalid>& value() const { return value_; }

    bool operator==(const ValidationResult&) const = default;

   private:
    explicit ValidationResult(std::variant<Valid, Invalid> value) : value_(std::move(value)) {}
    std::variant<Valid, Invalid> value_;
  };

  // Trims white space and line breaks and collapses every inner run of them
  // into one ordinary space. Letter case is kept.
  static std::string normalize(std::string_view name);

  static ValidationResult validate(std::string_view name);

  // False when the normalised name is empty or another player (any row but
  // the excluded id) already uses it, ignoring letter case.
  template <class Rows>
    requires std::ranges::input_range<const Rows> && PlayerNameRow<std::ranges::range_value_t<const Rows>>
  static bool isUnique(std::string_view name, const Rows& existingPlayers,
                       const std::optional<std::string>& excludingPlayerID = std::nullopt) {
    const std::string wanted = normalize(name);
    if (wanted.empty()) return false;
    for (const auto& row : existingPlayers) {
      if (excludingPlayerID && std::string_view(*excludingPlayerID) == std::string_view(row.id)) continue;
      if (sameName(wanted, row.username)) return false;
    }
    return true;
  }

  // "Explorer " and six letters or digits taken from the seed, filled up
  // from a random UUID when the seed has too few; without a seed, all six
  // come from a random UUID.
  static std::string generateProvisionalName(const std::optional<std::string>& seed = std::nullopt);
  static std::string generateProvisionalName(const std::optional<std::string>& seed, RandomSource& random);

 private:
  // Whether `username`, normalised, equals the already normalised `wanted`.
  static bool sameName(std::string_view wanted, std::string_view username);
};

}  // namespace tilora
