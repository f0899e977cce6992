// The shop rules: unlocking catalogue items with premium credits, starting
// timed boosts within the daily limit, and equipping owned cosmetics.
#include <algorithm>

#include "core/engine/game_world_engine.hpp"
#include "core/model/shop_catalog.hpp"

namespace tilora {

void GameWorldEngine::unlockShopItem(const std::string& itemID, ShopUnlockMethod method, const std::string& forPlayer) {
  noteChange();
  auto playerIt = players_.find(forPlayer);
  if (playerIt == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  const std::optional<ShopCatalogItem> item = ShopCatalog::item(itemID);
  if (!item) throw GameEngineError(GameEngineError::InvalidShopItem{itemID});

  PlayerState player = playerIt->second;
  switch (method) {
    case ShopUnlockMethod::credits: {
      // The boosts and the realm pass carry no price and are never bought.
      if (!item->canUnlockWithCredits()) throw GameEngineError(GameEngineError::InvalidShopItem{itemID});
      std::vector<std::string>& owned = player.shopState.ownedItemIds;
      // Unlocking an owned item again charges nothing.
      if (std::find(owned.begin(), owned.end(), item->id) != owned.end()) break;
      for (const auto& [resource, amount] : item->creditCost) {
        if (amount < 1) continue;
        auto held = player.premiumCredits.find(resource);
        if (held == player.premiumCredits.end() || held->second < amount) {
          throw GameEngineError(GameEngineError::InsufficientPremiumCredits{item->creditCostSummary()});
        }
      }
      for (const auto& [resource, amount] : item->creditCost) {
        if (amount < 1) continue;
        const std::int64_t left = player.premiumCredits[resource] - amount;
        if (left == 0) {
          player.premiumCredits.erase(resource);
        } else {
          player.premiumCredits[resource] = left;
        }
      }
      owned.push_back(item->id);
      break;
    }
  }

  std::string message = "\U0001F6CD\uFE0F ";
  message.append(player.displayName).append(" unlocked ").append(item->title).append("!");
  const HexCoordinate home = player.homeBaseCoordinate;
  playerIt->second = std::move(player);
  emitShardEvent(home.shardID(), home, std::move(message));
}

void GameWorldEngine::activateShopBoost(const std::string& itemID, const std::string& forPlayer, Date now) {
  noteChange();
  auto playerIt = players_.find(forPlayer);
  if (playerIt == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  const std::optional<ShopCatalogItem> item = ShopCatalog::item(itemID);
  if (!item || !item->boostDurationSeconds || (!item->boostMultiplier && !item->isWalkBooster)) {
    throw GameEngineError(GameEngineError::InvalidShopItem{itemID});
  }

  PlayerState player = playerIt->second;
  PlayerShopState& shop = player.shopState;
  // Days roll over at midnight UTC, whatever the player's own time zone.
  const std::string today = DailyBoostUsage::utcDayString(now);
  const std::int64_t used = shop.boostCount(now);
  const std::int64_t limit = shop.dailyBoostLimit();
  if (used >= limit) throw GameEngineError(GameEngineError::DailyBoostLimitReached{limit});

  // Speed and walk boosts share the one counter.
  shop.dailyBoostUsage = DailyBoostUsage{today, std::max<std::int64_t>(used + 1, 0)};
  const Date expiresAt = now.addingSeconds(*item->boostDurationSeconds);
  // A new boost replaces the previous one of its kind; times do not add up.
  if (item->boostMultiplier) {
    shop.activeSpeedBoost = ActiveShopBoost{item->id, *item->boostMultiplier, expiresAt};
  } else {
    shop.activeWalkBoost = ActiveShopBoost{item->id, 1.0, expiresAt};
  }

  std::string message = "\u26A1\uFE0F ";
  message.append(player.displayName).append(" activated ").append(item->title).append("!");
  const HexCoordinate home = player.homeBaseCoordinate;
  playerIt->second = std::move(player);
  emitShardEvent(home.shardID(), home, std::move(message));
}

void GameWorldEngine::equipShopCosmetic(ShopCosmeticSlot slot, const std::optional<std::string>& itemID,
                                        const std::string& forPlayer) {
  noteChange();
  auto playerIt = players_.find(forPlayer);
  if (playerIt == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  PlayerShopState& shop = playerIt->second.shopState;
  if (!itemID) {
    shop.equippedCosmetics.erase(slot);
    return;
  }
  const std::optional<ShopCatalogItem> item = ShopCatalog::item(*itemID);
  if (!item || item->cosmeticSlot != slot) throw GameEngineError(GameEngineError::InvalidShopItem{*itemID});
  const std::vector<std::string>& owned = shop.ownedItemIds;
  if (std::find(owned.begin(), owned.end(), *itemID) == owned.end()) {
    throw GameEngineError(GameEngineError::ShopItemNotOwned{*itemID});
  }
  shop.equippedCosmetics[slot] = *itemID;
}

}  // namespace tilora
