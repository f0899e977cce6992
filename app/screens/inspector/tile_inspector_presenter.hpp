#pragma once
// The selected tile's card in the dock: publishes the card the view model's
// reads give (header, actions per section, swipe, strike numbers), keeps the
// card's own state (compact or expanded, the loan amount, a confirmation
// waiting for an answer, the swipe in progress, a held Grow) and runs its
// actions through the view model's operations. The QML lays it out.
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

#include "app/animation/steady_clock.hpp"
#include "app/screens/inspector/hold_pour_cadence.hpp"
#include "app/screens/inspector/inspector_card.hpp"
#include "app/screens/main/hud_card_presenter.hpp"

namespace tilora::app {

class TileInspectorPresenter : public HudCardPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasTile READ hasTile NOTIFY changed)
  Q_PROPERTY(int kind READ kindValue NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString ownerLine READ ownerLine NOTIFY changed)
  Q_PROPERTY(QString powerReadout READ powerReadout NOTIFY changed)
  Q_PROPERTY(double powerFraction READ powerFraction NOTIFY changed)
  Q_PROPERTY(QString terrainLine READ terrainLine NOTIFY changed)
  Q_PROPERTY(QString landmarkLine READ landmarkLine NOTIFY changed)
  Q_PROPERTY(QStringList badges READ badges NOTIFY changed)
  Q_PROPERTY(QString structureLine READ structureLine NOTIFY changed)
  Q_PROPERTY(QString unitLine READ unitLine NOTIFY changed)
  Q_PROPERTY(QString workshopLine READ workshopLine NOTIFY changed)
  // Each: key, title, section, tab ("buildings", "units" or ""), enabled,
  // note, selected. Its own notice, raised only when the list differs, so
  // the buttons are not rebuilt (and a click lost) on every recompute.
  Q_PROPERTY(QVariantList actions READ actions NOTIFY actionsChanged)
  // The same, by key.
  Q_PROPERTY(QVariantMap actionsByKey READ actionsByKey NOTIFY actionsChanged)
  // Section name to the keys of its actions, in order; announced only when
  // the keys change, so a button held down (a pouring Grow) is not made
  // anew while its tile's numbers move.
  Q_PROPERTY(QVariantMap keysBySection READ keysBySection NOTIFY keysChanged)
  Q_PROPERTY(bool hasDrawer READ hasDrawer NOTIFY changed)
  Q_PROPERTY(bool hasTabs READ hasTabs NOTIFY changed)
  Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
  Q_PROPERTY(bool strikeShown READ strikeShown NOTIFY changed)
  Q_PROPERTY(QString strikeSummary READ strikeSummary NOTIFY changed)
  Q_PROPERTY(QString oddsText READ oddsText NOTIFY changed)
  Q_PROPERTY(QString strikeRefusal READ strikeRefusal NOTIFY changed)
  Q_PROPERTY(bool swipeEnabled READ swipeEnabled NOTIFY changed)
  Q_PROPERTY(QString rightSwipeTitle READ rightSwipeTitle NOTIFY changed)
  Q_PROPERTY(QString rightSwipeTone READ rightSwipeTone NOTIFY changed)
  // Why the core refuses that side's action; empty when it would run.
  Q_PROPERTY(QString rightSwipeNote READ rightSwipeNote NOTIFY changed)
  Q_PROPERTY(QString leftSwipeNote READ leftSwipeNote NOTIFY changed)
  Q_PROPERTY(QString leftSwipeTitle READ leftSwipeTitle NOTIFY changed)
  Q_PROPERTY(QString leftSwipeTone READ leftSwipeTone NOTIFY changed)
  Q_PROPERTY(double swipeOffset READ swipeOffset NOTIFY swipeChanged)
  Q_PROPERTY(double swipeProgress READ swipeProgress NOTIFY swipeChanged)
  Q_PROPERTY(QString armedSide READ armedSide NOTIFY swipeChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY changed)
  Q_PROPERTY(bool hasConfirmation READ hasConfirmation NOTIFY confirmationChanged)
  Q_PROPERTY(QString confirmationTitle READ confirmationTitle NOTIFY confirmationChanged)
  Q_PROPERTY(QString confirmationBody READ confirmationBody NOTIFY confirmationChanged)
  Q_PROPERTY(QString confirmationButton READ confirmationButton NOTIFY confirmationChanged)
  Q_PROPERTY(bool isGrowHeld READ isGrowHeld NOTIFY growHeldChanged)

 public:
  explicit TileInspectorPresenter(QObject* parent = nullptr);

  static QString sectionName(InspectorSection section);
  // The drawer tab a section sits on; empty for the cards shown on every tab.
  static QString tabOf(InspectorSection section);

  bool hasTile() const { return card_.has_value(); }
  const std::optional<InspectorCard>& card() const { return card_; }
  int kindValue() const { return card_ ? static_cast<int>(card_->kind) : -1; }
  QString title() const { return text(&InspectorHeader::title); }
  QString ownerLine() const { return text(&InspectorHeader::ownerLine); }
  QString powerReadout() const { return text(&InspectorHeader::powerReadout); }
  double powerFraction() const { return card_ ? card_->header.powerFraction : 0; }
  QString terrainLine() const { return text(&InspectorHeader::terrainLine); }
  QString landmarkLine() const { return text(&InspectorHeader::landmarkLine); }
  QStringList badges() const;
  QString structureLine() const { return text(&InspectorHeader::structureLine); }
  QString unitLine() const { return text(&InspectorHeader::unitLine); }
  QString workshopLine() const { return card_ ? QString::fromStdString(card_->workshopLine) : QString(); }
  QVariantList actions() const;
  QVariantMap actionsByKey() const;
  QVariantMap keysBySection() const { return publishedKeys_; }
  bool hasDrawer() const;
  bool hasTabs() const { return card_ && card_->kind == InspectorTileKind::own; }
  bool expanded() const { return expanded_; }
  void setExpanded(bool expanded);
  bool strikeShown() const { return card_ && card_->strike.shown; }
  QString strikeSummary() const;
  QString oddsText() const { return card_ ? QString::fromStdString(card_->strike.oddsText) : QString(); }
  QString strikeRefusal() const { return card_ ? QString::fromStdString(card_->strike.refusal) : QString(); }
  bool swipeEnabled() const { return swipeEnabled_; }
  QString rightSwipeTitle() const;
  QString rightSwipeTone() const;
  QString rightSwipeNote() const;
  QString leftSwipeNote() const;
  QString leftSwipeTitle() const;
  QString leftSwipeTone() const;
  double swipeOffset() const { return swipeOffset_; }
  double swipeProgress() const { return TileInspectorSwipePhysics::revealProgress(swipeOffset_); }
  QString armedSide() const;
  bool reduceMotion() const { return reduceMotion_; }
  bool hasConfirmation() const { return pending_.has_value(); }
  QString confirmationTitle() const { return pending_ ? pending_->title : QString(); }
  QString confirmationBody() const { return pending_ ? pending_->body : QString(); }
  QString confirmationButton() const { return pending_ ? pending_->button : QString(); }
  bool isGrowHeld() const { return cadence_.isHeld(); }

  // Runs an enabled action of the card (a confirmation first where one is
  // due); unknown or disabled keys do nothing.
  Q_INVOKABLE void perform(const QString& key);
  Q_INVOKABLE void confirmPending();
  Q_INVOKABLE void cancelPending();
  Q_INVOKABLE void toggleExpanded() { setExpanded(!expanded_); }
  Q_INVOKABLE void close();

  // The swipe: a drag of `rawX` points from where it began (a mouse drag or
  // a trackpad's sideways scroll summed up); the end runs the armed side.
  Q_INVOKABLE void swipeMove(double rawX);
  Q_INVOKABLE void swipeEnd();
  Q_INVOKABLE void swipeCancel();

  // A held "Grow" (or "Grow Ally"): pours on the press, then on the
  // cadence's beat until release or the first failed pour.
  Q_INVOKABLE void beginHold(const QString& key);
  Q_INVOKABLE void endHold();
  // The cadence's timer; tests call it after moving the clock.
  void holdTick();

  void setClock(const SteadyClock& clock) { clock_ = &clock; }
  // The alignment pulse of an arming swipe; tests count it.
  void setDetentHaptic(std::function<void()> haptic) { detentHaptic_ = std::move(haptic); }

 Q_SIGNALS:
  void actionsChanged();
  void keysChanged();
  void expandedChanged();
  void swipeChanged();
  void confirmationChanged();
  void growHeldChanged();
  // The drawer should show this tab ("buildings" or "units"); the QML hands
  // it to the keyboard controls, which own the tab.
  void tabRequested(const QString& tab);

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  struct Pending {
    InspectorAction action;
    QString title, body, button;
  };
  QString text(std::string InspectorHeader::*field) const {
    return card_ ? QString::fromStdString(card_->header.*field) : QString();
  }
  // Announces the actions and their keys when they differ from what was.
  void publish();
  void run(const InspectorAction& action);
  std::optional<Pending> confirmationFor(const GameViewState& state, const InspectorAction& action) const;
  void runSwipe(const InspectorSwipeSide& side);
  bool pourOnce();
  void openTab(const QString& tab);
  void setPending(std::optional<Pending> pending);

  std::optional<InspectorCard> card_;
  std::optional<HexCoordinate> shownAt_;
  InspectorCardInputs inputs_;
  bool expanded_ = false;
  std::optional<bool> lastDefaultExpanded_;
  bool swipeEnabled_ = true;
  bool reduceMotion_ = false;
  double swipeOffset_ = 0;
  std::optional<TileInspectorSwipeDirection> armed_;
  std::optional<Pending> pending_;
  HoldPourCadence cadence_;
  InspectorOp heldOp_ = InspectorOp::grow;
  const SteadyClock* clock_;
  QTimer holdTimer_;
  std::function<void()> detentHaptic_;
  QVariantList publishedActions_;
  QVariantMap publishedKeys_;
};

}  // namespace tilora::app
