// The action table: every GameAction case and the engine rule it reaches. A
// case without a row fails to compile.
#include <type_traits>

#include "core/commands/game_action_coordinates.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

using A = GameAction;

// Named only inside a discarded branch, which clang counts as unused.
template <class>
[[maybe_unused]] inline constexpr bool unhandledCase = false;

// A command that moves a negative or zero amount of power is bad input, not
// a no-op: it is refused as a too-small commitment is elsewhere. The rules
// themselves keep treating such an amount as nothing to do, for the computer
// factions that call them directly.
void requirePositiveAmount(const GameAction& action) {
  // A pointer lets "no amount to check" differ from an amount of 0. It aims into the action, which
  // outlives this call.
  const std::int64_t* amount = std::visit(
      [](const auto& a) -> const std::int64_t* {
        using Case = std::decay_t<decltype(a)>;
        // Just these three cases are checked here. Others that carry an amount, such as a tactical
        // attack or an LR gift, yield null and go on to their own rule unchecked.
        if constexpr (std::is_same_v<Case, A::ReinforceTile> || std::is_same_v<Case, A::UpgradeTileAttack> ||
                      std::is_same_v<Case, A::UpgradeTileDefense>) {
          return &a.lrSpent;
        } else {
          return nullptr;
        }
      },
      action.value());
  // 0 and -3 are refused, 1 passes. The error carries the same fixed pair whatever the amount was.
  if (amount && *amount < 1) throw GameEngineError(GameEngineError::InsufficientLR{1, 0});
}

}  // namespace

std::optional<CombatResolution> GameWorldEngine::dispatch(const GameAction& action) {
  // Runs ahead of the checks in dispatchCore, so it is reached even when the command is then
  // refused.
  noteChange();
  std::optional<CombatResolution> result = dispatchCore(action);
  // Reached only when the rule returned normally; a command that throws leaves the actor's idle
  // count as it was. Coming after the rule, it also overrides whatever the rule did to that count,
  // including during a turn step. An actor without an entry gets one.
  idleTurnsByPlayer_[action.actorPlayerID()] = 0;
  return result;
}

// The same checks and rules as dispatch, but without the idle reset, so a caller that comes here
// directly leaves the actor's idle count to the rules.
std::optional<CombatResolution> GameWorldEngine::dispatchCore(const GameAction& action) {
  // Before any rule computes with the action's cells.
  requireUsableCoordinates(action);
  // Both checks come before the table, so a command they refuse has changed nothing through a
  // rule.
  requirePositiveAmount(action);
  // Needed here as well as in dispatch, for callers that enter at this function. A command that
  // came through dispatch passes it twice.
  noteChange();
  // The return type is spelled out because one row returns a combat result while the others fall
  // through to an empty optional.
  return std::visit(
      [this](const auto& a) -> std::optional<CombatResolution> {
        using Case = std::decay_t<decltype(a)>;
        // The visitor is compiled once per case and the branches not taken are discarded, so a row
        // may use fields that only its own case has.
        if constexpr (std::is_same_v<Case, A::ReinforceTile>) {
          reinforceTile(a.playerID, a.tile, a.lrSpent);
        } else if constexpr (std::is_same_v<Case, A::ClaimWildTile>) {
          claimWildTile(a.playerID, a.source, a.target);
        } else if constexpr (std::is_same_v<Case, A::TransferFriendlyLR>) {
          transferFriendlyLR(a.playerID, a.source, a.target);
        } else if constexpr (std::is_same_v<Case, A::UpgradeTileAttack>) {
          // The amount goes in twice, once in the attack position and once as the final argument:
          // spending 3 passes 3, 0, 3. The defence row passes 0, 3, 3, so the two differ only in
          // which middle argument is zero.
          upgradeTile(a.playerID, a.tile, a.lrSpent, 0, a.lrSpent);
        } else if constexpr (std::is_same_v<Case, A::UpgradeTileDefense>) {
          upgradeTile(a.playerID, a.tile, 0, a.lrSpent, a.lrSpent);
        } else if constexpr (std::is_same_v<Case, A::LaunchTacticalAttack>) {
          // The only row that hands a result back to the caller. A ranged attack, further down, is
          // dispatched without one.
          return launchTacticalAttack(a.playerID, a.source, a.target, a.committedLR);
        } else if constexpr (std::is_same_v<Case, A::BuildImprovement>) {
          buildImprovement(a.playerID, a.tile, a.improvement);
        } else if constexpr (std::is_same_v<Case, A::BuildBaseImprovement>) {
          buildBaseImprovement(a.playerID, a.tile, a.improvement);
        } else if constexpr (std::is_same_v<Case, A::UpgradeStructure>) {
          // The tile comes before the player here, while many other rules take the player first.
          // Check the rule's declaration when adding or editing a row.
          upgradeStructure(a.tile, a.playerID);
        } else if constexpr (std::is_same_v<Case, A::DemolishStructure>) {
          demolishStructure(a.tile, a.playerID);
        } else if constexpr (std::is_same_v<Case, A::TrainUnit>) {
          trainUnit(a.unitType, a.tile, a.playerID);
        } else if constexpr (std::is_same_v<Case, A::UpgradeUnit>) {
          upgradeUnit(a.tile, a.playerID);
        } else if constexpr (std::is_same_v<Case, A::DismissUnit>) {
          dismissUnit(a.tile, a.playerID);
        } else if constexpr (std::is_same_v<Case, A::UseUnitAbility>) {
          useUnitAbility(a.playerID, a.source, a.target);
        } else if constexpr (std::is_same_v<Case, A::FoundSettlerHub>) {
          foundSettlerHub(a.playerID, a.target);
        } else if constexpr (std::is_same_v<Case, A::ComebackRespawn>) {
          comebackRespawn(a.playerID, a.target);
        } else if constexpr (std::is_same_v<Case, A::StartStride>) {
          startStride(a.playerID, a.originTile);
        } else if constexpr (std::is_same_v<Case, A::StepStride>) {
          // The walk rule's own default increment applies.
          stepStride(a.playerID, a.destinationTile, std::nullopt);
        } else if constexpr (std::is_same_v<Case, A::RecordWalkProgress>) {
          recordWalkProgress(a.playerID, a.coordinate, a.progress);
        } else if constexpr (std::is_same_v<Case, A::EstablishFootstepFoothold>) {
          establishFootstepFoothold(a.playerID, a.target);
        } else if constexpr (std::is_same_v<Case, A::ToggleStrideAutoClaim>) {
          toggleStrideAutoClaim(a.playerID, a.enabled);
        } else if constexpr (std::is_same_v<Case, A::ClaimUnderfootTile>) {
          claimUnderfootTile(a.playerID);
        } else if constexpr (std::is_same_v<Case, A::EndStride>) {
          endStride(a.playerID);
        } else if constexpr (std::is_same_v<Case, A::RelocateHomeBase>) {
          relocateHomeBase(a.playerID, a.newCoordinate, a.isPrivacySafe);
        } else if constexpr (std::is_same_v<Case, A::DeclareWar>) {
          // The target faction comes first and the acting player last. Both are ids, so exchanging
          // them could compile and turn the declaration around.
          declareWar(a.targetFactionID, a.playerID);
        } else if constexpr (std::is_same_v<Case, A::ProposePact>) {
          proposePact(a.targetFactionID, a.playerID);
        } else if constexpr (std::is_same_v<Case, A::BreakPact>) {
          breakPact(a.targetFactionID, a.playerID);
        } else if constexpr (std::is_same_v<Case, A::OpenTradeRoute>) {
          openTradeRoute(a.targetFactionID, a.sourceCoordinate, a.destinationCoordinate, a.intervalTurns,
                         a.offeredResources, a.requestedResources, a.playerID);
        } else if constexpr (std::is_same_v<Case, A::CloseTradeRoute>) {
          closeTradeRoute(a.routeID, a.playerID);
        } else if constexpr (std::is_same_v<Case, A::SwapResources>) {
          swapResources(a.targetFactionID, a.offered, a.offeredCount, a.requested, a.requestedCount, a.playerID);
        } else if constexpr (std::is_same_v<Case, A::SendLR>) {
          // Here the acting player leads and the recipient follows, the reverse of the faction
          // rules around it.
          sendLR(a.playerID, a.recipientID, a.amount);
        } else if constexpr (std::is_same_v<Case, A::FormCoalition>) {
          formCoalition(a.targetFactionID, a.playerID);
        } else if constexpr (std::is_same_v<Case, A::ReinforceAlly>) {
          // Reinforcing takes target, amount, source, player; the loan row below takes player,
          // source, target, amount. The two calls look alike but their arguments cannot be copied
          // from one to the other.
          reinforceAllyTile(a.target, a.lrSent, a.source, a.playerID);
        } else if constexpr (std::is_same_v<Case, A::LendAlliedTroops>) {
          lendAlliedTroops(a.playerID, a.source, a.target, a.lrSent);
        } else if constexpr (std::is_same_v<Case, A::RecallAlliedTroops>) {
          recallAlliedTroops(a.playerID, a.loanID);
        } else if constexpr (std::is_same_v<Case, A::ProposeTileTrade>) {
          proposeTileTrade(a.playerID, a.targetFactionID, a.offeredTile, a.requestedTile, a.offeredResources,
                           a.requestedResources);
        } else if constexpr (std::is_same_v<Case, A::RespondTileTrade>) {
          // Accepting and declining share this row; the flag carries the answer.
          respondTileTrade(a.playerID, a.offerID, a.accept);
        } else if constexpr (std::is_same_v<Case, A::TriggerHivePulse>) {
          triggerHivePulse(a.playerID, a.center, a.variant);
        } else if constexpr (std::is_same_v<Case, A::LaunchRangedAttack>) {
          launchRangedAttack(a.playerID, a.source, a.target, a.kind, a.committedLR);
        } else if constexpr (std::is_same_v<Case, A::ActivateSiphon>) {
          activateSiphon(a.playerID, a.source, a.direction);
        } else if constexpr (std::is_same_v<Case, A::ConfigureSynthWorkshop>) {
          configureSynthWorkshop(a.resources, a.playerID);
        } else if constexpr (std::is_same_v<Case, A::ActivateShopBoost>) {
          // The time is read from the engine's clock at dispatch and is not part of the action, so
          // the sender cannot choose it, and replaying the same action later passes a later time.
          activateShopBoost(a.itemID, a.playerID, clock_->now());
        } else if constexpr (std::is_same_v<Case, A::UnlockShopItem>) {
          unlockShopItem(a.itemID, a.method, a.playerID);
        } else if constexpr (std::is_same_v<Case, A::EquipShopCosmetic>) {
          equipShopCosmetic(a.slot, a.itemID, a.playerID);
        } else if constexpr (std::is_same_v<Case, A::ProcessTurn> || std::is_same_v<Case, A::ProcessHourlyTurn>) {
          // One step of the turn clock, whichever name the command uses.
          processTurn();
        } else {
          // The condition depends on Case, so it is evaluated only if some case falls through to
          // this branch. A plain false could be rejected even with every case handled.
          static_assert(unhandledCase<Case>, "every action needs a row in the table");
        }
        // Every row except the tactical attack ends here. An empty result means that no combat
        // result is reported, not that the command failed; failures leave as exceptions.
        return std::nullopt;
      },
      action.value());
}

}  // namespace tilora
