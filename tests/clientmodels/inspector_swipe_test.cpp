/*
 * Checks which swipe actions a map tile offers and how the swipe moves on screen. The resolver
 * takes a context describing the tile and returns at most one action to the right and one to the
 * left, depending on whether the tile is a rival's, wild or the player's own. The helpers build
 * contexts in which the main right action can be possible, and the tests then take away one
 * condition at a time. The physics functions work on plain numbers: the finger's travel becomes a
 * damped offset, a progress value and a detent that reports when a side is newly reached.
 */
#include "core/clientmodels/inspector_swipe.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tilora {
namespace {

namespace kind = tileInspectorSwipeActionKind;
using Tone = TileInspectorSwipeTone;
using Dir = TileInspectorSwipeDirection;

const HexCoordinate kTile{4, 7};
// One step from kTile and different from it, so an action that mixed up source and target would
// not compare equal.
const HexCoordinate kSource{3, 7};

// Everything an attack or a declaration of war needs is set, which leaves the outcome to the
// relation and the available LR. An empty relation stands for a rival with no known standing.
TileInspectorSwipeContext rival(std::optional<DiplomaticRelation> relation, std::int64_t availableLR = 5) {
  TileInspectorSwipeContext c;
  c.tileCoordinate = kTile;
  c.isRivalOwned = true;
  c.ownerID = "player-rival";
  c.relation = relation;
  c.activeAttackSourceCoordinate = kSource;
  c.activeAttackSourceAvailableLR = availableLR;
  c.canBookmark = true;
  return c;
}

// Meets each condition for a claim when distance is 1; a larger distance blocks it.
TileInspectorSwipeContext wild(std::int64_t distance) {
  TileInspectorSwipeContext c;
  c.tileCoordinate = kTile;
  c.isWild = true;
  c.distanceToOwned = distance;
  c.canClaimSelectedTile = true;
  c.activeAttackSourceCoordinate = kSource;
  c.activeAttackSourceAvailableLR = 3;
  c.canBookmark = true;
  return c;
}

// At 4 of 10 LR with 2 in reserve the tile has room and the player has something to pour, so both
// pour conditions hold.
TileInspectorSwipeContext owned() {
  TileInspectorSwipeContext c;
  c.tileCoordinate = kTile;
  c.isOwnedByPlayer = true;
  c.tileLR = 4;
  c.maxTileLRCapacity = 10;
  c.playerReserveLR = 2;
  c.canBookmark = true;
  return c;
}

// The flag in ToggleBookmark is the current state, not the wanted one: false goes with "Bookmark"
// and true with "Unbookmark".
const TileInspectorSwipeDescriptor kBookmark{kind::ToggleBookmark{kTile, false}, "Bookmark", "bookmark.fill",
                                             Tone::sovereignGold};
const TileInspectorSwipeDescriptor kDiplomacy{kind::OpenDiplomacy{"player-rival"}, "Diplomacy", "flag.2.crossed.fill",
                                              Tone::diplomaticTeal};

TEST(TileInspectorSwipeResolverTest, RivalAtWarAttacksWithTheAvailableLR) {
  const auto actions = TileInspectorSwipeResolver::resolve(rival(DiplomaticRelation::hostile, 4));
  EXPECT_EQ(actions.right, (TileInspectorSwipeDescriptor{kind::Attack{kSource, kTile, 4}, "Attack (4)", "bolt.fill",
                                                         Tone::hostileCrimson}));
  EXPECT_EQ(actions.left, kDiplomacy);

  // With no LR at the source the attack disappears, but the left side is decided separately and
  // keeps diplomacy.
  const auto empty = TileInspectorSwipeResolver::resolve(rival(DiplomaticRelation::hostile, 0));
  EXPECT_FALSE(empty.right);
  EXPECT_EQ(empty.left, kDiplomacy);
}

TEST(TileInspectorSwipeResolverTest, RaiderTileAttacksAndFallsBackToBookmark) {
  // A rival without a relation has no right action, as a later test shows. Here the raider flag
  // alone opens the attack, and it also replaces diplomacy with the bookmark on the left.
  auto c = rival(std::nullopt, 2);
  c.isRaiderFaction = true;
  c.ownerID = "raider-horde-1";
  const auto actions = TileInspectorSwipeResolver::resolve(c);
  EXPECT_EQ(actions.right, (TileInspectorSwipeDescriptor{kind::Attack{kSource, kTile, 2}, "Attack (2)", "bolt.fill",
                                                         Tone::hostileCrimson}));
  EXPECT_EQ(actions.left, kBookmark);
}

TEST(TileInspectorSwipeResolverTest, RivalRightActionByRelation) {
  const auto declareWar = TileInspectorSwipeResolver::resolve(rival(DiplomaticRelation::neutral));
  // The action carries source and target besides the owner, although its label shows no amount as
  // an attack's does.
  EXPECT_EQ(declareWar.right, (TileInspectorSwipeDescriptor{kind::DeclareWar{"player-rival", kSource, kTile},
                                                            "Declare War", "flag.2.crossed.fill",
                                                            Tone::sovereignGold}));
  // None of these relations allows a direct attack, and none offers to declare war either.
  for (auto relation : {DiplomaticRelation::pact, DiplomaticRelation::tradePartner, DiplomaticRelation::coalitionAlly}) {
    EXPECT_FALSE(TileInspectorSwipeResolver::resolve(rival(relation)).right);
  }
  EXPECT_FALSE(TileInspectorSwipeResolver::resolve(rival(std::nullopt)).right);

  // Even an open war gives no attack without a tile to attack from.
  auto noSource = rival(DiplomaticRelation::hostile);
  noSource.activeAttackSourceCoordinate.reset();
  EXPECT_FALSE(TileInspectorSwipeResolver::resolve(noSource).right);

  // An empty owner id neither declares war nor opens diplomacy.
  auto unnamed = rival(DiplomaticRelation::neutral);
  unnamed.ownerID = "";
  const auto actions = TileInspectorSwipeResolver::resolve(unnamed);
  EXPECT_FALSE(actions.right);
  EXPECT_EQ(actions.left, kBookmark);
}

TEST(TileInspectorSwipeResolverTest, WildTileClaim) {
  const auto adjacent = TileInspectorSwipeResolver::resolve(wild(1));
  // The claim takes over the full 3 LR available at the source tile.
  EXPECT_EQ(adjacent.right, (TileInspectorSwipeDescriptor{kind::ClaimWild{kSource, kTile, 3}, "Claim Wild",
                                                          "flag.fill", Tone::electricCyan}));
  EXPECT_EQ(adjacent.left, kBookmark);

  EXPECT_FALSE(TileInspectorSwipeResolver::resolve(wild(2)).right);
  // Each copy breaks one condition of an otherwise valid claim, so a failure points to the rule
  // that was lost.
  auto wipedOut = wild(1);
  wipedOut.isPlayerWipedOut = true;
  auto notClaimable = wild(1);
  notClaimable.canClaimSelectedTile = false;
  auto noLR = wild(1);
  noLR.activeAttackSourceAvailableLR = 0;
  auto noSource = wild(1);
  noSource.activeAttackSourceCoordinate.reset();
  for (const auto& c : {wipedOut, notClaimable, noLR, noSource}) {
    EXPECT_FALSE(TileInspectorSwipeResolver::resolve(c).right);
  }
}

TEST(TileInspectorSwipeResolverTest, OwnedTilePourAndBuildShelf) {
  const auto fresh = TileInspectorSwipeResolver::resolve(owned());
  EXPECT_EQ(fresh.right, (TileInspectorSwipeDescriptor{kind::PourOneLR{kTile}, "+1 LR", "square.stack.3d.up.fill",
                                                       Tone::electricCyan}));
  EXPECT_EQ(fresh.left, (TileInspectorSwipeDescriptor{kind::ExpandBuildShelf{}, "Build", "hammer.fill",
                                                      Tone::sovereignGold}));

  // Pouring needs both room on the tile and LR in reserve; 10 of 10 fails the first and an empty
  // reserve the second.
  auto full = owned();
  full.tileLR = 10;
  auto broke = owned();
  broke.playerReserveLR = 0;
  EXPECT_FALSE(TileInspectorSwipeResolver::resolve(full).right);
  EXPECT_FALSE(TileInspectorSwipeResolver::resolve(broke).right);

  auto tier2 = owned();
  tier2.hasImprovement = true;
  tier2.structureTier = 2;
  EXPECT_EQ(TileInspectorSwipeResolver::resolve(tier2).left,
            (TileInspectorSwipeDescriptor{kind::ExpandBuildShelf{}, "Upgrade", "arrow.up.circle.fill",
                                          Tone::electricCyan}));
  // Copied from tier2, so it still has its improvement. At tier 3 the shelf offers details instead
  // of an upgrade.
  auto tier3 = tier2;
  tier3.structureTier = 3;
  EXPECT_EQ(TileInspectorSwipeResolver::resolve(tier3).left,
            (TileInspectorSwipeDescriptor{kind::ExpandBuildShelf{}, "Details", "building.2.fill",
                                          Tone::sovereignGold}));
  // With the highest tier and the tile at its 10 LR capacity, the build shelf gives way to the
  // bookmark.
  tier3.tileLR = 10;
  EXPECT_EQ(TileInspectorSwipeResolver::resolve(tier3).left, kBookmark);
}

TEST(TileInspectorSwipeResolverTest, BookmarkRule) {
  auto bookmarked = wild(3);
  bookmarked.isBookmarked = true;
  // canBookmark limits adding alone. An existing bookmark can still be removed when no new one is
  // allowed.
  bookmarked.canBookmark = false;
  EXPECT_EQ(TileInspectorSwipeResolver::resolve(bookmarked).left,
            (TileInspectorSwipeDescriptor{kind::ToggleBookmark{kTile, true}, "Unbookmark", "bookmark.slash.fill",
                                          Tone::sovereignGold}));
  auto forbidden = wild(3);
  forbidden.canBookmark = false;
  EXPECT_FALSE(TileInspectorSwipeResolver::resolve(forbidden).left);
}

TEST(TileInspectorSwipeResolverTest, TileOfNoKnownKindOffersNothing) {
  TileInspectorSwipeContext c;
  c.tileCoordinate = kTile;
  // Bookmarking, reserve and capacity would all permit something, but without an ownership flag
  // neither side gets an action, not even the bookmark.
  c.canBookmark = true;
  c.playerReserveLR = 5;
  c.maxTileLRCapacity = 10;
  EXPECT_EQ(TileInspectorSwipeResolver::resolve(c), TileInspectorSwipeActions{});
}

TEST(TileInspectorSwipePhysicsTest, DisplayOffset) {
  EXPECT_EQ(TileInspectorSwipePhysics::displayOffset(0, true), 0);
  // With an action on that side the tile follows the finger exactly up to 68, in both directions.
  EXPECT_EQ(TileInspectorSwipePhysics::displayOffset(50, true), 50);
  EXPECT_EQ(TileInspectorSwipePhysics::displayOffset(-68, true), -68);
  // Past 68 the movement is damped and stays within 108: a pull of 200 shows as about 105.44, and
  // even a million does not go further than the limit.
  EXPECT_NEAR(TileInspectorSwipePhysics::displayOffset(-200, true), -105.44, 0.01);
  EXPECT_GE(TileInspectorSwipePhysics::displayOffset(-1e6, true), -108);
  // Without an action the tile gives way a little, approaching 28 but never reaching it, so the
  // player feels that there is nothing to trigger.
  const double band = TileInspectorSwipePhysics::displayOffset(1000, false);
  EXPECT_LT(band, 28);
  EXPECT_GT(band, 27.99);
  // At a pull of 55 the offset is 28 × (1 - 1/e), about 17.70, with the sign of the pull kept.
  EXPECT_NEAR(TileInspectorSwipePhysics::displayOffset(-55, false), -28 * (1 - std::exp(-1.0)), 1e-12);
}

TEST(TileInspectorSwipePhysicsTest, RevealProgressAndDetent) {
  // Progress is the distance divided by 68, without its sign and capped at 1: 34 gives 0.5 and 200
  // gives 1.
  EXPECT_DOUBLE_EQ(TileInspectorSwipePhysics::revealProgress(-34), 0.5);
  EXPECT_DOUBLE_EQ(TileInspectorSwipePhysics::revealProgress(200), 1);
  EXPECT_DOUBLE_EQ(TileInspectorSwipePhysics::revealProgress(0), 0);

  using P = TileInspectorSwipePhysics;
  // The arguments are the side held so far, the offset, and whether the right and left sides have
  // an action. The result is the side held now and whether it was newly reached.
  EXPECT_EQ(P::detentTransition(std::nullopt, 80, true, false), (TileInspectorSwipeDetent{Dir::right, true}));
  // Still past the threshold on the same side, so the side is kept but not reported as new;
  // otherwise each further movement would count as another arrival.
  EXPECT_EQ(P::detentTransition(Dir::right, 90, true, false), (TileInspectorSwipeDetent{Dir::right, false}));
  EXPECT_EQ(P::detentTransition(std::nullopt, 80, false, true), (TileInspectorSwipeDetent{std::nullopt, false}));
  // Crossing straight to the other side counts as a new arrival, and exactly 68 is already far
  // enough.
  EXPECT_EQ(P::detentTransition(Dir::right, -68, true, true), (TileInspectorSwipeDetent{Dir::left, true}));
  // Falling just short of 68 lets go of the side, and letting go is not reported as an arrival.
  EXPECT_EQ(P::detentTransition(Dir::left, -67.9, true, true), (TileInspectorSwipeDetent{std::nullopt, false}));
}

}  // namespace
}  // namespace tilora
