#pragma once
// The selected tile's status card: its essentials (name, owner, power and
// structure or unit) and the actions the gameplay commands offer on it:
// claim a wild tile, reinforce or build or train on an own tile, attack a
// rival's tile from an adjacent own one. Each action is offered where its
// command applies; the rules still decide and report refusals.
#include <QString>
#include <QVariantList>

#include "app/screens/main/hud_card_presenter.hpp"

namespace tilora::app {

class TileStatusPresenter : public HudCardPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasTile READ hasTile NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString ownerText READ ownerText NOTIFY changed)
  Q_PROPERTY(Owner owner READ owner NOTIFY changed)
  Q_PROPERTY(QString powerText READ powerText NOTIFY changed)
  Q_PROPERTY(QString detailText READ detailText NOTIFY changed)
  // Its own notice, raised only when the list differs, so the buttons are not
  // rebuilt (and a click lost) on every recompute.
  Q_PROPERTY(QVariantList actions READ actions NOTIFY actionsChanged)

 public:
  enum Owner { Wild = 0, Mine = 1, Rival = 2 };
  Q_ENUM(Owner)

  // What a button does; its id in `actions`.
  enum class Action { claim, reinforce, buildMarket, buildSpring, buildTownHall, trainVanguard, trainArcher, attack };
  struct ActionEntry {
    Action action;
    QString title;
    bool enabled;
    bool operator==(const ActionEntry&) const = default;
  };

  explicit TileStatusPresenter(QObject* parent = nullptr) : HudCardPresenter(parent) {}

  bool hasTile() const { return hasTile_; }
  QString title() const { return title_; }
  QString ownerText() const { return ownerText_; }
  Owner owner() const { return owner_; }
  QString powerText() const { return powerText_; }
  QString detailText() const { return detailText_; }
  const std::vector<ActionEntry>& actionEntries() const { return actions_; }
  // Each: id (number), title, enabled.
  QVariantList actions() const;

  Q_INVOKABLE void perform(int action);
  Q_INVOKABLE void close();

 Q_SIGNALS:
  void actionsChanged();

 protected:
  void recompute(GameViewModel& vm) override;
  void clear() override;

 private:
  void setActions(std::vector<ActionEntry> actions);
  bool hasTile_ = false;
  QString title_, ownerText_, powerText_, detailText_;
  Owner owner_ = Wild;
  std::vector<ActionEntry> actions_;
};

}  // namespace tilora::app
