#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/game_world_engine.hpp"

namespace tilora {
namespace {

// Actions whose rule has not landed yet. Each rule family that lands removes
// its rows here (and from the pending list of the action table).
const std::set<std::string> pendingActions = {};

// One action of every case, with its fields at their defaults and the actor
// set to a player the world does not know.
template <std::size_t I>
GameAction actionOfCase() {
  std::variant_alternative_t<I, GameAction::Variant> c{};
  if constexpr (requires { c.playerID; }) c.playerID = "stranger";
  return GameAction(std::move(c));
}

template <std::size_t... I>
std::vector<GameAction> oneOfEachCase(std::index_sequence<I...>) {
  return {actionOfCase<I>()...};
}

std::vector<GameAction> oneOfEachCase() {
  return oneOfEachCase(std::make_index_sequence<std::variant_size_v<GameAction::Variant>>());
}

TEST(EngineDispatchTest, ActionsWithoutTheirRuleYetAreRefusedByName) {
  ManualClock clock{Date(1000)};
  GameWorldEngine engine(false, 2, clock);

  std::set<std::string> refused;
  for (const GameAction& action : oneOfEachCase()) {
    const std::string name(action.actionTypeName());
    SCOPED_TRACE(name);
    const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
    const auto idleBefore = engine.idleTurnsByPlayer();
    try {
      engine.dispatch(action);
    } catch (const UnsupportedActionError& e) {
      refused.insert(name);
      EXPECT_EQ(e.actionName(), name);
      EXPECT_EQ(std::string(e.what()), "The action " + name + " is not available yet.");
      // Refused before anything changed, and no activity is counted.
      EXPECT_EQ(engine.exportSnapshot(0, 0), before);
      EXPECT_EQ(engine.idleTurnsByPlayer(), idleBefore);
    } catch (const GameEngineError&) {
      // A landed rule refusing the unknown actor.
    }
  }
  EXPECT_EQ(refused, pendingActions);
}

}  // namespace
}  // namespace tilora
