// Seeded random commands through the engine's action table, applied the way
// the command dispatcher applies them (with the events derived around the
// rule): every case, with ordinary and extreme amounts and coordinates, over
// a small world of four factions. Whatever comes, only the engine's refusal may escape, no stock or
// tile goes negative, no tile belongs to a player the world does not know,
// and a refusal leaves the world as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/base/random.hpp"
#include "core/dispatch/event_derivation.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_grid_bounds.hpp"
#include "core/model/shop_catalog.hpp"

namespace tilora {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kGrid = hex_grid::maxAxialMagnitude;

const std::string randomActionLocal(GameWorldEngine::localPlayerID);
const std::string randomActionRival = "rival";
const std::string randomActionAlly = "ally";
const std::string computer = "computer";

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Draws field values for a command: mostly ones that reach deep into the
// rules, now and then the extremes a hostile or broken peer could send.
class ActionDraw {
 public:
  ActionDraw(RandomSource& random, const GameWorldEngine& engine) : random_(random), engine_(engine) {}

  bool chance(std::int64_t percent) { return random_.nextInt(1, 100) <= percent; }

  std::int64_t amount() {
    static constexpr std::int64_t extremes[] = {kMax, kMax - 1, kMin, kMin + 1, kMax / 2, -1, 0, std::int64_t{1} << 62};
    if (chance(20)) return extremes[random_.nextInt(0, std::size(extremes) - 1)];
    return random_.nextInt(-2, 12);
  }

  HexCoordinate coordinate() {
    static constexpr std::int64_t extremes[] = {kMax, kMin, kMax - 1, kMin + 1, kGrid, -kGrid, kGrid + 1, -kGrid - 1};
    if (chance(8)) {
      const auto pick = [&] {
        return chance(50) ? extremes[random_.nextInt(0, std::size(extremes) - 1)] : random_.nextInt(-5, 5);
      };
      return {pick(), pick()};
    }
    return {random_.nextInt(-5, 5), random_.nextInt(-5, 5)};
  }

  std::string text() {
    std::vector<std::string> pool{randomActionLocal, randomActionRival, randomActionAlly, computer, "", "server", "E", "NW", "nobody"};
    for (const TradeRoute& route : engine_.tradeRoutes()) pool.push_back(route.id());
    for (const AlliedTroopLoan& loan : engine_.alliedTroopLoans()) pool.push_back(loan.id());
    for (const TileTradeOffer& offer : engine_.tileTradeOffers()) pool.push_back(offer.id);
    const auto& items = ShopCatalog::allItems();
    if (!items.empty()) pool.push_back(items[static_cast<std::size_t>(random_.nextInt(0, items.size() - 1))].id);
    return pool[static_cast<std::size_t>(random_.nextInt(0, pool.size() - 1))];
  }

  ResourceBundle bundle() {
    ResourceBundle::Amounts amounts;
    for (const auto& c : EnumTraits<ResourceType>::cases) {
      if (chance(40)) amounts[c.value] = amount();
    }
    return ResourceBundle(amounts);
  }

  double progress() {
    static constexpr double odd[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(), 1e300, -1e300};
    if (chance(20)) return odd[random_.nextInt(0, std::size(odd) - 1)];
    return random_.nextDouble(-0.5, 1.5);
  }

  template <class T>
  T value() {
    if constexpr (IsOptional<T>::value) {
      if (chance(30)) return std::nullopt;
      return value<typename T::value_type>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      return text();
    } else if constexpr (std::is_same_v<T, HexCoordinate>) {
      return coordinate();
    } else if constexpr (std::is_same_v<T, bool>) {
      return random_.nextBool();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      return amount();
    } else if constexpr (std::is_same_v<T, double>) {
      return progress();
    } else if constexpr (std::is_same_v<T, ResourceBundle>) {
      return bundle();
    } else if constexpr (std::is_enum_v<T>) {
      const auto& cases = EnumTraits<T>::cases;
      return cases[random_.nextInt(0, std::size(cases) - 1)].value;
    } else if constexpr (std::is_same_v<T, std::vector<TacticalResourceType>>) {
      std::vector<TacticalResourceType> out;
      for (std::int64_t n = random_.nextInt(0, 4); n > 0; --n) out.push_back(value<TacticalResourceType>());
      return out;
    } else {
      static_assert(!sizeof(T), "no draw for this field type");
    }
  }

 private:
  RandomSource& random_;
  const GameWorldEngine& engine_;
};

// Stands for one field of a command and turns into a drawn value of that
// field's type, so each case is built as `Case{field, field, ...}`.
struct AnyField {
  ActionDraw* draw;
  template <class T>
  operator T() const {  // NOLINT(google-explicit-constructor)
    return draw->value<T>();
  }
};

template <class Case, class... Fields>
Case buildCase(ActionDraw& draw, Fields... fields) {
  if constexpr (requires { Case{fields..., AnyField{&draw}}; }) {
    return buildCase<Case>(draw, fields..., AnyField{&draw});
  } else {
    return Case{fields...};
  }
}

template <std::size_t I>
GameAction drawCase(ActionDraw& draw) {
  return GameAction(buildCase<std::variant_alternative_t<I, GameAction::Variant>>(draw));
}

template <std::size_t... I>
GameAction drawAction(ActionDraw& draw, std::size_t index, std::index_sequence<I...>) {
  static constexpr GameAction (*builders[])(ActionDraw&) = {&drawCase<I>...};
  return builders[index](draw);
}

GameAction drawAction(ActionDraw& draw, RandomSource& random) {
  constexpr std::size_t cases = std::variant_size_v<GameAction::Variant>;
  // The turn clock is picked less often, so the world gets time to fill up.
  std::size_t index = static_cast<std::size_t>(random.nextInt(0, cases - 1));
  if (index + 2 >= cases && random.nextInt(0, 3) != 0) index = static_cast<std::size_t>(random.nextInt(0, cases - 3));
  return drawAction(draw, index, std::make_index_sequence<cases>{});
}

// The command as text for failure messages; a NaN progress has no JSON form.
std::string randomActionDescribe(const GameAction& action) {
  try {
    return action.toJson().dump();
  } catch (const std::exception&) {
    return std::string(action.actionTypeName()) + " with a non-finite field";
  }
}

PlayerState faction(const std::string& id, std::int64_t lr, HexCoordinate home, bool isAI = false) {
  return PlayerState({.id = id,
                      .displayName = "Name of " + id,
                      .factionColorHex = "#EC4899",
                      .isAI = isAI,
                      .lrBalance = lr,
                      .homeBaseCoordinate = home,
                      .maxTileLRLimit = 12});
}

class RandomActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.setIDRandomSource(ids);
    engine.combatRollProvider() = [this] { return rolls.nextUnit(); };
    GameWorldSnapshot snapshot;
    snapshot.hasPlacedHomeBase = true;
    snapshot.subscribedShards = {HexCoordinate(0, 0).shardID()};
    engine.restore(snapshot);

    engine.registerPlayer(faction(randomActionLocal, 40, {0, 0}));
    engine.registerPlayer(faction(randomActionRival, 20, {4, 0}));
    engine.registerPlayer(faction(randomActionAlly, 20, {-3, 0}));
    engine.registerPlayer(faction(computer, 20, {0, 4}, true));
    own({0, 0}, randomActionLocal, 6, true);
    own({1, 0}, randomActionLocal, 6, false, RegionalImprovement::market);
    own({0, 1}, randomActionLocal, 5);
    own({1, -1}, randomActionLocal, 4);
    own({4, 0}, randomActionRival, 6, true);
    own({3, 0}, randomActionRival, 5, false, RegionalImprovement::market);
    own({3, 1}, randomActionRival, 3);
    own({-3, 0}, randomActionAlly, 6, true);
    own({-2, 0}, randomActionAlly, 4);
    own({-2, 1}, randomActionAlly, 4);
    own({0, 4}, computer, 6, true);
    own({0, 3}, computer, 5);
    engine.setPlayerResources(randomActionLocal, ResourceBundle(50, 50, 50));
    // Stocks at the edge of the range: a gain of a few units must be refused.
    engine.setPlayerResources(randomActionRival, ResourceBundle(kMax - 10, 5, 5));
    engine.setPlayerResources(randomActionAlly, ResourceBundle(5, 5, kMax));
    engine.setPlayerResources(computer, ResourceBundle(20, 20, 20));
  }

  void own(HexCoordinate c, const std::string& owner, std::int64_t lr, bool home = false,
           std::optional<RegionalImprovement> improvement = std::nullopt) {
    HexTile t = HexTile::generateWildTile(c);
    t.ownership = TileOwnership::owned(owner);
    t.lr = lr;
    t.isHomeBase = home;
    t.improvement = improvement;
    t.landmark.reset();
    engine.setTile(std::move(t));
  }

  // No negative reserve, stock or tile power, no owner without a record.
  void expectSoundWorld(const GameAction& action) const {
    for (const auto& [id, player] : engine.players()) {
      EXPECT_GE(player.lrBalance, 0) << id << " after " << randomActionDescribe(action);
    }
    for (const auto& [id, stock] : engine.playerResources()) {
      for (const auto& [type, count] : stock.amounts()) {
        EXPECT_GT(count, 0) << id << " " << rawValue(type) << " after " << randomActionDescribe(action);
      }
    }
    for (const HexTile& t : engine.tiles()) {
      EXPECT_GE(t.lr, 0) << t.coordinate().description() << " after " << randomActionDescribe(action);
      if (const auto owner = t.ownership.ownerID()) {
        EXPECT_TRUE(engine.players().contains(*owner))
            << t.coordinate().description() << " owned by " << *owner << " after " << randomActionDescribe(action);
      }
    }
  }

  // The world after a refusal equals the one before, but for wild tiles that
  // look-ups generated.
  static void expectUnchanged(const GameWorldSnapshot& before, GameWorldSnapshot after, const GameAction& action,
                              const std::string& refusal) {
    const auto context = [&] { return randomActionDescribe(action) + " refused with \"" + refusal + "\""; };
    // Unchanged maps share their storage, which makes this first test cheap.
    if (!(after.tiles == before.tiles)) expectOnlyWildTilesAdded(before.tiles, after.tiles, context);
    after.tiles = before.tiles;
    if (!(after == before)) {
      const Json was = before.toJson();
      const Json now = after.toJson();
      for (auto it = was.begin(); it != was.end(); ++it) {
        if (!now.contains(it.key()) || now[it.key()] != it.value())
          ADD_FAILURE() << it.key() << " changed by " << context();
      }
    }
  }

  template <class Context>
  static void expectOnlyWildTilesAdded(const TileMap& before, const TileMap& after, const Context& context) {
    for (const HexTile& t : after) {
      const HexTile* was = before.find(t.coordinate());
      if (was) {
        EXPECT_EQ(t, *was) << t.coordinate().description() << " changed by " << context();
      } else {
        EXPECT_EQ(t, HexTile::generateWildTile(t.coordinate()))
            << "only generated wild tiles may appear: " << context();
      }
    }
    for (const HexTile& t : before) {
      EXPECT_NE(after.find(t.coordinate()), nullptr) << t.coordinate().description() << " lost by " << context();
    }
  }

  ManualClock clock{Date(800'000'000)};
  SeededRandomSource ids{11};
  SeededRandomSource rolls{12};
  GameWorldEngine engine{false, 2, clock};
};

TEST_F(RandomActionTest, OnlyRefusalsEscapeAndRefusalsChangeNothing) {
  SeededRandomSource random(20241224);
  ActionDraw draw(random, engine);
  std::int64_t accepted = 0;
  for (int step = 0; step < 2500 && !HasFailure(); ++step) {
    const GameAction action = drawAction(draw, random);
    const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
    try {
      // The dispatcher's path: the events around the rule, and the table.
      applyAndDeriveEvents(action, engine);
      ++accepted;
    } catch (const GameEngineError& e) {
      expectUnchanged(before, engine.exportSnapshot(0, 0), action, e.description());
    } catch (const std::exception& e) {
      ADD_FAILURE() << "step " << step << ": " << randomActionDescribe(action) << " threw " << e.what();
    }
    expectSoundWorld(action);
    clock.advance(30);
  }
  // A run where nearly everything is refused would prove little.
  EXPECT_GT(accepted, 250);
}

}  // namespace
}  // namespace tilora
