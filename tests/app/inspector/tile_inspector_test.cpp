// The tile card: which sections, actions and enabled flags each kind of tile
// gets; actions run through the real view model where the rules take them
// and leave the world alone where they would not; the swipe's physics and
// arming through the card; the held Grow on a manual clock; confirmations
// and the compact or expanded opening.
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>

#include "app/screens/inspector/tile_inspector_presenter.hpp"
#include "core/modes/interactive_tutorial_stage.hpp"
#include "core/modes/solo_battle_scenario_builder.hpp"
#include "tests/app/commands/world_loop_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::WorldLoopTest;

const std::string inspectorLocal(GameWorldEngine::localPlayerID);

struct InspectorTest : WorldLoopTest {
  TileInspectorPresenter card;
  ManualSteadyClock clock;
  int detents = 0;

  void SetUp() override {
    WorldLoopTest::SetUp();
    placeHome();
    card.setClock(clock);
    card.setDetentHaptic([this] { ++detents; });
    card.setViewModel(vm.get());
  }
  // A new world of its own for one row of a table: its own preference
  // directory, a placed home base, the card bound to it.
  void fresh(int row) {
    if (vm) {
      vm->waitForWorldSave();
      vm.reset();
    }
    const QString path = harness.dir.path() + QStringLiteral("/row-%1").arg(row);
    QDir().mkpath(path);
    harness.prefs = std::make_unique<FilePreferenceStore>(path.toStdString());
    harness.log.take();
    vm = startViewModel();
    placeHome();
    card.setViewModel(vm.get());
  }
  void setReserve(std::int64_t lr) {
    PlayerState me = vm->localPlayer();
    me.lrBalance = lr;
    writableEngine(*vm).registerPlayer(me);
  }
  HexTile& lay(HexCoordinate at, const std::optional<std::string>& owner, std::int64_t lr) {
    HexTile t = HexTile::generateWildTile(at);
    t.ownership = owner ? TileOwnership::owned(*owner) : TileOwnership::wild();
    t.lr = lr;
    writableEngine(*vm).setTile(t);
    return const_cast<HexTile&>(*vm->engine().tiles().find(at));
  }
  void edit(HexCoordinate at, const std::function<void(HexTile&)>& change) {
    writableEngine(*vm).withMutableTile(at, change);
  }
  std::string rival(const std::string& id, DiplomaticRelation relation) {
    writableEngine(*vm).spawnRivalFactionNearby(id, id + " Guild", "#F59E0B", std::nullopt, std::nullopt);
    writableEngine(*vm).setDiplomaticRelation(relation, std::string(GameWorldEngine::localPlayerID), id);
    return id;
  }
  // A faction's home with an own tile of 6 LR west of it.
  HexCoordinate factionHome(const std::string& id, DiplomaticRelation relation) {
    rival(id, relation);
    const HexCoordinate home = vm->engine().players().at(id).homeBaseCoordinate;
    lay(HexCoordinate(home.q - 1, home.r), inspectorLocal, 6);
    return home;
  }
  void open(HexCoordinate at) {
    vm->selectTile(at);
    card.refresh();
  }
  // A table row's own world, arranged and its tile opened.
  HexCoordinate openRow(int row, const std::function<HexCoordinate(InspectorTest&)>& arrange) {
    fresh(row);
    const HexCoordinate at = arrange(*this);
    open(at);
    return at;
  }
  const InspectorAction* action(const std::string& key) const { return card.card()->action(key); }
  std::vector<std::string> keys(InspectorSection section) const {
    std::vector<std::string> out;
    for (const auto& a : card.card()->actions) {
      if (a.section == section) out.push_back(a.key);
    }
    return out;
  }
};

// A coalition ally's home of 3 LR with a 6-LR own tile beside it.
HexCoordinate allyHome(InspectorTest& t) {
  const HexCoordinate home = t.factionHome("faction-a", DiplomaticRelation::coalitionAlly);
  t.edit(home, [](HexTile& h) { h.lr = 3; });
  return home;
}

// ---- What each kind of tile offers ----------------------------------------------------

TEST_F(InspectorTest, EachKindOfTileGetsItsSectionsActionsAndFlags) {
  struct Case {
    const char* name;
    std::function<HexCoordinate(InspectorTest&)> arrange;
    InspectorTileKind kind;
    std::vector<std::string> bar;
    // Keys that must be present, with their enabled flag.
    std::vector<std::pair<std::string, bool>> flags;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"wild next to a 2+ LR tile",
       [](InspectorTest& t) {
         t.edit({0, 0}, [](HexTile& h) { h.lr = 3; });
         return HexCoordinate(1, 0);
       },
       InspectorTileKind::wild,
       {"claim", "settle"},
       {{"claim", true}, {"bookmark", true}, {"report", true}},
       {"respawn", "rePickBase", "attack"}},
      {"wild far away",
       [](InspectorTest&) { return HexCoordinate(9, 9); },
       InspectorTileKind::wild,
       {"claim", "settle"},
       {{"claim", false}},
       {}},
      {"wild while wiped out",
       [](InspectorTest& t) {
         t.edit({0, 0}, [](HexTile& h) { h.fallWild(); });
         return HexCoordinate(2, 2);
       },
       InspectorTileKind::wildWipedOut,
       {"respawn", "rePickBase"},
       {{"respawn", true}, {"rePickBase", true}},
       {"claim"}},
      {"home base, low power",
       [](InspectorTest& t) {
         t.setReserve(3);
         return HexCoordinate(0, 0);
       },
       InspectorTileKind::own,
       {"grow", "build", "units"},
       {{"grow", true}, {"buildBase-townHall", false}, {"train-vanguard", false}, {"train-archer", false},
        {"hive-bomb", false}},
       // Nobody reports their own tile.
       {"relocate", "build-market", "demolish", "report"}},
      // A medic's second tier needs Hides the player lacks; Field Patch finds
      // no tile with room around a full one.
      {"field tile with a market and a medic",
       [](InspectorTest& t) {
         t.setReserve(20);
         t.lay({1, 0}, inspectorLocal, 10);
         t.edit({1, 0}, [](HexTile& h) {
           h.improvement = RegionalImprovement::market;
           h.combatUnit = CombatUnitState(CombatUnitType::medic, 1);
         });
         return HexCoordinate(1, 0);
       },
       InspectorTileKind::own,
       {"grow", "build", "units"},
       {{"upgradeStructure", true}, {"demolish", true}, {"upgradeUnit", false}, {"ability", false},
        {"dismissUnit", true}, {"relocate", true}},
       {"build-market", "train-vanguard", "report"}},
      {"full besieged tile",
       [](InspectorTest& t) {
         t.lay({1, 0}, inspectorLocal, 4);
         t.edit({1, 0}, [](HexTile& h) { h.isUnderSiege = true; });
         return HexCoordinate(1, 0);
       },
       InspectorTileKind::own,
       {"grow", "build", "units"},
       {{"grow", false}},
       {"relocate"}},
      {"neutral rival",
       [](InspectorTest& t) {
         const HexCoordinate home = t.factionHome("faction-n", DiplomaticRelation::neutral);
         return home;
       },
       InspectorTileKind::rival,
       {"attack", "diplomacy"},
       {{"attack", true}, {"declareWar", true}},
       {"block"}},
      {"shielded rival",
       [](InspectorTest& t) {
         const HexCoordinate home = t.factionHome("faction-s", DiplomaticRelation::hostile);
         t.edit(home, [](HexTile& h) { h.starterShieldTurns = 3; });
         return home;
       },
       InspectorTileKind::rival,
       {"attack", "diplomacy"},
       {{"attack", false}},
       {"declareWar"}},
      {"coalition ally",
       allyHome,
       InspectorTileKind::ally,
       {"diplomacy"},
       {{"growAlly", true}, {"lend", true}, {"lendLess", true}, {"lendMore", false}},
       {"attack"}},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HexCoordinate at = openRow(row++, c.arrange);
    ASSERT_TRUE(card.hasTile());
    // Building the card reads the world and stores nothing.
    const std::size_t stored = vm->engine().tiles().size();
    card.refresh();
    EXPECT_EQ(vm->engine().tiles().size(), stored);
    EXPECT_EQ(card.card()->at, at);
    EXPECT_EQ(card.card()->kind, c.kind);
    EXPECT_EQ(keys(InspectorSection::bar), c.bar);
    for (const auto& [key, enabled] : c.flags) {
      const InspectorAction* a = action(key);
      ASSERT_NE(a, nullptr) << key;
      EXPECT_EQ(a->enabled, enabled) << key << ": " << a->note;
      if (!a->enabled) {
        EXPECT_FALSE(a->note.empty()) << key << " is greyed without a reason";
      }
    }
    for (const std::string& key : c.absent) EXPECT_EQ(action(key), nullptr) << key;
  }
}

TEST_F(InspectorTest, ReasonsNameTheRuleThatHoldsTheActionBack) {
  const HexCoordinate home = factionHome("faction-s", DiplomaticRelation::hostile);
  edit(home, [](HexTile& h) { h.starterShieldTurns = 3; });
  open(home);
  // The rules refuse the shielded tile; the card says it in its own words,
  // and in the strike card in place of the odds.
  EXPECT_FALSE(action("attack")->enabled);
  EXPECT_EQ(action("attack")->note, "Shielded: 3 turns");
  ASSERT_TRUE(action("attack")->refusal.has_value());
  EXPECT_TRUE(
      std::holds_alternative<GameEngineError::TargetTileIsProtectedByShield>(action("attack")->refusal->value()));
  EXPECT_TRUE(card.strikeShown());
  EXPECT_EQ(card.strikeSummary(), QStringLiteral("From Hex(%1, %2) · commits 5 LR").arg(home.q - 1).arg(home.r));
  EXPECT_EQ(card.oddsText(), QString());
  EXPECT_EQ(card.strikeRefusal().toStdString(), "Shielded: 3 turns");
  // The last turn of the shield is one turn, on the note and the badge alike.
  edit(home, [](HexTile& h) { h.starterShieldTurns = 1; });
  open(home);
  EXPECT_EQ(action("attack")->note, "Shielded: 1 turn");
  EXPECT_EQ(card.strikeRefusal().toStdString(), "Shielded: 1 turn");
  ASSERT_TRUE(card.card().has_value());
  const std::vector<std::string>& badges = card.card()->header.badges;
  EXPECT_NE(std::find(badges.begin(), badges.end(), "🛡️ Shielded: 1 turn"), badges.end());

  lay({1, 0}, inspectorLocal, 4);
  edit({1, 0}, [](HexTile& h) { h.isUnderSiege = true; });
  open({1, 0});
  EXPECT_FALSE(action("grow")->enabled);
  EXPECT_EQ(action("grow")->note, "⚠️ Under Siege (-1 DEF, Severed Supply)");
}

// Where the card or a quick slot fixes the words of a refusal, the card
// shows them; the rules still decide.
TEST_F(InspectorTest, RefusalsReadInTheCardsOwnWords) {
  struct Case {
    const char* key;
    std::function<HexCoordinate(InspectorTest&)> arrange;
    const char* note;
  };
  const Case cases[] = {
      {"buildBase-townHall",
       [](InspectorTest& t) {
         t.edit({0, 0}, [](HexTile& h) { h.lr = 1; });
         return HexCoordinate(0, 0);
       },
       "Grow Home Base to 6+ LR to build Town Hall"},
      {"build-market", [](InspectorTest& t) { t.lay({1, 0}, inspectorLocal, 3); return HexCoordinate(1, 0); },
       "Grow tile to 6+ LR to build Market"},
      {"upgradeStructure",
       [](InspectorTest& t) {
         t.lay({1, 0}, inspectorLocal, 6);
         t.edit({1, 0}, [](HexTile& h) {
           h.improvement = RegionalImprovement::market;
           h.structureTier = 1;
         });
         return HexCoordinate(1, 0);
       },
       "Grow tile to 10+ LR to upgrade Market"},
      {"grow",
       [](InspectorTest& t) {
         t.setReserve(20);
         t.lay({1, 0}, inspectorLocal, 10);
         return HexCoordinate(1, 0);
       },
       "Tile is at maximum LR capacity (⬡10)"},
      {"grow",
       [](InspectorTest& t) {
         t.setReserve(0);
         t.lay({1, 0}, inspectorLocal, 4);
         return HexCoordinate(1, 0);
       },
       "No Reserve LR left · Wait for next tick"},
      {"train-vanguard",
       [](InspectorTest& t) {
         t.setReserve(2);
         t.lay({1, 0}, inspectorLocal, 4);
         return HexCoordinate(1, 0);
       },
       "Need 4 Reserve LR to train Vanguard"},
      {"train-beam",
       [](InspectorTest& t) {
         t.setReserve(20);
         t.lay({1, 0}, inspectorLocal, 4);
         return HexCoordinate(1, 0);
       },
       "Requires Ore to train Beam"},
      {"train-medic",
       [](InspectorTest& t) {
         t.setReserve(20);
         t.lay({1, 0}, inspectorLocal, 4);
         return HexCoordinate(1, 0);
       },
       "Requires a Health Department on your Home Base"},
      {"claim", [](InspectorTest&) { return HexCoordinate(9, 9); }, "Select an adjacent tile with 2+ LR to claim"},
      {"attack",
       [](InspectorTest& t) {
         const HexCoordinate home = t.factionHome("faction-s", DiplomaticRelation::hostile);
         t.edit(HexCoordinate(home.q - 1, home.r), [](HexTile& h) { h.fallWild(); });
         return home;
       },
       "Attack from an adjacent hex"},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    openRow(row++, c.arrange);
    ASSERT_NE(action(c.key), nullptr) << c.key;
    EXPECT_FALSE(action(c.key)->enabled);
    EXPECT_EQ(action(c.key)->note, c.note);
  }
}

// Elsewhere the card shows the rules' own sentence.
TEST_F(InspectorTest, OtherRefusalsReadAsTheRulesSayThem) {
  setReserve(0);
  open({3, 3});
  ASSERT_NE(action("settle"), nullptr);
  EXPECT_FALSE(action("settle")->enabled);
  ASSERT_TRUE(action("settle")->refusal.has_value());
  EXPECT_EQ(action("settle")->note, action("settle")->refusal->description());
  EXPECT_EQ(action("settle")->note, "Need 5 Reserve LR, but you only have 0 LR.");
}

// A rival at war signs a pact with a third faction: its card stays a rival's
// card at war, with the attack and neither the war prompt nor the ally's
// sections, as the attack and loan rules still read the player's war.
TEST_F(InspectorTest, ARivalAtWarKeepsItsCardAfterItsPactWithAnother) {
  const HexCoordinate home = factionHome("faction-w", DiplomaticRelation::neutral);
  rival("faction-o", DiplomaticRelation::neutral);
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::hostile, inspectorLocal, "faction-w");
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::pact, "faction-w", "faction-o");
  open(home);
  EXPECT_EQ(card.card()->kind, InspectorTileKind::rival);
  EXPECT_EQ(keys(InspectorSection::bar), (std::vector<std::string>{"attack", "diplomacy"}));
  ASSERT_NE(action("attack"), nullptr);
  EXPECT_EQ(action("attack")->note.find("declaration"), std::string::npos) << action("attack")->note;
  for (const char* key : {"declareWar", "growAlly", "lend"}) EXPECT_EQ(action(key), nullptr) << key;
}

// The troop card's amounts are the loan rule's: an ally whose limit lifts its
// tiles' cap takes what its own cap leaves room for, and the loan moves it.
TEST_F(InspectorTest, TheTroopCardLendsWhatTheLoanRuleMoves) {
  const HexCoordinate home = allyHome(*this);
  PlayerState ally = vm->engine().players().at("faction-a");
  ally.maxTileLRLimit = 15;
  writableEngine(*vm).registerPlayer(ally);
  edit(home, [](HexTile& h) { h.lr = 12; });
  open(home);
  ASSERT_NE(action("lend"), nullptr);
  EXPECT_TRUE(action("lend")->enabled) << action("lend")->note;
  EXPECT_EQ(action("lend")->title, "Lend 3 LR") << "the ally's room under its own cap of 15";
  EXPECT_EQ(card.powerReadout(), "12/15");
  EXPECT_FALSE(action("lendMore")->enabled);
  card.perform("lend");
  EXPECT_EQ(vm->engine().tiles().find(home)->lr, 15);
  EXPECT_EQ(vm->engine().tiles().find(HexCoordinate(home.q - 1, home.r))->lr, 3);
}

// A camp of the sandbox's kind keeps a rival's record; raiders still get no
// diplomacy, so no trade offer either, whatever its relation entry says.
TEST_F(InspectorTest, NoTileGoesInTradeToARaiderCamp) {
  const HexCoordinate camp = factionHome("raider-horde-sandbox_3_0", DiplomaticRelation::neutral);
  const HexCoordinate mine(camp.q - 1, camp.r);
  open(mine);
  ASSERT_EQ(card.card()->kind, InspectorTileKind::own);
  EXPECT_TRUE(keys(InspectorSection::trade).empty());
}

TEST_F(InspectorTest, RaidersGetNoWarPromptAndIsolatedSessionsNoServerActions) {
  vm->settings().spawnRaiderFactionNearby();
  std::optional<HexCoordinate> raiderTile;
  for (const auto& [id, player] : vm->engine().players()) {
    if (vm->engine().isRaiderFaction(id)) raiderTile = player.homeBaseCoordinate;
  }
  ASSERT_TRUE(raiderTile);
  for (const std::string& id : std::set(vm->engine().knownRelationFactionIDs())) writableEngine(*vm).forgetKnownFaction(id);
  open(*raiderTile);
  EXPECT_EQ(card.card()->kind, InspectorTileKind::raider);
  EXPECT_EQ(action("declareWar"), nullptr);
  EXPECT_EQ(action("diplomacy"), nullptr);
  EXPECT_EQ(action("attack")->note.find("declaration"), std::string::npos);
  // Attacking it asks nothing: the war is taken as read and the strike runs.
  const HexCoordinate source(raiderTile->q - 1, raiderTile->r);
  lay(source, inspectorLocal, 6);
  open(*raiderTile);
  ASSERT_TRUE(action("attack")->enabled) << action("attack")->note;
  card.perform("attack");
  EXPECT_FALSE(vm->isShowingDeclareWarConfirmation());
  EXPECT_EQ(vm->engine().tiles().find(source)->lr == 1 ||
                vm->engine().tiles().find(*raiderTile)->ownership.ownerID() == inspectorLocal,
            true)
      << error();

  IsolatedSessionTestAccess::enterSandbox(*vm);
  lay({1, 0}, inspectorLocal, 3);
  open({1, 0});
  EXPECT_EQ(action("relocate"), nullptr);
  EXPECT_EQ(action("report"), nullptr);
  EXPECT_NE(action("bookmark"), nullptr) << "bookmarks stay";
}

// The sandbox's camp keeps a rival's record under a raider's id: the rules
// fight it as a rival at war, and its card is still a raider's.
TEST_F(InspectorTest, ASandboxRaiderCampGetsARaidersCard) {
  const std::string camp = "raider-horde-sandbox_3_0";
  const HexCoordinate at(3, 0);
  writableEngine(*vm).registerPlayer(PlayerState(
      {.id = camp, .displayName = "Emberfang Raiders", .isAI = true, .lrBalance = 6, .homeBaseCoordinate = at}));
  writableEngine(*vm).aiFactions().insert_or_assign(
      camp, AIFaction(camp, "Emberfang Raiders", AIArchetype::ambitiousConqueror, "#E63946", at));
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::hostile, inspectorLocal, camp);
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::hostile, std::string(GameWorldEngine::localPlayerID), camp);
  lay(at, camp, 4);
  lay({2, 0}, inspectorLocal, 6);
  open(at);
  EXPECT_EQ(card.card()->kind, InspectorTileKind::raider);
  EXPECT_EQ(action("diplomacy"), nullptr);
  EXPECT_EQ(action("declareWar"), nullptr);
  EXPECT_NE(card.leftSwipeTitle(), QStringLiteral("Diplomacy"));
  ASSERT_NE(action("attack"), nullptr);
  EXPECT_TRUE(action("attack")->enabled) << action("attack")->note;
}

// Explorer mastery from tier 2 makes the foothold free: an empty reserve does
// not hold it back, and the rules take it.
TEST_F(InspectorTest, AnExplorersFreeFootholdNeedsNoReserve) {
  const HexCoordinate walked(3, 3);
  setReserve(0);
  PlayerState me = vm->localPlayer();
  me.footstepVisitedCoordinates = {walked};
  writableEngine(*vm).registerPlayer(me);
  lay(walked, std::nullopt, 0);
  writableEngine(*vm).playstyleMastery() = PlaystyleMasteryState(Playstyle::explorer, 0, 2);
  open(walked);
  ASSERT_NE(action("foothold"), nullptr);
  EXPECT_TRUE(action("foothold")->enabled) << action("foothold")->note;
  card.perform("foothold");
  EXPECT_EQ(vm->engine().tiles().find(walked)->ownership.ownerID(), inspectorLocal) << error();
}

// The aim a beam opens names the shot it cannot fire; the card says the same.
TEST_F(InspectorTest, AThinBeamTileNamesTheShotItCannotFire) {
  const struct {
    std::int64_t tier;
    const char* note;
  } cases[] = {
      {2, "Need at least ⬡2 LR on tile to fire Beam"},
      {3, "Need at least ⬡2 LR on tile to fire Blast Beam"},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    openRow(row++, [&](InspectorTest& t) {
      t.lay({1, 0}, inspectorLocal, 1);
      t.edit({1, 0}, [&](HexTile& h) { h.combatUnit = CombatUnitState(CombatUnitType::beam, c.tier); });
      return HexCoordinate(1, 0);
    });
    ASSERT_NE(action("ability"), nullptr);
    EXPECT_FALSE(action("ability")->enabled);
    EXPECT_EQ(action("ability")->note, c.note);
    vm->ranged().useUnitAbility(1, 0);
    EXPECT_EQ(error(), c.note);
  }
}

// An archer's aim is greyed where the rules would take no volley, in the
// aim's own words: shielded tiles are out of range, and a thin reserve is
// named before the targets.
TEST_F(InspectorTest, AnAimOpensOnlyWhereTheRulesWouldTakeAShot) {
  const struct {
    const char* name;
    std::int64_t reserve;
    bool shielded;
    const char* note;  // empty: enabled
  } cases[] = {
      {"a rival in range", 5, false, ""},
      {"every rival tile in range shielded", 5, true, "No hostile targets in range for Volley"},
      {"no reserve", 0, false, "Need at least ⬡1 Reserve LR to fire Volley"},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HexCoordinate from;
    openRow(row++, [&](InspectorTest& t) {
      const HexCoordinate home = t.factionHome("faction-s", DiplomaticRelation::hostile);
      from = HexCoordinate(home.q - 1, home.r);
      t.edit(from, [](HexTile& h) { h.combatUnit = CombatUnitState(CombatUnitType::archer, 1); });
      t.setReserve(c.reserve);
      for (HexCoordinate near : from.hexesWithin(4)) {
        const HexTile* n = t.vm->engine().tiles().find(near);
        if (c.shielded && n && n->ownership.ownerID() == std::optional<std::string>("faction-s")) {
          t.edit(near, [](HexTile& h) { h.starterShieldTurns = 2; });
        }
      }
      return from;
    });
    ASSERT_NE(action("ability"), nullptr);
    // A copy: the ability rebuilds the card.
    const InspectorAction aim = *action("ability");
    EXPECT_EQ(aim.enabled, std::string(c.note).empty()) << aim.note;
    if (!aim.enabled) {
      EXPECT_EQ(aim.note, c.note);
    }
    vm->ranged().useUnitAbility(from.q, from.r);
    if (c.reserve == 0) {
      EXPECT_EQ(error(), c.note);
    }
    if (aim.enabled) {
      EXPECT_EQ(error(), "");
      EXPECT_TRUE(vm->activeRangedTargeting().has_value());
    }
  }
}

// A besieged workshop supplies nothing but keeps its room: a second choice
// joins the first instead of replacing it.
TEST_F(InspectorTest, ABesiegedWorkshopKeepsBothChoices) {
  using T = TacticalResourceType;
  edit({0, 0}, [](HexTile& h) {
    h.baseImprovement = HomeBaseImprovement::synthWorkshop;
    h.structureTier = 2;
    h.isUnderSiege = true;
  });
  PlayerState me = vm->localPlayer();
  me.synthResources = {T::hides};
  writableEngine(*vm).registerPlayer(me);
  open({0, 0});
  ASSERT_NE(action("workshop-ore"), nullptr);
  card.perform("workshop-ore");
  EXPECT_EQ(vm->localPlayer().synthResources, (std::vector<T>{T::hides, T::ore})) << error();
}

// The words in double quotes of a tutorial text.
std::vector<std::string> quotedWords(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t open = text.find('"'); open != std::string_view::npos; open = text.find('"', open + 1)) {
    const std::size_t close = text.find('"', open + 1);
    if (close == std::string_view::npos) break;
    words.emplace_back(text.substr(open + 1, close - open - 1));
    open = close;
  }
  return words;
}

TEST_F(InspectorTest, TheTutorialsButtonNamesAreOnTheCard) {
  using S = InteractiveTutorialStage;
  // Each stage's prompt names buttons of the card on the tile it is about.
  struct Case {
    S stage;
    std::function<HexCoordinate(InspectorTest&)> arrange;
  };
  const Case cases[] = {
      {S::stackHomeBase, [](InspectorTest&) { return HexCoordinate(0, 0); }},
      {S::claimWildTile,
       [](InspectorTest& t) {
         t.edit({0, 0}, [](HexTile& h) { h.lr = 3; });
         return HexCoordinate(1, 0);
       }},
      {S::buildEconomyToy, [](InspectorTest& t) { t.lay({1, 0}, inspectorLocal, 6); return HexCoordinate(1, 0); }},
      {S::defeatBorderRaider,
       [](InspectorTest& t) { return t.factionHome("faction-r", DiplomaticRelation::hostile); }},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(oneLinePrompt(c.stage));
    openRow(row++, c.arrange);
    std::vector<std::string> titles;
    for (const auto& a : card.card()->actions) {
      if (a.section == InspectorSection::bar) titles.push_back(a.title);
    }
    std::vector<std::string> words = quotedWords(oneLinePrompt(c.stage));
    for (const std::string& w : quotedWords(optionalHint(c.stage))) words.push_back(w);
    ASSERT_FALSE(words.empty());
    for (const std::string& w : words) {
      EXPECT_NE(std::find(titles.begin(), titles.end(), w), titles.end()) << w;
    }
  }
  // "switch to Units": the bar's Units button opens the units tab, where the
  // ranged units train.
  fresh(row);
  open({0, 0});
  EXPECT_NE(oneLinePrompt(S::rangedStrikeRaider).find("switch to Units"), std::string_view::npos);
  EXPECT_EQ(action("units")->title, "Units");
  EXPECT_EQ(TileInspectorPresenter::tabOf(action("train-archer")->section), "units");
}

// ---- Actions through the view model ---------------------------------------------------

// The world's players and tiles, to prove a refusal changed nothing.
struct WorldPrint {
  std::map<std::string, PlayerState> players;
  std::vector<HexTile> tiles;
  bool operator==(const WorldPrint&) const = default;
};
WorldPrint printOf(const GameWorldEngine& engine) {
  WorldPrint p{engine.players(), {}};
  for (const HexTile& t : engine.exportSnapshot(0, 0).tiles) p.tiles.push_back(t);
  return p;
}

TEST_F(InspectorTest, ActionsSucceedThroughTheViewModel) {
  struct Case {
    const char* key;
    std::function<HexCoordinate(InspectorTest&)> arrange;
    std::function<void(InspectorTest&, HexCoordinate)> check;
  };
  const Case cases[] = {
      {"grow", [](InspectorTest&) { return HexCoordinate(0, 0); },
       [](InspectorTest& t, HexCoordinate at) {
         EXPECT_EQ(t.vm->engine().tiles().find(at)->lr, 2);
         EXPECT_EQ(t.status(), "Grew to 2 LR");
       }},
      {"claim",
       [](InspectorTest& t) {
         t.edit({0, 0}, [](HexTile& h) { h.lr = 4; });
         return HexCoordinate(1, 0);
       },
       [](InspectorTest& t, HexCoordinate at) {
         EXPECT_EQ(t.vm->engine().tiles().find(at)->ownership.ownerID(), inspectorLocal);
         EXPECT_EQ(t.vm->engine().tiles().find(at)->lr, 3);
       }},
      {"build-market", [](InspectorTest& t) { t.lay({1, 0}, inspectorLocal, 7); return HexCoordinate(1, 0); },
       [](InspectorTest& t, HexCoordinate at) {
         EXPECT_EQ(t.vm->engine().tiles().find(at)->improvement, RegionalImprovement::market);
         EXPECT_EQ(t.status(), "Built Market (Tier 1)");
       }},
      {"upgradeStructure",
       [](InspectorTest& t) {
         t.lay({1, 0}, inspectorLocal, 11);
         t.edit({1, 0}, [](HexTile& h) { h.improvement = RegionalImprovement::market; });
         return HexCoordinate(1, 0);
       },
       [](InspectorTest& t, HexCoordinate at) {
         EXPECT_EQ(t.vm->engine().tiles().find(at)->structureTier, 2);
         EXPECT_EQ(t.status(), "Upgraded Market to Tier 2 (Cap 12 LR)!");
       }},
      {"train-vanguard", [](InspectorTest& t) { t.setReserve(10); return HexCoordinate(0, 0); },
       [](InspectorTest& t, HexCoordinate at) {
         ASSERT_TRUE(t.vm->engine().tiles().find(at)->combatUnit);
         EXPECT_EQ(t.status(), "Trained Vanguard");
       }},
      {"dismissUnit",
       [](InspectorTest& t) {
         t.edit({0, 0}, [](HexTile& h) { h.combatUnit = CombatUnitState(CombatUnitType::vanguard); });
         return HexCoordinate(0, 0);
       },
       [](InspectorTest& t, HexCoordinate at) { EXPECT_FALSE(t.vm->engine().tiles().find(at)->combatUnit); }},
      {"bookmark", [](InspectorTest&) { return HexCoordinate(0, 0); },
       [](InspectorTest& t, HexCoordinate at) { EXPECT_TRUE(t.vm->bookmark(at).has_value()); }},
      {"settle", [](InspectorTest& t) { t.setReserve(10); return HexCoordinate(6, -2); },
       [](InspectorTest& t, HexCoordinate at) {
         EXPECT_EQ(t.vm->engine().tiles().find(at)->ownership.ownerID(), inspectorLocal);
       }},
      {"respawn",
       [](InspectorTest& t) {
         t.edit({0, 0}, [](HexTile& h) { h.fallWild(); });
         return HexCoordinate(3, -1);
       },
       [](InspectorTest& t, HexCoordinate at) {
         EXPECT_EQ(t.vm->engine().tiles().find(at)->ownership.ownerID(), inspectorLocal);
         EXPECT_EQ(t.status(), "Respawned · +5 LR · 60m shield");
       }},
      {"lend",
       allyHome,
       [](InspectorTest& t, HexCoordinate at) {
         EXPECT_EQ(t.vm->engine().tiles().find(at)->lr, 8) << "all but 1 LR of the source";
         ASSERT_EQ(t.vm->engine().alliedTroopLoans().size(), 1u);
         EXPECT_EQ(t.status(), "🛡️ Lent +5 LR to ally");
       }},
      {"growAlly",
       allyHome,
       [](InspectorTest& t, HexCoordinate at) {
         EXPECT_EQ(t.vm->engine().tiles().find(at)->lr, 4);
         EXPECT_EQ(t.status(), "🛡️ Grew ally tile");
       }},
      {"trade-faction-n",
       [](InspectorTest& t) {
         const HexCoordinate home = t.factionHome("faction-n", DiplomaticRelation::neutral);
         return HexCoordinate(home.q - 1, home.r);
       },
       [](InspectorTest& t, HexCoordinate at) {
         EXPECT_EQ(t.vm->preselectedTileForTrade(), at);
         EXPECT_TRUE(t.vm->isShowingDiplomacySheet());
       }},
      {"workshop-timber",
       [](InspectorTest& t) {
         t.edit({0, 0}, [](HexTile& h) { h.baseImprovement = HomeBaseImprovement::synthWorkshop; });
         return HexCoordinate(0, 0);
       },
       [](InspectorTest& t, HexCoordinate) {
         EXPECT_EQ(t.vm->localPlayer().synthResources, std::vector<TacticalResourceType>{TacticalResourceType::timber});
         EXPECT_EQ(t.status(), "Synth Workshop: Timber");
         t.card.refresh();
         EXPECT_TRUE(t.action("workshop-timber")->selected);
         EXPECT_EQ(t.card.workshopLine(), "Synth Workshop: Timber");
       }},
      {"hive-mine", [](InspectorTest&) { return HexCoordinate(0, 0); },
       [](InspectorTest& t, HexCoordinate at) { EXPECT_TRUE(t.vm->engine().tiles().find(at)->trap.has_value()); }},
      {"siphon-NE",
       [](InspectorTest& t) {
         t.edit({0, 0}, [](HexTile& h) { h.combatUnit = CombatUnitState(CombatUnitType::siphon); });
         return HexCoordinate(0, 0);
       },
       [](InspectorTest& t, HexCoordinate at) {
         EXPECT_EQ(t.vm->engine().tiles().find(at)->siphonPreferredDirection, "NE");
         EXPECT_EQ(t.status(), "🩸 Siphon focused toward NE");
       }},
      {"block",
       [](InspectorTest& t) {
         writableEngine(*t.vm).registerPlayer(PlayerState({.id = "player-other", .displayName = "Other"}));
         t.lay({4, 4}, std::string("player-other"), 3);
         return HexCoordinate(4, 4);
       },
       [](InspectorTest& t, HexCoordinate) {
         ASSERT_TRUE(t.card.hasConfirmation()) << "asks first";
         t.card.confirmPending();
         EXPECT_TRUE(t.vm->privacySettings().blockedPlayerIDs.contains("player-other"));
       }},
      {"report", [](InspectorTest&) { return HexCoordinate(3, 3); },
       [](InspectorTest& t, HexCoordinate at) { EXPECT_EQ(t.vm->reportingTileCoordinate(), at); }},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const HexCoordinate at = openRow(row++, c.arrange);
    ASSERT_NE(action(c.key), nullptr);
    ASSERT_TRUE(action(c.key)->enabled) << action(c.key)->note;
    const std::optional<GameAction> command = action(c.key)->command;
    const std::optional<LocalRule> rule = action(c.key)->rule;
    std::vector<LocalRule> rulesRun;
    vm->dispatcher().onLocalRule = [&](const LocalRule& r) { rulesRun.push_back(r); };
    card.perform(QString::fromStdString(c.key));
    vm->dispatcher().onLocalRule = nullptr;
    EXPECT_EQ(error(), "");
    // What ran is the command the card checked.
    if (command) {
      const auto& sent = vm->dispatcher().unacknowledgedBuffer();
      ASSERT_FALSE(sent.empty());
      EXPECT_EQ(sent.rbegin()->second.envelope.action, *command);
    }
    // And the rule: exactly the one checked, once.
    EXPECT_EQ(rulesRun, rule ? std::vector<LocalRule>{*rule} : std::vector<LocalRule>{});
    c.check(*this, at);
  }
}

TEST_F(InspectorTest, RefusedActionsShowTheRefusalAndChangeNothing) {
  // Each forced through the operation itself, past the card: the card greys it,
  // and the operation itself refuses with a banner and leaves the world.
  struct Case {
    const char* key;
    std::function<HexCoordinate(InspectorTest&)> arrange;
    std::function<void(InspectorTest&)> force;
    std::string banner;  // empty: any refusal text
  };
  const Case cases[] = {
      {"grow", [](InspectorTest& t) { t.edit({0, 0}, [](HexTile& h) { h.lr = 10; }); return HexCoordinate(0, 0); },
       [](InspectorTest& t) { t.vm->tile().reinforceTile(0, 0, 1); }, "Tile is at maximum LR capacity (⬡10)"},
      {"build-market", [](InspectorTest& t) { t.lay({1, 0}, inspectorLocal, 3); return HexCoordinate(1, 0); },
       [](InspectorTest& t) { t.vm->structure().buildImprovement(1, 0, int(RegionalImprovement::market)); }, ""},
      {"upgradeStructure",
       [](InspectorTest& t) {
         t.lay({1, 0}, inspectorLocal, 4);
         t.edit({1, 0}, [](HexTile& h) { h.improvement = RegionalImprovement::market; });
         return HexCoordinate(1, 0);
       },
       [](InspectorTest& t) { t.vm->structure().upgradeStructure(1, 0); }, "Grow tile to 10+ LR to upgrade Market"},
      {"train-archer", [](InspectorTest& t) { t.setReserve(20); return HexCoordinate(0, 0); },
       [](InspectorTest& t) { t.vm->structure().trainUnit(0, 0, int(CombatUnitType::archer)); }, ""},
      {"attack",
       [](InspectorTest& t) {
         const HexCoordinate home = t.factionHome("faction-s", DiplomaticRelation::hostile);
         t.edit(home, [](HexTile& h) { h.starterShieldTurns = 2; });
         return home;
       },
       [](InspectorTest& t) { t.vm->commands().tiles().launchTacticalAttackOn(t.vm->selectedCoordinate().value()); },
       "Target tile is protected by a Starter Shield for 2 more turn(s). Attacks are blocked."},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    openRow(row++, c.arrange);
    ASSERT_NE(action(c.key), nullptr);
    EXPECT_FALSE(action(c.key)->enabled);
    const WorldPrint before = printOf(vm->engine());
    card.perform(QString::fromStdString(c.key));
    EXPECT_EQ(printOf(vm->engine()), before) << "a greyed button ran";
    c.force(*this);
    EXPECT_FALSE(error().empty());
    if (!c.banner.empty()) {
      EXPECT_EQ(error(), c.banner);
    }
    EXPECT_EQ(printOf(vm->engine()), before);
  }
}

// After the battle is won its result stands: the world's rules refuse every
// move, so the card greys Grow and Claim with that reason, and a tap on them
// changes nothing.
TEST_F(InspectorTest, AWonBattleGreysTheCardWithTheReason) {
  vm->modes().startSoloBattle(SoloBattleDifficulty::standard, true);
  const HexCoordinate home = SoloBattleScenarioBuilder::playerStartCoordinate;
  open(home);
  ASSERT_TRUE(action("grow")->enabled) << action("grow")->note;
  std::optional<HexCoordinate> wild;
  std::int64_t owned = static_cast<std::int64_t>(vm->engine().ownedTileCount(inspectorLocal));
  for (const HexTile& tile : std::vector<HexTile>(vm->engine().tiles().begin(), vm->engine().tiles().end())) {
    if (tile.isHomeBase || tile.ownership.ownerID() == inspectorLocal || !tile.ownership.isWild()) continue;
    if (owned < vm->soloBattleSession()->dominationTargetTiles()) {
      lay(tile.coordinate(), inspectorLocal, 1);
      ++owned;
    } else if (!wild && vm->engine().isAdjacentToOwnedTile(tile.coordinate(), inspectorLocal)) {
      wild = tile.coordinate();
    }
  }
  ASSERT_TRUE(wild.has_value());
  ASSERT_TRUE(vm->tile().reinforceTile(home.q, home.r, 1));
  ASSERT_TRUE(vm->soloBattleSession()->outcome.has_value());
  ASSERT_TRUE(vm->soloBattleSession()->outcome->isVictory());

  const std::string reason = "This match is over and its result stands. Choose what comes next on its card.";
  open(home);
  ASSERT_NE(action("grow"), nullptr);
  EXPECT_FALSE(action("grow")->enabled);
  EXPECT_EQ(action("grow")->note, reason);
  open(*wild);
  ASSERT_NE(action("claim"), nullptr);
  EXPECT_FALSE(action("claim")->enabled);
  EXPECT_EQ(action("claim")->note, reason);
  const WorldPrint before = printOf(vm->engine());
  card.perform(QStringLiteral("claim"));
  EXPECT_EQ(printOf(vm->engine()), before) << "a greyed claim ran";

  // A new battle plays again.
  vm->modes().restartSoloBattle(std::nullopt);
  open(home);
  EXPECT_TRUE(action("grow")->enabled) << action("grow")->note;
}

TEST_F(InspectorTest, DestructiveActionsAskFirst) {
  lay({1, 0}, inspectorLocal, 8);
  edit({1, 0}, [](HexTile& h) { h.improvement = RegionalImprovement::spring; });
  open({1, 0});
  card.perform("demolish");
  ASSERT_TRUE(card.hasConfirmation());
  EXPECT_EQ(card.confirmationTitle(), "Demolish Spring?");
  EXPECT_EQ(card.confirmationBody(), "No LR is refunded; the tile keeps at most 10 LR.");
  EXPECT_TRUE(vm->engine().tiles().find({1, 0})->improvement) << "asked, not done";
  card.cancelPending();
  EXPECT_TRUE(vm->engine().tiles().find({1, 0})->improvement);
  card.perform("demolish");
  card.confirmPending();
  EXPECT_FALSE(vm->engine().tiles().find({1, 0})->improvement);

  // With the setting off the demolition runs at once.
  vm->modifyGameSettings([](GameSettings& s) { s.general.confirmDemolishBuilding = false; });
  edit({1, 0}, [](HexTile& h) { h.improvement = RegionalImprovement::market; });
  card.refresh();
  card.perform("demolish");
  EXPECT_FALSE(card.hasConfirmation());
  EXPECT_FALSE(vm->engine().tiles().find({1, 0})->improvement);

  // The home moves only after its confirmation, then waits out the cooldown.
  card.perform("relocate");
  ASSERT_TRUE(card.hasConfirmation());
  EXPECT_EQ(card.confirmationButton(), "Move Home Base");
  // The player's words, not a raw coordinate.
  EXPECT_EQ(card.confirmationBody(),
            "Your Home Base moves to this tile, 1 hex from where it stands now. The next move waits 7 days.");
  EXPECT_TRUE(vm->engine().tiles().find({0, 0})->isHomeBase);
  card.confirmPending();
  EXPECT_EQ(status(), "Home Base relocated to Hex(1, 0). Cooldown started (7 days).");
  open({0, 0});
  ASSERT_NE(action("relocate"), nullptr);
  EXPECT_FALSE(action("relocate")->enabled);
  EXPECT_TRUE(action("relocate")->note.starts_with("Home Base Relocation on cooldown:"));
}

TEST_F(InspectorTest, TheStrikeCardFiresAnOwnRangedUnitInReach) {
  setReserve(5);
  const HexCoordinate home = factionHome("faction-h", DiplomaticRelation::hostile);
  const HexCoordinate archer(home.q - 2, home.r);
  lay(archer, inspectorLocal, 3);
  edit(archer, [](HexTile& h) { h.combatUnit = CombatUnitState(CombatUnitType::archer); });
  const std::int64_t before = vm->engine().tiles().find(home)->lr;
  open(home);
  const std::string key = "ranged-" + archer.id();
  ASSERT_NE(action(key), nullptr);
  EXPECT_EQ(action(key)->title, "Volley from Hex(" + std::to_string(archer.q) + ", " + std::to_string(archer.r) + ")");
  card.perform(QString::fromStdString(key));
  EXPECT_EQ(error(), "");
  EXPECT_LT(vm->engine().tiles().find(home)->lr, before);
  EXPECT_EQ(vm->localPlayer().lrBalance, 4) << "a volley costs 1 Reserve LR";

  // Without the reserve for a volley the shot is not offered.
  setReserve(0);
  card.refresh();
  EXPECT_EQ(action(key), nullptr);
}

TEST_F(InspectorTest, ClosingTheCardForgetsTheTradeTileButKeepsTheAttackSource) {
  const HexCoordinate home = factionHome("faction-h", DiplomaticRelation::hostile);
  const HexCoordinate west(home.q - 1, home.r);
  // A second own neighbour of the outpost, weaker than the first.
  std::optional<HexCoordinate> second;
  for (const HexDirection& d : HexCoordinate::directions()) {
    const HexCoordinate n(home.q + d.dq, home.r + d.dr);
    const HexTile* t = vm->engine().tiles().find(n);
    if (n != west && (!t || !t->ownership.ownerID())) {
      second = n;
      break;
    }
  }
  ASSERT_TRUE(second);
  lay(*second, inspectorLocal, 3);
  open(home);
  card.perform(QString::fromStdString("source-" + second->id()));
  EXPECT_TRUE(action("source-" + second->id())->selected);
  EXPECT_EQ(card.card()->strike.committedLR, 2);

  vm->setPreselectedTileForTrade(west);
  card.close();
  EXPECT_FALSE(card.hasTile());
  EXPECT_EQ(vm->preselectedTileForTrade(), std::nullopt);
  EXPECT_EQ(vm->selectedAttackSource(), second) << "the chosen source stays";
}

// ---- Opening state, swipe and held Grow -------------------------------------------------

TEST_F(InspectorTest, OpensCompactOrExpandedPerTheSettingAndTabsFollowTheBar) {
  const std::pair<TileInspectorDefaultMode, bool> cases[] = {
      {TileInspectorDefaultMode::automatic, true},
      {TileInspectorDefaultMode::collapsed, false},
      {TileInspectorDefaultMode::expanded, true},
  };
  for (const auto& [mode, expanded] : cases) {
    vm->modifyGameSettings([mode](GameSettings& s) { s.interface.inspectorDefaultMode = mode; });
    vm->tile().clearSelection();
    open({0, 0});
    EXPECT_EQ(card.expanded(), expanded) << rawValue(mode);
  }
  QSignalSpy tabs(&card, &TileInspectorPresenter::tabRequested);
  card.perform("units");
  EXPECT_TRUE(card.expanded());
  ASSERT_EQ(tabs.count(), 1);
  EXPECT_EQ(tabs.at(0).at(0).toString(), "units");
}

TEST_F(InspectorTest, SwipeFollowsThePhysicsArmsOnceAndRunsTheArmedSide) {
  setReserve(5);
  open({0, 0});
  ASSERT_EQ(card.rightSwipeTitle(), "+1 LR");
  card.swipeMove(34);
  EXPECT_DOUBLE_EQ(card.swipeOffset(), 34);
  EXPECT_DOUBLE_EQ(card.swipeProgress(), 0.5);
  EXPECT_EQ(card.armedSide(), "");
  // Released short of the threshold: the card springs back, nothing runs.
  card.swipeEnd();
  EXPECT_EQ(vm->engine().tiles().find({0, 0})->lr, 1);
  EXPECT_DOUBLE_EQ(card.swipeOffset(), 0);

  card.swipeMove(70);
  card.swipeMove(90);
  EXPECT_EQ(card.armedSide(), "right");
  EXPECT_EQ(detents, 1) << "one pulse per arming";
  EXPECT_LE(card.swipeOffset(), TileInspectorSwipePhysics::maxActionOffset);
  card.swipeEnd();
  EXPECT_EQ(vm->engine().tiles().find({0, 0})->lr, 2);

  // A side without its own action only gives a short rubber band.
  vm->tile().clearSelection();
  open({9, 9});
  ASSERT_TRUE(card.rightSwipeTitle().isEmpty());
  card.swipeMove(200);
  EXPECT_LE(card.swipeOffset(), TileInspectorSwipePhysics::maxRubberBandOffset);
  EXPECT_EQ(card.armedSide(), "");
  card.swipeEnd();

  // Swipes switched off in the settings do nothing.
  vm->modifyGameSettings([](GameSettings& s) { s.interface.enableInspectorSwipeGestures = false; });
  open({0, 0});
  card.swipeMove(90);
  EXPECT_DOUBLE_EQ(card.swipeOffset(), 0);
  card.swipeEnd();
  EXPECT_EQ(vm->engine().tiles().find({0, 0})->lr, 2);
}

// A swipe side is the core's offer: the shielded rival's attack shows the
// card's reason and never arms; unshielded, the label carries what the
// attack commits (all but 1 LR of the 6-LR source) and the swipe sends it.
TEST_F(InspectorTest, ASwipeSideTheRulesRefuseShowsWhyAndNeverRuns) {
  const HexCoordinate home = factionHome("faction-s", DiplomaticRelation::hostile);
  edit(home, [](HexTile& h) { h.starterShieldTurns = 3; });
  open(home);
  ASSERT_EQ(card.rightSwipeTitle(), "Attack (5)");
  EXPECT_EQ(card.rightSwipeNote(), "Shielded: 3 turns");
  std::vector<GameAction> sent;
  vm->dispatcher().onDispatch = [&](const GameAction& command) { sent.push_back(command); };
  card.swipeMove(200);
  EXPECT_EQ(card.armedSide(), "");
  EXPECT_LE(card.swipeOffset(), TileInspectorSwipePhysics::maxRubberBandOffset);
  card.swipeEnd();
  EXPECT_TRUE(sent.empty());

  edit(home, [](HexTile& h) { h.starterShieldTurns = 0; });
  open(home);
  EXPECT_EQ(card.rightSwipeNote(), "");
  card.swipeMove(200);
  EXPECT_EQ(card.armedSide(), "right");
  card.swipeEnd();
  const HexCoordinate source(home.q - 1, home.r);
  EXPECT_EQ(sent, (std::vector<GameAction>{GameAction::LaunchTacticalAttack{inspectorLocal, source, home, 5}}));
  vm->dispatcher().onDispatch = nullptr;
}

TEST_F(InspectorTest, HeldGrowPoursOnTheBeatWithARisingStepAndResetsOnRelease) {
  setReserve(4);
  open({0, 0});
  const auto lr = [&] { return vm->engine().tiles().find({0, 0})->lr; };
  card.beginHold("grow");
  EXPECT_EQ(lr(), 2) << "the first pour on the press";
  EXPECT_EQ(vm->activePourStepIndex(), 1);
  clock.advance(0.34);
  card.holdTick();
  EXPECT_EQ(lr(), 2);
  clock.advance(0.01);
  card.holdTick();
  EXPECT_EQ(lr(), 3);
  EXPECT_EQ(vm->activePourStepIndex(), 2);
  clock.advance(0.16);
  card.holdTick();
  EXPECT_EQ(lr(), 4);
  EXPECT_EQ(vm->activePourStepIndex(), 3);
  EXPECT_TRUE(card.isGrowHeld());
  // The reserve runs dry: the pour that fails ends the hold.
  clock.advance(0.32);
  card.holdTick();
  EXPECT_EQ(lr(), 5);
  EXPECT_FALSE(card.isGrowHeld());
  EXPECT_EQ(vm->activePourStepIndex(), 0);

  setReserve(3);
  card.refresh();
  card.beginHold("grow");
  clock.advance(0.35);
  card.holdTick();
  card.endHold();
  EXPECT_EQ(vm->activePourStepIndex(), 0) << "the step resets on release";
  clock.advance(1);
  card.holdTick();
  EXPECT_EQ(lr(), 7) << "no pour after the release";
}

}  // namespace
}  // namespace tilora::app
