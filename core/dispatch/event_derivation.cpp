/*
 * Applies an action to the engine and describes the outcome as presentation events. The events are
 * worked out by comparison: a branch reads the state it needs, runs the rule, reads the state
 * again and reports the difference, so the readings must stay on their own side of the call. Where
 * the rule's own result is needed, the branch calls the engine method directly instead of
 * dispatch. Turns touch the whole world, so they compare a full baseline through turnEvents. Event
 * order within a branch is deliberate: side effects such as mines and discoveries come before the
 * main event, quest completions after it.
 */
#include "core/dispatch/event_derivation.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

#include "core/commands/game_action_coordinates.hpp"
#include "core/base/number_format.hpp"
#include "core/base/text.hpp"

namespace tilora {

namespace {

using A = GameAction;
using Event = GamePresentationEvent;
using Events = std::vector<GamePresentationEvent>;

// Named only inside a discarded branch, which clang counts as unused.
template <class>
[[maybe_unused]] inline constexpr bool unhandledEvent = false;

// Returns the number by value, so a reading taken before a rule runs stays unchanged for
// comparison afterwards.
std::int64_t lrAt(GameWorldEngine& engine, HexCoordinate c) { return engine.tile(c).lr; }

// A player without an entry reads as 0, so one who first appears during an action shows the whole
// balance as a gain.
std::int64_t balanceOf(const GameWorldEngine& engine, const std::string& playerID) {
  auto it = engine.players().find(playerID);
  return it == engine.players().end() ? 0 : it->second.lrBalance;
}

// The pointer leads into the engine's own player map. Callers use it at once and do not hold it
// across a rule, which could change or remove the entry.
const PlayerState* playerOf(const GameWorldEngine& engine, const std::string& playerID) {
  auto it = engine.players().find(playerID);
  return it == engine.players().end() ? nullptr : &it->second;
}

// Returns a copy, which is what lets a caller keep the set from before a rule and compare it with
// the one after.
std::set<std::string> premiumSet(const GameWorldEngine& engine, const std::string& playerID) {
  const PlayerState* player = playerOf(engine, playerID);
  return player ? player->shopState.discoveredPremiumCoordinates : std::set<std::string>{};
}

// A premium key is "q,r"; empty pieces between commas are dropped.
std::optional<HexCoordinate> coordinateFromKey(const std::string& key) {
  const std::vector<std::string_view> pieces = text::split(key, ",");
  // "3,-1" gives two pieces and passes; "3" and "1,2,3" are rejected. Because empty pieces are
  // dropped, "3,,4" reads the same as "3,4".
  if (pieces.size() != 2) return std::nullopt;
  const auto q = parseIntegerAllowingPlus(pieces[0]);
  const auto r = parseIntegerAllowingPlus(pieces[1]);
  if (!q || !r) return std::nullopt;
  return HexCoordinate(*q, *r);
}

// Reports the keys that are in the player's set now but not in `before`, which must have been read
// ahead of the rule. A new key is passed over without an event if it does not parse, or if its
// tile has no resource node or a node without a premium type.
void appendPremiumDiscoveries(Events& events, const std::set<std::string>& before, const std::string& playerID,
                              GameWorldEngine& engine) {
  // std::set already iterates in ascending text order.
  for (const std::string& key : premiumSet(engine, playerID)) {
    if (before.contains(key)) continue;
    const auto coordinate = coordinateFromKey(key);
    if (!coordinate) continue;
    const HexTile tile = engine.tile(*coordinate);
    if (!tile.resourceNode) continue;
    if (const auto premium = tile.resourceNode->premiumType()) {
      events.push_back(Event::PremiumResourceDiscovered{*coordinate, playerID, *premium, 2});
    }
  }
}

// Reports quests that are completed now and were not before, matching them by ID. A quest that was
// not in the earlier list but is already completed counts as newly completed; one that has left
// the list gives no event.
void appendQuestCompletions(Events& events, const std::vector<RegionalQuest>& before,
                            const std::vector<RegionalQuest>& after) {
  for (const RegionalQuest& quest : after) {
    if (!quest.isCompleted) continue;
    auto previous = std::find_if(before.begin(), before.end(),
                                 [&](const RegionalQuest& q) { return q.id() == quest.id(); });
    // Without this test, every later action would report the same finished quest again.
    if (previous != before.end() && previous->isCompleted) continue;
    events.push_back(Event::QuestCompleted{quest.id(), quest.title(), quest.rewardLR()});
  }
}

// A player counts as their own ally, so the relation lookup never gets the same ID twice.
bool isAllied(const GameWorldEngine& engine, const std::string& a, const std::string& b) {
  if (a == b) return true;
  const DiplomaticRelation relation = engine.diplomaticRelation(a, b);
  return relation == DiplomaticRelation::pact || relation == DiplomaticRelation::coalitionAlly;
}

// A trap of someone else that is gone after the action went off under the
// actor; the trap of an ally is disarmed, not triggered.
void appendMineCheck(Events& events, const std::optional<TileTrapState>& trapBefore, HexCoordinate at,
                     const std::string& playerID, GameWorldEngine& engine) {
  if (!trapBefore || trapBefore->armedByPlayerID == playerID) return;
  if (isAllied(engine, playerID, trapBefore->armedByPlayerID)) return;
  // A trap still on the tile means nothing went off. The event's details therefore come from the
  // copy taken before the action.
  if (engine.tile(at).trap) return;
  events.push_back(Event::MineTriggered{at, trapBefore->armedByPlayerID, playerID, trapBefore->damageLR});
}

// What a walk step is measured against. It has to be read before the rule, because the step itself
// may claim the tile or pay the player.
struct WalkStepBefore {
  bool wasWild = false;
  std::int64_t balance = 0;
};

WalkStepBefore readWalkStep(GameWorldEngine& engine, HexCoordinate at, const std::string& playerID) {
  return {engine.tile(at).ownership.isWild(), balanceOf(engine, playerID)};
}

void appendWalkStep(Events& events, const WalkStepBefore& before, HexCoordinate at, const std::string& playerID,
                    GameWorldEngine& engine) {
  // Needs both halves: a tile the player already owned was not claimed by this step, and a wild
  // tile that stayed wild was not claimed either.
  const bool autoClaimed = before.wasWild && engine.tile(at).ownership.ownerID() == playerID;
  const std::int64_t earned = balanceOf(engine, playerID) - before.balance;
  // A balance going from 50 to 53 reports 3 earned; one going from 50 to 45 reports 0, so a cost
  // is never shown as negative earnings.
  events.push_back(Event::StrideStepRecorded{at, playerID, autoClaimed, earned > 0 ? earned : 0});
}

// Empty both for an unknown player and for one with no walk running. Callers that need the tile a
// walk ended on must read it before the rule runs.
std::optional<HexCoordinate> activeWalkTile(const GameWorldEngine& engine, const std::string& playerID) {
  const PlayerState* player = playerOf(engine, playerID);
  if (!player || !player->activeStride) return std::nullopt;
  return player->activeStride->currentTile;
}

// Proposals and answers share this event, and the offer's status tells the listener which stage
// the trade has reached.
Event::TileTradeUpdated tradeEvent(const TileTradeOffer& offer) {
  return {offer.id, offer.proposerID, offer.recipientID, offer.offeredCoordinate, offer.requestedCoordinate,
          offer.status};
}

// Siege attrition in a turn: besieged tiles that lost power, and tiles that
// fell under siege losing power.
std::vector<HexCoordinate> siegeAttrition(const TileMap& before, const TileMap& after) {
  std::vector<HexCoordinate> counted;
  for (const HexTile& tile : before) {
    // Wild tiles are left out by their owner before the turn, so a tile that was owned and has
    // since gone wild is still considered.
    if (tile.ownership.isWild()) continue;
    const HexTile* now = after.find(tile.coordinate());
    // A tile besieged before the turn counts if its LR fell, even if the siege has since lifted,
    // or if it held LR and is gone from the map. A tile not besieged before counts only if it is
    // under siege now and its LR fell, so going from 8 to 7 without a siege is not attrition.
    const bool hit = tile.isUnderSiege ? (now ? now->lr < tile.lr : tile.lr > 0)
                                       : (now && now->isUnderSiege && now->lr < tile.lr);
    if (hit) counted.push_back(tile.coordinate());
  }
  // Sorted so that the event lists the tiles in the same order however the map iterates.
  std::sort(counted.begin(), counted.end());
  return counted;
}

// Looks for siphons on the map as it stood before the turn, so one lost during the turn still has
// its drain reported. Around each, it reports enemy or neutral tiles in range whose LR fell. The
// relation is read from the engine after the turn, while owners come from before it.
void appendSiphonDrains(Events& events, const TileMap& before, const TileMap& after,
                        const std::set<HexCoordinate>& besieged, const GameWorldEngine& engine) {
  for (const HexTile& siphon : before) {
    const auto owner = siphon.ownership.ownerID();
    if (!owner || !siphon.combatUnit || siphon.combatUnit->type != CombatUnitType::siphon) continue;
    const std::int64_t radius = siphon.combatUnit->tier >= 2 ? 2 : 1;
    for (HexCoordinate c : siphon.coordinate().hexesWithin(radius)) {
      // The loss on these tiles is already reported as siege attrition, and must not be reported a
      // second time as a drain.
      if (besieged.contains(c)) continue;
      const HexTile* was = before.find(c);
      if (!was) continue;
      const auto victim = was->ownership.ownerID();
      // Skips wild tiles and the owner's own, including the one the siphon stands on.
      if (!victim || *victim == *owner) continue;
      const DiplomaticRelation relation = engine.diplomaticRelation(*owner, *victim);
      if (relation == DiplomaticRelation::pact || relation == DiplomaticRelation::coalitionAlly) continue;
      const HexTile* now = after.find(c);
      // Only a tile that still exists and holds less than before counts: 6 falling to 4 is a drain
      // of 2.
      if (!now || now->lr >= was->lr) continue;
      events.push_back(Event::SiphonDrained{siphon.coordinate(), c, was->lr - now->lr});
    }
  }
}

// Reports the net change per player over the turn, going by the players present afterwards.
// Missing earlier entries count as zero, so a player who joined during the turn has the whole
// balance reported as yield.
void appendYields(Events& events, const std::map<std::string, PlayerState>& playersBefore,
                  const std::map<std::string, ResourceBundle>& resourcesBefore, const GameWorldEngine& engine) {
  const auto& resourcesAfter = engine.playerResources();
  for (const auto& [id, player] : engine.players()) {
    auto wasPlayer = playersBefore.find(id);
    const std::int64_t gain = player.lrBalance - (wasPlayer == playersBefore.end() ? 0 : wasPlayer->second.lrBalance);
    auto was = resourcesBefore.find(id);
    auto now = resourcesAfter.find(id);
    const ResourceBundle& bundleBefore = was == resourcesBefore.end() ? ResourceBundle::zero() : was->second;
    const ResourceBundle& bundleAfter = now == resourcesAfter.end() ? ResourceBundle::zero() : now->second;
    ResourceBundle gained;
    for (ResourceType type : {ResourceType::wood, ResourceType::water, ResourceType::stone}) {
      const std::int64_t delta = bundleAfter[type] - bundleBefore[type];
      // Only increases are recorded, so a loss of one resource neither shows up nor cancels a gain
      // in another.
      if (delta > 0) gained.set(type, delta);
    }
    // Either kind of gain is enough. A player who lost 4 LR but gained 3 wood gets an event with 0
    // LR and 3 wood; one who gained nothing gets none.
    if (gain > 0 || !gained.isEmpty()) {
      events.push_back(Event::YieldStreamed{player.homeBaseCoordinate, id, gain > 0 ? gain : 0, gained});
    }
  }
}

}  // namespace

// Must be called before the turn runs, since turnEvents can only see changes made after this
// point.
TurnEventBaseline TurnEventBaseline::capture(const GameWorldEngine& engine) {
  return {engine.tiles(), engine.players(), engine.playerResources(), engine.activeQuests()};
}

// Compares the baseline with the engine after the turn. Siege attrition comes first because the
// siphon pass needs its tiles to avoid counting a loss twice; yields and then completed quests
// close the list.
std::vector<GamePresentationEvent> turnEvents(const TurnEventBaseline& before, const GameWorldEngine& after) {
  Events events;
  const std::vector<HexCoordinate> besieged = siegeAttrition(before.tiles, after.tiles());
  if (!besieged.empty()) events.push_back(Event::SiegeAttritionTicked{besieged, 1});
  appendSiphonDrains(events, before.tiles, after.tiles(), std::set<HexCoordinate>(besieged.begin(), besieged.end()),
                     after);
  appendYields(events, before.players, before.playerResources, after);
  appendQuestCompletions(events, before.activeQuests, after.activeQuests());
  return events;
}

// Changes the engine and returns the events for that change, in the order they should be played.
// Nothing here catches exceptions, so an action that throws returns no events at all.
std::vector<GamePresentationEvent> applyAndDeriveEvents(const GameAction& action, GameWorldEngine& engine) {
  // A result that stands: no command may change it, whatever the rules say.
  if (const auto& finished = engine.finishedSession()) throw GameEngineError(*finished);
  // The look-ups before the rule runs need cells on the grid as much as the
  // rule does.
  requireUsableCoordinates(action);
  // The branch is chosen at compile time from the action's type, so each one can use that action's
  // own fields. `action` is still passed whole to dispatch.
  return std::visit(
      [&](const auto& a) -> Events {
        using Case = std::decay_t<decltype(a)>;
        Events events;
        if constexpr (std::is_same_v<Case, A::ReinforceTile>) {
          const std::int64_t before = lrAt(engine, a.tile);
          engine.dispatch(action);
          const std::int64_t after = lrAt(engine, a.tile);
          events.push_back(Event::TileReinforced{a.tile, a.playerID, before, after, after - before});
        } else if constexpr (std::is_same_v<Case, A::ClaimWildTile>) {
          // Read before the claim, so the event shows the resources the tile had while it was
          // still unclaimed.
          const ResourceBundle harvested = engine.tile(a.target).naturalResources;
          const auto premiumBefore = premiumSet(engine, a.playerID);
          std::optional<HexCoordinate> source = a.source;
          // With no source given, an adjacent owned tile is used so the event can show where the
          // claim came from. This is skipped when the player's walk is on the target itself, since
          // the claim is then made on foot. With no owned neighbour, the source stays empty.
          if (!source && activeWalkTile(engine, a.playerID) != a.target) {
            const auto neighbours = engine.adjacentOwnedTiles(a.playerID, a.target);
            if (!neighbours.empty()) source = neighbours.front().coordinate();
          }
          engine.dispatch(action);
          appendPremiumDiscoveries(events, premiumBefore, a.playerID, engine);
          events.push_back(Event::WildTileClaimed{source, a.target, a.playerID, lrAt(engine, a.target), harvested});
        } else if constexpr (std::is_same_v<Case, A::TransferFriendlyLR>) {
          const std::int64_t before = lrAt(engine, a.target);
          engine.dispatch(action);
          const std::int64_t after = lrAt(engine, a.target);
          // The gain is held at 0 or more, while the last field carries the target's full LR after
          // the transfer.
          events.push_back(Event::FriendlyLRTransferred{a.source, a.target, a.playerID,
                                                    after - before > 0 ? after - before : 0, after});
        } else if constexpr (std::is_same_v<Case, A::UpgradeTileAttack> || std::is_same_v<Case, A::UpgradeTileDefense>) {
          const std::int64_t before = lrAt(engine, a.tile);
          engine.dispatch(action);
          const std::int64_t after = lrAt(engine, a.tile);
          // Attack and defense upgrades have no event of their own here; they are shown as a
          // reinforcement carrying whatever change in LR the upgrade caused.
          events.push_back(Event::TileReinforced{a.tile, a.playerID, before, after, after - before});
        } else if constexpr (std::is_same_v<Case, A::LaunchTacticalAttack>) {
          const auto questsBefore = engine.activeQuests();
          // Must be copied now, because a trap that goes off is gone by the time appendMineCheck
          // looks for it.
          const auto trapBefore = engine.tile(a.target).trap;
          const auto premiumBefore = premiumSet(engine, a.playerID);
          // The one branch that uses dispatch's return value: the combat result goes into the
          // event, and without one no attack event is sent.
          const std::optional<CombatResolution> resolution = engine.dispatch(action);
          appendMineCheck(events, trapBefore, a.target, a.playerID, engine);
          appendPremiumDiscoveries(events, premiumBefore, a.playerID, engine);
          if (resolution) events.push_back(Event::TacticalAttackResolved{*resolution, lrAt(engine, a.target)});
          appendQuestCompletions(events, questsBefore, engine.activeQuests());
        } else if constexpr (std::is_same_v<Case, A::BuildImprovement>) {
          const auto questsBefore = engine.activeQuests();
          engine.dispatch(action);
          // The tier is read after the build, so the event shows the structure as it now stands.
          events.push_back(Event::StructureBuilt{a.tile, a.playerID, a.improvement, engine.tile(a.tile).structureTier});
          appendQuestCompletions(events, questsBefore, engine.activeQuests());
        } else if constexpr (std::is_same_v<Case, A::BuildBaseImprovement>) {
          const auto questsBefore = engine.activeQuests();
          engine.dispatch(action);
          events.push_back(
              Event::BaseStructureBuilt{a.tile, a.playerID, a.improvement, engine.tile(a.tile).structureTier});
          appendQuestCompletions(events, questsBefore, engine.activeQuests());
        } else if constexpr (std::is_same_v<Case, A::UpgradeStructure>) {
          const auto questsBefore = engine.activeQuests();
          engine.dispatch(action);
          const HexTile after = engine.tile(a.tile);
          // An ordinary improvement takes precedence; a base improvement is reported only on a
          // home base without one. If neither is there, the upgrade gives no structure event.
          if (after.improvement) {
            events.push_back(Event::StructureUpgraded{a.tile, a.playerID, *after.improvement, after.structureTier});
          } else if (after.isHomeBase && after.baseImprovement) {
            events.push_back(
                Event::BaseStructureUpgraded{a.tile, a.playerID, *after.baseImprovement, after.structureTier});
          }
          appendQuestCompletions(events, questsBefore, engine.activeQuests());
        } else if constexpr (std::is_same_v<Case, A::DemolishStructure>) {
          // Demolition removes what the event has to name, so the whole tile is copied first.
          // Upgrades read it afterwards instead, because they need the new tier.
          const HexTile before = engine.tile(a.tile);
          engine.dispatch(action);
          if (before.improvement) {
            events.push_back(Event::StructureDemolished{a.tile, a.playerID, *before.improvement});
          } else if (before.isHomeBase && before.baseImprovement) {
            events.push_back(Event::BaseStructureDemolished{a.tile, a.playerID, *before.baseImprovement});
          }
        } else if constexpr (std::is_same_v<Case, A::TrainUnit>) {
          const auto questsBefore = engine.activeQuests();
          engine.dispatch(action);
          events.push_back(Event::UnitTrained{a.tile, a.playerID, a.unitType});
          appendQuestCompletions(events, questsBefore, engine.activeQuests());
        } else if constexpr (std::is_same_v<Case, A::UpgradeUnit>) {
          const auto questsBefore = engine.activeQuests();
          engine.dispatch(action);
          // Read after the rule to get the raised tier; a tile left without a unit gives no
          // upgrade event.
          if (const auto unit = engine.tile(a.tile).combatUnit) {
            events.push_back(Event::UnitUpgraded{a.tile, a.playerID, unit->type, unit->tier});
          }
          appendQuestCompletions(events, questsBefore, engine.activeQuests());
        } else if constexpr (std::is_same_v<Case, A::DismissUnit>) {
          // Taken before the rule, since the tile no longer holds the unit once it is dismissed.
          const auto unit = engine.tile(a.tile).combatUnit;
          engine.dispatch(action);
          if (unit) events.push_back(Event::UnitDismissed{a.tile, a.playerID, unit->type});
        } else if constexpr (std::is_same_v<Case, A::UseUnitAbility>) {
          const auto questsBefore = engine.activeQuests();
          const auto unit = engine.tile(a.source).combatUnit;
          // Calls the rule directly because the event needs the effect it returns. Every branch
          // that bypasses dispatch this way follows the call with recordPlayerActivity, and a new
          // one has to keep that pairing.
          const std::int64_t effect = engine.useUnitAbility(a.playerID, a.source, a.target);
          engine.recordPlayerActivity(a.playerID);
          if (unit) events.push_back(Event::UnitAbilityUsed{a.source, a.target, a.playerID, unit->type, effect});
          appendQuestCompletions(events, questsBefore, engine.activeQuests());
        } else if constexpr (std::is_same_v<Case, A::FoundSettlerHub> || std::is_same_v<Case, A::ComebackRespawn>) {
          engine.dispatch(action);
          // A first hub and a comeback look the same to the listener: a settlement appears at the
          // target. Relocation below sends the same event for the new base.
          events.push_back(Event::SettlerFounded{a.target, a.playerID});
        } else if constexpr (std::is_same_v<Case, A::RelocateHomeBase>) {
          engine.dispatch(action);
          events.push_back(Event::SettlerFounded{a.newCoordinate, a.playerID});
        } else if constexpr (std::is_same_v<Case, A::StartStride>) {
          // The starting tile counts as a step of its own, so it too can report an automatic claim
          // or LR earned.
          const WalkStepBefore before = readWalkStep(engine, a.originTile, a.playerID);
          engine.dispatch(action);
          appendWalkStep(events, before, a.originTile, a.playerID, engine);
        } else if constexpr (std::is_same_v<Case, A::StepStride>) {
          const auto trapBefore = engine.tile(a.destinationTile).trap;
          const WalkStepBefore before = readWalkStep(engine, a.destinationTile, a.playerID);
          const auto premiumBefore = premiumSet(engine, a.playerID);
          engine.dispatch(action);
          // The mine comes first, then discoveries, then the step with its claim and earnings, so
          // the cause is shown before the result.
          appendMineCheck(events, trapBefore, a.destinationTile, a.playerID, engine);
          appendPremiumDiscoveries(events, premiumBefore, a.playerID, engine);
          appendWalkStep(events, before, a.destinationTile, a.playerID, engine);
        } else if constexpr (std::is_same_v<Case, A::RecordWalkProgress>) {
          const WalkStepBefore before = readWalkStep(engine, a.coordinate, a.playerID);
          const auto premiumBefore = premiumSet(engine, a.playerID);
          engine.dispatch(action);
          // Partial progress is still applied to the engine above, but only a finished tile (1.0
          // or more) is announced as a step.
          if (a.progress >= 1.0) {  // false for a NaN progress
            appendPremiumDiscoveries(events, premiumBefore, a.playerID, engine);
            appendWalkStep(events, before, a.coordinate, a.playerID, engine);
          }
        } else if constexpr (std::is_same_v<Case, A::EstablishFootstepFoothold>) {
          const ResourceBundle harvested = engine.tile(a.target).naturalResources;
          engine.dispatch(action);
          // The source is left empty, because a foothold is taken on foot and not from an owned
          // tile.
          events.push_back(
              Event::WildTileClaimed{std::nullopt, a.target, a.playerID, lrAt(engine, a.target), harvested});
        } else if constexpr (std::is_same_v<Case, A::ToggleStrideAutoClaim> || std::is_same_v<Case, A::SwapResources>) {
          // Both actions change the engine but have no presentation event, so the list is returned
          // empty.
          engine.dispatch(action);
        } else if constexpr (std::is_same_v<Case, A::ClaimUnderfootTile>) {
          // The action does not name a tile, so it is taken from the player's walk before the rule
          // runs and used for both the harvest and the event.
          const auto underfoot = activeWalkTile(engine, a.playerID);
          std::optional<ResourceBundle> harvested;
          if (underfoot) harvested = engine.tile(*underfoot).naturalResources;
          const auto premiumBefore = premiumSet(engine, a.playerID);
          engine.dispatch(action);
          // `harvested` is filled exactly when `underfoot` is, so this one test covers both
          // dereferences below.
          if (underfoot) {
            appendPremiumDiscoveries(events, premiumBefore, a.playerID, engine);
            events.push_back(
                Event::WildTileClaimed{std::nullopt, *underfoot, a.playerID, lrAt(engine, *underfoot), *harvested});
          }
        } else if constexpr (std::is_same_v<Case, A::EndStride>) {
          // Ending the walk may clear it, so the tile has to be noted first to have a place to
          // show the final payment.
          const auto lastTile = activeWalkTile(engine, a.playerID);
          const std::int64_t before = balanceOf(engine, a.playerID);
          engine.dispatch(action);
          const std::int64_t after = balanceOf(engine, a.playerID);
          // Only a payment is worth an event here: a balance going from 20 to 26 reports 6 on the
          // last tile, with the claim flag false because ending a walk is not a step.
          if (lastTile && after > before) {
            events.push_back(Event::StrideStepRecorded{*lastTile, a.playerID, false, after - before});
          }
        } else if constexpr (std::is_same_v<Case, A::DeclareWar>) {
          engine.dispatch(action);
          // War, pact, break and coalition report the relation the action stands for, without
          // reading it back from the engine.
          events.push_back(Event::DiplomacyChanged{a.playerID, a.targetFactionID, DiplomaticRelation::hostile});
        } else if constexpr (std::is_same_v<Case, A::ProposePact>) {
          engine.dispatch(action);
          events.push_back(Event::DiplomacyChanged{a.playerID, a.targetFactionID, DiplomaticRelation::pact});
        } else if constexpr (std::is_same_v<Case, A::BreakPact>) {
          engine.dispatch(action);
          events.push_back(Event::DiplomacyChanged{a.playerID, a.targetFactionID, DiplomaticRelation::neutral});
        } else if constexpr (std::is_same_v<Case, A::FormCoalition>) {
          engine.dispatch(action);
          events.push_back(Event::DiplomacyChanged{a.playerID, a.targetFactionID, DiplomaticRelation::coalitionAlly});
        } else if constexpr (std::is_same_v<Case, A::OpenTradeRoute>) {
          engine.dispatch(action);
          // A route can leave different relations behind, so this one is read from the engine
          // after the rule.
          events.push_back(Event::DiplomacyChanged{a.playerID, a.targetFactionID,
                                               engine.diplomaticRelation(a.playerID, a.targetFactionID)});
        } else if constexpr (std::is_same_v<Case, A::CloseTradeRoute>) {
          // The action's events cannot be told from its fields, so all relations are copied first
          // and compared afterwards. Each entry that is new or has a different status gives one
          // event; an entry that has disappeared gives none.
          const auto before = engine.diplomaticRelations();
          engine.dispatch(action);
          for (const auto& [faction, status] : engine.diplomaticRelations()) {
            auto was = before.find(faction);
            if (was == before.end() || was->second != status) {
              events.push_back(Event::DiplomacyChanged{a.playerID, faction, status});
            }
          }
        } else if constexpr (std::is_same_v<Case, A::SendLR>) {
          const std::int64_t before = balanceOf(engine, a.recipientID);
          engine.dispatch(action);
          // A recipient gone after the command counts as unchanged.
          const std::int64_t after = playerOf(engine, a.recipientID) ? balanceOf(engine, a.recipientID) : before;
          // Reports what actually arrived: if a gift of 10 raises the recipient's balance by only
          // 4, the event says 4. If the balance did not rise, it falls back to the amount in the
          // action.
          events.push_back(Event::LRSent{a.playerID, a.recipientID, after - before > 0 ? after - before : a.amount});
        } else if constexpr (std::is_same_v<Case, A::ReinforceAlly>) {
          const HexTile before = engine.tile(a.target);
          // The event credits the tile's owner and not the sender; the sender stands in only if
          // the tile had no owner.
          const std::string owner = before.ownership.ownerID().value_or(a.playerID);
          engine.dispatch(action);
          const std::int64_t after = lrAt(engine, a.target);
          events.push_back(Event::TileReinforced{a.target, owner, before.lr, after, after - before.lr});
        } else if constexpr (std::is_same_v<Case, A::LendAlliedTroops>) {
          const std::int64_t before = lrAt(engine, a.target);
          // The returned loan names the borrower and both tiles, which the events need. The lent
          // LR is shown first as a reinforcement of the borrower's tile, then as the loan itself.
          const AlliedTroopLoan loan = engine.lendAlliedTroops(a.playerID, a.source, a.target, a.lrSent);
          engine.recordPlayerActivity(a.playerID);
          const std::int64_t after = lrAt(engine, a.target);
          events.push_back(Event::TileReinforced{a.target, loan.borrowerID(), before, after, after - before});
          events.push_back(Event::AlliedTroopsLoaned{loan.lenderID(), loan.borrowerID(), loan.sourceCoordinate(),
                                                 loan.targetCoordinate(), loan.loanedLR});
        } else if constexpr (std::is_same_v<Case, A::RecallAlliedTroops>) {
          // The loan is copied before the recall, which may remove it from the engine's list. If
          // no loan has this ID the recall is still attempted, but no recall event can follow.
          std::optional<AlliedTroopLoan> loan;
          for (const AlliedTroopLoan& l : engine.alliedTroopLoans()) {
            if (l.id() == a.loanID) {
              loan = l;
              break;
            }
          }
          const std::int64_t returned = engine.recallAlliedTroops(a.playerID, a.loanID);
          engine.recordPlayerActivity(a.playerID);
          if (loan) events.push_back(Event::AlliedTroopsRecalled{a.loanID, loan->lenderID(), loan->targetCoordinate(), returned});
        } else if constexpr (std::is_same_v<Case, A::ProposeTileTrade>) {
          const TileTradeOffer offer = engine.proposeTileTrade(a.playerID, a.targetFactionID, a.offeredTile,
                                                               a.requestedTile, a.offeredResources, a.requestedResources);
          engine.recordPlayerActivity(a.playerID);
          // Built from the offer the engine returns, so the ID and status are the engine's own and
          // not guessed from the action.
          events.push_back(tradeEvent(offer));
        } else if constexpr (std::is_same_v<Case, A::RespondTileTrade>) {
          const TileTradeOffer offer = engine.respondTileTrade(a.playerID, a.offerID, a.accept);
          engine.recordPlayerActivity(a.playerID);
          events.push_back(tradeEvent(offer));
        } else if constexpr (std::is_same_v<Case, A::TriggerHivePulse>) {
          const auto questsBefore = engine.activeQuests();
          const HivePulseResolution result = engine.triggerHivePulse(a.playerID, a.center, a.variant);
          engine.recordPlayerActivity(a.playerID);
          // The affected tiles are known only from the rule's result, which is why this branch and
          // the ranged attack below call the engine directly.
          events.push_back(Event::HivePulseTriggered{a.center, a.playerID, a.variant, result.affectedCoords});
          appendQuestCompletions(events, questsBefore, engine.activeQuests());
        } else if constexpr (std::is_same_v<Case, A::LaunchRangedAttack>) {
          const auto questsBefore = engine.activeQuests();
          const RangedAttackResolution result =
              engine.launchRangedAttack(a.playerID, a.source, a.target, a.kind, a.committedLR);
          engine.recordPlayerActivity(a.playerID);
          events.push_back(Event::RangedAttackFired{a.kind, a.source, a.target, result.rayCoords, result.affectedCoords,
                                                a.playerID, result.totalDamageLR});
          appendQuestCompletions(events, questsBefore, engine.activeQuests());
        } else if constexpr (std::is_same_v<Case, A::ActivateSiphon>) {
          engine.activateSiphon(a.playerID, a.source, a.direction);
          engine.recordPlayerActivity(a.playerID);
          const std::int64_t after = lrAt(engine, a.source);
          // Passes the same LR as before and after with a change of 0, so the event points at the
          // siphon's tile without claiming any gain.
          events.push_back(Event::TileReinforced{a.source, a.playerID, after, after, 0});
        } else if constexpr (std::is_same_v<Case, A::ConfigureSynthWorkshop>) {
          engine.dispatch(action);
          // Asks the engine after the change, so the event carries the resources the new setup
          // resolves to.
          events.push_back(Event::SynthWorkshopConfigured{a.playerID, engine.resolvedSynthResources(a.playerID)});
        } else if constexpr (std::is_same_v<Case, A::ActivateShopBoost>) {
          engine.dispatch(action);
          // The fallback when the player or a matching boost cannot be found: the event then gives
          // the current time as the expiry.
          Date expiresAt = engine.clock().now();
          if (const PlayerState* player = playerOf(engine, a.playerID)) {
            // The walk boost when the item is the one running as a walk boost,
            // else the speed boost.
            const auto& walk = player->shopState.activeWalkBoost;
            const auto& boost = walk && walk->itemId == a.itemID ? walk : player->shopState.activeSpeedBoost;
            if (boost) expiresAt = boost->expiresAt;
          }
          events.push_back(Event::ShopBoostActivated{a.playerID, a.itemID, expiresAt});
        } else if constexpr (std::is_same_v<Case, A::UnlockShopItem>) {
          engine.dispatch(action);
          events.push_back(Event::ShopItemUnlocked{a.playerID, a.itemID, a.method});
        } else if constexpr (std::is_same_v<Case, A::EquipShopCosmetic>) {
          engine.dispatch(action);
          events.push_back(Event::ShopCosmeticEquipped{a.playerID, a.slot, a.itemID});
        } else if constexpr (std::is_same_v<Case, A::ProcessTurn> || std::is_same_v<Case, A::ProcessHourlyTurn>) {
          // Taken before dispatch because a turn can change any tile, player or quest, too much
          // for separate readings as in the other branches.
          const TurnEventBaseline before = TurnEventBaseline::capture(engine);
          engine.dispatch(action);
          events = turnEvents(before, engine);
        } else {
          // The condition depends on Case, so it fails only when an action type reaches this
          // branch. Adding an action without handling it here therefore stops the build.
          static_assert(unhandledEvent<Case>, "every action needs its events");
        }
        return events;
      },
      action.value());
}

}  // namespace tilora
