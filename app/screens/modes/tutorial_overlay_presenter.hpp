#pragma once
// The interactive tutorial's floating panel: the current stage's badge,
// progress pips, instruction and hint while a playable stage runs, the
// victory card once the tutorial is completed. Its one view-local value,
// whether the hint is open, closes on every change of stage (not when the
// panel first appears). Buttons forward to the view model's tutorial exit
// and replay; nothing else is decided here.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/main/hud_presenter.hpp"
#include "core/modes/interactive_tutorial_stage.hpp"

namespace tilora::app {

enum class PipState { done, current, upcoming };

struct TutorialStageFace {
  // "3/6 · Claim a Wild Tile".
  std::string badgeText;
  std::string badgeIcon;
  std::string prompt;
  std::string hint;
  // One per playable stage, decided by the current stage alone.
  std::vector<PipState> pips;
  bool operator==(const TutorialStageFace&) const = default;
};
TutorialStageFace tutorialStageFace(InteractiveTutorialStage stage);

class TutorialOverlayPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isCompactLandscape READ isCompactLandscape WRITE setCompactLandscape NOTIFY changed)
  Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
  Q_PROPERTY(bool isVictory READ isVictory NOTIFY changed)
  Q_PROPERTY(int stageNumber READ stageNumber NOTIFY changed)
  Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
  Q_PROPERTY(QString badgeIcon READ badgeIcon NOTIFY changed)
  Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
  Q_PROPERTY(QString hint READ hint NOTIFY changed)
  // PipDone, PipCurrent or PipUpcoming per playable stage.
  Q_PROPERTY(QVariantList pips READ pips NOTIFY changed)
  Q_PROPERTY(bool isShowingHint READ isShowingHint NOTIFY changed)
  Q_PROPERTY(QString victoryTitle READ victoryTitle CONSTANT)
  Q_PROPERTY(QString victoryLine READ victoryLine CONSTANT)

 public:
  enum PipKind { PipDone, PipCurrent, PipUpcoming };
  Q_ENUM(PipKind)

  explicit TutorialOverlayPresenter(QObject* parent = nullptr);

  bool isCompactLandscape() const { return compactLandscape_; }
  void setCompactLandscape(bool compact);
  bool isPresent() const { return stage_.has_value(); }
  bool isVictory() const { return stage_ == InteractiveTutorialStage::completed; }
  int stageNumber() const { return stage_ ? static_cast<int>(rawValue(*stage_)) : 0; }
  QString badgeText() const { return QString::fromStdString(face_.badgeText); }
  QString badgeIcon() const { return QString::fromStdString(face_.badgeIcon); }
  QString prompt() const { return QString::fromStdString(face_.prompt); }
  QString hint() const { return QString::fromStdString(face_.hint); }
  QVariantList pips() const;
  bool isShowingHint() const { return isShowingHint_; }
  QString victoryTitle() const;
  QString victoryLine() const;

  Q_INVOKABLE void toggleHint();
  // Exit in the stage pill and Menu on the victory card.
  Q_INVOKABLE void exitToMenu();
  Q_INVOKABLE void enterLiveWorld();
  Q_INVOKABLE void replay();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  bool compactLandscape_ = false;
  std::optional<InteractiveTutorialStage> stage_;
  TutorialStageFace face_;
  bool isShowingHint_ = false;
};

}  // namespace tilora::app
