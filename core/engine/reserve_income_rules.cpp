// The reserve vault cap, the passive rate with all multipliers, the per-turn
// credit with its carried fraction, and the small crediting helpers.
#include <algorithm>
#include <cmath>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// Added before flooring so sums like 2.9999999997 still pay 3; carries at or
// below it are dropped.
constexpr double reserveRoundingTolerance = 1e-9;

// Tiers below 1 earn the tier 1 bonus and tiers above 3 the tier 3 bonus, here and in the town
// hall table below.
std::int64_t marketVaultBonus(std::int64_t tier) {
  if (tier <= 1) return 10;
  if (tier == 2) return 15;
  return 20;
}

std::int64_t townHallVaultBonus(std::int64_t tier) {
  if (tier <= 1) return 5;
  if (tier == 2) return 10;
  return 15;
}

}  // namespace

// Starts from the base cap and adds a bonus for each vault tile not under siege, up to the
// ceiling. A tier 2 market and a tier 3 town hall on the home base add 15 + 15 = 30. The cap can
// therefore fall between turns, leaving a balance above it.
std::int64_t GameWorldEngine::maxReserveLRCapacity(const std::string& forPlayer) const {
  std::int64_t bonus = 0;
  if (const std::vector<HexCoordinate>* vaults =
          tiles_.featureCoordinatesOf(forPlayer, OwnerIndexedTileMap::OwnedFeature::vault)) {
    for (const HexCoordinate c : *vaults) {
      const HexTile& owned = *tiles_.find(c);
      if (owned.isUnderSiege) continue;
      if (owned.improvement == RegionalImprovement::market) bonus += marketVaultBonus(owned.structureTier);
      if (owned.isHomeBase && owned.baseImprovement == HomeBaseImprovement::townHall) {
        bonus += townHallVaultBonus(owned.structureTier);
      }
    }
  }
  return std::min(baseReserveLRCap + bonus, maxReserveLRVaultCeiling);
}

// Self is the const or the non-const engine, so both overloads below share one formula.
template <class Self>
double GameWorldEngine::effectivePerMinuteLRRateOf(Self& self, const std::string& forPlayer, Date at) {
  auto found = self.players_.find(forPlayer);
  const double speed = found == self.players_.end() ? 1.0 : found->second.shopState.activeSpeedMultiplier(at);
  // Trade income joins the tile yield before the multipliers, so they scale it too: yield 2.5 and
  // trade 1 at double speed, with the other factors at 1, give 7.
  const double base = self.ownedTileYieldSum(forPlayer) + static_cast<double>(self.tradeRouteIncome(forPlayer));
  return ((self.passiveYieldMultiplier(forPlayer) * base) * speed) * self.seasonalRuleModifiers_.passiveLRMultiplier;
}

double GameWorldEngine::effectivePerMinuteLRRate(const std::string& forPlayer, Date at) {
  return effectivePerMinuteLRRateOf(*this, forPlayer, at);
}

double GameWorldEngine::effectivePerMinuteLRRate(const std::string& forPlayer, Date at) const {
  return effectivePerMinuteLRRateOf(*this, forPlayer, at);
}

std::int64_t GameWorldEngine::addReserveLR(std::int64_t amount, const std::string& to, bool respectVaultCap) {
  noteChange();
  if (amount <= 0) return 0;
  auto found = players_.find(to);
  if (found == players_.end()) return 0;
  std::int64_t added = amount;
  if (respectVaultCap) {
    // Room can be negative, as grantBonusLR ignores the cap. With a cap of 100 and a balance of
    // 95, an amount of 8 adds 5, and the return value tells the caller so.
    const std::int64_t room = maxReserveLRCapacity(to) - found->second.lrBalance;
    if (room <= 0) return 0;
    added = std::min(room, amount);
  }
  // The cap look-up may have generated tiles, never players, so `found` stays valid.
  found->second.lrBalance += added;
  return added;
}

GameWorldEngine::TickLRCredit GameWorldEngine::creditTickLRIncome(const std::string& forPlayer) {
  noteChange();
  TickLRCredit result;
  auto found = players_.find(forPlayer);
  if (found == players_.end()) return result;
  // Filled in before the cap check, so a full vault still reports its tile count and trade bonus.
  result.ownedCount = static_cast<std::int64_t>(ownedTileCount(forPlayer));
  result.tradeBonus = tradeRouteIncome(forPlayer);
  const double rate = effectivePerMinuteLRRate(forPlayer, clock_->now());
  const std::int64_t cap = maxReserveLRCapacity(forPlayer);
  const std::int64_t before = found->second.lrBalance;
  if (before >= cap) {
    fractionalLRReserveByPlayer_.erase(forPlayer);
    return result;
  }
  auto carried = fractionalLRReserveByPlayer_.find(forPlayer);
  const double total = rate + (carried == fractionalLRReserveByPlayer_.end() ? 0.0 : carried->second);
  // A rate of 2.6 with 0.5 carried totals 3.1: 3 is paid and about 0.1 carried. A rate of 0.4 pays
  // nothing for two turns, then 1 on the third.
  const auto whole = static_cast<std::int64_t>(std::floor(total + reserveRoundingTolerance));
  result.creditedLR = addReserveLR(whole, forPlayer, true);

  // The balance is read again because the credit may have just filled the vault, which `before`
  // would not show.
  auto after = players_.find(forPlayer);
  const std::int64_t reserve = after == players_.end() ? before : after->second.lrBalance;
  // The tolerance can round `whole` up past the total, making the difference slightly negative,
  // hence the floor at zero.
  const double carry = std::max(total - static_cast<double>(whole), 0.0);
  // Reaching the cap discards the fraction of the uncapped income.
  if (reserve >= cap || carry <= reserveRoundingTolerance) {
    fractionalLRReserveByPlayer_.erase(forPlayer);
  } else {
    fractionalLRReserveByPlayer_[forPlayer] = carry;
  }
  return result;
}

void GameWorldEngine::grantBonusLR(std::int64_t amount, const std::string& to) {
  noteChange();
  auto found = players_.find(to);
  // The vault cap does not apply here; a balance pushed above it earns no passive income until it
  // drops below the cap again.
  if (found != players_.end()) found->second.lrBalance += amount;
}

void GameWorldEngine::grantResources(const ResourceBundle& resources, const std::string& to) {
  noteChange();
  // Creates the entry when the id has none yet; unlike the LR helpers, it does not check that the
  // player exists.
  playerResources_[to].add(resources);
}

}  // namespace tilora
