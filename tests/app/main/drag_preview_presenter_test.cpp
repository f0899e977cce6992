// The drag read-out: which case a target falls in, its texts and colours,
// and where the pill floats on screens of every size.
#include "app/screens/main/drag_preview_presenter.hpp"

#include <gtest/gtest.h>

#include "tests/app/main/main_test_fixture.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora::app {
namespace {

using rules_test::local;
using rules_test::ownedTile;
using rules_test::player;
using rules_test::wildTile;

// Two players and no tiles: each test stores the tiles it needs, since a missing tile is itself
// one of the cases. Source and target are neighbours.
struct DragPreviewTest : rules_test::RulesWorld {
  const HexCoordinate source{0, 0};
  const HexCoordinate target{1, 0};
  void SetUp() override {
    RulesWorld::SetUp();
    addPlayer(player(local));
    addPlayer(player("rival"));
  }
  std::optional<DragPreview> preview(std::optional<DirectRangedSpec> ranged = std::nullopt) {
    return dragPreview(engine, source, target, ranged);
  }
  std::string text(std::optional<DirectRangedSpec> ranged = std::nullopt) {
    const auto p = preview(std::move(ranged));
    // A missing preview becomes a plain word, so a text comparison fails with a readable message
    // instead of reading an empty optional.
    return p ? p->text : "(none)";
  }
};

TEST_F(DragPreviewTest, OnlyADragFromAnOwnTileShowsAPill) {
  EXPECT_FALSE(dragPreview(engine, std::nullopt, target, std::nullopt));
  EXPECT_FALSE(dragPreview(engine, source, target, std::nullopt));  // no stored tile
  // Each put() replaces the tile on the source hex, so the same drag is tried from no tile, a wild
  // one and a rival's.
  put(wildTile(source));
  EXPECT_FALSE(dragPreview(engine, source, target, std::nullopt));
  put(ownedTile(source, "rival"));
  EXPECT_FALSE(dragPreview(engine, source, target, std::nullopt));
  // The look-up stores nothing.
  EXPECT_EQ(engine.tiles().find(target), nullptr);
}

TEST_F(DragPreviewTest, NoTargetTileIsCancel) {
  put(ownedTile(source, local, 5));
  // Two ways to have no target: the pointer is over no hex at all, or over a hex the engine has
  // not stored.
  for (const auto& to : {std::optional<HexCoordinate>{}, std::optional<HexCoordinate>{target}}) {
    const auto p = dragPreview(engine, source, to, std::nullopt);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->kind, DragPreview::Kind::cancel);
    EXPECT_EQ(p->text, "Cancel");
    EXPECT_EQ(p->symbol, "arrow.uturn.backward.circle.fill");
  }
}

TEST_F(DragPreviewTest, WildTargetCapturesWhatIsCommitted) {
  struct Case {
    std::int64_t sourceLR;
    const char* text;
  };
  // A drag commits all but one of the source's LR, and at least 1: 10 gives 9, 2 gives 1, and 1
  // would give 0 but still reads 1.
  const Case cases[] = {{1, "Capture • Move ⬡1 LR"}, {2, "Capture • Move ⬡1 LR"}, {10, "Capture • Move ⬡9 LR"}};
  HexTile wild = wildTile(target);
  wild.lr = 40;  // the target's own power does not matter
  put(wild);
  for (const Case& c : cases) {
    put(ownedTile(source, local, c.sourceLR));
    EXPECT_EQ(text(), c.text) << c.sourceLR;
    EXPECT_EQ(preview()->accent, "electricCyan");
    EXPECT_EQ(preview()->symbol, "flag.fill");
  }
}

TEST_F(DragPreviewTest, OwnTargetTransfersUpToItsRoomUnlessBlocked) {
  const std::int64_t capacity = engine.maxTileLRCapacity(target, local);
  // The source commits 5 of its 6, so the rows with a target of 1 LR need a capacity of at least 6
  // to take it all.
  ASSERT_GT(capacity, 6);
  struct Case {
    const char* name;
    std::int64_t targetLR;
    bool targetSiege, sourceSiege;
    std::string text;
    std::string colour;
  };
  // What moves is the smaller of the 5 committed and the room left: at capacity - 3 only 3 fit. At
  // capacity or above there is nothing to move. A siege blocks when the target is besieged and the
  // source is not; with both besieged the capacity decides again.
  const Case cases[] = {
      {"room 3, committing 5", capacity - 3, false, false, "Transfer • Move +3 ⬡", "white"},
      {"plenty of room", 1, false, false, "Transfer • Move +5 ⬡", "white"},
      {"full", capacity, false, false, "At Max Capacity", "sovereignGold"},
      {"over full", capacity + 2, false, false, "At Max Capacity", "sovereignGold"},
      {"target under siege", 1, true, false, "Blocked by Siege", "sovereignGold"},
      {"both under siege: capacity rule", capacity, true, true, "At Max Capacity", "sovereignGold"},
      {"both under siege with room", 1, true, true, "Transfer • Move +5 ⬡", "white"},
  };
  for (const Case& c : cases) {
    HexTile from = ownedTile(source, local, 6);
    from.isUnderSiege = c.sourceSiege;
    put(from);
    HexTile to = ownedTile(target, local, c.targetLR);
    to.isUnderSiege = c.targetSiege;
    put(to);
    const auto p = preview();
    ASSERT_TRUE(p) << c.name;
    EXPECT_EQ(p->kind, DragPreview::Kind::own) << c.name;
    EXPECT_EQ(p->text, c.text) << c.name;
    EXPECT_EQ(p->textColor, c.colour) << c.name;
    // The accent stays the own-tile colour even when the move is refused; only the text turns
    // gold.
    EXPECT_EQ(p->accent, "strideEmerald") << c.name;
  }
}

TEST_F(DragPreviewTest, RivalTargetShowsOddsOrTheRawNumbers) {
  put(ownedTile(source, local, 30));
  put(ownedTile(target, "rival", 1));
  // Asked with 29, the source's 30 less the one that stays behind, because the preview commits the
  // same amount; any other number could give different odds.
  const auto odds = engine.calculateCombatOdds(source, target, 29);
  ASSERT_TRUE(odds);
  // Survivors are needed to reach the odds text; with none the pill takes the raw form tested
  // below.
  ASSERT_GT(odds->attackerSurvivingEstimate, 0);
  EXPECT_EQ(text(), "Attack " + odds->winPercentageText() + " • ⚔️ +" + std::to_string(odds->attackerSurvivingEstimate));
  EXPECT_EQ(preview()->accent, "hostileCrimson");

  // Nothing would survive: attack strength against defence.
  HexTile weak = ownedTile(source, local, 2);
  // The source commits 1 of its 2 LR, and with attack level 2 the pill shows a strength of 3.
  weak.attackLevel = 2;
  put(weak);
  put(ownedTile(target, "rival", 40));
  const auto hopeless = engine.calculateCombatOdds(source, target, 1);
  // Either outcome, no odds at all or odds without survivors, must lead to the same raw text.
  ASSERT_TRUE(!hopeless || hopeless->attackerSurvivingEstimate == 0);
  EXPECT_EQ(text(), "Attack 0% • ⚔️3 vs 🛡️" + std::to_string(engine.effectiveDefense(engine.tiles().at(target))));
}

TEST_F(DragPreviewTest, AnotherOwnersTileShowsWhatTheDropWouldDo) {
  struct Case {
    const char* name;
    DiplomaticRelation relation;
    std::int64_t shield;
    // Empty: the rules' refusal of the attack, in gold.
    std::string starts;
  };
  // The shield counts before the relation, refusing the attack in war and in neutrality alike. A
  // neutral owner still shows an attack, since the drop leads there through a declaration, and an
  // ally's tile is treated as a transfer.
  const Case cases[] = {
      {"neutral: the attack after the declaration", DiplomaticRelation::neutral, 0, "Attack "},
      {"at war", DiplomaticRelation::hostile, 0, "Attack "},
      {"shielded at war", DiplomaticRelation::hostile, 3, ""},
      {"shielded neutral", DiplomaticRelation::neutral, 3, ""},
      {"pact partner", DiplomaticRelation::pact, 0, ""},
      {"coalition ally: its tile grows", DiplomaticRelation::coalitionAlly, 0, "Transfer • Move +"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put(ownedTile(source, local, 6));
    HexTile other = ownedTile(target, "rival", 2);
    other.starterShieldTurns = c.shield;
    put(other);
    // The engine is shared by the rows and keeps the relation, so each row sets its own before
    // asking.
    engine.setDiplomaticRelation(c.relation, local, "rival");
    const auto p = preview();
    ASSERT_TRUE(p.has_value());
    const MoveIntent move = engine.moveIntent(source, target, local);
    if (c.starts.empty()) {
      ASSERT_TRUE(move.refusal.has_value());
      // Compared with the refusal of the engine's own move intent, so the pill and the drop cannot
      // give different reasons.
      EXPECT_EQ(p->text, move.refusal->description());
      EXPECT_EQ(p->textColor, "sovereignGold");
    } else {
      // Finding the prefix at position 0 means that the text starts with it; the amounts after it
      // are left open.
      EXPECT_EQ(p->text.rfind(c.starts, 0), 0u) << p->text;
      EXPECT_EQ(p->textColor, "white");
    }
  }
}

TEST_F(DragPreviewTest, RangedTargetsOutrankTheAttack) {
  put(ownedTile(source, local, 6));
  put(ownedTile(target, "rival", 3));
  struct Case {
    RangedAttackKind kind;
    const char* text;
    const char* symbol;
  };
  // The source holds 6, so 5 are fired, the same commitment as for a move. The target belongs to a
  // rival, yet being in the unit's target list is enough to replace the attack pill.
  const Case cases[] = {
      {RangedAttackKind::archerVolley, "🏹 Volley • Fire 5 ⬡", "arrow.up.right.circle.fill"},
      {RangedAttackKind::directionalBeam, "⚡️ Beam • Fire 5 ⬡", "bolt.horizontal.fill"},
      {RangedAttackKind::directionalBeamExplode, "💥 Blast Beam • Fire 5 ⬡", "burst.fill"},
      {RangedAttackKind::mortar, "☄️ Mortar • Fire 5 ⬡", "scope"},
  };
  for (const Case& c : cases) {
    const auto p = preview(DirectRangedSpec{c.kind, {target}});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->kind, DragPreview::Kind::ranged);
    EXPECT_EQ(p->text, c.text);
    EXPECT_EQ(p->symbol, c.symbol);
    EXPECT_EQ(p->accent, "#FF9F0A");
  }
  // A target outside the unit's reach gets the attack pill.
  const auto outside = preview(DirectRangedSpec{RangedAttackKind::mortar, {HexCoordinate(5, 5)}});
  ASSERT_TRUE(outside);
  EXPECT_EQ(outside->kind, DragPreview::Kind::rival);
}

TEST(DragPillPlacementTest, StaysOnScreenAbovethePointer) {
  struct Case {
    const char* name;
    double width, height;
    QPointF pointer;
    DragPillPlacement expected;
  };
  // The width limit is the screen less 24, but at least 160. The pill sits 56 above the pointer,
  // with y held between 85 and the height less 101: a pointer at 790 gives 734, lowered to 699. On
  // 800 high a pointer at 20 gives -36, raised to 85. At 186 high both limits meet at 85; at 185
  // they cross, so the pill is centred at 92.5.
  const Case cases[] = {
      {"free", 1000, 800, {500, 400}, {976, {500, 344}}},
      {"near the top", 1000, 800, {500, 20}, {976, {500, 85}}},
      {"near the bottom", 1000, 800, {500, 790}, {976, {500, 699}}},
      {"near the left edge", 1000, 800, {3, 400}, {976, {137, 344}}},
      {"near the right edge", 1000, 800, {999, 400}, {976, {863, 344}}},
      {"narrow screen: limit 160", 184, 800, {0, 400}, {160, {92, 344}}},
      {"narrower than 184: centred", 183, 800, {0, 400}, {160, {91.5, 344}}},
      {"lower than 186: centred", 1000, 185, {500, 20}, {976, {500, 92.5}}},
      {"186 high: a single row", 1000, 186, {500, 20}, {976, {500, 85}}},
  };
  for (const Case& c : cases) EXPECT_EQ(dragPillPlacement(c.width, c.height, c.pointer), c.expected) << c.name;
}

TEST_F(MainScreenFixture, DragPresenterFollowsTheViewModelsDrag) {
  enterLiveWorld();
  vm->tile().confirmHomeBasePlacement();
  DragPreviewPresenter presenter;
  presenter.setViewModel(vm.get());
  const HexCoordinate home = vm->localPlayer().homeBaseCoordinate;
  EXPECT_FALSE(presenter.shown());
  vm->setActiveDragCurrentPoint(QPointF(300, 20));
  vm->setActiveDragSourceHex(home);
  // The source hex brings the pill up; no target has been set yet, so it reads as cancel.
  EXPECT_TRUE(presenter.shown());
  EXPECT_TRUE(presenter.isCancel());
  EXPECT_EQ(presenter.placement(1000, 800)["y"].toDouble(), 85);
  // Over a neighbour that is not stored: still the cancel pill, and the
  // look-up stored nothing.
  const HexCoordinate next = home.neighbors()[0];
  // Whether the neighbour is stored depends on the world, so it is read first and both
  // expectations follow from it.
  const bool stored = vm->engine().tiles().find(next) != nullptr;
  vm->setActiveDragTargetHex(next);
  EXPECT_EQ(presenter.isCancel(), !stored);
  EXPECT_EQ(vm->engine().tiles().find(next) != nullptr, stored);
  // Clearing the source alone hides the pill, although the drag's point and target are still set.
  vm->setActiveDragSourceHex(std::nullopt);
  EXPECT_FALSE(presenter.shown());
}

}  // namespace
}  // namespace tilora::app
