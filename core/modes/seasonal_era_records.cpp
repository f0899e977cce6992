/*
 * Builds the records of a season: scored standings, the awards that follow from them, and the era
 * that frames both. Standings get their score from computeEraScore unless one is given;
 * buildEndOfEraAwards sorts the standings it is handed and turns each position into a tier with
 * its title and symbol. The three records convert to JSON and back, and reading cleans names and
 * titles but keeps stored scores and tiers. The current time comes in as an argument, so the same
 * input gives the same labels, awards and built-in eras.
 */
#include "core/modes/seasonal_era_records.hpp"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/foreign_text.hpp"
#include "core/base/text.hpp"
#include "core/model/display_name_validator.hpp"

namespace tilora {

namespace {

// The text's scalars after canonical composition, the order names are
// compared in (capital ASCII letters before small ones).
std::u32string canonicalScalars(const std::string& text) {
  // ICU calls do nothing when the status they receive already holds a failure, so it has to start
  // as U_ZERO_ERROR. The normalizer returned below is a shared instance owned by ICU and must not
  // be deleted.
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  // Without the normalizer the text is compared as it was typed, so sorting still works but
  // differently composed spellings of one name may part.
  if (U_FAILURE(status) || !nfc) return text::toScalars(text);
  const icu::UnicodeString source =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // An e followed by a combining acute accent (U+0301) becomes the single scalar U+00E9, so both
  // spellings of a name compare equal.
  const icu::UnicodeString composed = nfc->normalize(source, status);
  if (U_FAILURE(status)) return text::toScalars(text);
  std::string out;
  composed.toUTF8String(out);
  return text::toScalars(out);
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out)) {
    // A sum can overflow only when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  return out;
}

std::int64_t saturatingMultiply(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_mul_overflow(a, b, &out)) {
    // An overflowing product has no zero factor, so differing signs mean the lower end and equal
    // signs the upper.
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  }
  return out;
}

}  // namespace

std::string_view badgeLabel(SeasonalEraStatus status) {
  switch (status) {
    case SeasonalEraStatus::upcoming: return "Upcoming";
    case SeasonalEraStatus::active: return "Live Season";
    case SeasonalEraStatus::completed: return "Archived";
  }
  // Reached only by a value outside the named cases. The switch has no default, which lets
  // compilers warn when a new status lacks a label.
  return {};
}

std::string_view id(SeasonalEraAwardTier tier) { return rawValue(tier); }

std::string_view awardTitle(SeasonalEraAwardTier tier) {
  switch (tier) {
    case SeasonalEraAwardTier::champion: return "Era Champion";
    case SeasonalEraAwardTier::top3: return "Podium Finisher";
    case SeasonalEraAwardTier::top10: return "Top 10 Pioneer";
    case SeasonalEraAwardTier::participant: return "Era Explorer";
  }
  return {};
}

std::string_view badgeSymbol(SeasonalEraAwardTier tier) {
  switch (tier) {
    case SeasonalEraAwardTier::champion: return "crown.fill";
    case SeasonalEraAwardTier::top3: return "medal.fill";
    case SeasonalEraAwardTier::top10: return "star.circle.fill";
    case SeasonalEraAwardTier::participant: return "hexagon.fill";
  }
  return {};
}

// Ranks count from 1. Rank 10 is still top10; 11 and beyond, as well as 0 and negative ranks, fall
// through to participant.
SeasonalEraAwardTier awardTierForRank(std::int64_t rank) {
  if (rank == 1) return SeasonalEraAwardTier::champion;
  if (rank == 2 || rank == 3) return SeasonalEraAwardTier::top3;
  if (rank >= 4 && rank <= 10) return SeasonalEraAwardTier::top10;
  return SeasonalEraAwardTier::participant;
}

// ---------------------------------------------------------------------------

SeasonalEraStanding::SeasonalEraStanding(std::optional<std::string> id_, std::string eraID_, std::string playerID_,
                                         std::string displayName_, std::string colorHex_,
                                         std::int64_t tilesControlled_, std::int64_t totalLR_,
                                         std::int64_t landmarksHeld_, std::int64_t raidersCleared_,
                                         std::int64_t turnsPlayed_, std::optional<std::int64_t> eraScore_,
                                         Date updatedAt_)
    : eraID(std::move(eraID_)),
      playerID(std::move(playerID_)),
      displayName(std::move(displayName_)),
      colorHex(std::move(colorHex_)),
      tilesControlled(tilesControlled_),
      totalLR(totalLR_),
      landmarksHeld(landmarksHeld_),
      raidersCleared(raidersCleared_),
      turnsPlayed(turnsPlayed_),
      eraScore(eraScore_ ? *eraScore_ : computeEraScore(tilesControlled_, totalLR_, landmarksHeld_, raidersCleared_)),
      updatedAt(updatedAt_) {
  // Built from the members, since the parameters were moved from in the initializer list. A
  // derived id looks like "era-0-founders-frontier:seed-azure", which allows one standing per
  // player and era.
  if (id_) {
    id = std::move(*id_);
  } else {
    id = eraID;
    id.append(":").append(playerID);
  }
}

// Example: 34 tiles, 118 LR, 2 landmarks and 3 cleared raiders give 510 + 120 + 150 + 236 = 1016.
// turnsPlayed has no part in the score.
std::int64_t SeasonalEraStanding::computeEraScore(std::int64_t tiles, std::int64_t totalLR, std::int64_t landmarks,
                                                  std::int64_t raidersCleared) {
  // Each product and each partial sum saturates, so huge counts stop at the 64-bit limit instead
  // of wrapping to a negative score and dropping the player to the bottom.
  std::int64_t sum = saturatingMultiply(15, tiles);
  sum = saturatingAdd(sum, saturatingMultiply(60, landmarks));
  sum = saturatingAdd(sum, saturatingMultiply(50, raidersCleared));
  sum = saturatingAdd(sum, saturatingMultiply(2, totalLR));
  // Negative counts can pull the sum below zero; the score stops at 0.
  return std::max<std::int64_t>(0, sum);
}

Json SeasonalEraStanding::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id);
  json::put(j, "eraID", eraID);
  json::put(j, "playerID", playerID);
  json::put(j, "displayName", displayName);
  json::put(j, "colorHex", colorHex);
  json::put(j, "tilesControlled", tilesControlled);
  json::put(j, "totalLR", totalLR);
  json::put(j, "landmarksHeld", landmarksHeld);
  json::put(j, "raidersCleared", raidersCleared);
  json::put(j, "turnsPlayed", turnsPlayed);
  json::put(j, "eraScore", eraScore);
  json::put(j, "updatedAt", updatedAt);
  return j;
}

namespace {

// Names and titles in these records came from the server's rows; ones stored
// before rows were cleaned as they entered are cleaned as they are read.
std::string storedName(const Json& j, std::string_view key) {
  // Names are held to the display name limit, while the messages below are cleaned without that
  // limit.
  return text::cleanedForeignText(json::require<std::string>(j, key),
                                  static_cast<std::size_t>(PlayerDisplayNameValidator::maxLength));
}

std::string storedMessage(const Json& j, std::string_view key) {
  return text::cleanedForeignMessage(json::require<std::string>(j, key));
}

}  // namespace

SeasonalEraStanding SeasonalEraStanding::fromJson(const Json& j) {
  // The stored id and score are passed on explicitly, so the constructor derives neither. A change
  // to the score weights therefore leaves saved standings as they were.
  json::requireObject(j, "SeasonalEraStanding");
  return SeasonalEraStanding(
      json::require<std::string>(j, "id"), json::require<std::string>(j, "eraID"),
      json::require<std::string>(j, "playerID"), storedName(j, "displayName"),
      json::require<std::string>(j, "colorHex"), json::require<std::int64_t>(j, "tilesControlled"),
      json::require<std::int64_t>(j, "totalLR"), json::require<std::int64_t>(j, "landmarksHeld"),
      json::require<std::int64_t>(j, "raidersCleared"), json::require<std::int64_t>(j, "turnsPlayed"),
      json::require<std::int64_t>(j, "eraScore"), json::require<Date>(j, "updatedAt"));
}

// ---------------------------------------------------------------------------

SeasonalEraAward::SeasonalEraAward(std::optional<std::string> id_, std::string eraID_, std::int64_t seasonNumber_,
                                   std::string eraTitle_, std::string playerID_, std::string displayName_,
                                   std::int64_t finalRank_, std::int64_t finalScore_,
                                   std::optional<SeasonalEraAwardTier> tier_, std::optional<std::string> awardTitle_,
                                   std::optional<std::string> badgeSymbol_, Date awardedAt_)
    : eraID(std::move(eraID_)),
      seasonNumber(seasonNumber_),
      eraTitle(std::move(eraTitle_)),
      playerID(std::move(playerID_)),
      displayName(std::move(displayName_)),
      finalRank(finalRank_),
      finalScore(finalScore_),
      tier(tier_.value_or(awardTierForRank(finalRank_))),
      awardTitle(awardTitle_ ? std::move(*awardTitle_) : std::string(tilora::awardTitle(tier))),
      badgeSymbol(badgeSymbol_ ? std::move(*badgeSymbol_) : std::string(tilora::badgeSymbol(tier))),
      awardedAt(awardedAt_) {
  // In the initializer list above, the title and symbol are derived from the member tier, so tier
  // has to be declared before them in the class. The tilora:: prefix there is needed because the
  // members awardTitle and badgeSymbol hide the functions of the same name.
  if (id_) {
    id = std::move(*id_);
  } else {
    // The ":award:" part keeps this id apart from that of the same player's standing in the same
    // era.
    id = eraID;
    id.append(":award:").append(playerID);
  }
}

Json SeasonalEraAward::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id);
  json::put(j, "eraID", eraID);
  json::put(j, "seasonNumber", seasonNumber);
  json::put(j, "eraTitle", eraTitle);
  json::put(j, "playerID", playerID);
  json::put(j, "displayName", displayName);
  json::put(j, "finalRank", finalRank);
  json::put(j, "finalScore", finalScore);
  json::put(j, "tier", tier);
  json::put(j, "awardTitle", awardTitle);
  json::put(j, "badgeSymbol", badgeSymbol);
  json::put(j, "awardedAt", awardedAt);
  return j;
}

SeasonalEraAward SeasonalEraAward::fromJson(const Json& j) {
  // Tier, title and symbol come from the record and are not recomputed from the rank, so later
  // changes to the tier table or its texts do not alter awards already given.
  json::requireObject(j, "SeasonalEraAward");
  return SeasonalEraAward(
      json::require<std::string>(j, "id"), json::require<std::string>(j, "eraID"),
      json::require<std::int64_t>(j, "seasonNumber"), storedMessage(j, "eraTitle"),
      json::require<std::string>(j, "playerID"), storedName(j, "displayName"),
      json::require<std::int64_t>(j, "finalRank"), json::require<std::int64_t>(j, "finalScore"),
      json::require<SeasonalEraAwardTier>(j, "tier"), storedMessage(j, "awardTitle"),
      json::require<std::string>(j, "badgeSymbol"), json::require<Date>(j, "awardedAt"));
}

// ---------------------------------------------------------------------------

std::string SeasonalEraDefinition::remainingTimeLabel(Date from) const {
  // A completed era reads "Ended" even if its end lies ahead, and the moment of the end itself
  // already counts as ended. Past this line the time left is above zero.
  if (status == SeasonalEraStatus::completed || from >= endsAt) return "Ended";
  // Fractions of a second are cut off, so half a second left becomes 0 and is shown as "1m left"
  // below.
  const double left = std::trunc(endsAt.secondsSince(from));
  // Beyond the 64-bit range the label saturates rather than wrapping.
  const std::int64_t s = left >= 9.2e18 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(left);
  std::string label;
  // From one day on, minutes are dropped: 90,000 seconds are one day and 3,600 seconds, shown as
  // "1d 1h left".
  if (s >= 86'400) {
    label.append(std::to_string(s / 86'400)).append("d ").append(std::to_string((s % 86'400) / 3'600)).append("h left");
    return label;
  }
  const std::int64_t withinHour = s % 3'600;
  // Less than a minute within the hour is shown as 1, so the label does not read "0m": 45 seconds
  // give "1m left". Otherwise minutes round down, and 5,430 seconds give "1h 30m left".
  const std::int64_t minutes = withinHour < 60 ? 1 : withinHour / 60;
  const std::int64_t hours = s / 3'600;
  if (hours > 0) label.append(std::to_string(hours)).append("h ");
  label.append(std::to_string(minutes)).append("m left");
  return label;
}

std::vector<SeasonalEraAward> SeasonalEraDefinition::buildEndOfEraAwards(const std::vector<SeasonalEraStanding>& from,
                                                                         Date at) const {
  // Keeps the composed name beside each standing so that it is worked out once instead of in every
  // comparison. The pointers refer into the caller's vector, which stays untouched; no standing is
  // copied for the sort.
  struct Keyed {
    const SeasonalEraStanding* standing;
    std::u32string name;
  };
  std::vector<Keyed> order;
  order.reserve(from.size());
  for (const auto& standing : from) order.push_back({&standing, canonicalScalars(standing.displayName)});
  // Higher score first, then more tiles, then the name. Standings equal in all three keep the
  // order they were handed in, which is why the sort is stable.
  std::stable_sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) {
    if (a.standing->eraScore != b.standing->eraScore) return a.standing->eraScore > b.standing->eraScore;
    if (a.standing->tilesControlled != b.standing->tilesControlled) {
      return a.standing->tilesControlled > b.standing->tilesControlled;
    }
    // Scalar values are compared, not a language's alphabet, so "Zed" comes before "adam".
    return a.name < b.name;
  });
  std::vector<SeasonalEraAward> awards;
  awards.reserve(order.size());
  std::int64_t rank = 0;
  for (const auto& entry : order) {
    // Ranks are not shared. Of two standings with the same top score, the one with more tiles
    // becomes champion and the other gets rank 2 and the top3 tier.
    ++rank;
    const auto& standing = *entry.standing;
    const SeasonalEraAwardTier tier = awardTierForRank(rank);
    // Same form as the id the constructor would derive. It depends on era and player but not on
    // rank, so building the awards again gives a player the same id.
    std::string awardID = id;
    awardID.append(":award:").append(standing.playerID);
    awards.emplace_back(std::move(awardID), id, seasonNumber, title, standing.playerID, standing.displayName, rank,
                        standing.eraScore, tier, std::string(awardTitle(tier)), std::string(badgeSymbol(tier)), at);
  }
  return awards;
}

SeasonalEraDefinition SeasonalEraDefinition::defaultSeasonOne(Date now) {
  SeasonalEraDefinition era;
  era.id = "era-1-sunlit-surge";
  era.seasonNumber = 1;
  era.title = "Era 1 \u00B7 Sunlit Surge";
  era.themeSummary =
      "14-day remixed archipelago with faster LR income, bigger Raider bounties, and expanded unit limits.";
  era.status = SeasonalEraStatus::active;
  // One day back and thirteen days ahead make a span of 14 days around now, and
  // remainingTimeLabel(now) reads "13d 0h left". The window moves with the argument, so a later
  // call describes a later season under the same id.
  era.startsAt = now.addingSeconds(-86'400);
  era.endsAt = now.addingSeconds(1'123'200);
  era.twists = {SeasonalRuleTwistKind::lrSurge, SeasonalRuleTwistKind::raiderBountyRush,
                SeasonalRuleTwistKind::expandedUnitCap, SeasonalRuleTwistKind::landmarkFortune,
                SeasonalRuleTwistKind::coastalFrontier};
  era.modifiers = SeasonalRuleModifiers(1.5, 2.0, 2, 2.0, 14);
  era.arenaSeed = 101;
  return era;
}

SeasonalEraDefinition SeasonalEraDefinition::defaultFoundersArchive(Date now) {
  SeasonalEraDefinition era;
  era.id = "era-0-founders-frontier";
  era.seasonNumber = 0;
  era.title = "Era 0 \u00B7 Founders Frontier";
  era.themeSummary = "Opening 14-day frontier season with balanced rules and Landmark bonuses.";
  era.status = SeasonalEraStatus::completed;
  // 21 days back, with the end 7 days back: a 14-day season that closed a week before now. The end
  // also serves as the finalizing date and as the update time of the standings.
  era.startsAt = now.addingSeconds(-1'814'400);
  const Date finalized = now.addingSeconds(-604'800);
  era.endsAt = finalized;
  era.twists = {SeasonalRuleTwistKind::lrSurge, SeasonalRuleTwistKind::landmarkFortune};
  era.modifiers = SeasonalRuleModifiers(1.25, 1.0, 0, 2.0, 12);
  era.arenaSeed = 77;
  era.snapshotFinalizedAt = finalized;
  const std::string eraID = era.id;
  // Listed in rank order. The scores are given outright but agree with computeEraScore: the second
  // is 435 + 60 + 100 + 192 = 787. The absent ids are derived from the era and player ids.
  era.finalStandingsSnapshot = {
      SeasonalEraStanding(std::nullopt, eraID, "seed-solaris", "Solaris Guild", "#F59E0B", 34, 118, 2, 3, 18, 1016,
                          finalized),
      SeasonalEraStanding(std::nullopt, eraID, "seed-verdant", "Verdant Pact", "#10B981", 29, 96, 1, 2, 18, 787,
                          finalized),
      SeasonalEraStanding(std::nullopt, eraID, "seed-azure", "Azure Reach", "#3B82F6", 24, 82, 1, 2, 16, 684,
                          finalized),
  };
  return era;
}

Json SeasonalEraDefinition::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id);
  json::put(j, "seasonNumber", seasonNumber);
  json::put(j, "title", title);
  json::put(j, "themeSummary", themeSummary);
  json::put(j, "status", status);
  json::put(j, "startsAt", startsAt);
  json::put(j, "endsAt", endsAt);
  json::put(j, "twists", twists);
  json::put(j, "modifiers", modifiers);
  json::put(j, "arenaSeed", arenaSeed);
  json::put(j, "snapshotFinalizedAt", snapshotFinalizedAt);
  json::put(j, "finalStandingsSnapshot", finalStandingsSnapshot);
  return j;
}

SeasonalEraDefinition SeasonalEraDefinition::fromJson(const Json& j) {
  json::requireObject(j, "SeasonalEraDefinition");
  SeasonalEraDefinition era;
  era.id = json::require<std::string>(j, "id");
  era.seasonNumber = json::require<std::int64_t>(j, "seasonNumber");
  // Both texts are cleaned on reading, so an era can come back with wording that differs from what
  // was stored.
  era.title = storedMessage(j, "title");
  era.themeSummary = storedMessage(j, "themeSummary");
  era.status = json::require<SeasonalEraStatus>(j, "status");
  era.startsAt = json::require<Date>(j, "startsAt");
  era.endsAt = json::require<Date>(j, "endsAt");
  era.twists = json::require<std::vector<SeasonalRuleTwistKind>>(j, "twists");
  era.modifiers = json::require<SeasonalRuleModifiers>(j, "modifiers");
  era.arenaSeed = json::require<std::int64_t>(j, "arenaSeed");
  // An era that has not been finalized has no such date, so this field alone may be missing.
  era.snapshotFinalizedAt = json::optional<Date>(j, "snapshotFinalizedAt");
  era.finalStandingsSnapshot = json::require<std::vector<SeasonalEraStanding>>(j, "finalStandingsSnapshot");
  return era;
}

}  // namespace tilora
