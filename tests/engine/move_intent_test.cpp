// The intent of a move from one tile onto another: what the move rule would
// do, read without changing the world. On random worlds it must agree with
// the move rule itself and with the dispatcher running the command it names;
// the focused cases are the ones the screens used to get wrong.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/dispatch/game_action_dispatcher.hpp"
#include "core/engine/game_world_engine.hpp"
#include "tests/support/random_move_world.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using rules_test::local;
using rules_test::RandomMoveWorld;
using rules_test::ownedTile;
using rules_test::player;
using rules_test::wildTile;
using E = GameEngineError;

const std::string moveIntentAlly = "ally-a";
const std::string moveIntentRival = "rival-b";

// ---- Focused cases ----------------------------------------------------------

class MoveIntentCases : public rules_test::RulesWorld {
 protected:
  // Each case starts from a 6 LR source with no tile placed around it. The source keeps 1 LR, so
  // up to 5 can leave.
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    addPlayer(player(local, 20));
    addPlayer(player(moveIntentAlly));
    addPlayer(player(moveIntentRival));
    put(mine(source, 6));
  }

  static HexTile mine(HexCoordinate c, std::int64_t lr, bool besieged = false) {
    HexTile t = ownedTile(c, local, lr);
    t.isUnderSiege = besieged;
    return t;
  }

  // The call is made on a const engine, so a moveIntent that needed a mutable one would not
  // compile here.
  MoveIntent intent(HexCoordinate to) const { return std::as_const(engine).moveIntent(source, to, local); }

  const HexCoordinate source{0, 0};
  const HexCoordinate east{1, 0};
};

TEST_F(MoveIntentCases, BesiegedOwnNeighbourTakesNothingFromOutsideItsPocket) {
  put(mine(east, 2, true));
  const MoveIntent fromOutside = intent(east);
  // A refused move keeps its kind: the kind says what was tried, the refusal why it fails.
  EXPECT_EQ(fromOutside.kind, MoveIntentKind::transfer);
  EXPECT_FALSE(fromOutside.accepted());
  EXPECT_EQ(fromOutside.refusal, E(E::TileUnderSiegeCannotReceiveTransfers{east}));

  // Two tiles of one pocket still feed each other.
  put(mine(source, 6, true));
  const MoveIntent inside = intent(east);
  EXPECT_TRUE(inside.accepted());
  EXPECT_EQ(inside.movedLR, 5);
  EXPECT_EQ(inside.action(local), GameAction(GameAction::TransferFriendlyLR{local, source, east}));
}

TEST_F(MoveIntentCases, WhatStandsOnTheTargetDecidesTheMove) {
  struct Case {
    const char* name;
    std::optional<std::string> owner;  // none: wild
    DiplomaticRelation relation;
    std::int64_t targetLR;
    std::int64_t shield;
    MoveIntentKind kind;
    bool accepted;
    bool awaitsWar;
    std::int64_t movedLR;
  };
  // For a transfer or ally help the amount is the smaller of what the source can spare, 5, and the
  // room up to 10: an own tile at 7 takes 3, an ally's at 8 takes 2. An attack ignores the room
  // and names its 5 LR even when refused. A full own tile leaves no move at all, while a full
  // ally's tile keeps the kind allyHelp with a refusal.
  const Case cases[] = {
      {"wild", std::nullopt, DiplomaticRelation::neutral, 0, 0, MoveIntentKind::claim, true, false, 5},
      {"own with room", local, DiplomaticRelation::neutral, 7, 0, MoveIntentKind::transfer, true, false, 3},
      {"own and full", local, DiplomaticRelation::neutral, 10, 0, MoveIntentKind::none, false, false, 0},
      {"coalition ally", moveIntentAlly, DiplomaticRelation::coalitionAlly, 8, 0, MoveIntentKind::allyHelp, true, false, 2},
      {"full coalition ally", moveIntentAlly, DiplomaticRelation::coalitionAlly, 10, 0, MoveIntentKind::allyHelp, false, false,
       0},
      {"pact", moveIntentAlly, DiplomaticRelation::pact, 3, 0, MoveIntentKind::attack, false, false, 5},
      {"trade partner", moveIntentAlly, DiplomaticRelation::tradePartner, 3, 0, MoveIntentKind::attack, false, false, 5},
      {"neutral", moveIntentRival, DiplomaticRelation::neutral, 3, 0, MoveIntentKind::attack, false, true, 5},
      {"neutral and shielded", moveIntentRival, DiplomaticRelation::neutral, 3, 4, MoveIntentKind::attack, false, false, 5},
      {"at war", moveIntentRival, DiplomaticRelation::hostile, 3, 0, MoveIntentKind::attack, true, false, 5},
      {"at war and shielded", moveIntentRival, DiplomaticRelation::hostile, 3, 4, MoveIntentKind::attack, false, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HexTile target = c.owner ? ownedTile(east, *c.owner, c.targetLR) : wildTile(east);
    target.starterShieldTurns = c.shield;
    put(target);
    // A relation stays in the engine after its case, so each foreign case sets its own before the
    // reading.
    if (c.owner && *c.owner != local) engine.setDiplomaticRelation(c.relation, local, *c.owner);
    const MoveIntent move = intent(east);
    EXPECT_EQ(move.kind, c.kind);
    EXPECT_EQ(move.accepted(), c.accepted);
    // In these cases war is awaited just where declaring it would open the attack: against a
    // neutral owner without a shield. A pact or trade partner is refused without that hint, and a
    // shield holds even in war.
    EXPECT_EQ(move.awaitsWarDeclaration, c.awaitsWar);
    EXPECT_EQ(move.movedLR, c.movedLR);
    // Refused moves still yield a command; the kind none has nothing to send.
    EXPECT_EQ(move.action(local).has_value(), c.kind != MoveIntentKind::none);
  }
}

TEST_F(MoveIntentCases, NoMoveWithoutAnOwnSourceNextToTheTarget) {
  put(ownedTile(HexCoordinate(5, 0), moveIntentRival, 4));
  EXPECT_EQ(std::as_const(engine).moveIntent(source, HexCoordinate(2, 0), local).refusal,
            E(E::TargetNotAdjacentToRegion{}));
  // A tile is not its own neighbour, so moving in place gets the same refusal as a target two
  // hexes away.
  EXPECT_EQ(std::as_const(engine).moveIntent(source, source, local).refusal, E(E::TargetNotAdjacentToRegion{}));
  const MoveIntent rivalSource = std::as_const(engine).moveIntent(HexCoordinate(5, 0), HexCoordinate(6, 0), local);
  EXPECT_EQ(rivalSource.kind, MoveIntentKind::none);
  EXPECT_EQ(rivalSource.refusal, E(E::TileNotOwnedByPlayer{}));
  EXPECT_EQ(rivalSource.action(local), std::nullopt);
}

TEST_F(MoveIntentCases, AOneLRSourceMovesOnlyItsUnit) {
  HexTile weak = mine(source, 1);
  weak.combatUnit = CombatUnitState(CombatUnitType::archer, 1);
  put(weak);
  put(mine(east, 10));
  put(wildTile(HexCoordinate(0, 1)));

  // With 1 LR nothing can be spared, so the full own tile takes the archer alone. Claiming the
  // wild tile needs LR and therefore 2 in the source, and the unit does not make up for that.
  const MoveIntent intoFull = intent(east);
  EXPECT_TRUE(intoFull.accepted());
  EXPECT_TRUE(intoFull.unitMoves);
  EXPECT_EQ(intoFull.movedLR, 0);
  EXPECT_EQ(intent(HexCoordinate(0, 1)).refusal, E(E::InsufficientSourceTileLR{source, 2, 1}));
}

TEST_F(MoveIntentCases, AnAttackFromOneLRIsRefusedYetNamesTheOneLRItWouldCommit) {
  put(mine(source, 1));
  put(ownedTile(east, moveIntentRival, 3));
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, moveIntentRival);
  const MoveIntent move = intent(east);
  EXPECT_EQ(move.kind, MoveIntentKind::attack);
  EXPECT_EQ(move.refusal, E(E::InsufficientSourceTileLR{source, 2, 1}));
  // A source of 6 would commit 5, yet a source of 1 reads as 1 and not as 0, so a caller that
  // shows movedLR must look at the refusal as well.
  EXPECT_EQ(move.movedLR, 1);
}

TEST_F(MoveIntentCases, TheReadingStoresNoTile) {
  const TileMap before = engine.tiles();
  // Neither neighbour is stored; the move rule would store both tiles.
  const MoveIntent move = intent(HexCoordinate(-1, 0));
  EXPECT_EQ(move.kind, MoveIntentKind::claim);
  // Sharing storage with the copy taken beforehand shows that the map was not written to, without
  // comparing it tile by tile.
  EXPECT_TRUE(engine.tiles().sharesStorageWith(before));
  EXPECT_FALSE(engine.tiles().contains(HexCoordinate(-1, 0)));
}

// ---- Agreement with the move rule and the dispatcher on random worlds ----

struct MoveOutcome {
  // Empty when the run went through. attempt fills from and to on both paths, which sameTiles
  // relies on when it dereferences them.
  std::optional<GameEngineError> refusal;
  std::optional<HexTile> from;
  std::optional<HexTile> to;
};

// The two tiles compared on what a move changes.
bool sameTiles(const MoveOutcome& a, const MoveOutcome& b) {
  const auto same = [](const HexTile& x, const HexTile& y) {
    return x.lr == y.lr && x.ownership == y.ownership && x.combatUnit == y.combatUnit;
  };
  return same(*a.from, *b.from) && same(*a.to, *b.to);
}

MoveOutcome attempt(GameWorldEngine& e, HexCoordinate from, HexCoordinate to, const std::function<void()>& run) {
  MoveOutcome outcome;
  // Rule refusals are caught here, while an exception of an unrelated type leaves attempt and
  // fails the test. The tiles are read after a refusal too, so a move that changed something
  // before refusing shows up.
  try {
    run();
  } catch (const GameEngineError& refusal) {
    outcome.refusal = refusal;
  }
  // A tile never stored reads as the wild tile it would be.
  outcome.from = std::as_const(e).tile(from);
  outcome.to = std::as_const(e).tile(to);
  return outcome;
}

TEST(MoveIntentAgreement, AnswersAMoveExactlyWhenTheRulesTakeIt) {
  std::set<MoveIntentKind> accepted;
  std::set<MoveIntentKind> refused;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    RandomMoveWorld world(seed);
    GameWorldEngine& engine = world.engine;
    // Each pair of tiles is tried on this same world: the engine is restored from it after its
    // move, and the replay world before its command.
    const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
    for (const HexCoordinate from : world.cells) {
      const auto neighbours = from.neighbors();
      std::vector<HexCoordinate> targets(neighbours.begin(), neighbours.end());
      // One more target drawn from the world's cells, which may lie far away or be the source
      // itself, so refusals for distance can turn up next to those between neighbours.
      targets.push_back(world.cells[static_cast<std::size_t>(world.pick(0, int(world.cells.size()) - 1))]);
      for (const HexCoordinate to : targets) {
        std::string where = "seed " + std::to_string(seed) + " " + from.description() + " > " + to.description();
        const TileMap tilesBefore = engine.tiles();
        const MoveIntent intent = std::as_const(engine).moveIntent(from, to, local);
        where.append(" ").append(rawValue(intent.kind));
        if (intent.refusal) where.append(": ").append(intent.refusal->description());
        ASSERT_TRUE(engine.tiles().sharesStorageWith(tilesBefore)) << where;
        // A run that does nothing records the two tiles as they stand, the baseline for telling
        // whether a move changed them.
        const MoveOutcome unmoved = attempt(engine, from, to, [] {});

        const MoveOutcome moved = attempt(engine, from, to, [&] { engine.executeMove(from, to, local); });
        ASSERT_EQ(moved.refusal, intent.refusal) << where;
        // An accepted intent has to change at least one of the two tiles and a refused one
        // neither, so a move that quietly does nothing may not read as accepted.
        ASSERT_EQ(!sameTiles(moved, unmoved), intent.accepted()) << where;
        engine.restore(before);

        const std::optional<GameAction> action = intent.action(local);
        ASSERT_EQ(action.has_value(), intent.kind != MoveIntentKind::none) << where;
        // A gift straight to an ally's tile knows no siege rule of its own:
        // only a move refuses a besieged ally from outside.
        const bool besiegedAlly = intent.kind == MoveIntentKind::allyHelp &&
                                  intent.refusal == E(E::TileUnderSiegeCannotReceiveTransfers{to});
        // Moves of kind none end here for want of a command and so stay out of the two sets below.
        // Ally help has to be seen refused for another reason than the siege, such as a full tile.
        if (!action || besiegedAlly) continue;
        world.replay.restore(before);
        GameActionDispatcher dispatcher;
        const MoveOutcome sent = attempt(world.replay, from, to, [&] {
          dispatcher.dispatch(*action, world.replay, local, to.shardID());
        });
        // A command the rules take without moving anything counts as none.
        ASSERT_EQ(!sent.refusal && !sameTiles(sent, unmoved), intent.accepted()) << where;
        if (intent.accepted()) {
          // The move rule and the command must leave the same LR, owner and unit on both tiles,
          // not merely both succeed.
          ASSERT_TRUE(sameTiles(sent, moved)) << where;
          accepted.insert(intent.kind);
        } else {
          refused.insert(intent.kind);
        }
      }
    }
  }
  // The worlds must offer every kind of move both ways for the agreement to
  // mean much.
  const std::set<MoveIntentKind> every{MoveIntentKind::claim, MoveIntentKind::transfer, MoveIntentKind::allyHelp,
                                       MoveIntentKind::attack};
  EXPECT_EQ(accepted, every);
  EXPECT_EQ(refused, every);
}

}  // namespace
}  // namespace tilora
