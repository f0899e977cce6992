#pragma once
// The "Diplomacy & Trade" dashboard's presenter: the dashboard's own state
// (which drawer is open on which faction card, the amounts, resources and
// tiles chosen, the war confirmation, the feedback line, the highlighted
// card) and every text, colour and enabled flag the overview, the pending
// tile trades and troop loans, the faction cards with their drawers and the
// trade routes show, worked out again on every view-model revision. Every
// dealing is the core's offer (core/dispatch/dealing_offer.hpp): its button's
// state and figures are the offer's, and a press submits exactly the offer's
// command through the diplomacy family; a refusal lands
// in the view model's error banner and leaves the dashboard's state as it
// was, and a refused resource swap, loan or recall also shows its reason
// where it was asked for.
//
// Colours travel as palette role names or "#RRGGBB" texts (see ScreenColor);
// every name in the maps below comes from another player and is shown as
// plain text.
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/diplomacy/diplomacy_rules.hpp"
#include "app/screens/main/hud_presenter.hpp"

namespace tilora::app {

class DiplomacyDashboardPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString playerName READ playerName NOTIFY changed)
  Q_PROPERTY(QString tickText READ tickText NOTIFY changed)
  Q_PROPERTY(QString neighborsText READ neighborsText NOTIFY changed)
  Q_PROPERTY(QVariantList counters READ counters NOTIFY changed)
  Q_PROPERTY(QString feedbackMessage READ feedbackMessage NOTIFY changed)
  Q_PROPERTY(QVariantList pendingOffers READ pendingOffers NOTIFY changed)
  Q_PROPERTY(QVariantList factionCards READ factionCards NOTIFY changed)
  Q_PROPERTY(QVariantList tradeRoutes READ tradeRoutes NOTIFY changed)
  // Loans the player gave (with a recall) or was given: id, title, path,
  // amountText, canRecall, recallEnabled, recallReason.
  Q_PROPERTY(QVariantList troopLoans READ troopLoans NOTIFY changed)
  // The reason the last recall was refused; empty for none.
  Q_PROPERTY(QString recallRefusal READ recallRefusal NOTIFY changed)
  Q_PROPERTY(bool showsWarAlert READ showsWarAlert NOTIFY changed)
  Q_PROPERTY(bool offersWarButton READ offersWarButton NOTIFY changed)
  Q_PROPERTY(QString warMessage READ warMessage NOTIFY changed)
  Q_PROPERTY(QString highlightedFactionID READ highlightedFactionIDText NOTIFY changed)

 public:
  static constexpr int feedbackMilliseconds = 3500;

  explicit DiplomacyDashboardPresenter(QObject* parent = nullptr);

  QString playerName() const { return playerName_; }
  QString tickText() const { return tickText_; }
  QString neighborsText() const { return neighborsText_; }
  QVariantList counters() const { return counters_; }
  QString feedbackMessage() const { return QString::fromStdString(feedback_.value_or("")); }
  QVariantList pendingOffers() const { return pendingOffers_; }
  QVariantList factionCards() const { return factionCards_; }
  QVariantList tradeRoutes() const { return tradeRoutes_; }
  QVariantList troopLoans() const { return troopLoans_; }
  QString recallRefusal() const { return refusalFor("recall"); }
  bool showsWarAlert() const { return isShowingWarAlert_; }
  bool offersWarButton() const { return factionToDeclareWar_.has_value(); }
  QString warMessage() const { return warMessage_; }
  QString highlightedFactionIDText() const { return QString::fromStdString(highlightedFactionID_.value_or("")); }

  // The content came on screen: takes the focus and preselected-tile
  // requests once and clears them on the view model. Returns the faction to
  // scroll to (empty for none); the view scrolls after its layout.
  Q_INVOKABLE QString appear();
  // "Done": the selection haptic, then the sheet's flag goes back.
  Q_INVOKABLE void done();

  // Card actions.
  Q_INVOKABLE void requestWar(const QString& factionID);
  Q_INVOKABLE void confirmWar();
  Q_INVOKABLE void cancelWar();
  // The dialog went away without a button (Escape, click outside).
  Q_INVOKABLE void warAlertClosed();
  Q_INVOKABLE void formCoalition(const QString& factionID);
  Q_INVOKABLE void breakPact(const QString& factionID);
  // Drawer buttons: "swap", "route", "tile", "resources" or "loan".
  Q_INVOKABLE void toggleDrawer(const QString& factionID, const QString& drawer);

  // Send-LR drawer.
  Q_INVOKABLE void chooseSwapAmount(qint64 amount);
  Q_INVOKABLE void stepSwapAmount(qint64 amount);
  Q_INVOKABLE void sendLR(const QString& factionID);
  // Caravan drawer.
  Q_INVOKABLE void openCaravanRoute(const QString& factionID);
  // Border tile drawer.
  Q_INVOKABLE void chooseOfferedTile(qint64 q, qint64 r);
  Q_INVOKABLE void chooseRequestedTile(qint64 q, qint64 r);
  Q_INVOKABLE void chooseNoRequestedTile();
  Q_INVOKABLE void proposeTileTrade(const QString& factionID);

  // Pending tile trades.
  Q_INVOKABLE void acceptTileTrade(const QString& offerID);
  Q_INVOKABLE void declineTileTrade(const QString& offerID);

  // Resource swap drawer: a resource (its numeric value) and a count for
  // each side; counts below 1 are taken as 1.
  Q_INVOKABLE void chooseSwapOffer(int resource, qint64 count);
  Q_INVOKABLE void chooseSwapRequest(int resource, qint64 count);
  Q_INVOKABLE void proposeResourceSwap(const QString& factionID);
  // Troop loan drawer: which of the player's tiles lends to which of theirs,
  // and how much.
  Q_INVOKABLE void chooseLoanPair(qint64 sourceQ, qint64 sourceR, qint64 targetQ, qint64 targetR);
  Q_INVOKABLE void chooseLoanAmount(qint64 amount);
  Q_INVOKABLE void lendTroops(const QString& factionID);
  // Troop loans list.
  Q_INVOKABLE void recallLoan(const QString& loanID);

  // For tests: the dashboard's state.
  const std::optional<std::string>& selectedFactionForSwap() const { return selectedFactionForSwap_; }
  const std::optional<std::string>& selectedFactionForRouteBuilder() const { return selectedFactionForRouteBuilder_; }
  const std::optional<std::string>& selectedFactionForTileTrade() const { return selectedFactionForTileTrade_; }
  const std::optional<HexCoordinate>& offeredBorderTile() const { return offeredBorderTile_; }
  const std::optional<HexCoordinate>& requestedBorderTile() const { return requestedBorderTile_; }
  const std::optional<std::string>& factionToDeclareWar() const { return factionToDeclareWar_; }
  std::int64_t swapOfferedCount() const { return swapOfferedCount_; }
  const std::optional<std::string>& selectedFactionForResourceSwap() const { return selectedFactionForResourceSwap_; }
  const std::optional<std::string>& selectedFactionForLoan() const { return selectedFactionForLoan_; }
  const std::optional<LoanPair>& loanPair() const { return loanPair_; }
  std::int64_t loanAmount() const { return loanAmount_; }
  const std::optional<std::string>& feedback() const { return feedback_; }
  const std::optional<std::string>& highlightedFactionID() const { return highlightedFactionID_; }
  const std::vector<PlayerState>& factions() const { return factions_; }
  // The feedback timers still running, oldest first.
  std::vector<QTimer*> feedbackTimers() const;

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  void showFeedback(const std::string& text);
  // True when the dealing was taken. A refusal (already in the error
  // banner), given where it was asked for, also stays there.
  bool settle(const std::optional<std::string>& refusal, const char* where = nullptr);
  void haptic();
  std::string nameOf(const std::string& factionID) const;
  QVariantMap cardFor(const GameViewState& state, const PlayerState& faction);
  QVariantMap swapDrawer(const GameViewState& state, const PlayerState& faction);
  QVariantMap tileDrawer(const GameViewState& state, const PlayerState& faction);
  QVariantMap tileCard(const HexTile& tile, bool selected) const;
  QVariantMap resourceDrawer(const GameViewState& state, const PlayerState& faction);
  QVariantMap loanDrawer(const GameViewState& state, const PlayerState& faction);
  QString refusalFor(const char* where) const;

  std::optional<std::string> selectedFactionForSwap_;
  std::int64_t swapOfferedCount_ = 2;
  std::optional<std::string> selectedFactionForRouteBuilder_;
  std::optional<std::string> selectedFactionForTileTrade_;
  std::optional<HexCoordinate> offeredBorderTile_;
  std::optional<HexCoordinate> requestedBorderTile_;
  std::optional<std::string> factionToDeclareWar_;
  bool isShowingWarAlert_ = false;
  std::optional<std::string> feedback_;
  std::optional<std::string> highlightedFactionID_;
  std::optional<std::string> selectedFactionForResourceSwap_;
  ResourceType swapOfferedResource_ = ResourceType::wood;
  std::int64_t swapOfferedResourceCount_ = 1;
  ResourceType swapRequestedResource_ = ResourceType::stone;
  std::int64_t swapRequestedResourceCount_ = 1;
  std::optional<std::string> selectedFactionForLoan_;
  std::optional<LoanPair> loanPair_;
  std::int64_t loanAmount_ = 1;
  // The last refusal and where it was asked for ("resources", "loan",
  // "recall"); cleared by the next attempt there and by any drawer change.
  std::optional<std::pair<std::string, std::string>> refusal_;

  std::vector<PlayerState> factions_;
  QString playerName_, tickText_, neighborsText_, warMessage_;
  QVariantList counters_, pendingOffers_, factionCards_, tradeRoutes_, troopLoans_;
};

}  // namespace tilora::app
