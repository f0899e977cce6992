// The tile card against the dispatcher on random worlds: for every action the
// card shows with a command, the action is enabled exactly when the
// dispatcher takes that command, and a greyed action holds the dispatcher's
// own refusal and shows the card's wording of it. Every tile of each world is opened, so own, wild, rival,
// raider, ally, besieged, shielded and wiped-out tiles under every relation
// are read; and nothing the rules would take is left off the card. The swipe
// sides, the keys, the drops and the board's preview of each selection (the
// attack arc, each aimed shot's pill, the markers on the neighbours of an
// armed own tile) are held against the same dispatcher.
#include <gtest/gtest.h>

#include <QDir>
#include <iostream>

#include "app/animation/frame_ticker.hpp"
#include "app/animation/steady_clock.hpp"
#include "app/board/board_offer_preview.hpp"
#include "app/map/host/render_entry_cache.hpp"
#include "app/map/host/view_model_map_board.hpp"
#include "app/map/input/game_view_model_keyboard_target.hpp"
#include "app/map/input/mac_controls_manager.hpp"
#include "app/screens/inspector/inspector_reasons.hpp"
#include "app/screens/main/drag_preview_presenter.hpp"
#include "app/screens/inspector/tile_inspector_presenter.hpp"
#include "core/dispatch/command_offer.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "tests/app/commands/world_loop_fixture.hpp"
#include "tests/support/random_tile_world.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::WorldLoopTest;

const std::string local(GameWorldEngine::localPlayerID);

struct Verdict {
  bool accepted = false;
  std::optional<GameEngineError> refusal;
};

// Runs the commands through a dispatcher of its own on the live world and
// rolls them back at once, as a refusal from the authority would.
Verdict dispatchAndRollBack(GameWorldEngine& engine, const InspectorAction& a) {
  ManualClock clock{Date(800'000'000)};
  SeededRandomSource ids{5};
  GameActionDispatcher dispatcher(8, 8, clock, ids);
  std::optional<std::int64_t> firstSequence;
  Verdict verdict;
  try {
    for (const std::optional<GameAction>& command : {a.firstCommand, a.command}) {
      if (!command) continue;
      const GameCommandEnvelope envelope =
          dispatcher.dispatch(*command, engine, local, command->shardID(HexCoordinate(0, 0).shardID()));
      if (!firstSequence) firstSequence = envelope.sequence;
    }
    verdict.accepted = true;
  } catch (const GameEngineError& refusal) {
    verdict.refusal = refusal;
  }
  if (firstSequence) dispatcher.rollbackAndReconcile(*firstSequence, engine, false);
  return verdict;
}

Verdict dispatchOffer(GameWorldEngine& engine, const CommandOffer& offer) {
  InspectorAction probe;
  probe.command = offer.command;
  probe.firstCommand = offer.firstCommand;
  return dispatchAndRollBack(engine, probe);
}

// What accepting the offer sends: the declaration first, then the command.
std::vector<GameAction> sentOnAcceptance(const CommandOffer& offer) {
  std::vector<GameAction> out;
  if (!offer.accepted()) return out;
  if (offer.firstCommand) out.push_back(*offer.firstCommand);
  out.push_back(*offer.command);
  return out;
}

bool dispatcherTakes(GameWorldEngine& engine, GameAction command) {
  InspectorAction probe;
  probe.command = std::move(command);
  return dispatchAndRollBack(engine, probe).accepted;
}

void expectNoOwnTileCouldAttack(GameWorldEngine& engine, const InspectorCard& shown) {
  ASSERT_TRUE(shown.ownerID.has_value());
  for (const HexTile& own : engine.ownedTiles(local)) {
    InspectorAction probe;
    probe.command = GameAction::LaunchTacticalAttack{local, own.coordinate(), shown.at,
                                                     std::max<std::int64_t>(1, own.lr - 1)};
    EXPECT_FALSE(dispatchAndRollBack(engine, probe).accepted) << "from " << own.coordinate().description();
    probe.firstCommand = GameAction::DeclareWar{local, *shown.ownerID};
    EXPECT_FALSE(dispatchAndRollBack(engine, probe).accepted)
        << "from " << own.coordinate().description() << " once war is declared";
  }
}

// What the shown actions leave out: an action the rules would take is on the
// card, and the loan's amount is the most the rule moves.
void expectNothingTheRulesTakeIsHidden(GameViewModel& vm, const InspectorCard& shown) {
  GameWorldEngine& engine = writableEngine(vm);
  const HexTile* tile = engine.tiles().find(shown.at);
  const std::optional<HexTile> source = vm.tile().activeAttackSourceForSelectedTarget();
  const bool offersGrowSource = shown.kind == InspectorTileKind::wild || shown.kind == InspectorTileKind::rival ||
                                shown.kind == InspectorTileKind::raider;
  if (offersGrowSource && source && source->lr <= 1 &&
      dispatcherTakes(engine, GameAction::ReinforceTile{local, source->coordinate(), 1})) {
    EXPECT_NE(shown.action("growSource"), nullptr) << "the rules would grow " << source->coordinate().description();
  }
  if (shown.kind == InspectorTileKind::ally && source &&
      dispatcherTakes(engine, GameAction::LendAlliedTroops{local, source->coordinate(), shown.at, 1})) {
    EXPECT_NE(shown.action("lend"), nullptr) << "the rules would take a loan";
  }
  if (const InspectorAction* lend = shown.action("lend"); lend && lend->enabled && source) {
    ASSERT_TRUE(lend->preview.has_value());
    EXPECT_EQ(lend->preview->targetLRChange, shown.lendAmount) << lend->title;
    const CommandCheck larger = checkCommand(
        engine, GameAction::LendAlliedTroops{local, source->coordinate(), shown.at, shown.lendAmount + 1});
    if (larger.accepted()) {
      EXPECT_EQ(larger.preview.targetLRChange, shown.lendAmount) << "a larger loan moves more than " << lend->title;
    }
  }
  // The home base moves where the core offers the move, in the live world.
  if (shown.kind == InspectorTileKind::own && !vm.isLocalIsolatedSession()) {
    const bool offered =
        relocationOffer(engine, local, shown.at, vm.localPlayer().isPrivacySafeHomeBase).has_value();
    EXPECT_EQ(shown.action("relocate") != nullptr, offered) << "the core offers the move: " << offered;
  }
  if (shown.kind == InspectorTileKind::own && tile) {
    for (HexCoordinate n : shown.at.neighbors()) {
      const HexTile* neighbour = engine.tiles().find(n);
      const std::optional<std::string> owner = neighbour ? neighbour->ownership.ownerID() : std::nullopt;
      if (!owner || *owner == local || inspector::isRaiderOwner(engine, *owner)) continue;
      const bool takes = dispatcherTakes(
          engine, GameAction::ProposeTileTrade{local, *owner, shown.at, std::nullopt, {}, {}});
      EXPECT_EQ(shown.action("trade-" + *owner) != nullptr, takes) << "trade to " << *owner;
    }
  }
}

// The card's actions that act on the world: each carries the command the
// rules checked, so its state and reason are the dispatcher's. The rest open
// a tab, a sheet, a stepper or a prompt of the screen's own.
bool actsOnTheWorld(InspectorOp op) {
  switch (op) {
    case InspectorOp::grow:
    case InspectorOp::claim:
    case InspectorOp::growSource:
    case InspectorOp::settle:
    case InspectorOp::foothold:
    case InspectorOp::attack:
    case InspectorOp::declareWar:
    case InspectorOp::rangedShot:
    case InspectorOp::growAlly:
    case InspectorOp::lend:
    case InspectorOp::buildImprovement:
    case InspectorOp::buildBase:
    case InspectorOp::upgradeStructure:
    case InspectorOp::demolish:
    case InspectorOp::train:
    case InspectorOp::upgradeUnit:
    case InspectorOp::dismissUnit:
    case InspectorOp::hivePulse:
    case InspectorOp::workshopToggle:
      return true;
    default:
      return false;
  }
}

// Actions a click must not run here: the device reset takes the player away
// from every later tile of the world.
bool clickable(InspectorOp op) { return op != InspectorOp::rePickBase; }

std::string names(const std::vector<GameAction>& commands) {
  std::string out;
  for (const GameAction& c : commands) out.append(json::dump(c.toJson())).append(" ");
  return out;
}

// One world a seed, each its own test, so the seeds run side by side.
struct CardPropertyTest : WorldLoopTest, ::testing::WithParamInterface<std::uint64_t> {
  TileInspectorPresenter card;

  void freshWorld(std::uint64_t seed) {
    if (vm) {
      vm->waitForWorldSave();
      vm.reset();
    }
    const QString path = harness.dir.path() + QStringLiteral("/seed-%1").arg(seed);
    QDir().mkpath(path);
    harness.prefs = std::make_unique<FilePreferenceStore>(path.toStdString());
    harness.log.take();
    vm = startViewModel();
    placeHome();
    writableEngine(*vm).combatRollProvider() = [] { return 0.5; };
    random_tile_world::lay(writableEngine(*vm), seed);
    card.setViewModel(vm.get());
    vm->dispatcher().onDispatch = [this](const GameAction& command) { reached.push_back(command); };
  }

  // What reached the dispatcher while `act` ran on the card of `at`; the
  // world is put back afterwards and the tile selected again.
  template <class Act>
  std::vector<GameAction> sentBy(HexCoordinate at, Act act) {
    GameWorldEngine& engine = writableEngine(*vm);
    const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
    reached.clear();
    act();
    // Whatever the action left open is closed, unanswered.
    if (vm->isShowingDeclareWarConfirmation()) vm->diplomacy().cancelWarDeclaration();
    if (card.hasConfirmation()) card.cancelPending();
    if (vm->activeRangedTargeting()) vm->ranged().cancelRangedAim();
    std::vector<GameAction> got = std::move(reached);
    reached.clear();
    vm->waitForWorldSave();
    engine.restore(before);
    vm->selectTile(at);
    return got;
  }
  void answerWarPrompt() {
    vm->diplomacy().confirmWarDeclarationAndAttack(*vm->pendingWarDeclarationFactionID());
  }

  // Clicks the action as the card's button does, answering its confirmation
  // and the declaration of war an attack opens.
  std::vector<GameAction> click(const InspectorAction& a, HexCoordinate at) {
    return sentBy(at, [&] {
      card.perform(QString::fromStdString(a.key));
      if (card.hasConfirmation()) card.confirmPending();
      if (vm->isShowingDeclareWarConfirmation() && a.op != InspectorOp::declareWar) answerWarPrompt();
    });
  }

  // Swipes the card to that side as far as a finger would, answering the
  // declaration of war it may open.
  std::vector<GameAction> swipe(bool right, HexCoordinate at) {
    return sentBy(at, [&] {
      card.swipeMove(right ? 400 : -400);
      card.swipeEnd();
      if (vm->isShowingDeclareWarConfirmation()) answerWarPrompt();
    });
  }

  // Presses a key as the keyboard does, answering the war prompt it opens.
  std::vector<GameAction> press(MacControlAction action, HexCoordinate at) {
    return sentBy(at, [&] {
      GameViewModelKeyboardTarget target(*vm);
      keys.execute(action, target);
      if (vm->isShowingDeclareWarConfirmation()) answerWarPrompt();
    });
  }

  // Drops a drag from `from` on `to`, answering the war prompt it opens.
  std::vector<GameAction> drop(HexCoordinate from, HexCoordinate to) {
    return sentBy(from, [&] {
      vm->tile().executeDragAction(from, to);
      if (vm->isShowingDeclareWarConfirmation()) answerWarPrompt();
    });
  }

  // The primary key on the tile, the quick slots on an own tile, and a drag
  // from an own tile dropped on each neighbour and each tile in a ranged
  // unit's reach: each against the core's offer and the dispatcher.
  void keyChecks(std::uint64_t seed, HexCoordinate at);
  void primaryKeyCheck(HexCoordinate at);
  void quickSlotChecks(HexCoordinate at);
  void dropChecks(HexCoordinate from);
  // The board's preview of the selection (the arc) and of an own ranged
  // unit's aim (each shot's pill) against the dispatcher.
  void boardPreviewChecks(std::uint64_t seed, HexCoordinate at);
  // The markers on the neighbours of an own tile armed as the source.
  void neighbourMarkerChecks(HexCoordinate at);

  struct Tally {
    int checked = 0;
    int refused = 0;
  };
  Tally keyed, dropped, boarded, marked;
  int shotsChecked = 0;
  std::vector<GameAction> reached;
  InMemoryPreferenceStore keyLayout;
  MacControlsManager keys{keyLayout};
  ManualSteadyClock steady;
  HexInteractionStateMachine machine;
  HexBoardAnimationEngine animation{steady, [] { return std::make_unique<ManualFrameTicker>(); }};
};

// The command a quick slot stands for on an own tile, by the slots' fixed
// table: a unit on the units tab (or on a built tile without one), else a
// home-base building, else a market or a spring; none for the other slots.
std::optional<GameAction> quickSlotCommand(const HexTile& tile, bool unitsTab, int index) {
  const HexCoordinate at = tile.coordinate();
  const bool built = tile.improvement.has_value() || (tile.isHomeBase && tile.baseImprovement.has_value());
  if (unitsTab || (built && !tile.combatUnit)) {
    return GameAction::TrainUnit{local, at, allCases<CombatUnitType>()[std::size_t(index)]};
  }
  if (tile.isHomeBase) {
    if (tile.baseImprovement) return std::nullopt;
    return GameAction::BuildBaseImprovement{local, at, allCases<HomeBaseImprovement>()[std::size_t(index)]};
  }
  if (tile.improvement || index > 1) return std::nullopt;
  return GameAction::BuildImprovement{local, at,
                                      index == 0 ? RegionalImprovement::market : RegionalImprovement::spring};
}

// The core's offer behind a swipe side that acts on the world: the attack
// with the declaration it waits for, the claim, one LR poured; none for the
// sides that open a sheet, a shelf or a bookmark.
std::optional<CommandOffer> swipeOffer(const GameWorldEngine& engine, const TileInspectorSwipeDescriptor& side) {
  namespace K = tileInspectorSwipeActionKind;
  if (const auto* a = std::get_if<K::Attack>(&side.kind)) return attackOffer(engine, local, a->source, a->target);
  if (const auto* w = std::get_if<K::DeclareWar>(&side.kind)) return attackOffer(engine, local, w->source, w->target);
  if (const auto* c = std::get_if<K::ClaimWild>(&side.kind)) return claimOffer(engine, local, c->source, c->target);
  if (const auto* p = std::get_if<K::PourOneLR>(&side.kind)) return reinforceOffer(engine, local, p->tile, 1);
  return std::nullopt;
}

// The bar's button that runs what the side runs, for the words of a refusal.
InspectorOp swipeOp(const TileInspectorSwipeDescriptor& side) {
  namespace K = tileInspectorSwipeActionKind;
  if (std::holds_alternative<K::ClaimWild>(side.kind)) return InspectorOp::claim;
  if (std::holds_alternative<K::PourOneLR>(side.kind)) return InspectorOp::grow;
  return InspectorOp::attack;
}

// What one shot does to its target as the dispatcher runs it on the live
// world (rolled back at once); none when it refuses the shot.
std::optional<BoardShotPreview> dispatchedShot(GameWorldEngine& engine, const GameAction& shot) {
  ManualClock clock{Date(800'000'000)};
  SeededRandomSource ids{5};
  GameActionDispatcher dispatcher(8, 8, clock, ids);
  const HexCoordinate target = *shot.targetCoordinate();
  const HexTile before = *engine.tiles().find(target);
  std::optional<BoardShotPreview> out;
  try {
    const GameCommandEnvelope envelope =
        dispatcher.dispatch(shot, engine, local, shot.shardID(HexCoordinate(0, 0).shardID()));
    const HexTile* after = engine.tiles().find(target);
    out = BoardShotPreview{before.lr - (after ? after->lr : 0),
                           (after ? after->ownership.ownerID() : std::nullopt) != before.ownership.ownerID()};
    dispatcher.rollbackAndReconcile(envelope.sequence, engine, false);
  } catch (const GameEngineError&) {
  }
  return out;
}

void CardPropertyTest::boardPreviewChecks(std::uint64_t seed, HexCoordinate at) {
  SCOPED_TRACE("board seed " + std::to_string(seed) + " " + at.description());
  vm->selectTile(at);
  GameWorldEngine& engine = writableEngine(*vm);
  const std::optional<HexTile> sourceTile = vm->tile().activeAttackSourceForSelectedTarget();
  const std::optional<HexCoordinate> source =
      sourceTile ? std::optional(sourceTile->coordinate()) : std::nullopt;
  const BoardOfferPreview preview = boardOfferPreview(engine, at, source, std::nullopt);
  // The arc stands for the tile's own move from the source, as the key sends
  // it: drawn exactly when the dispatcher takes that move.
  bool moves = false;
  if (source) {
    const CommandOffer offer = primaryTileOffer(engine, local, source, at);
    moves = offer.command && offer.command->sourceCoordinate() == source &&
            offer.command->targetCoordinate() == at && dispatchOffer(engine, offer).accepted;
    ++boarded.checked;
    boarded.refused += moves ? 0 : 1;
  }
  EXPECT_EQ(preview.arcSource, moves ? source : std::nullopt);
  // Each pill of an own ranged unit's aim is what the shot does there.
  const HexTile* tile = engine.tiles().find(at);
  if (!tile || tile->ownership.ownerID() != local || !tile->combatUnit) return;
  vm->ranged().useUnitAbility(at.q, at.r);
  const std::optional<RangedTargetingSession> aim = vm->activeRangedTargeting();
  vm->ranged().cancelRangedAim();
  if (!aim) return;
  const BoardOfferPreview shots = boardOfferPreview(engine, std::nullopt, std::nullopt, aim);
  for (const HexCoordinate target : aim->validTargets) {
    const CommandOffer shot = aimedShotOffer(engine, local, aim->source, target, aim->kind, aim->committedLR);
    const std::optional<BoardShotPreview> done = shot.command ? dispatchedShot(engine, *shot.command) : std::nullopt;
    const auto shown = shots.shots.find(target);
    EXPECT_EQ(shown != shots.shots.end(), done.has_value()) << target.description();
    if (done && shown != shots.shots.end()) {
      EXPECT_EQ(shown->second, *done) << target.description();
    }
    ++shotsChecked;
  }
}

// A neighbour of the armed source carries a marker exactly when the
// dispatcher takes the move the core offers onto it (with the declaration
// it waits for); an attack forecast to leave nothing standing is not marked.
void CardPropertyTest::neighbourMarkerChecks(HexCoordinate at) {
  GameWorldEngine& engine = writableEngine(*vm);
  vm->selectTile(at);
  ViewModelMapBoard board(*vm, machine, animation);
  machine.enterCommandReady(at);
  RenderEntryCache entries;
  entries.rebuild(board, true);
  const bool liftable = vm->canLiftTile(*engine.tiles().find(at));
  for (const PreparedHexRenderEntry& e : entries.entries()) {
    const HexCoordinate n = e.tile.coordinate();
    if (n.distance(at) != 1) {
      EXPECT_FALSE(e.neighborIndicator) << n.description();
      continue;
    }
    SCOPED_TRACE("marker from " + at.description() + " on " + n.description());
    const CommandOffer offer = dropOffer(engine, local, at, n, std::nullopt);
    const bool takes = liftable && offer.command && dispatchOffer(engine, offer).accepted;
    const auto* attack = offer.command ? offer.command->as<GameAction::LaunchTacticalAttack>() : nullptr;
    const bool hopeless = attack && !offer.needsWar &&
                          (!offer.check.preview.odds || offer.check.preview.odds->attackerSurvivingEstimate <= 0);
    EXPECT_EQ(e.neighborIndicator.has_value(), takes && !hopeless) << names(sentOnAcceptance(offer));
    if (takes && offer.needsWar && e.neighborIndicator) {
      const auto* war = std::get_if<preparedNeighborIndicator::CombatOutcome>(&*e.neighborIndicator);
      ASSERT_NE(war, nullptr);
      EXPECT_EQ(war->pill.text, "⚖️ War?");
    }
    ++marked.checked;
    marked.refused += e.neighborIndicator ? 0 : 1;
  }
  machine.resetToIdle();
}

void CardPropertyTest::keyChecks(std::uint64_t seed, HexCoordinate at) {
  SCOPED_TRACE("keys seed " + std::to_string(seed) + " " + at.description());
  vm->selectTile(at);
  primaryKeyCheck(at);
  const HexTile* tile = std::as_const(*vm).engine().tiles().find(at);
  if (tile && tile->ownership.ownerID() == local) {
    neighbourMarkerChecks(at);
    quickSlotChecks(at);
    dropChecks(at);
  }
}

// The key does what the core offers for the tile, exactly, and only what
// the dispatcher takes; a refused attack or claim is told in the banner.
void CardPropertyTest::primaryKeyCheck(HexCoordinate at) {
  GameWorldEngine& engine = writableEngine(*vm);
  const HexTile* tile = engine.tiles().find(at);
  const bool wild = !tile || !tile->ownership.ownerID();
  // The way back of a wiped-out player is the respawn's, checked with the card.
  if (wild && engine.hasPlacedHomeBase() && engine.ownedTiles(local).empty()) return;
  const std::optional<HexTile> source = vm->tile().activeAttackSourceForSelectedTarget();
  const CommandOffer offer =
      primaryTileOffer(engine, local, source ? std::optional(source->coordinate()) : std::nullopt, at);
  if (offer.command) {
    const Verdict verdict = dispatchOffer(engine, offer);
    EXPECT_EQ(offer.accepted(), verdict.accepted) << json::dump(offer.command->toJson());
    EXPECT_EQ(offer.check.refusal, verdict.refusal) << json::dump(offer.command->toJson());
    ++keyed.checked;
    keyed.refused += verdict.accepted ? 0 : 1;
  }
  vm->setErrorBanner(std::nullopt);
  const std::vector<GameAction> got = press(MacControlAction::primaryAction, at);
  const std::vector<GameAction> offered = sentOnAcceptance(offer);
  EXPECT_EQ(got, offered) << "key sent: " << names(got) << "/ offered: " << names(offered);
}

// A slot goes ahead exactly when the dispatcher takes its command, and then
// sends just that command; a refused one is told.
void CardPropertyTest::quickSlotChecks(HexCoordinate at) {
  GameWorldEngine& engine = writableEngine(*vm);
  for (const bool unitsTab : {false, true}) {
    for (int index = 0; index < 6; ++index) {
      vm->selectTile(at);
      const HexTile tile = *engine.tiles().find(at);
      const std::optional<GameAction> command = quickSlotCommand(tile, unitsTab, index);
      if (!command) continue;
      SCOPED_TRACE(std::string(unitsTab ? "units" : "buildings") + " slot " + std::to_string(index + 1));
      const bool takes = dispatcherTakes(engine, *command);
      keys.selectQuickSlotTab(unitsTab ? QStringLiteral("units") : QStringLiteral("buildings"));
      vm->setErrorBanner(std::nullopt);
      std::optional<std::string> told;
      const std::vector<GameAction> got = sentBy(at, [&] {
        GameViewModelKeyboardTarget target(*vm);
        keys.execute(static_cast<MacControlAction>(static_cast<int>(MacControlAction::quickSlot1) + index), target);
        told = vm->errorBanner();
      });
      const std::vector<GameAction> offered = takes ? std::vector<GameAction>{*command} : std::vector<GameAction>{};
      EXPECT_EQ(got, offered) << "slot sent: " << names(got) << "/ offered: " << names(offered);
      if (!takes) {
        EXPECT_TRUE(told.has_value()) << "a refused slot says nothing: " << names(offered);
      }
      ++keyed.checked;
      keyed.refused += takes ? 0 : 1;
    }
  }
}

// The pill over each drop tile words the core's offer for the drop (odds or
// a transfer only where the dispatcher takes it, its refusal in gold where it
// does not), and the drop sends exactly that offer.
void CardPropertyTest::dropChecks(HexCoordinate from) {
  GameWorldEngine& engine = writableEngine(*vm);
  const std::optional<DirectRangedSpec> spec = vm->ranged().directRangedSpec(from);
  const auto neighbours = from.neighbors();
  std::vector<HexCoordinate> targets(neighbours.begin(), neighbours.end());
  if (spec) targets.insert(targets.end(), spec->validTargets.begin(), spec->validTargets.end());
  for (const HexCoordinate to : targets) {
    if (!engine.tiles().find(to)) continue;
    SCOPED_TRACE("drop " + from.description() + " on " + to.description());
    const bool shot = spec && spec->validTargets.contains(to);
    const CommandOffer offer = dropOffer(engine, local, from, to, shot ? std::optional(spec->kind) : std::nullopt);
    const std::optional<DragPreview> pill = dragPreview(engine, from, to, spec);
    ASSERT_TRUE(pill.has_value());
    const bool gold = pill->textColor == "sovereignGold";
    if (pill->kind == DragPreview::Kind::rival || pill->kind == DragPreview::Kind::own) {
      EXPECT_EQ(gold, !offer.accepted()) << pill->text;
      if (offer.check.refusal && pill->kind == DragPreview::Kind::rival) {
        EXPECT_EQ(pill->text, offer.check.refusal->description());
      }
    }
    if (offer.command) {
      const Verdict verdict = dispatchOffer(engine, offer);
      EXPECT_EQ(offer.accepted(), verdict.accepted) << pill->text;
      EXPECT_EQ(offer.check.refusal, verdict.refusal) << pill->text;
    }
    ++dropped.checked;
    dropped.refused += offer.accepted() ? 0 : 1;
    const bool liftable = vm->tile().canExecuteDragAction(from, to);
    const std::vector<GameAction> got = drop(from, to);
    if (!liftable) {
      EXPECT_TRUE(got.empty()) << "a drop from a tile that cannot be lifted sent " << names(got);
    } else if (offer.accepted()) {
      EXPECT_EQ(got, sentOnAcceptance(offer)) << "dropped: " << names(got) << "/ pill: " << pill->text;
    } else {
      // A refused shot is handed to the dispatcher for its own words; no
      // other refused move reaches it.
      const std::vector<GameAction> refusedShot =
          shot && offer.command ? std::vector<GameAction>{*offer.command} : std::vector<GameAction>{};
      EXPECT_EQ(got, refusedShot) << "dropped: " << names(got) << "/ pill: " << pill->text;
    }
  }
}

TEST_P(CardPropertyTest, EveryCommandOnTheCardIsEnabledExactlyWhenTheDispatcherTakesIt) {
  constexpr std::int64_t radius = 5;  // one ring of unstored tiles past the laid world
  int checked = 0;
  int refused = 0;
  int clicked = 0;
  int swiped = 0;
  int swipeChecked = 0;
  int swipeRefused = 0;
  {
    const std::uint64_t seed = GetParam();
    freshWorld(seed);
    for (HexCoordinate at : HexCoordinate(0, 0).hexesWithin(radius)) {
      vm->selectTile(at);
      card.refresh();
      ASSERT_TRUE(card.hasTile());
      const InspectorCard shown = *card.card();
      for (const InspectorAction& a : shown.actions) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " " + at.description() + " " + a.key);
        if (!a.command) {
          if (a.op == InspectorOp::respawn) {
            // The respawn is a rule, not a command: the card's check of it
            // is what running it on the live world answers.
            GameWorldEngine& engine = writableEngine(*vm);
            const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
            std::optional<GameEngineError> answer;
            try {
              engine.respawnWipedPlayer(local, at);
            } catch (const GameEngineError& refusal) {
              answer = refusal;
            }
            engine.restore(before);
            EXPECT_EQ(a.enabled, !answer.has_value()) << a.note;
            EXPECT_EQ(a.refusal, answer) << a.note;
            ++checked;
            refused += answer ? 1 : 0;
          } else if (a.op == InspectorOp::attack) {
            // No source to attack from: greyed, and no tile of the player's
            // could make the attack, war declared or not.
            EXPECT_FALSE(a.enabled);
            expectNoOwnTileCouldAttack(writableEngine(*vm), shown);
          } else {
            // The rest without a command open a tab, a sheet or a stepper.
            EXPECT_FALSE(actsOnTheWorld(a.op)) << "no command behind " << a.title << " (" << a.note << ")";
          }
          continue;
        }
        const Verdict verdict = dispatchAndRollBack(writableEngine(*vm), a);
        const std::string refusal = verdict.refusal ? verdict.refusal->description() : std::string();
        EXPECT_EQ(a.enabled, verdict.accepted) << "note: " << a.note << " / refusal: " << refusal;
        EXPECT_EQ(a.refusal, verdict.refusal) << "note: " << a.note << " / refusal: " << refusal;
        if (verdict.refusal) {
          EXPECT_EQ(a.note, inspector::reasonFor(*verdict.refusal, a)) << refusal;
        }
        ++checked;
        refused += verdict.accepted ? 0 : 1;
      }
      {
        SCOPED_TRACE("seed " + std::to_string(seed) + " " + at.description());
        expectNothingTheRulesTakeIsHidden(*vm, shown);
      }
      // The strike card's odds and the Attack button are one reading.
      if (!shown.strike.oddsText.empty()) {
        const InspectorAction* attack = shown.action("attack");
        ASSERT_NE(attack, nullptr);
        EXPECT_TRUE(attack->enabled) << "odds " << shown.strike.oddsText << " beside: " << attack->note;
      }
      // A raider camp's card offers no diplomacy, in the bar or on a swipe.
      if (shown.ownerID && GameWorldEngine::hasRaiderFactionID(*shown.ownerID)) {
        EXPECT_EQ(shown.action("diplomacy"), nullptr) << *shown.ownerID;
        for (const auto& side : {shown.swipe.left, shown.swipe.right}) {
          if (side) {
            EXPECT_NE(side->descriptor.title, "Diplomacy") << *shown.ownerID;
          }
        }
      }
      // The world is as it was: the next card reads the same world.
      card.refresh();
      EXPECT_EQ(*card.card(), shown) << at.description();
      // A ranged unit's ability opens its aim exactly when the card allows it.
      if (const InspectorAction* ability = shown.action("ability"); ability && !ability->subject.empty()) {
        vm->ranged().useUnitAbility(at.q, at.r);
        EXPECT_EQ(vm->activeRangedTargeting().has_value(), ability->enabled)
            << "seed " << seed << " " << at.description() << ": " << ability->note;
        vm->ranged().cancelRangedAim();
      }
      // Each enabled action, clicked, hands the dispatcher exactly the
      // commands the card offers with it at the moment of the click, and
      // nothing else. Earlier clicks may have moved the card's own inputs
      // (the loan's stepper, the chosen source), so the offer is read anew.
      for (const InspectorAction& listed : shown.actions) {
        vm->selectTile(at);
        card.refresh();
        const InspectorAction* now = card.card()->action(listed.key);
        if (!now || !now->enabled || !clickable(now->op)) continue;
        const InspectorAction a = *now;
        SCOPED_TRACE("click seed " + std::to_string(seed) + " " + at.description() + " " + a.key);
        std::vector<GameAction> offered;
        // A declaration and a ranged unit's aim only open their prompt.
        const bool opensPrompt = a.op == InspectorOp::declareWar || (a.op == InspectorOp::ability && !a.subject.empty());
        if (a.firstCommand) offered.push_back(*a.firstCommand);
        if (a.command && !opensPrompt) offered.push_back(*a.command);
        const std::vector<GameAction> got = click(a, at);
        EXPECT_EQ(got, offered) << "sent: " << names(got) << "/ offered: " << names(offered);
        ++clicked;
        // Holding a grow pours the card's own command on the press.
        if (a.op == InspectorOp::grow || a.op == InspectorOp::growAlly) {
          vm->selectTile(at);
          card.refresh();
          const std::vector<GameAction> held = sentBy(at, [&] {
            card.beginHold(QString::fromStdString(a.key));
            card.endHold();
          });
          EXPECT_EQ(held, offered) << "held: " << names(held) << "/ offered: " << names(offered);
        }
      }
      // An attack the core takes without a declaration is on the swipe.
      if (const std::optional<HexTile> source = vm->tile().activeAttackSourceForSelectedTarget();
          source && (shown.kind == InspectorTileKind::rival || shown.kind == InspectorTileKind::raider)) {
        const CommandOffer attack = attackOffer(std::as_const(*vm).engine(), local, source->coordinate(), at);
        if (attack.accepted() && !attack.needsWar) {
          EXPECT_TRUE(shown.swipe.right.has_value()) << "the rules take the attack from " << source->coordinate().description();
        }
      }
      // Each swipe side shows the core's offer for its action: enabled
      // exactly when the dispatcher takes it, the card's words of its
      // refusal, "Declare War" exactly when war comes first and the LR the
      // attack commits on "Attack (n)"; and a swipe sends just that offer.
      for (const bool right : {true, false}) {
        vm->selectTile(at);
        card.refresh();
        const std::optional<InspectorSwipeSide> side = right ? card.card()->swipe.right : card.card()->swipe.left;
        if (!side || !card.swipeEnabled()) continue;
        SCOPED_TRACE("swipe seed " + std::to_string(seed) + " " + at.description() + " " + side->descriptor.title);
        GameWorldEngine& engine = writableEngine(*vm);
        const std::optional<CommandOffer> offer = swipeOffer(engine, side->descriptor);
        EXPECT_EQ(side->offer, offer);
        std::vector<GameAction> offered;
        if (offer) {
          const Verdict verdict = offer->command ? dispatchOffer(engine, *offer) : Verdict{false, offer->check.refusal};
          EXPECT_EQ(side->enabled, verdict.accepted) << side->note;
          const InspectorAction probe = inspector::makeAction("swipe", side->descriptor.title, InspectorSection::bar,
                                                              swipeOp(side->descriptor));
          EXPECT_EQ(side->note, verdict.refusal ? inspector::reasonFor(*verdict.refusal, probe) : std::string());
          namespace K = tileInspectorSwipeActionKind;
          if (std::holds_alternative<K::DeclareWar>(side->descriptor.kind)) {
            EXPECT_TRUE(offer->needsWar);
          }
          if (std::holds_alternative<K::Attack>(side->descriptor.kind)) {
            EXPECT_FALSE(offer->needsWar);
            const auto* attack = offer->command ? offer->command->as<GameAction::LaunchTacticalAttack>() : nullptr;
            ASSERT_NE(attack, nullptr);
            EXPECT_EQ(side->descriptor.title, "Attack (" + std::to_string(attack->committedLR) + ")");
          }
          if (verdict.accepted) offered = sentOnAcceptance(*offer);
          ++swipeChecked;
          swipeRefused += verdict.accepted ? 0 : 1;
        }
        const std::vector<GameAction> got = swipe(right, at);
        EXPECT_EQ(got, offered) << "sent: " << names(got) << "/ offered: " << names(offered);
        ++swiped;
      }
      boardPreviewChecks(seed, at);
      keyChecks(seed, at);
    }
  }
  // Both answers occur, or the property says little. A wiped-out player
  // holds nothing to refuse from: the respawn is what that world offers.
  EXPECT_GT(checked - refused, 0);
  EXPECT_GT(clicked, 0);
  EXPECT_GT(swiped, 0);
  EXPECT_GT(keyed.checked - keyed.refused, 0);
  if (!random_tile_world::isWipedOut(GetParam())) {
    EXPECT_GT(refused, 0);
    EXPECT_GT(keyed.refused, 0);
    EXPECT_GT(dropped.checked - dropped.refused, 0);
    EXPECT_GT(dropped.refused, 0);
    EXPECT_GT(swipeChecked, 0);
    EXPECT_GT(boarded.checked - boarded.refused, 0);
    EXPECT_GT(marked.checked - marked.refused, 0);
  }
  std::cout << "actions checked " << checked << ", refused " << refused << ", clicked " << clicked << ", swiped "
            << swiped << " (offers checked " << swipeChecked << ", refused " << swipeRefused << "); board arcs checked "
            << boarded.checked << ", drawn " << boarded.checked - boarded.refused << ", shots checked " << shotsChecked
            << "; keys checked " << keyed.checked << ", refused " << keyed.refused << "; drops checked "
            << dropped.checked << ", refused " << dropped.refused << "; neighbour markers checked " << marked.checked
            << ", drawn " << marked.checked - marked.refused << "\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, CardPropertyTest, ::testing::Range<std::uint64_t>(1, 9));

}  // namespace
}  // namespace tilora::app
