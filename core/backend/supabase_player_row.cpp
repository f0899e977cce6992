/*
 * Turns a player row into JSON and back. Reading goes through fromJson, which looks for each
 * column under its snake-case key and then under its camel-case twin where there is one, fills in
 * defaults, cleans the two names and hands everything to the constructor, which clamps the karma.
 * Writing goes through toJson, which uses the snake-case keys alone. Both directions share the key
 * constants below, so the spelling of a column is decided in one place, the key table of the
 * header.
 */
#include "core/backend/supabase_player_row.hpp"

#include <utility>

#include "core/backend/supabase_row_coding.hpp"
#include "core/base/foreign_text.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/display_name_validator.hpp"

namespace tilora {
namespace {

using PlayerKey = SupabasePlayerRow::CodingKeys;

constexpr std::string_view playerKey(PlayerKey k) { return rawValue(k); }

// These are resolved at compile time from the key table. The columns without a `Camel` constant
// (id, username, wood, stone and water) are spelled alike in both styles, so a second lookup would
// find nothing new.
constexpr std::string_view kPlayerId = playerKey(PlayerKey::id), kUsername = playerKey(PlayerKey::username);
constexpr std::string_view kGameCenterId = playerKey(PlayerKey::gameCenterId),
                           kGameCenterIdCamel = playerKey(PlayerKey::gameCenterIdCamel);
constexpr std::string_view kFactionName = playerKey(PlayerKey::factionName),
                           kFactionNameCamel = playerKey(PlayerKey::factionNameCamel);
constexpr std::string_view kColorHex = playerKey(PlayerKey::colorHex),
                           kColorHexCamel = playerKey(PlayerKey::colorHexCamel);
constexpr std::string_view kIsAi = playerKey(PlayerKey::isAi), kIsAiCamel = playerKey(PlayerKey::isAiCamel);
constexpr std::string_view kReserveLr = playerKey(PlayerKey::reserveLr),
                           kReserveLrCamel = playerKey(PlayerKey::reserveLrCamel);
constexpr std::string_view kWood = playerKey(PlayerKey::wood), kStone = playerKey(PlayerKey::stone),
                           kWater = playerKey(PlayerKey::water);
constexpr std::string_view kHomeQ = playerKey(PlayerKey::homeQ), kHomeQCamel = playerKey(PlayerKey::homeQCamel);
constexpr std::string_view kHomeR = playerKey(PlayerKey::homeR), kHomeRCamel = playerKey(PlayerKey::homeRCamel);
constexpr std::string_view kIsPrivacySafe = playerKey(PlayerKey::isPrivacySafe),
                           kIsPrivacySafeCamel = playerKey(PlayerKey::isPrivacySafeCamel);
constexpr std::string_view kDiplomacyKarma = playerKey(PlayerKey::diplomacyKarma),
                           kDiplomacyKarmaCamel = playerKey(PlayerKey::diplomacyKarmaCamel);
constexpr std::string_view kPremiumCredits = playerKey(PlayerKey::premiumCredits),
                           kPremiumCreditsCamel = playerKey(PlayerKey::premiumCreditsCamel);
constexpr std::string_view kShopState = playerKey(PlayerKey::shopState),
                           kShopStateCamel = playerKey(PlayerKey::shopStateCamel);
constexpr std::string_view kSynthResources = playerKey(PlayerKey::synthResources),
                           kSynthResourcesCamel = playerKey(PlayerKey::synthResourcesCamel);
constexpr std::string_view kPlayerUpdatedAt = playerKey(PlayerKey::updatedAt),
                           kPlayerUpdatedAtCamel = playerKey(PlayerKey::updatedAtCamel);

}  // namespace

// The karma is the one value changed here: 250 is stored as 100 and -400 as -100. The names are
// kept exactly as passed, because their cleaning happens in fromJson; code that builds a row from
// foreign text by hand has to clean it first. No initializer reads another member, so the order of
// the fields carries no hidden dependency.
SupabasePlayerRow::SupabasePlayerRow(std::string id, std::string username, std::optional<std::string> gameCenterId,
                                     std::string factionName, std::string colorHex, bool isAi, std::int64_t reserveLr,
                                     std::int64_t wood, std::int64_t stone, std::int64_t water,
                                     std::optional<std::int64_t> homeQ, std::optional<std::int64_t> homeR,
                                     bool isPrivacySafe, std::int64_t diplomacyKarma, PremiumCredits premiumCredits,
                                     std::optional<PlayerShopState> shopState,
                                     std::vector<std::string> synthResources, std::optional<Date> updatedAt)
    : id_(std::move(id)),
      username_(std::move(username)),
      gameCenterId_(std::move(gameCenterId)),
      factionName_(std::move(factionName)),
      colorHex_(std::move(colorHex)),
      isAi_(isAi),
      reserveLr_(reserveLr),
      wood_(wood),
      stone_(stone),
      water_(water),
      homeQ_(homeQ),
      homeR_(homeR),
      isPrivacySafe_(isPrivacySafe),
      diplomacyKarma_(diplomacy_karma::clamp(diplomacyKarma)),
      premiumCredits_(std::move(premiumCredits)),
      shopState_(std::move(shopState)),
      synthResources_(std::move(synthResources)),
      updatedAt_(updatedAt) {}

// Each column is written from the stored field, so the karma that goes out is already clamped. A
// row built by hand with an overlong name may not compare equal after a round trip, since fromJson
// bounds the name on the way back in.
Json SupabasePlayerRow::toJson() const {
  Json j = Json::object();
  json::put(j, kPlayerId, id_);
  json::put(j, kUsername, username_);
  json::put(j, kGameCenterId, gameCenterId_);
  json::put(j, kFactionName, factionName_);
  json::put(j, kColorHex, colorHex_);
  json::put(j, kIsAi, isAi_);
  json::put(j, kReserveLr, reserveLr_);
  json::put(j, kWood, wood_);
  json::put(j, kStone, stone_);
  json::put(j, kWater, water_);
  json::put(j, kHomeQ, homeQ_);
  json::put(j, kHomeR, homeR_);
  json::put(j, kIsPrivacySafe, isPrivacySafe_);
  json::put(j, kDiplomacyKarma, diplomacyKarma_);
  json::put(j, kPremiumCredits, premiumCredits_);
  json::put(j, kShopState, shopState_);
  json::put(j, kSynthResources, synthResources_);
  // The timestamp goes through its own helper, the counterpart of readTimestamp in fromJson; the
  // two have to stay paired so that a date written here can be read there.
  supabase_row::putTimestamp(j, kPlayerUpdatedAt, updatedAt_);
  return j;
}

// Reads into locals first and builds the row in one step at the end, so a column that fails to
// decode leaves no half-filled row behind.
SupabasePlayerRow SupabasePlayerRow::fromJson(const Json& j) {
  using namespace supabase_row;
  json::requireObject(j, "SupabasePlayerRow");
  // Read before the other columns because the default of isAi is worked out from it.
  auto id = require<std::string>(j, kPlayerId);
  // The names are shown to every other player: cleaned and bounded to what
  // the name rules allow before anything keeps them.
  constexpr auto nameLength = static_cast<std::size_t>(PlayerDisplayNameValidator::maxLength);
  // The empty braces stand where the camel-case key would go: this column has no twin. The default
  // passes through the same cleaning as a name that was sent.
  auto username = text::cleanedForeignText(readOr<std::string>(j, kUsername, {}, "Player"), nameLength);
  auto gameCenterId = read<std::string>(j, kGameCenterId, kGameCenterIdCamel);
  auto factionName =
      text::cleanedForeignText(readOr<std::string>(j, kFactionName, kFactionNameCamel, "Vanguard"), nameLength);
  auto colorHex = readOr<std::string>(j, kColorHex, kColorHexCamel, "#00E5FF");
  // The id decides only when neither key gives a value: "ai_raider_7" without the column is a
  // computer faction, while the same id with a stored false is not. The id must still be intact
  // here, so it may be moved from only in the final return.
  const bool isAi = readOr<bool>(j, kIsAi, kIsAiCamel, id.starts_with(computerFactionIDPrefix));
  const auto reserveLr = readOr<std::int64_t>(j, kReserveLr, kReserveLrCamel, 3);
  const auto wood = readOr<std::int64_t>(j, kWood, {}, 0);
  const auto stone = readOr<std::int64_t>(j, kStone, {}, 0);
  const auto water = readOr<std::int64_t>(j, kWater, {}, 0);
  // The two coordinates stay optional instead of defaulting to 0, so a faction without a home is
  // not mistaken for one whose home is at 0, 0.
  const auto homeQ = read<std::int64_t>(j, kHomeQ, kHomeQCamel);
  const auto homeR = read<std::int64_t>(j, kHomeR, kHomeRCamel);
  const auto isPrivacySafe = readOr<bool>(j, kIsPrivacySafe, kIsPrivacySafeCamel, false);
  const auto diplomacyKarma = readOr<std::int64_t>(j, kDiplomacyKarma, kDiplomacyKarmaCamel, 0);
  auto premiumCredits = readOr<PremiumCredits>(j, kPremiumCredits, kPremiumCreditsCamel, {});
  auto shopState = read<PlayerShopState>(j, kShopState, kShopStateCamel);
  // A NULL element of the text[] column is no resource.
  auto synthResources =
      readTextsWithoutNulls(j, kSynthResources, kSynthResourcesCamel).value_or(std::vector<std::string>{});
  const auto updatedAt = readTimestamp(j, kPlayerUpdatedAt, kPlayerUpdatedAtCamel);
  // Each moved local appears once in this call, so the unspecified evaluation order of the
  // arguments does no harm.
  return SupabasePlayerRow(std::move(id), std::move(username), std::move(gameCenterId), std::move(factionName),
                           std::move(colorHex), isAi, reserveLr, wood, stone, water, homeQ, homeR, isPrivacySafe,
                           diplomacyKarma, std::move(premiumCredits), std::move(shopState), std::move(synthResources),
                           updatedAt);
}

}  // namespace tilora
