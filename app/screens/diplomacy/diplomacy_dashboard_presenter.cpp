// The diplomacy dashboard's presenter; see diplomacy_dashboard_presenter.hpp.
#include "app/screens/diplomacy/diplomacy_dashboard_presenter.hpp"

#include <algorithm>

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/sheet_controls.hpp"
#include "app/viewmodel/surface/diplomacy_surface.hpp"
#include "app/viewmodel/view_model_services.hpp"
#include "core/base/json.hpp"
#include "core/commands/game_engine_error.hpp"
#include "core/engine/local_relation.hpp"

namespace tilora::app {
namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }
QString number(std::int64_t n) { return QString::number(n); }

// The static string is built on the first call and lives until the program ends, so callers may
// hold the reference.
const std::string& me() {
  static const std::string id(GameWorldEngine::localPlayerID);
  return id;
}

QVariantMap colorMap(const ScreenColor& c) { return {{"color", text(c.color)}, {"opacity", c.opacity}}; }

QVariantMap counter(const char* title, const char* icon, const QString& value, const std::string& tint) {
  return {{"title", title}, {"icon", icon}, {"value", value}, {"tint", text(tint)}};
}

// Returns the first route with this partner, or null when there is none. A card therefore shows
// one route even if the engine lists several with the same faction. The pointer is for use at once
// and is not stored.
const TradeRoute* routeWith(const GameWorldEngine& engine, const std::string& partner) {
  for (const TradeRoute& route : engine.tradeRoutes()) {
    if (route.partnerFactionId() == partner) return &route;
  }
  return nullptr;
}

}  // namespace

DiplomacyDashboardPresenter::DiplomacyDashboardPresenter(QObject* parent) : HudPresenter({}, parent) {}

// Looks for running timers among the direct children, which is where showFeedback parents its own.
// A timer that has fired but still waits for deletion is inactive and is left out.
std::vector<QTimer*> DiplomacyDashboardPresenter::feedbackTimers() const {
  std::vector<QTimer*> out;
  for (QTimer* timer : findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (timer->isActive()) out.push_back(timer);
  }
  return out;
}

void DiplomacyDashboardPresenter::haptic() {
  GameViewState* vm = viewModel();
  if (vm && vm->screenHaptics().hapticsEnabled()) vm->screenHaptics().performGeneric();
}

// Turns a dealing's answer into true for accepted and false for refused. Without a place it only
// reports, leaving refusal_ alone and refreshing nothing. With a place, a refusal is stored under
// that name for refusalFor to find.
bool DiplomacyDashboardPresenter::settle(const std::optional<std::string>& refusal, const char* where) {
  if (!where) return !refusal;
  if (!refusal) {
    // One refusal is held at a time, so a success in any named place also clears one left by
    // another.
    refusal_.reset();
    return true;
  }
  // An empty reason still has to show as a refusal: a loan refused with "" is stored as "loan"
  // with "Refused by the rules."
  refusal_ = std::pair<std::string, std::string>(where, refusal->empty() ? "Refused by the rules." : *refusal);
  // Callers do nothing more after a refusal in a named place, so the refresh that brings it on
  // screen happens here.
  refresh();
  return false;
}

// Gives the stored text when the place matches and an empty string otherwise, so a drawer doesn't
// show another drawer's refusal.
QString DiplomacyDashboardPresenter::refusalFor(const char* where) const {
  return refusal_ && refusal_->first == where ? text(refusal_->second) : QString();
}

// Shows a message, gives the haptic and refreshes. Callers close their drawer or change their
// state before calling this, so that one refresh shows both the message and the new state.
void DiplomacyDashboardPresenter::showFeedback(const std::string& message) {
  feedback_ = message;
  haptic();
  // Each timer clears only the text it was started with; none is cancelled.
  auto* timer = new QTimer(this);
  timer->setSingleShot(true);
  timer->setInterval(feedbackMilliseconds);
  connect(timer, &QTimer::timeout, this, [this, timer, message] {
    // The timer is still emitting its signal at this point, so it is deleted later from the event
    // loop and not on the spot.
    timer->deleteLater();
    // If message A is replaced by B before A's time is up, A's timer finds B here and leaves it; B
    // goes when its own timer fires.
    if (feedback_ == message) {
      feedback_.reset();
      refresh();
    }
  });
  timer->start();
  refresh();
}

// Falls back to the ID itself when there is no view model or the player isn't known, so a message
// has something to print.
std::string DiplomacyDashboardPresenter::nameOf(const std::string& factionID) const {
  if (GameViewState* vm = viewModel()) {
    const auto& players = vm->engine().players();
    if (auto found = players.find(factionID); found != players.end()) return found->second.displayName;
  }
  return factionID;
}

// ---- Appearing and closing ---------------------------------------------------------

QString DiplomacyDashboardPresenter::appear() {
  // Takes over the focus and the tile that another screen left for the dashboard. Both are cleared
  // once read, so opening the dashboard again doesn't repeat them.
  GameViewState* vm = viewModel();
  if (!vm) return {};
  QString scrollTarget;
  if (const auto focus = vm->focusedDiplomacyFactionID()) {
    highlightedFactionID_ = *focus;
    scrollTarget = text(*focus);
    vm->sheets().setFocusedDiplomacyFactionID(std::nullopt);
  }
  if (const auto preselected = vm->preselectedTileForTrade()) {
    offeredBorderTile_ = *preselected;
    const GameWorldEngine& engine = vm->engine();
    // The faction the dashboard was opened on takes the tile when the rules
    // would take the offer to it; else the first one they would.
    const auto takes = [&](const std::string& id) {
      // No tile is asked for in return, so this tests the offer as a plain transfer.
      return tileTradeDealing(engine, me(), id, *preselected, std::nullopt).accepted();
    };
    // Testing the optional first keeps the dereference valid when no faction was highlighted.
    if (highlightedFactionID_ && takes(*highlightedFactionID_)) {
      selectedFactionForTileTrade_ = *highlightedFactionID_;
    } else {
      // The search follows the order of discoveredFactions and stops at the first that would take
      // the tile. If none would, the tile stays offered but no drawer is opened for it.
      for (const PlayerState& faction : discoveredFactions(engine, vm->localPlayer())) {
        if (takes(faction.id())) {
          selectedFactionForTileTrade_ = faction.id();
          break;
        }
      }
    }
    vm->sheets().setPreselectedTileForTrade(std::nullopt);
  }
  refresh();
  // The focused faction's ID is returned for the caller to scroll to; it is empty when no focus
  // was set.
  return scrollTarget;
}

void DiplomacyDashboardPresenter::done() {
  GameViewState* vm = viewModel();
  if (!vm) return;
  haptic();
  vm->sheets().setShowingDiplomacySheet(false);
}

// ---- War and relations ---------------------------------------------------------------

void DiplomacyDashboardPresenter::requestWar(const QString& factionID) {
  // This step only remembers the target and raises the alert. Nothing is submitted until
  // confirmWar.
  haptic();
  factionToDeclareWar_ = factionID.toStdString();
  isShowingWarAlert_ = true;
  refresh();
}

// The alert goes down first on every path, even when there is no view model or no target left to
// act on.
void DiplomacyDashboardPresenter::confirmWar() {
  GameViewState* vm = viewModel();
  isShowingWarAlert_ = false;
  if (!vm || !factionToDeclareWar_) {
    refresh();
    return;
  }
  // The ID is copied out before the reset on the next line destroys the stored string. Clearing
  // the target also means a repeated confirm finds nothing to submit.
  const std::string target = *factionToDeclareWar_;
  factionToDeclareWar_.reset();
  // The card's own offer; a faction already at war has none to confirm.
  const FactionStanding standing = factionStanding(vm->engine(), me(), target);
  // declareWar is tested before it is dereferenced, and the order of the two conditions keeps that
  // so. With no offer, or with a refused one, the screen is refreshed and no war message appears.
  if (!standing.declareWar || !settle(vm->diplomacy().submitDealing(*standing.declareWar).refusal)) {
    refresh();
    return;
  }
  showFeedback("⚔️ War declared against " + nameOf(target) + ". Attacks are now authorized.");
}

void DiplomacyDashboardPresenter::cancelWar() {
  isShowingWarAlert_ = false;
  // Unlike warAlertClosed, cancelling also forgets the target, so a later confirmWar has nothing
  // to act on.
  factionToDeclareWar_.reset();
  refresh();
}

void DiplomacyDashboardPresenter::warAlertClosed() {
  // When confirmWar or cancelWar has already lowered the flag there is nothing left to do.
  // Otherwise only the flag changes: the target is kept, so a confirm that arrives after the alert
  // has closed still knows its faction.
  if (!isShowingWarAlert_) return;
  isShowingWarAlert_ = false;
  refresh();
}

// The offer is built from the engine's state at the moment of the press, not from the card drawn
// earlier. The success message, which also refreshes, is shown only when the dealing was not
// refused.
void DiplomacyDashboardPresenter::formCoalition(const QString& factionID) {
  GameViewState* vm = viewModel();
  if (!vm) return;
  const std::string id = factionID.toStdString();
  const std::string name = nameOf(id);
  if (settle(vm->diplomacy().submitDealing(makeAllyDealing(vm->engine(), me(), id)).refusal)) {
    showFeedback("🛡️ Coalition Alliance formed with " + name + "! Shared vision and defense active.");
  }
}

// Follows the same path as formCoalition, with the dealing that ends the alliance. Which of the
// two a card offers is told by its "allyAction" value.
void DiplomacyDashboardPresenter::breakPact(const QString& factionID) {
  GameViewState* vm = viewModel();
  if (!vm) return;
  const std::string id = factionID.toStdString();
  const std::string name = nameOf(id);
  if (settle(vm->diplomacy().submitDealing(endAllianceDealing(vm->engine(), me(), id)).refusal)) {
    showFeedback("⚖️ Non-aggression pact dissolved with " + name + ". Standing is now Neutral.");
  }
}

void DiplomacyDashboardPresenter::toggleDrawer(const QString& factionID, const QString& drawer) {
  const std::string id = factionID.toStdString();
  // The drawer's name picks the member that holds its open faction, so the code below can open and
  // close all five kinds in the same way. An unknown name gives null and returns before the
  // haptic.
  std::optional<std::string>* field = drawer == "swap"        ? &selectedFactionForSwap_
                                      : drawer == "route"     ? &selectedFactionForRouteBuilder_
                                      : drawer == "tile"      ? &selectedFactionForTileTrade_
                                      : drawer == "resources" ? &selectedFactionForResourceSwap_
                                      : drawer == "loan"      ? &selectedFactionForLoan_
                                                              : nullptr;
  if (!field) return;
  haptic();
  // A refusal belongs to the drawer state it arose in, so opening or closing any drawer drops it.
  refusal_.reset();
  // Pressing the button of the drawer already open for this faction closes it. An empty optional
  // never equals an ID, so a closed drawer always takes the other branch.
  if (*field == id) {
    field->reset();
  } else {
    // All five are cleared before the chosen one is set, so after an opening toggle one drawer is
    // open on the whole dashboard, whichever faction had one before.
    selectedFactionForSwap_.reset();
    selectedFactionForRouteBuilder_.reset();
    selectedFactionForTileTrade_.reset();
    selectedFactionForResourceSwap_.reset();
    selectedFactionForLoan_.reset();
    *field = id;
    if (field == &selectedFactionForLoan_) {
      // A loan drawer starts afresh. The amount is set to 1 before the dealing is asked for a
      // starting pair, because that amount is one of its inputs. Without a view model no pair is
      // chosen and lendTroops does nothing.
      loanPair_.reset();
      loanAmount_ = 1;
      if (GameViewState* vm = viewModel()) {
        loanPair_ = troopLoanDealing(vm->engine(), me(), id, std::nullopt, loanAmount_).pair;
      }
    }
    if (field == &selectedFactionForTileTrade_) {
      // The tile drawer starts with the first of the player's eligible hexes offered and nothing
      // requested, which makes it a transfer. With no eligible hex the offer stays empty and
      // proposeTileTrade returns early.
      offeredBorderTile_.reset();
      if (GameViewState* vm = viewModel()) {
        const auto mine = eligibleTradeTiles(vm->engine(), std::string(GameWorldEngine::localPlayerID), id);
        if (!mine.empty()) offeredBorderTile_ = mine.front().coordinate();
      }
      requestedBorderTile_.reset();
    }
  }
  refresh();
}

// ---- Send LR and the caravan ---------------------------------------------------------

void DiplomacyDashboardPresenter::chooseSwapAmount(qint64 amount) {
  haptic();
  // The number is stored as given, with no limit applied here. sendLRDealing works out the figures
  // from it, and those are what the drawer and the final message show.
  swapOfferedCount_ = amount;
  refresh();
}

void DiplomacyDashboardPresenter::stepSwapAmount(qint64 amount) {
  // Stores the same value as chooseSwapAmount but without the haptic.
  swapOfferedCount_ = amount;
  refresh();
}

void DiplomacyDashboardPresenter::sendLR(const QString& factionID) {
  GameViewState* vm = viewModel();
  if (!vm) return;
  const std::string id = factionID.toStdString();
  // An ID the engine doesn't know is dropped before any dealing is built for it.
  if (!vm->engine().players().contains(id)) return;
  // swapDrawer makes this same call with the same inputs, so while the engine's state is unchanged
  // the amount on the button is the amount sent.
  const SendLRDealing gift = sendLRDealing(vm->engine(), me(), id, swapOfferedCount_);
  const std::string name = nameOf(id);
  if (settle(vm->diplomacy().submitDealing(gift.send).refusal)) {
    // The drawer is closed before showFeedback, whose refresh then draws the card without it.
    // After a refusal the drawer stays open with its amount.
    selectedFactionForSwap_.reset();
    showFeedback("🤝 Sent ⬡" + std::to_string(gift.figures.amount) + " Reserve LR to " + name + ".");
  }
}

void DiplomacyDashboardPresenter::openCaravanRoute(const QString& factionID) {
  GameViewState* vm = viewModel();
  if (!vm) return;
  const std::string id = factionID.toStdString();
  const std::string name = nameOf(id);
  if (settle(vm->diplomacy().submitDealing(caravanRouteDealing(vm->engine(), me(), id)).refusal)) {
    // As in sendLR, the drawer closes before the message so that a single refresh shows both.
    selectedFactionForRouteBuilder_.reset();
    showFeedback("🚆 Caravan trade route opened with " + name + " (+1 LR/m)!");
  }
}

// ---- Border tile trades ---------------------------------------------------------------

void DiplomacyDashboardPresenter::chooseOfferedTile(qint64 q, qint64 r) {
  haptic();
  // The coordinate isn't checked here. The refresh rebuilds the drawer, where the trade rules
  // decide whether the propose button is enabled.
  offeredBorderTile_ = HexCoordinate(q, r);
  refresh();
}

void DiplomacyDashboardPresenter::chooseRequestedTile(qint64 q, qint64 r) {
  haptic();
  requestedBorderTile_ = HexCoordinate(q, r);
  refresh();
}

void DiplomacyDashboardPresenter::chooseNoRequestedTile() {
  haptic();
  // An empty request is a real choice: it turns the swap into a transfer with nothing in return.
  requestedBorderTile_.reset();
  refresh();
}

void DiplomacyDashboardPresenter::proposeTileTrade(const QString& factionID) {
  GameViewState* vm = viewModel();
  if (!vm || !offeredBorderTile_) return;
  const std::string id = factionID.toStdString();
  const std::string name = nameOf(id);
  // The offered hex is copied so the message below names the one that was submitted.
  const HexCoordinate offered = *offeredBorderTile_;
  const DiplomacySurface::DealingResult proposal =
      vm->diplomacy().submitDealing(tileTradeDealing(vm->engine(), me(), id, offered, requestedBorderTile_));
  // On a refusal the drawer and both chosen hexes stay as they are, so the player can adjust the
  // offer.
  if (!settle(proposal.refusal)) return;
  const std::optional<TileTradeOffer>& offer = proposal.tileTrade;
  // A submitted trade can end in three ways. The text starts as "Proposed", which stands while the
  // offer is neither accepted nor declined or when no offer came back; the branches below replace
  // it if the other faction has already answered.
  std::string message = "📜 Proposed border hex trade (" + offered.description() + ") to " + name + ".";
  if (offer && offer->status == TileTradeOfferStatus::accepted) {
    message = "🤝 Border tile trade accepted by " + name + "!";
  } else if (offer && offer->status == TileTradeOfferStatus::declined) {
    message = "✖️ " + name + " declined the border tile trade.";
  }
  selectedFactionForTileTrade_.reset();
  showFeedback(message);
}

void DiplomacyDashboardPresenter::acceptTileTrade(const QString& offerID) {
  GameViewState* vm = viewModel();
  if (!vm) return;
  const std::string id = offerID.toStdString();
  // The other party is looked up before the answer is submitted, while the offer can still be
  // found in the engine's list as the card showed it.
  std::string counterpart;
  for (const TileTradeOffer& offer : vm->engine().tileTradeOffers()) {
    if (offer.id == id) {
      // If the player received the offer the counterpart is the proposer; if the player made it,
      // the recipient.
      counterpart = offer.recipientID == GameWorldEngine::localPlayerID ? offer.proposerID : offer.recipientID;
    }
  }
  const std::string name = vm->engine().playerDisplayName(counterpart);
  if (settle(vm->diplomacy().submitDealing(tileTradeAnswerDealing(vm->engine(), me(), id, true)).refusal)) {
    showFeedback("🤝 Border hex trade completed with " + name + "!");
  }
}

void DiplomacyDashboardPresenter::declineTileTrade(const QString& offerID) {
  GameViewState* vm = viewModel();
  if (!vm) return;
  // A refused decline or cancel shows nothing; the card stays while pending.
  (void)vm->diplomacy().submitDealing(tileTradeAnswerDealing(vm->engine(), me(), offerID.toStdString(), false),
                                     RefusalShown::quietly);
  // Runs whether or not the answer was refused, so the card always reflects the engine's current
  // state.
  refresh();
}

// ---- Resource swaps and troop loans -----------------------------------------------------

namespace {

// Turns a number from the view into a resource, or nothing when it is out of range. The upper
// bound relies on stone having the highest value in the enum, so a resource added after it would
// be turned away here.
std::optional<ResourceType> resourceFrom(int value) {
  if (value < 0 || value > static_cast<int>(ResourceType::stone)) return std::nullopt;
  return static_cast<ResourceType>(value);
}

std::string resourceLabel(ResourceType type) { return std::string(emoji(type)) + " " + std::string(rawValue(type)); }

std::string amountOf(std::int64_t count, ResourceType type) {
  return std::to_string(count) + " " + std::string(rawValue(type));
}

}  // namespace

void DiplomacyDashboardPresenter::chooseSwapOffer(int resource, qint64 count) {
  const auto type = resourceFrom(resource);
  // An unknown resource returns before the haptic and leaves the earlier choice in place.
  if (!type) return;
  haptic();
  swapOfferedResource_ = *type;
  // Counts below one are raised to one: 0 and -4 both become 1, and 7 stays 7.
  swapOfferedResourceCount_ = std::max<qint64>(1, count);
  refresh();
}

void DiplomacyDashboardPresenter::chooseSwapRequest(int resource, qint64 count) {
  const auto type = resourceFrom(resource);
  if (!type) return;
  haptic();
  swapRequestedResource_ = *type;
  // The same lower bound as for the offered side, so neither half of a swap can ask for nothing.
  swapRequestedResourceCount_ = std::max<qint64>(1, count);
  refresh();
}

void DiplomacyDashboardPresenter::proposeResourceSwap(const QString& factionID) {
  GameViewState* vm = viewModel();
  if (!vm) return;
  const std::string id = factionID.toStdString();
  const std::string name = nameOf(id);
  // The choices are copied so that the dealing and the message written after it use the same four
  // values.
  const ResourceType offered = swapOfferedResource_, requested = swapRequestedResource_;
  const std::int64_t offeredCount = swapOfferedResourceCount_, requestedCount = swapRequestedResourceCount_;
  const DealingOffer swap = resourceSwapDealing(vm->engine(), me(), id, offered, offeredCount, requested, requestedCount);
  // Naming the place makes settle keep a refusal and refresh. On success it clears any earlier
  // refusal, and then the drawer closes.
  if (settle(vm->diplomacy().submitDealing(swap).refusal, "resources")) {
    selectedFactionForResourceSwap_.reset();
    showFeedback("🔁 Traded " + amountOf(offeredCount, offered) + " for " + amountOf(requestedCount, requested) +
                 " with " + name + ".");
  }
}

void DiplomacyDashboardPresenter::chooseLoanPair(qint64 sourceQ, qint64 sourceR, qint64 targetQ, qint64 targetR) {
  haptic();
  // The source is the player's hex that gives the troops and the target is the hex on the
  // borrower's side. Whether the pair is allowed is decided by the dealing, not here.
  loanPair_ = LoanPair{HexCoordinate(sourceQ, sourceR), HexCoordinate(targetQ, targetR)};
  refresh();
}

void DiplomacyDashboardPresenter::chooseLoanAmount(qint64 amount) {
  haptic();
  // The amount is never below one; any upper limit is left to the dealing.
  loanAmount_ = std::max<qint64>(1, amount);
  refresh();
}

void DiplomacyDashboardPresenter::lendTroops(const QString& factionID) {
  GameViewState* vm = viewModel();
  // Without a chosen pair there is nothing to lend, and the check also covers the dereference
  // below.
  if (!vm || !loanPair_) return;
  const std::string id = factionID.toStdString();
  const std::string name = nameOf(id);
  const LoanPair pair = *loanPair_;
  const TroopLoanDealing loan = troopLoanDealing(vm->engine(), me(), id, pair, loanAmount_);
  // The dealing may come back without an offer to submit. Leaving here keeps the dereference on
  // the next line valid.
  if (!loan.lend) return;
  if (settle(vm->diplomacy().submitDealing(*loan.lend).refusal, "loan")) {
    selectedFactionForLoan_.reset();
    showFeedback("🛡️ Troops stationed on " + name + "'s border at " + pair.target.description() + ".");
  }
}

void DiplomacyDashboardPresenter::recallLoan(const QString& loanID) {
  GameViewState* vm = viewModel();
  if (!vm) return;
  const std::string id = loanID.toStdString();
  // The borrower's name is needed for the message after the recall, so it is looked up first,
  // while the loan is still in the engine's list. An ID that matches no loan leaves it empty.
  std::string borrower;
  for (const AlliedTroopLoan& loan : vm->engine().alliedTroopLoans()) {
    if (loan.id() == id) borrower = loan.borrowerID();
  }
  const std::string name = nameOf(borrower);
  if (settle(vm->diplomacy().submitDealing(loanRecallDealing(vm->engine(), me(), id)).refusal, "recall")) {
    showFeedback("↩️ Troops recalled from " + name + ".");
  }
}

// Builds the content of the resource swap drawer. It asks for the same dealing as
// proposeResourceSwap, so the button's label, state and reason describe exactly what a press would
// send.
QVariantMap DiplomacyDashboardPresenter::resourceDrawer(const GameViewState& viewModel, const PlayerState& faction) {
  const GameWorldEngine& engine = viewModel.engine();
  const ResourceBundle mine = engine.resources(std::string(GameWorldEngine::localPlayerID));
  const ResourceBundle theirs = engine.resources(faction.id());
  // The button and its reason are the dispatcher's answer to the swap the
  // button sends. A refusal of an earlier press is not kept: the check says
  // it again while it still holds.
  const DealingOffer swap = resourceSwapDealing(engine, me(), faction.id(), swapOfferedResource_,
                                                swapOfferedResourceCount_, swapRequestedResource_,
                                                swapRequestedResourceCount_);
  const QString checkRefusal = text(swap.refusalText());
  QVariantList resources;
  for (ResourceType type : {ResourceType::wood, ResourceType::water, ResourceType::stone}) {
    // "value" is the enum's integer, the number that chooseSwapOffer and chooseSwapRequest take
    // back through resourceFrom. Offered and requested are marked separately, so one resource can
    // carry both marks.
    resources.push_back(QVariantMap{{"value", static_cast<int>(type)},
                                    {"label", text(resourceLabel(type))},
                                    {"offered", type == swapOfferedResource_},
                                    {"requested", type == swapRequestedResource_}});
  }
  return {
      {"resources", resources},
      {"offeredCount", qint64(swapOfferedResourceCount_)},
      {"requestedCount", qint64(swapRequestedResourceCount_)},
      {"offered", static_cast<int>(swapOfferedResource_)},
      {"requested", static_cast<int>(swapRequestedResource_)},
      {"mineText", text("You hold: " + mine.summaryText())},
      {"theirsText", text(faction.displayName + " holds: " + theirs.summaryText())},
      {"proposeLabel", text("Give " + amountOf(swapOfferedResourceCount_, swapOfferedResource_) + " ⇄ Get " +
                            amountOf(swapRequestedResourceCount_, swapRequestedResource_))},
      {"proposeEnabled", swap.accepted()},
      {"refusal", checkRefusal},
  };
}

// Builds the content of the loan drawer from the same dealing that lendTroops submits. Unlike the
// resource drawer, it shows the refusal kept from the last press, which settle stored under
// "loan".
QVariantMap DiplomacyDashboardPresenter::loanDrawer(const GameViewState& viewModel, const PlayerState& faction) {
  const GameWorldEngine& engine = viewModel.engine();
  const TroopLoanDealing loan = troopLoanDealing(engine, me(), faction.id(), loanPair_, loanAmount_);
  QVariantList pairCards;
  for (const LoanPair& pair : loan.pairs) {
    // The pair holds only coordinates, so the tile is read for the LR figure in the label. The
    // four numbers beside it are what chooseLoanPair takes back.
    const HexTile source = tileOrWild(engine, pair.source);
    pairCards.push_back(QVariantMap{{"sourceQ", qint64(pair.source.q)},
                                    {"sourceR", qint64(pair.source.r)},
                                    {"targetQ", qint64(pair.target.q)},
                                    {"targetR", qint64(pair.target.r)},
                                    {"label", text("⬡" + std::to_string(source.lr) + " " + pair.source.description() +
                                                   " ➔ " + pair.target.description())},
                                    {"selected", loanPair_ == pair}});
  }
  QVariantList chips;
  for (const TroopLoanDealing::Chip& chip : loan.chips) {
    // A chip is selected when it equals the chosen amount. If the amount matches none of the
    // chips, none is marked.
    chips.push_back(QVariantMap{{"value", qint64(chip.amount)},
                                {"label", "⬡" + number(chip.amount)},
                                {"selected", chip.amount == loanAmount_},
                                {"enabled", chip.enabled}});
  }
  return {
      {"pairs", pairCards},
      {"hasPairs", !loan.pairs.empty()},
      {"emptyText", text("None of your hexes with 2+ LR borders " + faction.displayName +
                         "'s land. Expand next to them to station troops.")},
      {"chips", chips},
      {"lendLabel", text("Lend ⬡" + std::to_string(loanAmount_) + " LR to " + faction.displayName)},
      {"lendEnabled", loanPair_ && loan.lend && loan.lend->accepted()},
      {"refusal", refusalFor("loan")},
  };
}

// ---- What the dashboard shows ---------------------------------------------------------

void DiplomacyDashboardPresenter::clear() {
  // Empties what recompute fills in. The player's choices, such as open drawers, the loan pair and
  // the feedback text, are not touched.
  factions_.clear();
  playerName_ = tickText_ = neighborsText_ = warMessage_ = QString();
  counters_ = pendingOffers_ = factionCards_ = tradeRoutes_ = troopLoans_ = QVariantList();
}

// Rebuilds all the displayed values from the engine on each run, so a refresh needs no record of
// what changed. It reads the player's choices but doesn't alter them.
void DiplomacyDashboardPresenter::recompute(const GameViewState& viewModel) {
  const GameWorldEngine& engine = viewModel.engine();
  const std::string local(GameWorldEngine::localPlayerID);
  // This variable hides the me() function for the rest of the method, so the dealings below are
  // given the ID in local instead.
  const PlayerState me = viewModel.localPlayer();
  // Filled first because the neighbour count, the ally and war counts and the faction cards all go
  // through this list.
  factions_ = discoveredFactions(engine, me);

  // Overview.
  playerName_ = text(me.displayName);
  tickText_ = "Turn " + number(engine.currentTurn());
  neighborsText_ = number(static_cast<std::int64_t>(factions_.size())) + " Neighbors";
  std::int64_t allies = 0, atWar = 0;
  for (const PlayerState& faction : factions_) {
    const DiplomaticRelation relation = localRelationToward(engine, faction.id());
    // A comparison adds 1 when true and 0 when false. Allies are counted by relation and wars by
    // the faction's standing, the same source as the card's "isHostile" value.
    allies += relation == DiplomaticRelation::coalitionAlly;
    atWar += factionStanding(engine, local, faction.id()).atWar;
  }
  const TrustTierLook myTier = trustTierLook(me.diplomacyKarmaTier());
  counters_ = {
      counter("Trade Routes", "cart.fill", number(static_cast<std::int64_t>(engine.tradeRoutes().size())),
              "strideEmerald"),
      counter("Allies", "shield.fill", number(allies), "electricCyanText"),
      counter("At War", "flame.fill", number(atWar), "hostileCrimson"),
      counter("Trust", "hand.raised.fill", text(myTier.emoji) + number(me.diplomacyKarma), myTier.colorHex),
  };

  // Pending border tile trades that involve the player.
  pendingOffers_.clear();
  for (const TileTradeOffer& offer : engine.tileTradeOffers()) {
    if (offer.status != TileTradeOfferStatus::pending) continue;
    // Offers between two other factions are left out; the player must be on one side.
    if (offer.proposerID != local && offer.recipientID != local) continue;
    // The direction decides whose name is shown. For an offer sent to the player it is the
    // proposer's, under "Incoming Offer from"; otherwise the recipient's, under "Sent Offer to".
    const bool incoming = offer.recipientID == local;
    const std::string name = engine.playerDisplayName(incoming ? offer.proposerID : offer.recipientID);
    std::string exchange = "Offered: ⬡" + offer.offeredCoordinate.description();
    // A transfer has no requested hex, so its line ends after the offered one.
    if (offer.requestedCoordinate) exchange += " ↔ Requested: ⬡" + offer.requestedCoordinate->description();
    // The acceptance is only built here, to learn whether the rules would allow it and why not.
    // acceptTileTrade submits it.
    const DealingOffer accept = tileTradeAnswerDealing(engine, local, offer.id, true);
    pendingOffers_.push_back(QVariantMap{
        {"id", text(offer.id)},
        {"acceptEnabled", accept.accepted()},
        {"acceptReason", text(accept.refusalText())},
        {"title", text((incoming ? "Incoming Offer from " : "Sent Offer to ") + name)},
        {"exchange", text(exchange)},
        {"isIncoming", incoming},
    });
  }

  // Troop loans the player gave or was given.
  troopLoans_.clear();
  for (const AlliedTroopLoan& loan : engine.alliedTroopLoans()) {
    // True when the player is the lender. It chooses the title and the other party's name, and it
    // sets "canRecall", so a loan the player received is listed but not marked as recallable.
    const bool lent = loan.lenderID() == local;
    if (!lent && loan.borrowerID() != local) continue;
    const DealingOffer recall = loanRecallDealing(engine, local, loan.id());
    troopLoans_.push_back(QVariantMap{
        {"id", text(loan.id())},
        {"title", text((lent ? "Troops lent to " : "Troops lent by ") + nameOf(lent ? loan.borrowerID() : loan.lenderID()))},
        {"path", text(loan.sourceCoordinate().description() + " ➔ " + loan.targetCoordinate().description() +
                      " • since turn " + std::to_string(loan.createdTurn()))},
        {"amountText", text("⬡" + std::to_string(loan.loanedLR) + " LR")},
        {"canRecall", lent},
        {"recallEnabled", recall.accepted()},
        {"recallReason", text(recall.refusalText())},
    });
  }

  // Faction cards.
  factionCards_.clear();
  // The cards follow the order of factions_, one for each faction.
  for (const PlayerState& faction : factions_) factionCards_.push_back(cardFor(viewModel, faction));

  // Every trade route of the world.
  tradeRoutes_.clear();
  for (const TradeRoute& route : engine.tradeRoutes()) {
    // A route with no resources in either direction counts as a caravan route. It gets the cart
    // icon and an empty schedule, while a route carrying resources shows its schedule and status.
    const bool caravan = route.offeredResources.isEmpty() && route.requestedResources.isEmpty();
    const bool paused = isPaused(route.status);
    const std::string status(displayName(route.status));
    const std::string name = nameOf(route.partnerFactionId());
    // Pausing changes both the colours and the badge: a running route with a yield bonus of 2
    // reads "+2 LR/turn", and a paused one shows its status name.
    tradeRoutes_.push_back(QVariantMap{
        {"id", text(route.id())},
        {"icon", caravan ? "cart.fill" : "tram.fill"},
        {"accent", paused ? "sovereignGold" : "strideEmerald"},
        {"title", text("Route to " + name)},
        {"path", text(route.sourceCoordinate().description() + " ➔ " + route.destinationCoordinate().description() +
                      " • Turns: " + std::to_string(route.turnsActive) +
                      " • Cycles: " + std::to_string(route.cyclesCompleted))},
        {"schedule", caravan ? QString() : text(route.scheduleSummaryText() + " • " + status)},
        {"scheduleTint", paused ? "sovereignGold" : "electricCyanText"},
        {"badge", paused ? text(status) : text("+" + std::to_string(route.yieldBonus) + " LR/turn")},
        {"badgeTint", paused ? "sovereignGold" : "strideEmerald"},
    });
  }

  // War confirmation.
  if (factionToDeclareWar_ && engine.players().contains(*factionToDeclareWar_)) {
    warMessage_ = text("Are you sure you want to declare war on " + nameOf(*factionToDeclareWar_) +
                       "? Any alliances or trade routes will be severed immediately.");
  } else {
    // Used when no target is chosen or the engine doesn't know it, so the alert has a text in
    // every case.
    warMessage_ = "Are you sure you want to declare war? Attacks will be authorized against their territory.";
  }
}

// Builds one faction's card. Colours and labels come from its relation, trust and archetype, and
// the state of the war and ally buttons from the dealings in its standing. Drawer contents are
// added at the end.
QVariantMap DiplomacyDashboardPresenter::cardFor(const GameViewState& viewModel, const PlayerState& faction) {
  const GameWorldEngine& engine = viewModel.engine();
  const DiplomaticRelation relation = localRelationToward(engine, faction.id());
  const RelationLook look = relationLook(relation);
  const FactionStanding standing = factionStanding(engine, me(), faction.id());
  // The alliance button has two meanings, told apart by the kind of dealing on offer. When there
  // is none the action reads "end", but the button is disabled.
  const bool makesAlly = standing.alliance && standing.alliance->kind == DealingKind::makeAlly;
  const ArchetypeLook archetype = archetypeLook(archetypeFor(faction.id()));
  const TrustTierLook tier = trustTierLook(faction.diplomacyKarmaTier());
  const TradeRoute* route = routeWith(engine, faction.id());
  const bool highlighted = highlightedFactionID_ == faction.id();
  std::int64_t tiles = 0;
  // Each card walks all the engine's tiles, so the work of a recompute grows with factions times
  // tiles.
  for (const HexTile& tile : engine.tiles()) tiles += tile.ownership.ownerID() == faction.id();

  // An empty selection equals no faction ID, so these flags are false on every card while no
  // drawer is open.
  const bool swapOpen = selectedFactionForSwap_ == faction.id();
  const bool routeOpen = selectedFactionForRouteBuilder_ == faction.id();
  const bool tileOpen = selectedFactionForTileTrade_ == faction.id();
  const bool resourcesOpen = selectedFactionForResourceSwap_ == faction.id();
  const bool loanOpen = selectedFactionForLoan_ == faction.id();

  // A highlighted faction's border overrides the one from its relation. The territory text uses
  // the singular only for one tile: 0 gives "0 Hexes" and 1 gives "1 Hex".
  QVariantMap card{
      {"id", text(faction.id())},
      {"name", text(faction.displayName)},
      {"swatchHex", text(faction.factionColorHex)},
      {"swatchEmoji", text(look.emoji)},
      {"badgeText", text(look.badgeText).toUpper()},
      {"badgeEmoji", text(look.emoji)},
      {"badgeTint", text(look.tint)},
      {"border", highlighted ? colorMap({"electricCyan", 0.8}) : colorMap(look.border)},
      {"borderWidth", highlighted ? 2.0 : 1.2},
      {"isHighlighted", highlighted},
      {"archetypeLine", text(archetype.emoji + " " + archetype.name)},
      {"archetypeDescription", text(archetype.description)},
      {"territoryText", number(tiles) + (tiles == 1 ? " Hex" : " Hexes")},
      {"trustText", text(tier.emoji + " " + tier.label + " (" + std::to_string(faction.diplomacyKarma) + ")")},
      {"trustColor", text(tier.colorHex)},
      {"hasRoute", route != nullptr},
      {"defenseLine", look.isAllied ? text("🛡️ Shared Border Defense: +" + std::to_string(look.sharedDefenseBonus) +
                                           " base Ally DEF (+Trust) on adjacent tiles")
                                    : QString()},
      {"isHostile", standing.atWar},
      {"allyAction", makesAlly ? "make" : "end"},
      {"warEnabled", standing.declareWar && standing.declareWar->accepted()},
      {"allyEnabled", standing.alliance && standing.alliance->accepted()},
      {"allyReason", standing.alliance ? text(standing.alliance->refusalText()) : QString()},
      {"sendLabel", swapOpen ? "Close" : "Send LR"},
      {"routeLabel", routeOpen ? "Close" : route ? "Edit Route" : "Trade Route"},
      {"tileLabel", tileOpen ? "Close" : "Trade Tile"},
      {"swapOpen", swapOpen},
      {"routeOpen", routeOpen},
      {"tileOpen", tileOpen},
      {"resourcesLabel", resourcesOpen ? "Close" : "Swap Resources"},
      {"loanLabel", loanOpen ? "Close" : "Lend Troops"},
      {"resourcesOpen", resourcesOpen},
      {"loanOpen", loanOpen},
  };
  // The two route keys exist only when there is a route, which "hasRoute" tells the view.
  if (route) {
    const bool caravan = route->offeredResources.isEmpty() && route->requestedResources.isEmpty();
    card["routeText"] =
        caravan ? text("Trade +" + std::to_string(route->yieldBonus) + "/turn") : text(route->scheduleSummaryText());
    card["routeTint"] = isPaused(route->status) ? "sovereignGold" : "strideEmerald";
  }
  // Contents are built only for an open drawer, so closed ones cost no rule checks. The matching
  // open flag tells the view whether the key is there.
  if (swapOpen) card["swap"] = swapDrawer(viewModel, faction);
  if (routeOpen) {
    card["routeDescription"] = text("Links your Home Base or Market directly to " + faction.displayName +
                                    " with a 3D supply caravan, granting both factions +1 Reserve LR/m while peace "
                                    "holds.");
  }
  if (tileOpen) card["tile"] = tileDrawer(viewModel, faction);
  if (resourcesOpen) card["resources"] = resourceDrawer(viewModel, faction);
  if (loanOpen) card["loan"] = loanDrawer(viewModel, faction);
  return card;
}

QVariantMap DiplomacyDashboardPresenter::swapDrawer(const GameViewState& viewModel, const PlayerState& faction) {
  // The same dealing as in sendLR, built only to be shown. All the figures below come from it, not
  // from the raw chosen number.
  const SendLRDealing gift = sendLRDealing(viewModel.engine(), me(), faction.id(), swapOfferedCount_);
  const SendLRAmounts& a = gift.figures;
  QVariantList chips;
  for (const SendLRDealing::Chip& chip : gift.chips) {
    chips.push_back(QVariantMap{{"value", qint64(chip.amount)},
                                {"label", "⬡" + number(chip.amount)},
                                {"selected", chip.amount == a.amount},
                                {"enabled", chip.enabled}});
  }
  // With no room left, the vault text turns gold and the button reads "Recipient Vault Full" in
  // place of an amount. Whether it can be pressed is still the dealing's decision.
  return {
      {"vaultText", "Vault: " + number(faction.lrBalance) + "/" + number(a.capacity) + " LR"},
      {"vaultTint", a.room < 1 ? "sovereignGold" : "textSecondary"},
      {"chips", chips},
      {"amount", qint64(a.amount)},
      {"maxSendable", qint64(a.maxSendable)},
      {"amountText", "Amount: ⬡" + number(a.amount) + " LR"},
      {"sendLabel", a.room > 0 ? text("Send ⬡" + std::to_string(a.amount) + " LR to " + faction.displayName)
                               : QString("Recipient Vault Full")},
      {"sendEnabled", gift.send.accepted()},
  };
}

// Serves both sides of the trade drawer. The caller decides whether the card is selected, as each
// side has its own chosen hex.
QVariantMap DiplomacyDashboardPresenter::tileCard(const HexTile& tile, bool selected) const {
  return {
      {"q", qint64(tile.coordinate().q)},
      {"r", qint64(tile.coordinate().r)},
      {"title", text(tileCardTitle(tile))},
      {"lrText", "⬡" + number(tile.lr)},
      {"coordinateText", text(tile.coordinate().description())},
      {"resourcesText", tile.naturalResources.isEmpty() ? QString() : text(tile.naturalResources.summaryText())},
      {"selected", selected},
  };
}

QVariantMap DiplomacyDashboardPresenter::tileDrawer(const GameViewState& viewModel, const PlayerState& faction) {
  const GameWorldEngine& engine = viewModel.engine();
  const std::string local(GameWorldEngine::localPlayerID);
  // The two calls swap their arguments: the first gives the player's hexes that could go to this
  // faction, the second the faction's hexes that could come back.
  const auto mine = eligibleTradeTiles(engine, local, faction.id());
  const auto theirs = eligibleTradeTiles(engine, faction.id(), local);
  QVariantMap drawer{
      {"badgeText", number(static_cast<std::int64_t>(mine.size())) + (mine.size() == 1 ? " Border Hex" : " Border Hexes")},
      {"hasMyTiles", !mine.empty()},
      {"emptyText", text("No non-Home-Base owned hexes currently share a border with " + faction.displayName +
                         ". Expand adjacent to trade tiles.")},
  };
  // With nothing to offer, the drawer holds only its badge, the flag and the empty text. The view
  // must check "hasMyTiles" before it reads the keys added below.
  if (mine.empty()) return drawer;
  QVariantList myCards, theirCards;
  // A card is selected when its coordinate equals the chosen one. With no choice made the
  // comparison is false for every card.
  for (const HexTile& tile : mine) myCards.push_back(tileCard(tile, offeredBorderTile_ == tile.coordinate()));
  for (const HexTile& tile : theirs) theirCards.push_back(tileCard(tile, requestedBorderTile_ == tile.coordinate()));
  drawer["myTiles"] = myCards;
  drawer["theirTiles"] = theirCards;
  // This flag and the next are opposites taken from the same optional: no requested hex means a
  // gift, any requested hex means a swap.
  drawer["giftSelected"] = !requestedBorderTile_.has_value();
  drawer["isSwap"] = requestedBorderTile_.has_value();
  drawer["hasSummary"] = offeredBorderTile_.has_value();
  if (offeredBorderTile_) {
    // The tile is read again from its coordinate, so the summary uses the engine's current biome
    // and LR and not values saved when the hex was picked.
    const HexTile offered = tileOrWild(engine, *offeredBorderTile_);
    const std::string offeredText = std::string(shortName(offered.biome)) + " " + offered.coordinate().description();
    if (requestedBorderTile_) {
      const HexTile requested = tileOrWild(engine, *requestedBorderTile_);
      // A swap names both hexes by biome and coordinate. The transfer below names just the offered
      // one, with its LR, followed by the receiving faction.
      drawer["summary"] = text("Swap " + offeredText + " ⇄ " + std::string(shortName(requested.biome)) + " " +
                               requested.coordinate().description());
    } else {
      drawer["summary"] =
          text("Transfer " + offeredText + " (⬡" + std::to_string(offered.lr) + ") → " + faction.displayName);
    }
  }
  drawer["proposeLabel"] = requestedBorderTile_ ? "Propose Tile Swap 📜" : "Propose Tile Transfer 📜";
  // The offered hex is tested first because the dealing dereferences it. The rest is the dealing
  // proposeTileTrade submits, so the button is enabled only when the rules would accept the
  // present choice.
  drawer["proposeEnabled"] =
      offeredBorderTile_ &&
      tileTradeDealing(engine, me(), faction.id(), *offeredBorderTile_, requestedBorderTile_).accepted();
  return drawer;
}

}  // namespace tilora::app
