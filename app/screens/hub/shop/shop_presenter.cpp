// The in-game shop; see shop_presenter.hpp.
#include "app/screens/hub/shop/shop_presenter.hpp"

#include <algorithm>

#include "app/shell/app_clock.hpp"
#include "app/viewmodel/surface/structure_surface.hpp"
#include "app/viewmodel/view_model_services.hpp"

namespace tilora::app {

namespace {


// Works out what each shop card shows and carries out its press. shopItemLook is the one place
// that decides a card's control and whether it is enabled: recompute uses it to build the item
// list, and press asks it again with the current player and time before sending a command. Bucket
// and feedback line are the presenter's own state, while balances and ownership are read from the
// view model. After a change, refresh brings the lists up to date.
struct PremiumLook {
  PremiumResourceType type;
  const char* name;
  const char* icon;
  const char* color;
};
// The order here is the order of the credit strip, and a resource without an entry doesn't appear
// in it.
constexpr PremiumLook premiumLooks[] = {
    {PremiumResourceType::silk, "Silk", "wind", "#EC4899"},
    {PremiumResourceType::dyes, "Dyes", "paintpalette.fill", "#A855F7"},
    {PremiumResourceType::gems, "Gems", "diamond.fill", "#06B6D4"},
    {PremiumResourceType::gold, "Gold", "star.circle.fill", "#F59E0B"},
};

bool owns(const PlayerShopState& shop, const std::string& itemID) {
  return std::find(shop.ownedItemIds.begin(), shop.ownedItemIds.end(), itemID) != shop.ownedItemIds.end();
}

// These words are the values of "control" in the item maps, so the view depends on their spelling.
// The last return covers a value outside the enum.
const char* controlName(ShopItemControl control) {
  switch (control) {
    case ShopItemControl::activate: return "activate";
    case ShopItemControl::craft: return "craft";
    case ShopItemControl::equip: return "equip";
    case ShopItemControl::none: return "none";
  }
  return "none";
}

}  // namespace

// Entries below 1 are skipped, so a price of zeros alone counts as affordable, while an empty
// price doesn't. With silk 5 and gold 2 as the price, balances of silk 9 and gold 1 fail on the
// gold.
bool isAffordable(const ShopCatalogItem& item, const std::map<PremiumResourceType, std::int64_t>& credits) {
  if (item.creditCost.empty()) return false;
  for (const auto& [resource, amount] : item.creditCost) {
    if (amount < 1) continue;
    const auto held = credits.find(resource);
    if (held == credits.end() || held->second < amount) return false;
  }
  return true;
}

// The stored count belongs to the day saved beside it. It is never reset here: once the UTC day
// differs, a saved count of 3 simply reads as 0.
std::int64_t boostsUsedToday(const PlayerShopState& shop, Date now) {
  if (!shop.dailyBoostUsage || shop.dailyBoostUsage->utcDay != DailyBoostUsage::utcDayString(now)) return 0;
  return shop.dailyBoostUsage->count;
}

ShopItemLook shopItemLook(const ShopCatalogItem& item, const PlayerState& player, Date now) {
  const PlayerShopState& shop = player.shopState;
  ShopItemLook look;
  look.owned = owns(shop, item.id);
  look.isBoost = item.isConsumableBoost();
  // A slot holds one item id, so a card is equipped only while its own id is the one in the slot;
  // equipping another item there turns this one back to "Equip".
  if (item.cosmeticSlot) {
    const auto equipped = shop.equippedCosmetics.find(*item.cosmeticSlot);
    look.equipped = equipped != shop.equippedCosmetics.end() && equipped->second == item.id;
  }
  look.affordable = isAffordable(item, player.premiumCredits);
  look.showsOwnedBadge = look.owned && !look.isBoost;
  // Boosts are tested first, so even an owned boost offers "Activate" and no owned badge. With a
  // limit of 3, a count of 2 leaves the button enabled and a count of 3 locks it.
  if (look.isBoost) {
    look.control = ShopItemControl::activate;
    const bool atLimit = boostsUsedToday(shop, now) >= shop.dailyBoostLimit();
    look.buttonText = atLimit ? QStringLiteral("Daily Limit Reached") : QStringLiteral("Activate");
    look.buttonIcon = atLimit ? QStringLiteral("lock.fill") : QStringLiteral("bolt.fill");
    look.buttonEnabled = !atLimit;
  } else if (look.owned && item.cosmeticSlot) {
    // Stays enabled while equipped, because the same button takes the cosmetic off again.
    look.control = ShopItemControl::equip;
    look.buttonText = look.equipped ? QStringLiteral("Equipped") : QStringLiteral("Equip");
    look.buttonIcon = look.equipped ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("sparkles");
    look.buttonEnabled = true;
  } else if (!look.owned && !item.creditCost.empty()) {
    // Owned items without a slot and unowned items without a price match no branch; they keep the
    // defaults, no control and a disabled button.
    look.control = ShopItemControl::craft;
    look.buttonText = QStringLiteral("Craft \u00B7 ") + QString::fromStdString(item.creditCostSummary());
    look.buttonIcon = QStringLiteral("hammer.fill");
    look.buttonEnabled = look.affordable;
  }
  return look;
}

ShopPresenter::ShopPresenter(QObject* parent) : HudPresenter({}, parent) {}

Date ShopPresenter::now() const { return (clock_ ? *clock_ : appClock()).now(); }

QString ShopPresenter::accentRole() const {
  switch (bucket_) {
    case ShopBucket::speed: return QStringLiteral("electricCyanText");
    case ShopBucket::packs: return QStringLiteral("sovereignGold");
    case ShopBucket::style: return QStringLiteral("settlerIndigo");
  }
  return QStringLiteral("electricCyanText");
}

void ShopPresenter::recompute(const GameViewState& vm) {
  const PlayerState player = vm.localPlayer();
  // Read once, so all boost cards are judged against the same UTC day even when the rebuild runs
  // across midnight.
  const Date at = now();
  credits_.clear();
  for (const PremiumLook& look : premiumLooks) {
    // A resource missing from the balances shows as 0 and is marked empty, the same as a stored 0.
    const auto held = player.premiumCredits.find(look.type);
    const std::int64_t balance = held == player.premiumCredits.end() ? 0 : held->second;
    credits_.append(QVariantMap{{"name", QString::fromLatin1(look.name)},
                                {"icon", QString::fromLatin1(look.icon)},
                                {"color", QString::fromLatin1(look.color)},
                                {"balance", QString::number(balance)},
                                {"isEmpty", balance < 1}});
  }
  items_.clear();
  for (const ShopCatalogItem& item : ShopCatalog::items(bucket_)) {
    const ShopItemLook look = shopItemLook(item, player, at);
    items_.append(QVariantMap{{"id", QString::fromStdString(item.id)},
                              {"title", QString::fromStdString(item.title)},
                              {"subtitle", QString::fromStdString(item.subtitle)},
                              {"icon", QString::fromStdString(item.systemImage)},
                              {"owned", look.owned},
                              {"showsOwnedBadge", look.showsOwnedBadge},
                              {"control", QString::fromLatin1(controlName(look.control))},
                              {"buttonText", look.buttonText},
                              {"buttonIcon", look.buttonIcon},
                              {"buttonEnabled", look.buttonEnabled},
                              {"equipped", look.equipped}});
  }
}

void ShopPresenter::genericHaptic() {
  const GameViewState* state = viewState();
  if (!state) return;
  HapticsPort& haptics = state->screenHaptics();
  if (haptics.hapticsEnabled()) haptics.performGeneric();
}

// The range is checked before the cast, since the value comes from the view as a plain int. This
// relies on style being the highest bucket value.
void ShopPresenter::selectBucket(int bucket) {
  if (bucket < 0 || bucket > static_cast<int>(ShopBucket::style)) return;
  genericHaptic();
  bucket_ = static_cast<ShopBucket>(bucket);
  refresh();
}

void ShopPresenter::press(const QString& itemID) {
  const GameViewState* state = viewState();
  if (!state) return;
  const std::optional<ShopCatalogItem> item = ShopCatalog::item(itemID.toStdString());
  if (!item) return;
  // Judged afresh, because the card on screen may be older than the state: a boost drawn before
  // the limit was reached is stopped here.
  const ShopItemLook look = shopItemLook(*item, state->localPlayer(), now());
  // A disabled control does nothing, also when its press reaches us.
  if (!look.buttonEnabled) return;
  const QString title = QString::fromStdString(item->title);
  switch (look.control) {
    case ShopItemControl::activate:
      state->structure().activateShopBoost(itemID);
      feedback_ = QStringLiteral("Activated %1.").arg(title);
      break;
    case ShopItemControl::craft:
      state->screenHaptics().triggerConstruction();
      state->structure().unlockShopItem(itemID);
      feedback_ = QStringLiteral("Crafted %1.").arg(title);
      break;
    // The slot can be dereferenced without a check, as shopItemLook picks equip only for items
    // that have one.
    case ShopItemControl::equip:
      genericHaptic();
      if (look.equipped) {
        // An invalid QVariant in place of an item id stands for taking the cosmetic off.
        state->structure().equipShopCosmetic(static_cast<int>(*item->cosmeticSlot), QVariant());
        feedback_ = QStringLiteral("Removed %1.").arg(title);
      } else {
        state->structure().equipShopCosmetic(static_cast<int>(*item->cosmeticSlot), itemID);
        feedback_ = QStringLiteral("Equipped %1.").arg(title);
      }
      break;
    // Not reached in practice, since a card without a control has a disabled button and press has
    // already returned.
    case ShopItemControl::none: return;
  }
  refresh();
}

}  // namespace tilora::app
