#pragma once
// The turn and reserve power pill: how far the 60-second turn has run, the
// reserve against its cap, the income per minute, and the switch of
// quick-pour mode. `computeTurnPill` is the whole rule on plain inputs; the
// presenter feeds it from the view model and its engine at each refresh
// (QML redraws once a second with a Timer calling `refresh`), on a clock
// that tests replace.
#include <QString>

#include "app/screens/main/hud_card_presenter.hpp"
#include "core/base/date.hpp"

namespace tilora::app {

struct TurnPillInputs {
  Date now;
  Date lastTurnTimestamp;
  std::int64_t reserve = 0;
  std::int64_t cap = 0;
  bool isQuickPourActive = false;
  double ratePerMinute = 0;
  double yieldMultiplier = 1;
  std::int64_t nextTickIncome = 0;
};

enum class TurnPillAccent { muted, cyan, gold };

struct TurnPillLook {
  double turnProgress = 0;
  std::int64_t secondsLeft = 60;
  QString countdown;
  QString reserveText;
  QString capText;
  QString rateText;
  bool isEnabled = false;
  TurnPillAccent accent = TurnPillAccent::muted;
  // The rate reads orange while the yield is cut, walk green otherwise.
  bool isYieldReduced = false;
  QString accessibilityLabel;
  double contentOpacity = 1;
  double backgroundOpacity = 0.92;
  double tintOpacity = 0.06;
  double borderOpacity = 0.34;
  double borderWidth = 1;
  double trackOpacity = 0.24;
  double arcOpacity = 1;
};

// "+3/m", "+2.9/m"; a rate that is not a finite, non-negative number reads
// "+0/m".
QString turnPillRateText(double ratePerMinute);
TurnPillLook computeTurnPill(const TurnPillInputs& in);

class TurnPillPresenter : public HudCardPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double turnProgress READ turnProgress NOTIFY changed)
  Q_PROPERTY(QString countdown READ countdown NOTIFY changed)
  Q_PROPERTY(QString reserveText READ reserveText NOTIFY changed)
  Q_PROPERTY(QString capText READ capText NOTIFY changed)
  Q_PROPERTY(QString rateText READ rateText NOTIFY changed)
  Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY changed)
  Q_PROPERTY(bool isQuickPourActive READ isQuickPourActive NOTIFY changed)
  Q_PROPERTY(Accent accent READ accent NOTIFY changed)
  Q_PROPERTY(bool isYieldReduced READ isYieldReduced NOTIFY changed)
  Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY changed)
  Q_PROPERTY(double contentOpacity READ contentOpacity NOTIFY changed)
  Q_PROPERTY(double backgroundOpacity READ backgroundOpacity NOTIFY changed)
  Q_PROPERTY(double tintOpacity READ tintOpacity NOTIFY changed)
  Q_PROPERTY(double borderOpacity READ borderOpacity NOTIFY changed)
  Q_PROPERTY(double borderWidth READ borderWidth NOTIFY changed)
  Q_PROPERTY(double trackOpacity READ trackOpacity NOTIFY changed)
  Q_PROPERTY(double arcOpacity READ arcOpacity NOTIFY changed)

 public:
  enum Accent { Muted = 0, Cyan = 1, Gold = 2 };
  Q_ENUM(Accent)

  explicit TurnPillPresenter(QObject* parent = nullptr) : HudCardPresenter(parent) {}

  // Not owned; the application clock (the view model's) when none is set.
  void setClock(const Clock* clock) { clock_ = clock; }

  const TurnPillLook& look() const { return look_; }
  double turnProgress() const { return look_.turnProgress; }
  QString countdown() const { return look_.countdown; }
  QString reserveText() const { return look_.reserveText; }
  QString capText() const { return look_.capText; }
  QString rateText() const { return look_.rateText; }
  bool isEnabled() const { return look_.isEnabled; }
  bool isQuickPourActive() const { return quickPour_; }
  Accent accent() const { return static_cast<Accent>(look_.accent); }
  bool isYieldReduced() const { return look_.isYieldReduced; }
  QString accessibilityLabel() const { return look_.accessibilityLabel; }
  double contentOpacity() const { return look_.contentOpacity; }
  double backgroundOpacity() const { return look_.backgroundOpacity; }
  double tintOpacity() const { return look_.tintOpacity; }
  double borderOpacity() const { return look_.borderOpacity; }
  double borderWidth() const { return look_.borderWidth; }
  double trackOpacity() const { return look_.trackOpacity; }
  double arcOpacity() const { return look_.arcOpacity; }

  // The click: quick-pour mode on or off (only while enabled).
  Q_INVOKABLE void toggleQuickPour();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  const Clock* clock_ = nullptr;
  TurnPillLook look_ = computeTurnPill({});
  bool quickPour_ = false;
};

}  // namespace tilora::app
