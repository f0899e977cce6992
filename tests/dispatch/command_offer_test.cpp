// The offers a screen words: each is offered where the core says so, and
// what it carries is what the dispatcher then takes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/dispatch/command_offer.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using rules_test::local;
using rules_test::ownedTile;
using rules_test::player;
using rules_test::wildTile;
using A = GameAction;

const std::string neighbourFaction = "rival-b";

// The four neighbours of the base each lie one step away, so distance cannot explain why one is
// offered and another is not.
class RelocationOfferTest : public rules_test::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    addPlayer(player(local, 12));
    addPlayer(player(neighbourFaction, 4));
    HexTile home = ownedTile(base, local, 6);
    home.isHomeBase = true;
    put(home);
    put(ownedTile(field, local, 3));
    HexTile besieged = ownedTile(besiegedField, local, 3);
    besieged.isUnderSiege = true;
    put(besieged);
    put(wildTile(wild));
    put(ownedTile(rivals, neighbourFaction, 3));
  }

  const HexCoordinate base{0, 0};
  const HexCoordinate field{1, 0};
  const HexCoordinate besiegedField{0, 1};
  const HexCoordinate wild{-1, 0};
  const HexCoordinate rivals{0, -1};
};

TEST_F(RelocationOfferTest, IsOfferedOnlyOnAnOwnFieldOutOfSiege) {
  struct Case {
    const char* name;
    HexCoordinate target;
    bool offered;
  };
  const Case cases[] = {
      {"own field", field, true},
      {"the home base itself", base, false},
      {"besieged own field", besiegedField, false},
      {"wild tile", wild, false},
      {"rival's tile", rivals, false},
      {"nothing stored there", {5, 5}, false},
  };
  for (const Case& c : cases) {
    // An empty optional means no offer at all, which is different from an offer whose check
    // refuses. Presence is what each row tests, so accepted() is not looked at here.
    const std::optional<CommandOffer> offer = relocationOffer(engine, local, c.target, true);
    EXPECT_EQ(offer.has_value(), c.offered) << c.name;
  }
}

TEST_F(RelocationOfferTest, CarriesTheMoveTheDispatcherTakes) {
  const std::optional<CommandOffer> offer = relocationOffer(engine, local, field, false);
  ASSERT_TRUE(offer);
  ASSERT_TRUE(offer->accepted()) << offer->check.refusalText();
  // The last argument of relocationOffer comes back as the command's third field, so the false
  // passed above must reappear here.
  EXPECT_EQ(offer->command, A(A::RelocateHomeBase{local, field, false}));
  EXPECT_FALSE(offer->firstCommand);
  GameActionDispatcher dispatcher(8, 8, clock, ids);
  // Dispatch changes the engine in place. The player's homeBaseCoordinate and the isHomeBase flags
  // of both tiles have to move together, or the world would hold two homes or none.
  dispatcher.dispatch(*offer->command, engine, local, field.shardID());
  EXPECT_EQ(engine.players().at(local).homeBaseCoordinate, field);
  EXPECT_TRUE(engine.tile(field).isHomeBase);
  EXPECT_FALSE(engine.tile(base).isHomeBase);
  // The new home is the home now: nothing more to offer there.
  EXPECT_FALSE(relocationOffer(engine, local, field, false));
  // The old base is a plain own field after the move, so it is offered again: the answer follows
  // the current home, not the coordinate that was home first.
  EXPECT_TRUE(relocationOffer(engine, local, base, false));
}

}  // namespace
}  // namespace tilora
