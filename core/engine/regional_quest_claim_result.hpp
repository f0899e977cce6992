#pragma once
// What one quest claim paid out, and the mastery tier before and after it.
#include <cstdint>
#include <optional>
#include <string>

#include "core/base/json.hpp"
#include "core/model/resources.hpp"

namespace tilora {

struct RegionalQuestClaimResult {
  std::string questID;
  std::string title;
  std::int64_t lrAwarded = 0;
  std::int64_t xpAwarded = 0;
  ResourceBundle resourcesAwarded;
  std::int64_t previousTier = 1;
  std::int64_t newTier = 1;

  // The new tier when the claim raised it.
  std::optional<std::int64_t> tierUpTo() const {
    return previousTier < newTier ? std::optional<std::int64_t>(newTier) : std::nullopt;
  }

  Json toJson() const;
  // Strict: every key must be present with its type.
  static RegionalQuestClaimResult fromJson(const Json& j);

  bool operator==(const RegionalQuestClaimResult&) const = default;
};

}  // namespace tilora
