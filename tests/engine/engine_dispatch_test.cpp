#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_grid_bounds.hpp"

namespace tilora {
namespace {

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

// Where `json` holds a coordinate (an object with "q" and "r").
void coordinatePaths(const Json& json, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
  if (json.is_object() && json.contains("q") && json.contains("r")) {
    out.push_back(at);
  } else if (json.is_object()) {
    for (auto it = json.begin(); it != json.end(); ++it) coordinatePaths(it.value(), at / it.key(), out);
  } else if (json.is_array()) {
    for (std::size_t i = 0; i < json.size(); ++i) coordinatePaths(json[i], at / i, out);
  }
}

TEST(EngineDispatchTest, CoordinatesOffTheUsableGridAreRefusedBeforeAnyRule) {
  ManualClock clock{Date(1000)};
  GameWorldEngine engine(false, 2, clock);
  const std::string me(GameWorldEngine::localPlayerID);
  engine.registerPlayer(
      PlayerState({.id = me, .displayName = "Ada", .factionColorHex = "#EC4899", .lrBalance = 20, .homeBaseCoordinate = {0, 0}}));
  const std::int64_t edge = hex_grid::maxAxialMagnitude;
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();

  // Every case with its optional coordinates present, then each coordinate
  // in turn moved off the grid.
  const std::map<std::string, std::vector<std::string>> optionalCoordinates = {
      {"claimWildTile", {"source"}},
      {"useUnitAbility", {"target"}},
      {"openTradeRoute", {"sourceCoordinate", "destinationCoordinate"}},
      {"reinforceAlly", {"source"}},
      {"proposeTileTrade", {"requestedTile"}},
  };
  std::vector<GameAction> actions;
  for (const GameAction& plain : oneOfEachCase()) {
    Json json = plain.toJson();
    Json& fields = json.begin().value();
    if (fields.is_object() && fields.contains("playerID")) fields["playerID"] = me;
    if (const auto keys = optionalCoordinates.find(json.begin().key()); keys != optionalCoordinates.end()) {
      for (const std::string& key : keys->second) fields[key] = HexCoordinate(1, 0).toJson();
    }
    std::vector<Json::json_pointer> paths;
    coordinatePaths(json, Json::json_pointer(), paths);
    for (const Json::json_pointer& path : paths) {
      for (const HexCoordinate off : {HexCoordinate(edge + 1, 0), HexCoordinate(0, -edge - 1), HexCoordinate(max, max),
                                      HexCoordinate(-max - 1, 0)}) {
        Json moved = json;
        moved[path] = off.toJson();
        actions.push_back(GameAction::fromJson(moved));
        // The replaced coordinate is really part of the action.
        EXPECT_NE(actions.back(), plain) << moved.dump();
      }
    }
  }
  std::set<std::string> covered;
  for (const GameAction& action : actions) {
    SCOPED_TRACE(action.toJson().dump());
    covered.insert(std::string(action.actionTypeName()));
    const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
    try {
      engine.dispatch(action);
      ADD_FAILURE() << "accepted";
    } catch (const GameEngineError& e) {
      EXPECT_EQ(e, GameEngineError(GameEngineError::TileNotOwnedByPlayer{}));
    }
    // Not even a wild tile is generated.
    EXPECT_EQ(engine.exportSnapshot(0, 0), before);
  }
  // Among them the cases whose only coordinates are optional ones.
  for (const char* name : {"openTradeRoute", "relocateHomeBase", "triggerHivePulse", "activateSiphon"}) {
    EXPECT_TRUE(covered.contains(name)) << name;
  }

  // The edge itself is still on the grid: the home base may move to a tile
  // held there.
  HexTile atEdge = HexTile::generateWildTile({edge, -edge});
  atEdge.ownership = TileOwnership::owned(me);
  engine.setTile(atEdge);
  engine.dispatch(GameAction(GameAction::RelocateHomeBase{me, {edge, -edge}, true}));
  EXPECT_EQ(engine.players().at(me).homeBaseCoordinate, HexCoordinate(edge, -edge));
}

// Power amounts a command moves must be positive: a negative or zero one is
// refused as bad input, before anything changes, however small it is.
TEST(EngineDispatchTest, NonPositivePowerAmountsAreRefused) {
  ManualClock clock{Date(1000)};
  GameWorldEngine engine(false, 2, clock);
  const std::string me(GameWorldEngine::localPlayerID);
  engine.registerPlayer(
      PlayerState({.id = me, .displayName = "Ada", .factionColorHex = "#EC4899", .lrBalance = 20, .homeBaseCoordinate = {0, 0}}));
  engine.claimTileInternal({0, 0}, me, true, 3);
  constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
  using A = GameAction;
  const GameAction refused[] = {
      A::ReinforceTile{me, {0, 0}, -2},       A::ReinforceTile{me, {0, 0}, min},
      A::ReinforceTile{me, {0, 0}, 0},        A::UpgradeTileAttack{me, {0, 0}, -5},
      A::UpgradeTileAttack{me, {0, 0}, min},  A::UpgradeTileDefense{me, {0, 0}, -1},
  };
  for (const GameAction& action : refused) {
    SCOPED_TRACE(action.toJson().dump());
    const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
    try {
      engine.dispatch(action);
      ADD_FAILURE() << "accepted";
    } catch (const GameEngineError& e) {
      EXPECT_EQ(e, GameEngineError(GameEngineError::InsufficientLR{1, 0}));
    }
    EXPECT_EQ(engine.exportSnapshot(0, 0), before);
  }
  // One LR still goes through.
  engine.dispatch(A::ReinforceTile{me, {0, 0}, 1});
  engine.dispatch(A::UpgradeTileAttack{me, {0, 0}, 1});
  EXPECT_EQ(engine.tile({0, 0}).lr, 4);
  EXPECT_EQ(engine.players().at(me).lrBalance, 18);
}

}  // namespace
}  // namespace tilora
