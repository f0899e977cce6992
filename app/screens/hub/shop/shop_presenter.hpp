#pragma once
// The in-game shop: the bucket selector, the premium credit strip, the item
// cards of the selected bucket with the one control each card offers
// (activate, craft, equip or remove), and the feedback line of the last
// action. The selection and the feedback line live as long as the shop is
// on screen. Every purchase goes through the view model's commands, which
// report success and refusal in their own banners.
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/screens/main/hud_presenter.hpp"
#include "core/model/player_state.hpp"
#include "core/model/shop_catalog.hpp"

namespace tilora::app {

// The control of an item card.
enum class ShopItemControl { none, activate, craft, equip };

struct ShopItemLook {
  bool owned = false;
  bool isBoost = false;
  bool equipped = false;
  bool affordable = false;
  bool showsOwnedBadge = false;
  ShopItemControl control = ShopItemControl::none;
  QString buttonText;
  QString buttonIcon;
  bool buttonEnabled = false;
};

// Every positive price entry is covered by a balance; an item without a
// price is never affordable.
bool isAffordable(const ShopCatalogItem& item, const std::map<PremiumResourceType, std::int64_t>& credits);
// Boosts started on `now`'s UTC day.
std::int64_t boostsUsedToday(const PlayerShopState& shop, Date now);
ShopItemLook shopItemLook(const ShopCatalogItem& item, const PlayerState& player, Date now);

class ShopPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int selectedBucket READ selectedBucket NOTIFY changed)
  // Each: name, icon, color (hex), balance (text), isEmpty.
  Q_PROPERTY(QVariantList credits READ credits NOTIFY changed)
  // Each: id, title, subtitle, icon, owned, showsOwnedBadge, control
  // ("none", "activate", "craft", "equip"), buttonText, buttonIcon,
  // buttonEnabled, equipped.
  Q_PROPERTY(QVariantList items READ items NOTIFY changed)
  Q_PROPERTY(QString accentRole READ accentRole NOTIFY changed)
  Q_PROPERTY(bool hasFeedback READ hasFeedback NOTIFY changed)
  Q_PROPERTY(QString feedbackMessage READ feedbackMessage NOTIFY changed)

 public:
  explicit ShopPresenter(QObject* parent = nullptr);
  // Not owned; null: the application clock.
  void setClock(const Clock* clock) { clock_ = clock; }

  int selectedBucket() const { return static_cast<int>(bucket_); }
  QVariantList credits() const { return credits_; }
  QVariantList items() const { return items_; }
  // The palette role of the selected bucket's accent.
  QString accentRole() const;
  bool hasFeedback() const { return !feedback_.isEmpty(); }
  QString feedbackMessage() const { return feedback_; }

  // A tap on a bucket, also the selected one; the feedback line stays.
  Q_INVOKABLE void selectBucket(int bucket);
  // The card's control: activate, craft, equip or remove.
  Q_INVOKABLE void press(const QString& itemID);

 protected:
  void recompute(const GameViewState& state) override;

 private:
  Date now() const;
  void genericHaptic();

  const Clock* clock_ = nullptr;
  ShopBucket bucket_ = ShopBucket::speed;
  QVariantList credits_, items_;
  QString feedback_;
};

}  // namespace tilora::app
