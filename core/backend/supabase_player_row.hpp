/*
 * Declares the value type for one player row, together with the table that gives its JSON keys
 * their spelling. A row is filled once, by the constructor or by fromJson, and is then read
 * through const accessors; there are no setters, so a changed column means a new row. The
 * EnumTraits specialization at the end ties each CodingKeys enumerator to its text, and toJson and
 * fromJson both depend on that table. Adding a column therefore touches the enumerator, the table,
 * the field, the constructor and both conversions.
 */
#pragma once
// One row of the backend table "players": a faction of the online world,
// human or computer, keyed by its player id "id".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/backend/supabase_row_keys.hpp"
#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/model/player_shop_state.hpp"

namespace tilora {

class SupabasePlayerRow {
 public:
  // The JSON keys; `...Camel` twins are read when the snake-case key holds
  // nothing, and never written.
  enum class CodingKeys {
    // A twin exists only where the two spellings differ; wood, stone and water have a single key
    // each.
    id, username, gameCenterId, gameCenterIdCamel, factionName, factionNameCamel, colorHex, colorHexCamel, isAi,
    isAiCamel, reserveLr, reserveLrCamel, wood, stone, water, homeQ, homeQCamel, homeR, homeRCamel, isPrivacySafe,
    isPrivacySafeCamel, diplomacyKarma, diplomacyKarmaCamel, premiumCredits, premiumCreditsCamel, shopState,
    shopStateCamel, synthResources, synthResourcesCamel, updatedAt, updatedAtCamel,
  };

  using PremiumCredits = std::map<std::string, std::int64_t>;

  // Ids with this prefix are computer factions unless the row says otherwise.
  static constexpr std::string_view computerFactionIDPrefix = "ai_raider_";

  // The karma is clamped into -100...100.
  SupabasePlayerRow(std::string id, std::string username, std::optional<std::string> gameCenterId,
                    std::string factionName, std::string colorHex, bool isAi, std::int64_t reserveLr, std::int64_t wood,
                    std::int64_t stone, std::int64_t water, std::optional<std::int64_t> homeQ,
                    std::optional<std::int64_t> homeR, bool isPrivacySafe, std::int64_t diplomacyKarma,
                    PremiumCredits premiumCredits, std::optional<PlayerShopState> shopState,
                    std::vector<std::string> synthResources, std::optional<Date> updatedAt);

  // The accessors that return references point into the row, so the row has to outlive them.
  // Binding the result of `fromJson(j).id()` to a reference would leave it dangling once the
  // temporary is gone.
  const std::string& id() const { return id_; }
  const std::string& username() const { return username_; }
  const std::optional<std::string>& gameCenterId() const { return gameCenterId_; }
  const std::string& factionName() const { return factionName_; }
  const std::string& colorHex() const { return colorHex_; }
  bool isAi() const { return isAi_; }
  std::int64_t reserveLr() const { return reserveLr_; }
  std::int64_t wood() const { return wood_; }
  std::int64_t stone() const { return stone_; }
  std::int64_t water() const { return water_; }
  // The two halves of the home position are read independently and nothing forces them to come as
  // a pair, so a caller needs to test both before using either as a position.
  const std::optional<std::int64_t>& homeQ() const { return homeQ_; }
  const std::optional<std::int64_t>& homeR() const { return homeR_; }
  bool isPrivacySafe() const { return isPrivacySafe_; }
  // Always within -100...100, whichever way the row was made, because both ways pass through the
  // constructor.
  std::int64_t diplomacyKarma() const { return diplomacyKarma_; }
  // Taken as sent: any key, any count.
  const PremiumCredits& premiumCredits() const { return premiumCredits_; }
  const std::optional<PlayerShopState>& shopState() const { return shopState_; }
  // In order, duplicates and unknown texts kept; null elements are no resource.
  const std::vector<std::string>& synthResources() const { return synthResources_; }
  const std::optional<Date>& updatedAt() const { return updatedAt_; }

  Json toJson() const;
  // Only "id" is required; every other column has a default.
  static SupabasePlayerRow fromJson(const Json& j);

  // Compares every field, the update time included: two reads of one player that differ only in
  // updatedAt are unequal. A field added to the class joins the comparison by itself.
  bool operator==(const SupabasePlayerRow&) const = default;

 private:
  std::string id_;
  std::string username_;
  // Empty when the row carries no such id, which is distinct from an id that is an empty text.
  std::optional<std::string> gameCenterId_;
  std::string factionName_;
  std::string colorHex_;
  bool isAi_;
  std::int64_t reserveLr_;
  std::int64_t wood_;
  std::int64_t stone_;
  std::int64_t water_;
  std::optional<std::int64_t> homeQ_;
  std::optional<std::int64_t> homeR_;
  bool isPrivacySafe_;
  std::int64_t diplomacyKarma_;
  PremiumCredits premiumCredits_;
  // Empty when the column held nothing; no default state is made up for it.
  std::optional<PlayerShopState> shopState_;
  std::vector<std::string> synthResources_;
  // Empty when the row has no update time, so a caller must not take it for granted when ordering
  // rows by age.
  std::optional<Date> updatedAt_;
};

// Placed after the class because the nested enum can be named only once the class is defined.
template <>
struct EnumTraits<SupabasePlayerRow::CodingKeys> {
  using K = SupabasePlayerRow::CodingKeys;
  static constexpr std::string_view typeName = "SupabasePlayerRow.CodingKeys";
  // Each enumerator needs an entry of its own, as the key constants are looked up from here. For
  // example, K::shopState gives "shop_state" for reading and writing, and K::shopStateCamel gives
  // "shopState" for reading alone.
  static constexpr RawValueCase<K> cases[] = {
      {K::id, row_keys::id},
      {K::username, row_keys::username},
      {K::gameCenterId, row_keys::game_center_id},
      {K::gameCenterIdCamel, "gameCenterId"},
      {K::factionName, row_keys::faction_name},
      {K::factionNameCamel, "factionName"},
      {K::colorHex, row_keys::color_hex},
      {K::colorHexCamel, row_keys::colorHex},
      {K::isAi, row_keys::is_ai},
      {K::isAiCamel, "isAi"},
      {K::reserveLr, row_keys::reserve_lr},
      {K::reserveLrCamel, "reserveLr"},
      {K::wood, row_keys::wood},
      {K::stone, row_keys::stone},
      {K::water, row_keys::water},
      {K::homeQ, row_keys::home_q},
      {K::homeQCamel, "homeQ"},
      {K::homeR, row_keys::home_r},
      {K::homeRCamel, "homeR"},
      {K::isPrivacySafe, row_keys::is_privacy_safe},
      {K::isPrivacySafeCamel, row_keys::isPrivacySafe},
      {K::diplomacyKarma, row_keys::diplomacy_karma},
      {K::diplomacyKarmaCamel, "diplomacyKarma"},
      {K::premiumCredits, "premium_credits"},
      {K::premiumCreditsCamel, "premiumCredits"},
      {K::shopState, "shop_state"},
      {K::shopStateCamel, "shopState"},
      {K::synthResources, "synth_resources"},
      {K::synthResourcesCamel, "synthResources"},
      {K::updatedAt, row_keys::updated_at},
      {K::updatedAtCamel, row_keys::updatedAt},
  };
};

}  // namespace tilora
