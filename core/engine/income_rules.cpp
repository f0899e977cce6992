// Income read-outs (per-tile yields, the idle taper, trade-route income) and
// the local player's playstyle progress.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

constexpr double baseTileYield = 0.5;
// Comes on top of the base yield, so a plain home base gives 0.5 + 2.0 = 2.5.
constexpr double homeBaseTileYield = 2.0;
// Guards the floor of the turn income against sums like 2.9999999.
constexpr double turnIncomeRoundingGuard = 1e-9;
constexpr double questFractionTolerance = 0.001;
// Caps the number of premium kinds that count toward each route, not the income of the route as a
// whole.
constexpr std::int64_t maxPremiumTradeBonusPerRoute = 3;

std::int64_t wholeLR(double rate) { return static_cast<std::int64_t>(std::floor(rate + turnIncomeRoundingGuard)); }

// Whether the yield is a whole multiple of 2^-16 below 2^16: up to 2^20
// such terms add up exactly in doubles (every partial sum fits in the 53
// bits), so their sum does not depend on the order of the additions.
bool addsUpExactly(double yield) {
  constexpr double unit = 65536.0;
  // Scaling by a power of two changes only the exponent, so the test itself adds no rounding. A
  // yield of 0.5 scales to 32768 and passes; 0.1 scales to about 6553.6 and fails.
  const double scaled = yield * unit;
  return std::fabs(yield) < unit && std::floor(scaled) == scaled;
}

// The 2^20 terms for which the exactness argument above holds; an owner with this many tiles or
// more gets the plain walk.
constexpr std::size_t exactTermLimit = std::size_t{1} << 20;

}  // namespace

// One body for the const and the non-const engine. The type of self picks the matching overload of
// the market lookup, so only the non-const form can reach code that changes the engine. A home
// base with a landmark bonus of 2 and a season multiplier of 1.5 gives 0.5 + 2.0 + 3.0 = 5.5. A
// new source of yield added here must also put its tiles on the unusual-yield list, or the owner's
// sum will count them as plain.
template <class Self>
double GameWorldEngine::tileYieldOf(Self& self, const HexTile& tile) {
  // A siege stops everything, the base yield included, even on a home base. Such a tile therefore
  // differs from the plain 0.5 as well.
  if (tile.isUnderSiege) return 0.0;
  double yield = baseTileYield;
  if (tile.isHomeBase) {
    yield += homeBaseTileYield;
    if (tile.baseImprovement == HomeBaseImprovement::townHall) {
      yield += homeBaseImprovement::townHallIncomeBonus(tile.structureTier);
    }
  }
  if (tile.improvement == RegionalImprovement::market) yield += self.marketNeighborIncome(tile);
  if (tile.landmark) {
    yield += static_cast<double>(tile.landmark->turnLRBonus) * self.seasonalRuleModifiers_.landmarkYieldMultiplier;
  }
  return yield;
}

double GameWorldEngine::tileYield(const HexTile& tile) { return tileYieldOf(*this, tile); }

double GameWorldEngine::tileYield(const HexTile& tile) const { return tileYieldOf(*this, tile); }

// Has a short way and a long way that must agree to the last bit. The short way reads only the
// tiles on the unusual-yield list and counts the rest at the base yield, which relies on that list
// naming every owned tile that yields anything else. The long way reads each owned tile in turn.
template <class Self>
double GameWorldEngine::ownedTileYieldSumOf(Self& self, const std::string& forPlayer) {
  double sum = 0.0;
  const std::vector<HexCoordinate>* index = self.tiles_.coordinatesOwnedBy(forPlayer);
  // A player without an index entry owns nothing and earns 0.
  if (!index) return sum;
  // Most tiles yield the plain base: when every other yield adds up
  // exactly, those are counted instead of read, with the same result as
  // the sum in map order below.
  if (index->size() < exactTermLimit) {
    static const std::vector<HexCoordinate> none;
    const std::vector<HexCoordinate>* listed =
        self.tiles_.featureCoordinatesOf(forPlayer, OwnerIndexedTileMap::OwnedFeature::unusualYield);
    // A copy, for the same reason as in the full walk below: reading a market may add tiles while
    // the loop runs.
    const std::vector<HexCoordinate> unusual = listed ? *listed : none;
    double unusualSum = 0.0;
    bool exact = true;
    for (HexCoordinate c : unusual) {
      const HexTile* stored = self.tiles_.find(c);
      double yield = 0.0;
      if (stored->improvement == RegionalImprovement::market) {
        const HexTile market = *stored;
        yield = self.tileYield(market);
      } else {
        yield = self.tileYield(*stored);
      }
      if (!addsUpExactly(yield)) {
        // One inexact term is enough to give up: the partial sum is dropped and the full walk
        // below starts again from zero.
        exact = false;
        break;
      }
      unusualSum += yield;
    }
    // Ten tiles, of which a home base yields 2.5 and a besieged one 0, give 8 * 0.5 + 2.5 = 6.5.
    // The unsigned subtraction needs the listed tiles to be a subset of the owned ones.
    if (exact) return static_cast<double>(index->size() - unusual.size()) * baseTileYield + unusualSum;
  }
  // A market's yield looks at its neighbours, which may generate tiles: walk
  // a copy of the list, and give the market its own copy of its tile.
  const std::vector<HexCoordinate> owned = *index;
  for (HexCoordinate c : owned) {
    const HexTile* stored = self.tiles_.find(c);
    if (stored->improvement == RegionalImprovement::market) {
      const HexTile market = *stored;
      sum += self.tileYield(market);
    } else {
      sum += self.tileYield(*stored);
    }
  }
  return sum;
}

double GameWorldEngine::ownedTileYieldSum(const std::string& forPlayer) { return ownedTileYieldSumOf(*this, forPlayer); }

double GameWorldEngine::ownedTileYieldSum(const std::string& forPlayer) const {
  return ownedTileYieldSumOf(*this, forPlayer);
}

// Counts the neighbours with the same owner and multiplies by a rate set by the market's tier: 4
// such neighbours at a rate of 0.25 would add 1.0.
template <class Self>
double GameWorldEngine::marketNeighborIncomeOf(Self& self, const HexTile& forTile) {
  // The wild check matters for the count below: a wild tile has no owner, and two absent owners
  // compare equal, so wild neighbours would pass as friendly.
  if (forTile.improvement != RegionalImprovement::market || forTile.isUnderSiege || forTile.ownership.isWild()) {
    return 0.0;
  }
  const std::optional<std::string> owner = forTile.ownership.ownerID();
  std::int64_t friendly = 0;
  for (HexCoordinate neighbor : forTile.coordinate().neighbors()) {
    std::optional<HexTile> scratch;
    if (self.lookUpTile(neighbor, scratch).ownership.ownerID() == owner) ++friendly;
  }
  return static_cast<double>(friendly) * regionalImprovement::marketYieldPerFriendlyNeighbor(forTile.structureTier);
}

double GameWorldEngine::marketNeighborIncome(const HexTile& forTile) { return marketNeighborIncomeOf(*this, forTile); }

double GameWorldEngine::marketNeighborIncome(const HexTile& forTile) const {
  return marketNeighborIncomeOf(*this, forTile);
}

// The rate before rounding, with the idle taper left out; whoever needs the taper has to apply
// passiveYieldMultiplier as well.
double GameWorldEngine::perMinuteLRRate(const std::string& forPlayer) {
  return ownedTileYieldSum(forPlayer) + static_cast<double>(tradeRouteIncome(forPlayer));
}

double GameWorldEngine::perMinuteLRRate(const std::string& forPlayer) const {
  return ownedTileYieldSum(forPlayer) + static_cast<double>(tradeRouteIncome(forPlayer));
}

// Rounds once, on the whole sum. Three plain tiles give 1.5 and so 1 LR; rounding each tile first
// would give 0.
std::int64_t GameWorldEngine::turnLRIncome(const std::string& forPlayer) { return wholeLR(perMinuteLRRate(forPlayer)); }

std::int64_t GameWorldEngine::turnLRIncome(const std::string& forPlayer) const {
  return wholeLR(perMinuteLRRate(forPlayer));
}

// Both limits belong to the lower step: reaching activeWindowIdleTurns already halves the yield,
// and reaching idleTaperMaxTurns quarters it. A player with no idle record gets the full yield.
double GameWorldEngine::passiveYieldMultiplier(const std::string& forPlayer) const {
  auto it = idleTurnsByPlayer_.find(forPlayer);
  if (it == idleTurnsByPlayer_.end() || it->second < activeWindowIdleTurns) return 1.0;
  if (it->second < idleTaperMaxTurns) return 0.5;
  return 0.25;
}

std::set<PremiumResourceType> GameWorldEngine::distinctOwnedPremiumResources(const std::string& forPlayer) const {
  std::set<PremiumResourceType> out;
  const std::vector<HexCoordinate>* premium =
      tiles_.featureCoordinatesOf(forPlayer, OwnerIndexedTileMap::OwnedFeature::premiumResource);
  if (!premium) return out;
  // Reads the node and its premium type without a check, so the premium list may hold only tiles
  // that have both. The set folds repeats, so two tiles of one kind count once.
  for (const HexCoordinate c : *premium) out.insert(*tiles_.find(c)->resourceNode->premiumType());
  return out;
}

// Two active routes with bonuses 2 and 4 and five premium kinds owned give 6 + 2 * 3 = 12. A route
// counts for the player at either end, and the premium kinds are always the asking player's own.
std::int64_t GameWorldEngine::tradeRouteIncome(const std::string& forPlayer) const {
  std::int64_t routeCount = 0;
  std::int64_t yieldSum = 0;
  for (const TradeRoute& route : tradeRoutes_) {
    if (route.status != TradeRouteStatus::active) continue;
    if (route.ownerFactionId() != forPlayer && route.partnerFactionId() != forPlayer) continue;
    ++routeCount;
    yieldSum += route.yieldBonus;
  }
  if (routeCount == 0) return 0;
  const auto premiumKinds = static_cast<std::int64_t>(distinctOwnedPremiumResources(forPlayer).size());
  return yieldSum + routeCount * std::min(premiumKinds, maxPremiumTradeBonusPerRoute);
}

// Adds the XP to a copy, stores the copy back and returns the new tier, or nothing when awardXP
// reports none.
std::optional<std::int64_t> GameWorldEngine::awardPlaystyleXP(std::int64_t xp, bool questCompleted) {
  noteChange();
  PlaystyleMasteryState mastery = effectivePlaystyleMastery();
  const std::optional<std::int64_t> newTier = mastery.awardXP(xp, questCompleted);
  // Stored before the builder bonus call, so the engine already holds the updated record when that
  // call runs.
  playstyleMastery_ = mastery;
  applyBuilderStartingBonusIfNeeded(std::string(localPlayerID));
  if (newTier) {
    auto local = players_.find(std::string(localPlayerID));
    const std::optional<PlaystylePerk> unlocked = perk(mastery.playstyle, *newTier);
    // The tier is announced only when the local player has a record, which supplies the place of
    // the event, and a perk exists for that tier. Otherwise the tier is still returned, without an
    // event.
    if (local != players_.end() && unlocked) {
      const HexCoordinate home = local->second.homeBaseCoordinate;
      std::string line = "🌟 ";
      line.append(displayName(mastery.playstyle));
      line.append(" Mastery Tier ");
      line.append(std::to_string(*newTier));
      line.append(" Unlocked: ");
      line.append(unlocked->title());
      line.append("!");
      emitShardEvent(home.shardID(), home, std::move(line));
    }
  }
  return newTier;
}

void GameWorldEngine::selectPlaystyle(Playstyle style) {
  noteChange();
  // Picking the current style again leaves the starter quests as they are; going on would replace
  // them with a fresh set.
  if (onboardingState_.selectedPlaystyle == style) {
    syncPlaystyleMasteryFromOnboarding(style);
    return;
  }
  onboardingState_.selectedPlaystyle = style;
  onboardingState_.starterQuests = initialStarterQuests(style);
  // While a snapshot is being restored, neither the mastery record nor the builder bonus is
  // touched from here.
  if (isRestoringSnapshot_) return;
  if (!playstyleMastery_) {
    playstyleMastery_ = PlaystyleMasteryState(style, 0, 1, 0);
  } else {
    // Only the style changes; the rest of the mastery record carries over to the new one.
    playstyleMastery_->playstyle = style;
  }
  applyBuilderStartingBonusIfNeeded(std::string(localPlayerID));
}

std::vector<RegionalQuest> GameWorldEngine::prioritizedActiveQuests() const {
  // The mastery record's style wins over the onboarding choice. With neither, the style step of
  // the ordering is skipped.
  std::optional<Playstyle> style =
      playstyleMastery_ ? std::optional<Playstyle>(playstyleMastery_->playstyle) : onboardingState_.selectedPlaystyle;
  std::vector<RegionalQuest> out = activeQuests_;
  // True when `a` goes before `b`.
  auto before = [style](const RegionalQuest& a, const RegionalQuest& b) {
    // Quests ready to claim lead, then unclaimed ones go before claimed. Only among equals does
    // the player's style count, so a ready quest of another style still goes before an unready one
    // of their own.
    if (a.isReadyToClaim() != b.isReadyToClaim()) return a.isReadyToClaim();
    if (a.isClaimed != b.isClaimed) return !a.isClaimed;
    if (style) {
      const bool aMine = a.archetype() == *style;
      const bool bMine = b.archetype() == *style;
      if (aMine != bMine) return aMine;
    }
    const double fa = a.progressFraction();
    const double fb = b.progressFraction();
    if (std::abs(fa - fb) > questFractionTolerance) return fa > fb;
    return a.id() < b.id();
  };
  // Sorts the copy; the engine's own list keeps its order.
  std::stable_sort(out.begin(), out.end(), before);
  return out;
}

std::vector<RegionalQuest> GameWorldEngine::defaultRegionalQuests() {
  // The last three fields share one type, so swapped numbers in a row would compile unnoticed:
  // target first, then LR, then XP.
  struct Row {
    const char* id;
    Playstyle archetype;
    const char* title;
    const char* objective;
    std::int64_t target;
    std::int64_t rewardLR;
    std::int64_t rewardXP;
  };
  static constexpr Row rows[] = {
      {"quest-exp-1", Playstyle::explorer, "Wanderer's Path", "Walk and discover 5 hexes in Walk Mode", 5, 5, 50},
      {"quest-exp-2", Playstyle::explorer, "Landmark Pilgrim", "Visit or claim a real-world POI Landmark", 1, 8, 80},
      {"quest-bld-1", Playstyle::builder, "Tier Architect", "Upgrade any structure to Tier 2 or Tier 3", 1, 6, 60},
      {"quest-bld-2", Playstyle::builder, "Board Architect", "Build 2 structures across your territory", 2, 5, 50},
      {"quest-str-1", Playstyle::strategist, "Iron Ring Encirclement",
       "Besiege a rival border pocket with encirclement", 1, 10, 100},
      {"quest-str-2", Playstyle::strategist, "Frontline Arsenal",
       "Deploy a Siphon, Beam, or Artillery on your territory", 1, 6, 60},
  };
  std::vector<RegionalQuest> out;
  out.reserve(std::size(rows));
  for (const Row& row : rows) {
    // Each quest starts with progress 0, no resource reward and both flags off. The first row thus
    // becomes a quest at 0 of 5 that pays 5 LR and 50 XP.
    out.emplace_back(row.id, row.archetype, row.title, row.objective, row.target, 0, row.rewardLR, row.rewardXP,
                     ResourceBundle::zero(), false, false);
  }
  return out;
}

}  // namespace tilora
