// The border between the device's grid and the backend's: hexes, shards,
// commands, tile rows and presentation events, with the local player's id
// swapped on the way out.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "tests/app/sync/recording_sync_host.hpp"

namespace tilora::app {
namespace {

using A = GameAction;
using E = GamePresentationEvent;

// This latitude falls in the 25.75 band: 25.7617 / 0.25 is about 103.05, which rounds to 103.
const GeoCoordinate miami{25.7617, -80.1918};
// The frame holds what a conversion to the backend's form needs: the anchor the local hexes are
// measured from, and the id that stands in for the local player's.
const CanonicalFrame frame{miami, "player-abcdef12"};
const std::string local(GameWorldEngine::localPlayerID);

// Expected values below are built with the conversion under test, so the tables check which fields
// are converted and not the arithmetic. The arithmetic is covered by the round trip and the band
// cases.
HexCoordinate canon(HexCoordinate h) { return toCanonicalHex(h, miami); }

TEST(CanonicalHexTest, LocalHexesComeBackFromTheCanonicalGridAroundManyAnchors) {
  // The anchors cover both hemispheres, latitudes just either side of a band edge (12.1249 goes to
  // 12.0, 12.1251 to 12.25), places close to the equator and the zero meridian, and one close to
  // the 180th meridian.
  const std::vector<GeoCoordinate> anchors = {
      miami,          {-33.8688, 151.2093}, {12.1249, 8.5},  {12.1251, -8.5}, {-12.1251, 3.0},
      {0.0001, 0.001}, {64.1466, -21.9426}, {51.5072, -0.1276}, {-0.124, 179.9},
  };
  // The distant hexes matter because any drift between the two grids grows with the distance from
  // the anchor, and a round trip that is right near (0, 0) could still miss by one hex far out.
  const std::vector<HexCoordinate> hexes = {{0, 0}, {1, -1}, {-7, 3}, {40, -25}, {-60, 60}, {120, 0}, {0, -150}};
  for (const GeoCoordinate& anchor : anchors) {
    for (const HexCoordinate& h : hexes) {
      const HexCoordinate k = toCanonicalHex(h, anchor);
      EXPECT_EQ(toLocalHex(k, anchor), h) << anchor.latitude << "," << anchor.longitude << " " << h.q << "," << h.r;
      // The same grid the rest of the program exchanges.
      EXPECT_EQ(k, h.canonicalGlobalCoordinate(anchor));
    }
  }
}

TEST(CanonicalHexTest, TwoDevicesWithDifferentAnchorsAgreeOnTheCanonicalHexRowAndShard) {
  // Device B's anchor is the centre of hex (5, -3) of device A, in the same
  // quarter-degree band, so B's hex (h - (5, -3)) has the centre of A's h.
  const GeoCoordinate anchorA = miami;
  // With this offset A's hex (9, 4) is B's (4, 7): 9 - 5 and 4 + 3. Both name the same ground and
  // must give one canonical hex.
  const HexCoordinate offset(5, -3);
  const GeoCoordinate anchorB = offset.centerCoordinate(anchorA);
  // The canonical grid depends on the anchor's latitude band. Were the two anchors in different
  // bands, the devices would convert to different grids and the comparisons below would mean
  // nothing, so the test stops here.
  ASSERT_EQ(canonicalBandLatitude(anchorA.latitude), canonicalBandLatitude(anchorB.latitude));
  for (const HexCoordinate h : {HexCoordinate(0, 0), HexCoordinate(9, 4), HexCoordinate(-20, 13)}) {
    const HexCoordinate onB(h.q - offset.q, h.r - offset.r);
    const HexCoordinate kA = toCanonicalHex(h, anchorA);
    EXPECT_EQ(toCanonicalHex(onB, anchorB), kA);
    // Each tile is generated from its own device's coordinate, so the rows are compared by
    // coordinate and shard id and not as a whole.
    const HexTile tileA = HexTile::generateWildTile(h);
    const HexTile tileB = HexTile::generateWildTile(onB);
    const auto rowA = canonicalRow(tileA, {anchorA, "p"}, Date(0));
    const auto rowB = canonicalRow(tileB, {anchorB, "p"}, Date(0));
    EXPECT_EQ(rowA.coordId(), rowB.coordId());
    EXPECT_EQ(rowA.shardId(), rowB.shardId());
  }
}

// A band is the latitude divided by 0.25, rounded and multiplied back: 12.125 gives 48.5, then 49,
// then 12.25. Rounding halves to even would give 12.0 there, and rounding halves upwards would
// turn -12.125 into -12.0, so the mirrored pairs tell these apart. Latitudes such as 12.125 are
// exact in binary, so they are true halves.
TEST(CanonicalHexTest, QuarterDegreeBandsRoundHalvesAwayFromZero) {
  const std::vector<std::pair<double, double>> cases = {
      {12.125, 12.25}, {-12.125, -12.25}, {12.1249, 12.0}, {12.1251, 12.25}, {0.125, 0.25},
      {-0.125, -0.25}, {12.375, 12.5},    {-0.1249, 0.0},  {89.99, 90.0},    {0.0, 0.0},
  };
  for (const auto& [latitude, band] : cases) EXPECT_DOUBLE_EQ(canonicalBandLatitude(latitude), band) << latitude;
}

TEST(CanonicalHexTest, ACentreExactlyOnAHalfBandTakesTheBandAwayFromZero) {
  // An anchor exactly on 12.125 (and its mirror) is the centre of hex (0, 0).
  for (const double latitude : {12.125, -12.125}) {
    const GeoCoordinate anchor{latitude, 10.0};
    // The canonical grid has its origin at the band latitude and longitude zero, whatever the
    // anchor's own longitude is.
    const HexCoordinate expected = HexCoordinate::from(anchor, GeoCoordinate{latitude > 0 ? 12.25 : -12.25, 0.0});
    EXPECT_EQ(toCanonicalHex(HexCoordinate(0, 0), anchor), expected) << latitude;
    // The band nearer to zero must give another hex, or the check above would pass with either
    // rounding.
    EXPECT_NE(toCanonicalHex(HexCoordinate(0, 0), anchor),
              HexCoordinate::from(anchor, GeoCoordinate{latitude > 0 ? 12.0 : -12.0, 0.0}));
  }
}

// Outgoing, the local id becomes the remote one; incoming, the remote id becomes the local one.
// Other players' ids pass unchanged both ways.
TEST(CanonicalHexTest, PlayerIdsAreSwappedAtTheBorderOnly) {
  EXPECT_EQ(toRemotePlayerID(local, "player-1"), "player-1");
  EXPECT_EQ(toRemotePlayerID("player-9", "player-1"), "player-9");
  EXPECT_EQ(toLocalPlayerID("player-1", "player-1"), local);
  EXPECT_EQ(toLocalPlayerID("player-9", "player-1"), "player-9");
}

TEST(ActiveCanonicalShardTest, FollowsTheCandidateWhilePlacingAndTheHomeBaseAfter) {
  QTemporaryDir dir;
  FilePreferenceStore prefs(dir.path().toStdString());
  testing::RecordingSyncHost host(prefs);
  host.anchor = miami;
  host.placeHome();
  // The candidate lies far from home so that the two shards differ, which the last check confirms.
  // It stays set once placing ends, so the home base must win because of the flag and not for lack
  // of a candidate.
  const HexCoordinate far(400, -300);
  host.candidate = far;
  host.placing = true;
  EXPECT_EQ(activeCanonicalShardID(host), canon(far).shardID());
  host.placing = false;
  EXPECT_EQ(activeCanonicalShardID(host), canon(host.localPlayer().homeBaseCoordinate).shardID());
  EXPECT_NE(canon(far).shardID(), canon(host.localPlayer().homeBaseCoordinate).shardID());
}

// ---- Commands ---------------------------------------------------------------------

const HexCoordinate h1(3, -2), h2(4, -2), h3(-5, 7);

// A command as the device holds it and as the backend should get it. The target and source are in
// local hexes, and an empty one means that the command must report none.
struct ActionCase {
  std::string name;
  GameAction local;
  GameAction canonical;
  std::optional<HexCoordinate> target;
  std::optional<HexCoordinate> source;
};

// Amounts, other players' ids, factions and directions are the same in both columns, so converting
// too much fails as well as converting too little. Two rows are easy to misread: an ability
// without a target reports its source hex as the target too, and a trade route reports neither hex
// even when it has both ends.
std::vector<ActionCase> actionCases() {
  const std::string R = frame.remotePlayerID;
  const ResourceBundle some({{ResourceType::wood, 2}});
  return {
      {"reinforce", A::ReinforceTile{local, h1, 3}, A::ReinforceTile{R, canon(h1), 3}, h1, {}},
      {"claim with source", A::ClaimWildTile{local, h2, h1}, A::ClaimWildTile{R, canon(h2), canon(h1)}, h1, h2},
      {"claim without source", A::ClaimWildTile{local, std::nullopt, h1}, A::ClaimWildTile{R, std::nullopt, canon(h1)},
       h1, {}},
      {"attack", A::LaunchTacticalAttack{local, h2, h1, 4}, A::LaunchTacticalAttack{R, canon(h2), canon(h1), 4}, h1,
       h2},
      {"ability with target", A::UseUnitAbility{local, h2, h3}, A::UseUnitAbility{R, canon(h2), canon(h3)}, h3, h2},
      {"ability without target", A::UseUnitAbility{local, h2, std::nullopt},
       A::UseUnitAbility{R, canon(h2), std::nullopt}, h2, h2},
      {"walk progress", A::RecordWalkProgress{local, h3, 0.5}, A::RecordWalkProgress{R, canon(h3), 0.5}, h3, {}},
      {"relocate", A::RelocateHomeBase{local, h3, true}, A::RelocateHomeBase{R, canon(h3), true}, h3, {}},
      {"route with ends",
       A::OpenTradeRoute{local, "faction-x", h1, h2, 3, some, {}},
       A::OpenTradeRoute{R, "faction-x", canon(h1), canon(h2), 3, some, {}}, {}, {}},
      {"route without ends", A::OpenTradeRoute{local, "faction-x", std::nullopt, std::nullopt, 3, some, {}},
       A::OpenTradeRoute{R, "faction-x", std::nullopt, std::nullopt, 3, some, {}}, {}, {}},
      {"ally", A::ReinforceAlly{local, h1, 5, h2}, A::ReinforceAlly{R, canon(h1), 5, canon(h2)}, h1, h2},
      {"tile trade", A::ProposeTileTrade{local, "p2", h1, h3, some, {}},
       A::ProposeTileTrade{R, "p2", canon(h1), canon(h3), some, {}}, h1, h3},
      {"hive", A::TriggerHivePulse{local, h1, HivePulseVariant::mixed},
       A::TriggerHivePulse{R, canon(h1), HivePulseVariant::mixed}, h1, {}},
      {"ranged", A::LaunchRangedAttack{local, h2, h3, RangedAttackKind::directionalBeamExplode, 2},
       A::LaunchRangedAttack{R, canon(h2), canon(h3), RangedAttackKind::directionalBeamExplode, 2}, h3, h2},
      {"siphon", A::ActivateSiphon{local, h1, "north"}, A::ActivateSiphon{R, canon(h1), "north"}, h1, {}},
      {"war", A::DeclareWar{local, "faction-x"}, A::DeclareWar{R, "faction-x"}, {}, {}},
      {"send", A::SendLR{local, "p2", 7}, A::SendLR{R, "p2", 7}, {}, {}},
      {"turn", A::ProcessTurn{}, A::ProcessTurn{}, {}, {}},
      {"hourly turn", A::ProcessHourlyTurn{}, A::ProcessHourlyTurn{}, {}, {}},
  };
}

TEST(CanonicalizeActionTest, ConvertsEveryCoordinateAndTheLocalPlayerIdOnly) {
  for (const ActionCase& c : actionCases()) {
    EXPECT_EQ(canonicalizeAction(c.local, frame), c.canonical) << c.name;
    // No location fix is passed, so the hex has to come from the command itself.
    EXPECT_EQ(coordinateForAction(c.local, miami, std::nullopt), c.target) << c.name;
    EXPECT_EQ(sourceCoordinateForAction(c.local), c.source)
        << c.name;
  }
}

// This claim carries no hex of its own. Without a fix there is no target; with one, the position
// is turned into a local hex, here h3 since the fix is at its centre. Its canonical form changes
// the player id alone.
TEST(CanonicalizeActionTest, TheUnderfootClaimActsOnTheHexUnderTheLastFixOnly) {
  const A action = A::ClaimUnderfootTile{local};
  EXPECT_EQ(coordinateForAction(action, miami, std::nullopt), std::nullopt);
  const GeoCoordinate spot = h3.centerCoordinate(miami);
  const LocationFix fix{spot, Date(0), 5, 0, -1};
  EXPECT_EQ(coordinateForAction(action, miami, fix), h3);
  EXPECT_EQ(canonicalizeAction(action, frame), GameAction(A::ClaimUnderfootTile{frame.remotePlayerID}));
}

// ---- Tile rows ------------------------------------------------------------------------

TEST(CanonicalRowTest, OwnersResourcesBuildingsAndUnitsAreWrittenInTheBackendsForm) {
  HexTile wild = HexTile::generateWildTile(h1, TerrainBiome::grassland);
  // The zero amount of wood must be left out of the row, while the three stone are written under
  // the backend's name for them.
  wild.naturalResources = ResourceBundle({{ResourceType::wood, 0}, {ResourceType::stone, 3}});
  // Cleared explicitly, so that the check for an empty node does not depend on what the generator
  // put there.
  wild.resourceNode = std::nullopt;
  const auto wildRow = canonicalRow(wild, frame, Date(1234));
  // Row ids and shard are taken from the canonical hex, with the id written as q:r.
  const HexCoordinate k = canon(h1);
  EXPECT_EQ(wildRow.coordId(), std::to_string(k.q) + ":" + std::to_string(k.r));
  EXPECT_EQ(wildRow.q(), k.q);
  EXPECT_EQ(wildRow.shardId(), k.shardID().description());
  EXPECT_EQ(wildRow.ownerId(), std::nullopt);
  EXPECT_EQ(wildRow.naturalResources(), (SupabaseHexTileRow::NaturalResources{{"Stone", 3}}));
  EXPECT_EQ(wildRow.unitType(), std::nullopt);
  // A tile without a unit still gets tier 1, though its unit type stays empty.
  EXPECT_EQ(wildRow.unitTier(), 1);
  EXPECT_EQ(wildRow.resourceNode(), std::nullopt);
  EXPECT_EQ(wildRow.updatedAt(), Date(1234));

  struct OwnerCase {
    std::string owner;
    std::string written;
  };
  for (const OwnerCase& c : {OwnerCase{local, frame.remotePlayerID}, OwnerCase{"player-rival", "player-rival"}}) {
    HexTile owned = wild;
    owned.ownership = TileOwnership::owned(c.owner);
    EXPECT_EQ(canonicalRow(owned, frame, Date(0)).ownerId(), c.written);
  }

  HexTile building = wild;
  building.baseImprovement = HomeBaseImprovement::townHall;
  // The improvement is written for a home base only. The same town hall on a tile that is not one
  // leaves the field empty.
  building.isHomeBase = false;
  EXPECT_EQ(canonicalRow(building, frame, Date(0)).baseImprovement(), std::nullopt);
  building.isHomeBase = true;
  EXPECT_EQ(canonicalRow(building, frame, Date(0)).baseImprovement(), "Town Hall");

  struct TierCase {
    std::int64_t tier;
    std::int64_t written;
  };
  // Tiers are held within 1 to 3 on the way out: 0 is raised to 1, 2 stays and 5 is lowered to 3.
  for (const TierCase& c : {TierCase{0, 1}, TierCase{2, 2}, TierCase{5, 3}}) {
    HexTile unit = wild;
    unit.combatUnit = CombatUnitState(CombatUnitType::archer);
    unit.combatUnit->tier = c.tier;
    const auto row = canonicalRow(unit, frame, Date(0));
    EXPECT_EQ(row.unitTier(), c.written) << c.tier;
    EXPECT_EQ(row.unitType(), "Archer");
  }
}

// ---- Presentation events ----------------------------------------------------------------

TEST(LocalizeEventTest, EveryCoordinateOfAServerEventComesBackToTheLocalGrid) {
  const HexCoordinate k1 = canon(h1), k2 = canon(h2), k3 = canon(h3);
  // The event arrives in canonical hexes, k2 as source and k1 as target. The expected copy differs
  // in those two fields alone, so a change to the figures or the ids would also fail.
  CombatResolution resolution("p2", local, k2, k1, 3, 10, 8, true, 0.6, 0.25, {}, "won");
  CombatResolution localResolution = resolution;
  localResolution.sourceTile = h2;
  localResolution.targetTile = h1;
  E::RangedAttackFired ranged;
  ranged.source = k1;
  ranged.target = k2;
  // Both lists hold hexes too, so their elements need converting one by one and must keep their
  // order.
  ranged.rayCoords = {k1, k3};
  ranged.affectedCoords = {k3};
  ranged.playerID = "p2";
  E::RangedAttackFired rangedLocal = ranged;
  rangedLocal.source = h1;
  rangedLocal.target = h2;
  rangedLocal.rayCoords = {h1, h3};
  rangedLocal.affectedCoords = {h3};
  // A claim without a source must stay without one and not gain a converted default hex.
  E::WildTileClaimed noSource{std::nullopt, k1, "p2", 0, {}};
  // This event holds no hex and has to come back unchanged. The conversion is given an anchor but
  // no remote id, so player ids are not swapped here.
  E::LRSent sent{"p2", local, 4};

  const std::vector<std::pair<E, E>> cases = {
      {E::TacticalAttackResolved{resolution, 4}, E::TacticalAttackResolved{localResolution, 4}},
      {ranged, rangedLocal},
      {noSource, E::WildTileClaimed{std::nullopt, h1, "p2", 0, {}}},
      {E::WildTileClaimed{k2, k1, "p2", 0, {}}, E::WildTileClaimed{h2, h1, "p2", 0, {}}},
      {sent, sent},
  };
  for (const auto& [remote, expected] : cases) {
    EXPECT_EQ(localizePresentationEvent(remote, miami), expected) << remote.id();
  }
}

}  // namespace
}  // namespace tilora::app
