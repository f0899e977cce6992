// The rules that never travel as commands (respawn, quest claim, playstyle,
// trade acceptance): the check answers as the dispatcher's application does,
// a refusal leaves the world as it was, and a rollback of an earlier command
// applies the rule again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/base/json.hpp"
#include "core/dispatch/command_check.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using rules_test::local;
using rules_test::ownedTile;
using rules_test::player;
using rules_test::wildTile;
using E = GameEngineError;
using R = LocalRule;

const std::string partner = "ai-partner";

// Public: the case table's lambdas lay the world through it.
struct LocalRuleTest : rules_test::RulesWorld {
  // The resources decide which trades are possible: the local player holds 5 of the first kind and
  // the partner 9 of the second. Giving 3 for 2 therefore works, and giving 6 fails. The completed
  // quest comes first in the list, where the rollback test looks for it.
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    addPlayer(player(local, 12));
    addPlayer(player(partner, 4, 10, true));
    HexTile home = ownedTile(source, local, 6);
    home.isHomeBase = true;
    put(home);
    put(wildTile(east));
    engine.setPlayerResources(local, ResourceBundle(5, 0, 0));
    engine.setPlayerResources(partner, ResourceBundle(0, 9, 0));
    engine.activeQuests() = {quest("done", true), quest("open", false)};
  }

  // The count follows the flag, 2 of 2 when completed and 1 of 2 otherwise, so that the two never
  // contradict each other.
  static RegionalQuest quest(const std::string& id, bool completed) {
    return RegionalQuest(id, Playstyle::explorer, "Title " + id, "Objective " + id, 2, completed ? 2 : 1, 25, 40, {},
                         completed, false);
  }
  // The whole exported world as text, event log included. It is compared within one engine before
  // and after a step, so even an added log entry counts as a change.
  std::string worldText() const { return json::dump(engine.exportSnapshot(0, 0).toJson()); }
  // Turns the local player's one tile wild, which is the condition for a respawn to be accepted.
  void wipeOut() { put(wildTile(source)); }
  void layTile(HexTile tile) { put(std::move(tile)); }

  const HexCoordinate source{0, 0};
  const HexCoordinate east{1, 0};
  // Clock and id source come from the base class and so exist before this member is built from
  // them.
  GameActionDispatcher dispatcher{8, 8, clock, ids};
};

TEST_F(LocalRuleTest, TheCheckAgreesWithTheDispatchersApplication) {
  // The first bundle is what the local player gives and the second what comes back: 3 of the 5
  // held against 2 of the partner's 9.
  const R trade = R::AcceptResourceTrade{local, partner, ResourceBundle(3, 0, 0), ResourceBundle(0, 2, 0)};
  // An empty lay function leaves the starting world as it is, and an empty refusal means that the
  // rule must be accepted.
  const struct {
    const char* name;
    std::function<void(LocalRuleTest&)> lay;
    R rule;
    std::optional<E> refusal;
  } cases[] = {
      {"respawn, not wiped out", {}, R::RespawnWipedPlayer{local, east}, E(E::NotWipedOut{})},
      {"respawn on a wild tile", &LocalRuleTest::wipeOut, R::RespawnWipedPlayer{local, east}, std::nullopt},
      {"respawn on an owned tile",
       [](LocalRuleTest& t) {
         // Wiping the player out first gets the rule past its NotWipedOut refusal, so that the
         // owned target is what it objects to.
         t.wipeOut();
         t.layTile(ownedTile(t.east, partner, 2));
       },
       R::RespawnWipedPlayer{local, east}, E(E::SettlerTargetMustBeWild{})},
      {"respawn of nobody", &LocalRuleTest::wipeOut, R::RespawnWipedPlayer{"nobody", east}, E(E::UnknownPlayer{})},
      {"claim of a completed quest", {}, R::ClaimQuest{local, "done"}, std::nullopt},
      {"claim of an open quest", {}, R::ClaimQuest{local, "open"}, E(E::NothingToClaim{})},
      {"claim of no quest", {}, R::ClaimQuest{local, "missing"}, E(E::NothingToClaim{})},
      {"claim by nobody", {}, R::ClaimQuest{"nobody", "done"}, E(E::UnknownPlayer{})},
      {"mastery style", {}, R::ActivatePlaystyle{Playstyle::builder}, std::nullopt},
      {"starting style", {}, R::ChooseStartingPlaystyle{Playstyle::strategist}, std::nullopt},
      {"affordable trade", {}, trade, std::nullopt},
      {"unaffordable trade", {}, R::AcceptResourceTrade{local, partner, ResourceBundle(6, 0, 0), ResourceBundle()},
       E(E::InsufficientResources{ResourceBundle(6, 0, 0).summaryText()})},
      // The offer's expiry is the rule's first question, read off the world's
      // clock: the instant itself is past it, and it outranks the cost.
      {"trade a second before its expiry", {},
       R::AcceptResourceTrade{local, partner, ResourceBundle(3, 0, 0), ResourceBundle(0, 2, 0),
                              clock.now().addingSeconds(1)},
       std::nullopt},
      {"trade at its expiry", {},
       R::AcceptResourceTrade{local, partner, ResourceBundle(3, 0, 0), ResourceBundle(0, 2, 0), clock.now()},
       E(E::TradeOfferExpired{partner})},
      {"expired and unaffordable trade", {},
       R::AcceptResourceTrade{local, partner, ResourceBundle(6, 0, 0), ResourceBundle(),
                              clock.now().addingSeconds(-60)},
       E(E::TradeOfferExpired{partner})},
  };
  const GameWorldSnapshot base = engine.exportSnapshot(0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Accepted rules change the world, so each case starts again from the same snapshot.
    engine.restore(base);
    // Calling an empty std::function would throw, hence the test before the call.
    if (c.lay) c.lay(*this);
    const std::string before = worldText();
    const std::int64_t reserveBefore = engine.players().at(local).lrBalance;
    // The check has to run before the rule is applied, since it predicts the outcome for the world
    // as it stands now. It must leave that world untouched.
    const CommandCheck check = checkLocalRule(engine, c.rule);
    EXPECT_EQ(worldText(), before) << "the check changed the world";

    std::optional<E> refusal;
    try {
      (void)dispatcher.applyLocalRule(c.rule, engine);
    } catch (const E& error) {
      refusal = error;
    }
    EXPECT_EQ(refusal, c.refusal);
    // The check is compared with what applying the rule really did, and not just with the table,
    // so the two cannot drift apart unnoticed.
    EXPECT_EQ(check.refusal, refusal);
    EXPECT_EQ(check.refusalText(), refusal ? refusal->description() : std::string());
    if (refusal) {
      EXPECT_EQ(worldText(), before) << "a refusal left a change behind";
    } else {
      // Guards against a rule that is accepted but does nothing, which would otherwise look like a
      // success.
      EXPECT_NE(worldText(), before) << "an accepted rule changed nothing";
      // The previewed cost must equal the balance before minus the balance after, so the preview
      // cannot promise a different price from the one charged.
      EXPECT_EQ(check.preview.reserveLRCost, reserveBefore - engine.players().at(local).lrBalance);
    }
  }
}

TEST_F(LocalRuleTest, AnAcceptedTradeOpensDealingsWithANeutralPartnerOnly) {
  const R trade = R::AcceptResourceTrade{local, partner, ResourceBundle(1, 0, 0), ResourceBundle(0, 1, 0)};
  const struct {
    DiplomaticRelation before;
    DiplomaticRelation after;
  } cases[] = {
      {DiplomaticRelation::neutral, DiplomaticRelation::tradePartner},
      {DiplomaticRelation::hostile, DiplomaticRelation::hostile},
      {DiplomaticRelation::pact, DiplomaticRelation::pact},
  };
  for (const auto& c : cases) {
    // The relation is set anew for each case, but the resources are not, so the three trades add
    // up.
    engine.setDiplomaticRelation(c.before, local, partner);
    (void)dispatcher.applyLocalRule(trade, engine);
    EXPECT_EQ(engine.diplomaticRelation(local, partner), c.after) << static_cast<int>(c.before);
  }
  // Three trades of 1 for 1, starting from 5 and 0, leave 5 - 3 = 2 of the first kind and 0 + 3 =
  // 3 of the second.
  EXPECT_EQ(engine.resources(local), ResourceBundle(2, 3, 0));
}

TEST_F(LocalRuleTest, ARollbackOfAnEarlierCommandAppliesTheRuleAgainAfterIt) {
  const GameCommandEnvelope claim =
      dispatcher.dispatch(GameAction::ClaimWildTile{local, source, east}, engine, local, source.shardID());
  std::vector<LocalRule> seen;
  // Set after the claim command, so the list should hold the quest rule alone.
  dispatcher.onLocalRule = [&](const LocalRule& rule) { seen.push_back(rule); };
  (void)dispatcher.applyLocalRule(R::ClaimQuest{local, "done"}, engine);
  EXPECT_EQ(seen, (std::vector<LocalRule>{R::ClaimQuest{local, "done"}}));
  // The balance with both the tile claim and the quest in effect. The rollback is expected to end
  // at the same figure.
  const std::int64_t paid = engine.players().at(local).lrBalance;

  // The snapshot returned to was taken before the quest was claimed, so going back removes the
  // quest claim as well. It can survive only if the dispatcher applies the rule again afterwards.
  dispatcher.rollbackAndReconcile(claim.sequence, engine, false);
  EXPECT_TRUE(engine.tile(east).ownership.isWild());
  // The claim the player made after the refused command still stands.
  EXPECT_TRUE(engine.activeQuests().front().isClaimed);
  EXPECT_EQ(engine.players().at(local).lrBalance, paid);
}

}  // namespace
}  // namespace tilora
