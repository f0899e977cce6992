// The diplomacy dashboard and the inbox against the dispatcher on random
// worlds: every dealing a sheet offers (war, the alliance button, a gift of
// reserve LR and its quick amounts, the caravan route, a border tile trade, a
// resource swap, a troop loan over each pair and amount, the recall of a
// loan, the answer to a pending tile trade, the acceptance of an offered
// resource trade, the signing of a proposed pact) is enabled
// exactly when a real dispatch takes its command, greyed with the
// dispatcher's own refusal, and a press on an enabled one sends exactly that
// command to the dispatcher, nothing more.
#include <gtest/gtest.h>

#include <QDir>
#include <iostream>
#include <map>

#include "app/screens/diplomacy/diplomacy_dashboard_presenter.hpp"
#include "app/screens/inbox/inbox_feed_presenter.hpp"
#include "app/screens/inbox/inbox_item_list_model.hpp"
#include "app/viewmodel/surface/inbox_surface.hpp"
#include "core/base/json.hpp"
#include "core/dispatch/dealing_offer.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "tests/app/commands/world_loop_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"
#include "tests/support/random_tile_world.hpp"

namespace tilora::app {
namespace {

using testing::WorldLoopTest;

// Lays a seeded world with offers, loans and inbox items, then walks each faction's card, the loan
// list, the pending trades and the inbox, comparing what is shown with what the rules answer. Each
// helper builds the expected command by hand, asks a separate dispatcher for its verdict through
// dispatcherRefusal or ruleRefusal, and presses through sentBy, which records what the view
// model's own dispatcher received. Both the trial and the press put the world back, so the
// dealings are checked one after another on the same starting state. Drawer choices in the
// presenters are not put back, which is why the helpers choose again and reopen drawers.
const std::string local(GameWorldEngine::localPlayerID);

// A real dispatch on the live world by a dispatcher of its own, rolled back
// at once as a refusal from the authority would.
std::optional<GameEngineError> dispatcherRefusal(GameWorldEngine& engine, const GameAction& command) {
  // The clock and the ids are fixed, so a trial gives the same verdict on each run of a seed.
  ManualClock clock{Date(800'000'000)};
  SeededRandomSource ids{5};
  // A dispatcher separate from the view model's does not fire the hooks set in freshWorld, so a
  // trial leaves nothing in `reached`.
  GameActionDispatcher dispatcher(8, 8, clock, ids);
  try {
    // The envelope lives inside the try because there is one to roll back only when dispatch
    // returned; a refusal jumps past the rollback straight to the handler.
    const GameCommandEnvelope envelope =
        dispatcher.dispatch(command, engine, local, command.shardID(HexCoordinate(0, 0).shardID()));
    dispatcher.rollbackAndReconcile(envelope.sequence, engine, false);
  } catch (const GameEngineError& refusal) {
    // Only GameEngineError counts as a refusal. Another exception type would escape and fail the
    // test instead of passing for a greyed button.
    return refusal;
  }
  return std::nullopt;
}

// The same for a rule: applied on the live world, which is put back after.
std::optional<GameEngineError> ruleRefusal(GameWorldEngine& engine, const LocalRule& rule) {
  ManualClock clock{Date(800'000'000)};
  SeededRandomSource ids{5};
  GameActionDispatcher dispatcher(8, 8, clock, ids);
  // No envelope is kept for a local rule, so there is nothing to roll back by sequence; a whole
  // snapshot stands in for it.
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  std::optional<GameEngineError> refusal;
  try {
    (void)dispatcher.applyLocalRule(rule, engine);
  } catch (const GameEngineError& error) {
    refusal = error;
  }
  // Runs for a taken rule and for a refused one alike, since the handler above stores the error
  // instead of returning early.
  engine.restore(before);
  return refusal;
}

// Writes the commands as JSON for failure messages, so that a mismatch shows the arguments and not
// just the type.
std::string names(const std::vector<GameAction>& commands) {
  std::string out;
  for (const GameAction& c : commands) out.append(json::dump(c.toJson())).append(" ");
  return out;
}

// A missing key gives an empty map, not an error, so a drawer that is absent from the card reads
// as amount 0 with its buttons disabled.
QVariantMap field(const QVariantMap& map, const char* key) { return map[key].toMap(); }

// The presenters get a bare pointer to the inherited view model, so freshWorld has to point them
// at the new one after replacing it. The parameter is the seed of the world.
struct DealingPropertyTest : WorldLoopTest, ::testing::WithParamInterface<std::uint64_t> {
  DiplomacyDashboardPresenter dashboard;
  InboxFeedPresenter inbox;
  // Filled by the dispatcher hooks while something is pressed. sentBy empties both lists before a
  // press, so what they hold belongs to the latest press alone.
  std::vector<GameAction> reached;
  std::vector<LocalRule> rulesReached;
  // Counts over one seed, printed at the end of the test: dealings compared, those the rules
  // refused, and presses made.
  struct Tally {
    int checked = 0;
    int refused = 0;
    int clicked = 0;
    // Enabled dealings by the command's name.
    std::map<std::string, int> taken;
  } tally;

  // Replaces the fixture's view model with one on a preference store of its own for this seed,
  // then fills the world. The order matters: the old save must finish before the view model goes,
  // the store is swapped while none is alive, and the world is laid before the presenters are
  // attached.
  void freshWorld(std::uint64_t seed) {
    const QString path = harness.dir.path() + QStringLiteral("/dealings-%1").arg(seed);
    QDir().mkpath(path);
    vm->waitForWorldSave();
    vm.reset();
    harness.prefs = std::make_unique<FilePreferenceStore>(path.toStdString());
    harness.log.take();
    vm = startViewModel();
    placeHome();
    GameWorldEngine& engine = writableEngine(*vm);
    // A constant roll keeps combat from bringing chance into a run that should depend on the seed
    // alone.
    engine.combatRollProvider() = [] { return 0.5; };
    random_tile_world::lay(engine, seed);
    // Seeded apart from the world's own layout: seed 1 lays the tiles from 1 and draws the stocks
    // and offers from 102. The helpers below share this one stream, so adding, removing or
    // reordering a draw changes what the later ones produce for the same seed.
    random_tile_world::Dice dice(seed + 101);
    // Resources on both sides, so that some swaps go through and some do not.
    for (const random_tile_world::Faction& f : random_tile_world::factions()) {
      engine.setPlayerResources(f.id, ResourceBundle(dice.below(6), dice.below(6), dice.below(6)));
    }
    // Must come before layInbox, which copies the engine's pending tile trades into inbox items.
    layPendingTileTrades(engine, dice);
    layLoans(engine);
    layInbox(dice);
    dashboard.setViewModel(vm.get());
    inbox.setViewModel(vm.get());
    // Set last, so that commands sent during the setup are not recorded.
    vm->dispatcher().onDispatch = [this](const GameAction& command) { reached.push_back(command); };
    vm->dispatcher().onLocalRule = [this](const LocalRule& rule) { rulesReached.push_back(rule); };
  }

  // Incoming border trades from each neighbour that has a tile touching the
  // player's land, some asking a tile back; one offer of the player's own.
  void layPendingTileTrades(GameWorldEngine& engine, random_tile_world::Dice& dice) {
    // At most one offer is made per faction, because the loop leaves the faction's tiles after the
    // first one pushed. That keeps the id, built from the faction's id, unique.
    for (const random_tile_world::Faction& f : random_tile_world::factions()) {
      for (const HexTile& theirs : engine.ownedTiles(f.id)) {
        const std::vector<HexTile> mine = engine.adjacentOwnedTiles(local, theirs.coordinate());
        // The die is rolled only for a tile that touches the player's land. A faction without such
        // a tile, or with no lucky roll, gets no offer.
        if (mine.empty() || !dice.chance(50)) continue;
        TileTradeOffer offer{.id = "offer-" + f.id,
                             .proposerID = f.id,
                             .recipientID = local,
                             .offeredCoordinate = theirs.coordinate(),
                             .requestedCoordinate = dice.chance(50) ? std::optional(mine.front().coordinate())
                                                                    : std::nullopt,
                             .offeredResources = {},
                             .requestedResources = dice.chance(30) ? ResourceBundle(3, 0, 0) : ResourceBundle(),
                             .createdAt = harness.clock.now()};
        engine.tileTradeOffers().push_back(offer);
        break;
      }
    }
  }

  // Troops lent each way over the player's borders: the player's loans
  // carry a recall, the received ones are listed only.
  void layLoans(GameWorldEngine& engine) {
    for (const random_tile_world::Faction& f : random_tile_world::factions()) {
      // The loan is written straight into the engine, past the lending rules, so it can exist
      // whatever the relation between the two sides. The first pair is enough, and a faction
      // without a pair gets no loan.
      const std::vector<LoanPair> out = troopLoanPairs(engine, local, f.id);
      if (!out.empty()) {
        engine.alliedTroopLoans().emplace_back("loan-out-" + f.id, local, f.id, out.front().source,
                                               out.front().target, 2, 0);
      }
      // Looked up after the outgoing loan was added, so the engine already holds that loan when
      // the reverse pairs are worked out.
      const std::vector<LoanPair> in = troopLoanPairs(engine, f.id, local);
      if (!in.empty()) {
        engine.alliedTroopLoans().emplace_back("loan-in-" + f.id, f.id, local, in.front().source, in.front().target,
                                               1, 0);
      }
    }
  }

  // Resource trades from several senders: cheap, dear, expired or not; and
  // each pending tile trade as the inbox carries it.
  void layInbox(random_tile_world::Dice& dice) {
    std::vector<InboxItem> items;
    // Gives each item a payload. inboxOffers relies on that, as it reads the payload without
    // checking that there is one.
    const auto add = [&](InboxPayload payload) {
      items.emplace_back(UUID::random(), harness.clock.now(), "Offer", "", InboxCategory::trade, InboxSeverity::info,
                         false, std::nullopt, std::move(payload));
    };
    for (const random_tile_world::Faction& f : random_tile_world::factions()) {
      const ResourceBundle offered(dice.below(4), dice.below(4), 0);
      const ResourceBundle requested(dice.below(8), 0, dice.below(8));
      // Three cases: five seconds past, expiring at this very instant, and an hour ahead. The zero
      // case tests the boundary, where the row and the rule must agree on whether "now" still
      // counts. The second roll happens only when the first one fails.
      const double expiresIn = dice.chance(30) ? -5 : dice.chance(10) ? 0 : 3600;
      add(inboxPayload::TradeProposal{"route-" + f.id, f.id, offered, requested,
                                      harness.clock.now().addingSeconds(expiresIn)});
    }
    for (const TileTradeOffer& offer : std::as_const(*vm).engine().tileTradeOffers()) {
      add(inboxPayload::TileTradeProposal{offer});
    }
    // Pacts from each faction, from a sender the world does not know and,
    // as a stale item might carry, from the player.
    for (const random_tile_world::Faction& f : random_tile_world::factions()) {
      // Added without looking at the relation, so the signing may be open for one sender and
      // refused for another.
      add(inboxPayload::PactProposal{f.id});
    }
    add(inboxPayload::PactProposal{"faction-gone"});
    add(inboxPayload::PactProposal{local});
    vm->setInboxItems(std::move(items));
  }

  // What reached the dispatcher while `act` ran; the world is put back after.
  template <class Act>
  std::vector<GameAction> sentBy(Act act) {
    // The engine snapshot does not stand in for the inbox here: the items are copied and put back
    // separately, since accepting or declining may change them too.
    GameWorldEngine& engine = writableEngine(*vm);
    const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
    const std::vector<InboxItem> inboxBefore = vm->inboxItems();
    reached.clear();
    rulesReached.clear();
    act();
    // The commands are taken before the world is put back, so nothing that the restore or the
    // refreshes set off can be counted as sent by the press. The clear after the move leaves the
    // list in a known empty state.
    std::vector<GameAction> got = std::move(reached);
    reached.clear();
    // A save started by the press has to finish before the world changes under it.
    vm->waitForWorldSave();
    engine.restore(before);
    vm->setInboxItems(inboxBefore);
    // The presenters are refreshed after the restore, or they would go on showing the world as the
    // press left it. Local rules are not returned; a caller who wants them copies rulesReached
    // inside `act`.
    dashboard.refresh();
    inbox.refresh();
    ++tally.clicked;
    return got;
  }

  // Refreshes first, so the card reflects the latest choice in a drawer. When the faction has no
  // card the failure is recorded but the run goes on with an empty map, in which each flag reads
  // false.
  QVariantMap card(const std::string& id) {
    dashboard.refresh();
    for (const QVariant& c : dashboard.factionCards()) {
      if (c.toMap()["id"].toString().toStdString() == id) return c.toMap();
    }
    ADD_FAILURE() << "no card for " << id;
    return {};
  }

  // The sheet's state and reason against a real dispatch of the offer's
  // command; a press on an enabled one sends exactly that command.
  void expectTheDispatchersAnswer(const std::string& what, bool enabled, const QString& reason,
                                  const GameAction& command) {
    SCOPED_TRACE(what + ": " + json::dump(command.toJson()));
    // Asked on the live engine, which dispatcherRefusal rolls back, so the press that may follow
    // starts from the same world.
    const std::optional<GameEngineError> refusal = dispatcherRefusal(writableEngine(*vm), command);
    EXPECT_EQ(enabled, !refusal.has_value()) << (refusal ? refusal->description() : "taken");
    // A null QString means the reason is not compared; callers pass QString() where the sheet
    // gives none to check. An empty but non-null reason is compared and must go with a taken
    // command. A key missing from the map also reads as null, so a renamed key would quietly skip
    // this check.
    if (!reason.isNull()) {
      EXPECT_EQ(reason.toStdString(), refusal ? refusal->description() : std::string());
    }
    ++tally.checked;
    tally.refused += refusal ? 1 : 0;
    if (enabled) ++tally.taken[std::string(command.actionTypeName())];
  }
  template <class Press>
  void expectAPressSends(const std::string& what, const GameAction& command, Press press) {
    SCOPED_TRACE(what);
    // The whole list is compared, so a press that sends nothing, sends twice or adds a second
    // command fails just as a wrong command does.
    const std::vector<GameAction> got = sentBy(press);
    EXPECT_EQ(got, std::vector<GameAction>{command}) << "sent: " << names(got) << "/ offered: " << names({command});
  }

  void relationDealings(const std::string& id);
  void giftDealings(const std::string& id);
  void routeDealing(const std::string& id);
  void tileTradeDealings(const std::string& id);
  void swapDealings(const std::string& id);
  void loanDealings(const std::string& id);
  void loanRecalls();
  void pendingTileTrades();
  void inboxOffers();
};

// Compares three views of the same relation: the card, the standing computed by the core, and the
// dispatcher's answer.
void DealingPropertyTest::relationDealings(const std::string& id) {
  const QVariantMap shown = card(id);
  const FactionStanding standing = factionStanding(vm->engine(), local, id);
  EXPECT_EQ(shown["isHostile"].toBool(), standing.atWar);
  // At war the card offers nothing but the war line.
  if (standing.atWar) {
    EXPECT_FALSE(standing.declareWar || standing.alliance);
    return;
  }
  // A failed assertion leaves this helper only, and the caller goes on to the gifts. It has to
  // come before the two offers are dereferenced below.
  ASSERT_TRUE(standing.declareWar && standing.alliance);
  const GameAction war = GameAction::DeclareWar{local, id};
  EXPECT_EQ(standing.declareWar->command, war);
  expectTheDispatchersAnswer("war", shown["warEnabled"].toBool(), QString(), war);
  if (shown["warEnabled"].toBool()) {
    expectAPressSends("war", war, [&] {
      // War takes two steps. Both run inside one press, so the request and the confirmation
      // together must send a single declaration.
      dashboard.requestWar(QString::fromStdString(id));
      dashboard.confirmWar();
    });
  }
  // Anything other than "make" is taken as the end of an alliance, so the button's label decides
  // which command is expected, and the standing must then agree with that choice.
  const bool make = shown["allyAction"].toString() == "make";
  const GameAction alliance = make ? GameAction(GameAction::FormCoalition{local, id})
                                   : GameAction(GameAction::BreakPact{local, id});
  EXPECT_EQ(standing.alliance->command, alliance);
  expectTheDispatchersAnswer(make ? "make ally" : "end alliance", shown["allyEnabled"].toBool(),
                             shown["allyReason"].toString(), alliance);
  if (shown["allyEnabled"].toBool()) {
    expectAPressSends("alliance", alliance, [&] {
      if (make) {
        dashboard.formCoalition(QString::fromStdString(id));
      } else {
        dashboard.breakPact(QString::fromStdString(id));
      }
    });
  }
}

void DealingPropertyTest::giftDealings(const std::string& id) {
  const QString faction = QString::fromStdString(id);
  // The drawer is toggled, not opened, so this assumes it is closed on entry.
  dashboard.toggleDrawer(faction, "swap");
  for (const qint64 requested : {1, 3, 5, 10, 40}) {
    dashboard.stepSwapAmount(requested);
    const QVariantMap drawer = field(card(id), "swap");
    // The command uses the amount the drawer shows after the step, not the number passed in, so
    // the check holds whatever the presenter makes of the step.
    const std::int64_t amount = drawer["amount"].toLongLong();
    const GameAction gift = GameAction::SendLR{local, id, amount};
    expectTheDispatchersAnswer("send " + std::to_string(amount), drawer["sendEnabled"].toBool(), QString(), gift);
    // An open quick amount is one the rules would send.
    for (const QVariant& chip : drawer["chips"].toList()) {
      const QVariantMap c = chip.toMap();
      // Checked one way only: an enabled amount must be accepted, while a greyed one is passed
      // over without asking the rules.
      if (!c["enabled"].toBool()) continue;
      EXPECT_FALSE(dispatcherRefusal(writableEngine(*vm), GameAction::SendLR{local, id, c["value"].toLongLong()}))
          << "chip " << c["value"].toLongLong();
    }
    if (drawer["sendEnabled"].toBool()) {
      expectAPressSends("send", gift, [&] { dashboard.sendLR(faction); });
      // Sending may close the drawer, and sentBy does not reopen it. The toggle is guarded because
      // it would close a drawer that is still open.
      if (!dashboard.selectedFactionForSwap()) dashboard.toggleDrawer(faction, "swap");
    }
  }
}

void DealingPropertyTest::routeDealing(const std::string& id) {
  const QString faction = QString::fromStdString(id);
  dashboard.toggleDrawer(faction, "route");
  // The route's button is never greyed: the press is the check.
  const GameAction route = GameAction::OpenTradeRoute{local, id, std::nullopt, std::nullopt, 3,
                                                      ResourceBundle::zero(), ResourceBundle::zero()};
  EXPECT_EQ(caravanRouteDealing(vm->engine(), local, id).command, route);
  expectAPressSends("route", route, [&] { dashboard.openCaravanRoute(faction); });
}

void DealingPropertyTest::tileTradeDealings(const std::string& id) {
  const QString faction = QString::fromStdString(id);
  dashboard.toggleDrawer(faction, "tile");
  const QVariantMap first = field(card(id), "tile");
  const QVariantList mine = first["myTiles"].toList();
  QVariantList theirs = first["theirTiles"].toList();
  // The null entry at the front stands for asking nothing back, so the gift is always among the
  // choices tried.
  theirs.prepend(QVariant());  // the gift
  // Limits the work to nine trials per faction: three of the player's tiles against the gift and
  // two of theirs. With five own tiles and one of theirs it is 3 × 2 = 6, and with no own tile
  // nothing is tried.
  for (int m = 0; m < std::min<int>(3, int(mine.size())); ++m) {
    const QVariantMap offered = mine[m].toMap();
    for (int t = 0; t < std::min<int>(3, int(theirs.size())); ++t) {
      // Chosen again for each pair, because a press in the previous round may have cleared the
      // selection.
      dashboard.chooseOfferedTile(offered["q"].toLongLong(), offered["r"].toLongLong());
      std::optional<HexCoordinate> requested;
      if (theirs[t].isNull()) {
        dashboard.chooseNoRequestedTile();
      } else {
        const QVariantMap r = theirs[t].toMap();
        requested = HexCoordinate(r["q"].toLongLong(), r["r"].toLongLong());
        dashboard.chooseRequestedTile(requested->q, requested->r);
      }
      const QVariantMap drawer = field(card(id), "tile");
      const GameAction proposal = GameAction::ProposeTileTrade{
          local, id, HexCoordinate(offered["q"].toLongLong(), offered["r"].toLongLong()), requested, {}, {}};
      expectTheDispatchersAnswer("tile trade", drawer["proposeEnabled"].toBool(), QString(), proposal);
      if (drawer["proposeEnabled"].toBool()) {
        expectAPressSends("tile trade", proposal, [&] { dashboard.proposeTileTrade(faction); });
        if (!dashboard.selectedFactionForTileTrade()) dashboard.toggleDrawer(faction, "tile");
      }
    }
  }
}

void DealingPropertyTest::swapDealings(const std::string& id) {
  const QString faction = QString::fromStdString(id);
  dashboard.toggleDrawer(faction, "resources");
  // Eight combinations per faction, wood for wood among them. Amounts of 1 and 4 against small
  // random stocks let the same swap be affordable in one world and not in another.
  for (const ResourceType give : {ResourceType::wood, ResourceType::stone}) {
    for (const qint64 giveCount : {1, 4}) {
      for (const ResourceType get : {ResourceType::water, ResourceType::wood}) {
        const qint64 getCount = 2;
        dashboard.chooseSwapOffer(static_cast<int>(give), giveCount);
        dashboard.chooseSwapRequest(static_cast<int>(get), getCount);
        const QVariantMap drawer = field(card(id), "resources");
        const GameAction swap = GameAction::SwapResources{local, id, give, giveCount, get, getCount};
        // The drawer words its refusal here, so the text is compared as well as the flag.
        expectTheDispatchersAnswer("swap", drawer["proposeEnabled"].toBool(), drawer["refusal"].toString(), swap);
        if (drawer["proposeEnabled"].toBool()) {
          expectAPressSends("swap", swap, [&] { dashboard.proposeResourceSwap(faction); });
          if (!dashboard.selectedFactionForResourceSwap()) dashboard.toggleDrawer(faction, "resources");
        }
      }
    }
  }
}

void DealingPropertyTest::loanDealings(const std::string& id) {
  const QString faction = QString::fromStdString(id);
  dashboard.toggleDrawer(faction, "loan");
  // Read once, before the presses. The list stays valid because each press is undone, and an empty
  // list means no loan is tried.
  const QVariantList pairs = field(card(id), "loan")["pairs"].toList();
  for (const QVariant& p : pairs) {
    const QVariantMap pair = p.toMap();
    const HexCoordinate source(pair["sourceQ"].toLongLong(), pair["sourceR"].toLongLong());
    const HexCoordinate target(pair["targetQ"].toLongLong(), pair["targetR"].toLongLong());
    // Every amount the stepper offers, open or not.
    for (const qint64 amount : {1, 2, 3, 5}) {
      dashboard.chooseLoanPair(source.q, source.r, target.q, target.r);
      dashboard.chooseLoanAmount(amount);
      const QVariantMap drawer = field(card(id), "loan");
      // Built from the amount asked for, not read back as with gifts, so a presenter that changed
      // the amount would send a different command and fail.
      const GameAction loan = GameAction::LendAlliedTroops{local, source, target, amount};
      expectTheDispatchersAnswer("lend " + std::to_string(amount) + " " + source.description() + "→" +
                                     target.description(),
                                 drawer["lendEnabled"].toBool(), QString(), loan);
      if (drawer["lendEnabled"].toBool()) {
        expectAPressSends("lend", loan, [&] { dashboard.lendTroops(faction); });
        if (!dashboard.selectedFactionForLoan()) dashboard.toggleDrawer(faction, "loan");
      }
    }
  }
}

void DealingPropertyTest::loanRecalls() {
  dashboard.refresh();
  for (const QVariant& l : dashboard.troopLoans()) {
    const QVariantMap loan = l.toMap();
    const std::string id = loan["id"].toString().toStdString();
    // canRecall tells whether the row has a recall at all, recallEnabled whether it is open now.
    // Rows without one are skipped, not expected to be refused.
    if (!loan["canRecall"].toBool()) continue;
    const GameAction recall = GameAction::RecallAlliedTroops{local, id};
    EXPECT_EQ(loanRecallDealing(vm->engine(), local, id).command, recall);
    expectTheDispatchersAnswer("recall " + id, loan["recallEnabled"].toBool(), loan["recallReason"].toString(),
                               recall);
    if (loan["recallEnabled"].toBool()) {
      expectAPressSends("recall " + id, recall, [&] { dashboard.recallLoan(QString::fromStdString(id)); });
    }
  }
}

void DealingPropertyTest::pendingTileTrades() {
  dashboard.refresh();
  for (const QVariant& o : dashboard.pendingOffers()) {
    const QVariantMap offer = o.toMap();
    // The player's own offers have no answer to give, so they are passed over.
    if (!offer["isIncoming"].toBool()) continue;
    const std::string id = offer["id"].toString().toStdString();
    const GameAction accept = GameAction::RespondTileTrade{local, id, true};
    const GameAction decline = GameAction::RespondTileTrade{local, id, false};
    expectTheDispatchersAnswer("accept " + id, offer["acceptEnabled"].toBool(), offer["acceptReason"].toString(),
                               accept);
    if (offer["acceptEnabled"].toBool()) {
      expectAPressSends("accept " + id, accept, [&] { dashboard.acceptTileTrade(QString::fromStdString(id)); });
    }
    // Declining is pressed without looking at a flag, even when accepting is refused. It can
    // follow an accepted press on the same offer because sentBy has put the offer back.
    expectAPressSends("decline " + id, decline, [&] { dashboard.declineTileTrade(QString::fromStdString(id)); });
  }
}

void DealingPropertyTest::inboxOffers() {
  inbox.refresh();
  const InboxItemListModel& rows = inbox.model();
  for (int row = 0; row < rows.rowCount(); ++row) {
    // Copied out of the model, because a press resets the inbox and refreshes the rows while the
    // payload pointers taken below are still in use.
    const InboxItem item = *rows.itemAt(row);
    const QVariantMap shown = rows.data(rows.index(row), InboxItemListModel::PayloadRole).toMap();
    SCOPED_TRACE("inbox row " + std::to_string(row) + " " + shown["kind"].toString().toStdString());
    if (const auto* trade = std::get_if<inboxPayload::TradeProposal>(&*item.payload)) {
      // Accepting a resource trade is a local rule and not a command, so its verdict comes from
      // ruleRefusal and the press is checked against rulesReached.
      const LocalRule acceptance = tradeAcceptance(*trade);
      const std::optional<GameEngineError> refusal = ruleRefusal(writableEngine(*vm), acceptance);
      EXPECT_EQ(shown["acceptEnabled"].toBool(), !refusal.has_value())
          << (refusal ? refusal->description() : "taken");
      // Expiry is one refusal among others. A lapsed offer greys both accept and counter, while
      // one refused for another reason, such as a short stock, greys accept but leaves the counter
      // open.
      const bool expired = refusal && std::holds_alternative<GameEngineError::TradeOfferExpired>(refusal->value());
      EXPECT_EQ(shown["expired"].toBool(), expired);
      EXPECT_EQ(shown["counterEnabled"].toBool(), !expired);
      ++tally.checked;
      tally.refused += refusal ? 1 : 0;
      if (!refusal) ++tally.taken["acceptResourceTrade"];
      if (shown["acceptEnabled"].toBool()) {
        std::vector<LocalRule> rulesGot;
        const std::vector<GameAction> got = sentBy([&] {
          inbox.accept(row);
          // Copied inside the press, since sentBy hands back commands only.
          rulesGot = rulesReached;
        });
        // No command may go out beside the rule, or the trade would be sent by both ways.
        EXPECT_TRUE(got.empty()) << names(got);
        EXPECT_EQ(rulesGot, std::vector<LocalRule>{acceptance});
      }
    } else if (const auto* tile = std::get_if<inboxPayload::TileTradeProposal>(&*item.payload)) {
      const GameAction accept = GameAction::RespondTileTrade{local, tile->offer.id, true};
      expectTheDispatchersAnswer("inbox accept " + tile->offer.id, shown["acceptEnabled"].toBool(),
                                 shown["acceptReason"].toString(), accept);
      if (shown["acceptEnabled"].toBool()) expectAPressSends("inbox accept", accept, [&] { inbox.accept(row); });
      expectAPressSends("inbox decline", GameAction::RespondTileTrade{local, tile->offer.id, false},
                        [&] { inbox.decline(row); });
    } else if (const auto* pact = std::get_if<inboxPayload::PactProposal>(&*item.payload)) {
      // Signing sends a pact proposal from the player to the sender, so the answer takes the same
      // command as a pact the player starts.
      const GameAction sign = GameAction::ProposePact{local, pact->senderFaction};
      expectTheDispatchersAnswer("sign pact with " + pact->senderFaction, shown["acceptEnabled"].toBool(),
                                 shown["acceptReason"].toString(), sign);
      if (shown["acceptEnabled"].toBool()) expectAPressSends("sign pact", sign, [&] { inbox.accept(row); });
    }
  }
}

TEST_P(DealingPropertyTest, EveryDealingIsOfferedAsTheDispatcherAnswersAndSentAsOffered) {
  const std::uint64_t seed = GetParam();
  freshWorld(seed);
  dashboard.appear();
  dashboard.refresh();
  // Held as a copy, because the helpers refresh the dashboard many times during the loop.
  const std::vector<PlayerState> factions = dashboard.factions();
  ASSERT_FALSE(factions.empty());
  for (const PlayerState& faction : factions) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " faction " + faction.id());
    EXPECT_FALSE(GameWorldEngine::hasRaiderFactionID(faction.id())) << "a raider has a diplomacy card";
    relationDealings(faction.id());
    giftDealings(faction.id());
    routeDealing(faction.id());
    tileTradeDealings(faction.id());
    swapDealings(faction.id());
    loanDealings(faction.id());
  }
  {
    SCOPED_TRACE("seed " + std::to_string(seed) + " loan recalls");
    loanRecalls();
  }
  {
    SCOPED_TRACE("seed " + std::to_string(seed) + " pending tile trades");
    pendingTileTrades();
  }
  {
    SCOPED_TRACE("seed " + std::to_string(seed) + " inbox");
    inboxOffers();
  }
  std::cout << "seed " << seed << ": " << tally.checked << " dealings checked, " << tally.refused << " refused, "
            << tally.clicked << " pressed;";
  for (const auto& [name, count] : tally.taken) std::cout << " " << name << " " << count;
  std::cout << "\n";
  // Guards against a run that passes by checking nothing. One faction is enough for both: the gift
  // steps give five checks and the route one press.
  EXPECT_GT(tally.checked, 0);
  EXPECT_GT(tally.clicked, 0);
}

// The end of the range is left out, so the seeds are 1 to 6, each reported as a test of its own.
INSTANTIATE_TEST_SUITE_P(Seeds, DealingPropertyTest, ::testing::Range<std::uint64_t>(1, 7));

}  // namespace
}  // namespace tilora::app
