// GameViewModel: the feedback of each presentation event. Every event goes
// to the board's animation engine (with the world's tiles when it concerns
// the local player) and plays the sound and haptic that fit it; our own
// commands echoed back by the server are dropped whole. No banner, no inbox
// item, no camera move: those belong to the commands and the sync.
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {
namespace {

using E = GamePresentationEvent;

// Matches only the engine's fixed local ID, not the backend ID the server knows this player by;
// the isMe lambda in the handler accepts both.
bool isLocal(const std::string& id) { return id == GameWorldEngine::localPlayerID; }

// The acting player, whose echo is dropped; none for the world's own events.
std::optional<std::string> actingPlayer(const E::Value& value) {
  // The branch is picked at compile time from the event's type. The final else reads c.playerID,
  // so a new event type without that member fails to compile until it gets a branch of its own
  // here.
  return std::visit(
      [](const auto& c) -> std::optional<std::string> {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, E::TacticalAttackResolved>) {
          return c.resolution.attackerID;
        } else if constexpr (std::is_same_v<C, E::LRSent>) {
          return c.senderID;
        } else if constexpr (std::is_same_v<C, E::DiplomacyChanged>) {
          // factionA counts as the one who acted. A change naming our backend ID as factionA is
          // therefore dropped as an echo, while one naming it as factionB goes on to the animation
          // and the feedback.
          return c.factionA;
        } else if constexpr (std::is_same_v<C, E::AlliedTroopsLoaned> || std::is_same_v<C, E::AlliedTroopsRecalled>) {
          return c.lenderID;
        } else if constexpr (std::is_same_v<C, E::TileTradeUpdated>) {
          return c.proposerID;
        } else if constexpr (std::is_same_v<C, E::MineTriggered> || std::is_same_v<C, E::SiphonDrained> ||
                             std::is_same_v<C, E::SiegeAttritionTicked> || std::is_same_v<C, E::QuestCompleted> ||
                             std::is_same_v<C, E::TradeRouteCycleExecuted>) {
          // An empty result can't match the backend ID, so the handler's echo test lets these five
          // event types through whoever they concern.
          return std::nullopt;
        } else {
          return c.playerID;
        }
      },
      value);
}

// Whether the animation engine gets the world's tiles with the event.
bool involvesLocalPlayer(const E::Value& value) {
  // Compares with the local ID alone. The answer decides only whether the tile map goes along; the
  // event itself is handed to the animation engine either way.
  return std::visit(
      [](const auto& c) -> bool {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, E::TacticalAttackResolved>) {
          return isLocal(c.resolution.attackerID);
        } else if constexpr (std::is_same_v<C, E::LRSent>) {
          return isLocal(c.senderID) || isLocal(c.recipientID);
        } else if constexpr (std::is_same_v<C, E::AlliedTroopsLoaned>) {
          return isLocal(c.lenderID) || isLocal(c.borrowerID);
        } else if constexpr (std::is_same_v<C, E::AlliedTroopsRecalled>) {
          return isLocal(c.lenderID);
        } else if constexpr (std::is_same_v<C, E::TileTradeUpdated>) {
          return isLocal(c.proposerID) || isLocal(c.recipientID);
        } else if constexpr (std::is_same_v<C, E::MineTriggered>) {
          return isLocal(c.armedByPlayerID) || isLocal(c.victimPlayerID);
        } else if constexpr (std::is_same_v<C, E::DiplomacyChanged> || std::is_same_v<C, E::SiphonDrained> ||
                             std::is_same_v<C, E::SiegeAttritionTicked> || std::is_same_v<C, E::QuestCompleted> ||
                             std::is_same_v<C, E::TradeRouteCycleExecuted>) {
          // These pass the tiles whoever they name, with no ID looked at.
          return true;
        } else {
          return isLocal(c.playerID);
        }
      },
      value);
}

}  // namespace

// Works in three steps: drop the echo, feed the animation engine, then play the feedback. A claim
// made here carries the local ID and passes, so it sounds at once; the server's copy of it carries
// the backend ID and stops at the first test, which keeps one claim from animating and sounding
// twice.
void GameViewModel::handlePresentationEvent(const GamePresentationEvent& event) {
  const std::string remoteID = persistentRemotePlayerID();
  // Events without an acting player skip the comparison and are never taken for an echo.
  if (const auto acting = actingPlayer(event.value()); acting && *acting == remoteID) return;

  const std::string localID(GameWorldEngine::localPlayerID);
  const PlayerState player = localPlayer();
  hexBoardAnimationEngine_->setLocalPlayerID(localID);
  // The home base is passed only once it has been placed; before that the coordinate in the player
  // state stands for no base. The tiles go as a pointer to the engine's own map rather than a
  // copy, or null when the local player isn't involved.
  hexBoardAnimationEngine_->applyPresentationEvent(event, localID, remoteID,
                                                   player.hasPlacedBase ? std::optional(player.homeBaseCoordinate)
                                                                        : std::nullopt,
                                                   involvesLocalPlayer(event.value()) ? &engine_->tiles() : nullptr);

  AudioPort& audio = *services_.audio;
  HapticsPort& haptics = *services_.haptics;
  // generic and alignment ask for the haptics setting themselves; the trigger and play calls
  // further down are made without that test here.
  auto generic = [&] {
    if (haptics.hapticsEnabled()) haptics.performGeneric();
  };
  auto alignment = [&] {
    if (haptics.hapticsEnabled()) haptics.performAlignment();
  };
  // The local player under either identity (the server's events carry the
  // backend one).
  auto isMe = [&](const std::string& id) { return isLocal(id) || id == remoteID; };
  auto victory = [&] {
    audio.playVictory();
    haptics.triggerCombatVictory();
  };
  auto defeat = [&] {
    audio.playDefeat();
    haptics.triggerCombatDefeat();
  };

  // Each branch's early return leaves only this lambda. The animation engine has already had the
  // event by then, so returning for another player's event skips sound and haptic but not the
  // animation.
  std::visit(
      [&](const auto& c) {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, E::TileReinforced>) {
          // generic returns void, so it can be returned here. Another player's reinforcement gives
          // just the light haptic and no sound.
          if (!isLocal(c.playerID)) return generic();
          // Either sign of a pour selects the stepped cue. With a pour active at index 0 the first
          // step plays as step 0; with the pour no longer active but the index at 3, step 3 still
          // plays. Only an inactive pour at index 0 gets the plain reinforce cue.
          if (interactionStateMachine_->isQuickPourActive() || activePourStepIndex_ > 0) {
            audio.playReinforce(activePourStepIndex_);
            haptics.triggerReinforcePourTick(activePourStepIndex_);
          } else {
            audio.playReinforce();
            haptics.triggerReinforce();
          }
        } else if constexpr (std::is_same_v<C, E::WildTileClaimed>) {
          if (!isLocal(c.playerID)) return generic();
          audio.playCapture();
          haptics.triggerClaimWild();
        } else if constexpr (std::is_same_v<C, E::FriendlyLRTransferred>) {
          if (isLocal(c.playerID)) audio.playMarch();
          generic();
        } else if constexpr (std::is_same_v<C, E::TacticalAttackResolved>) {
          const CombatResolution& fight = c.resolution;
          // The local ID is enough for the attacker, since an attack under our backend ID was
          // dropped above. The defender needs isMe, because an attack by someone else can name us
          // by the backend ID. A fight with no defender ID falls through to the light haptic.
          if (isLocal(fight.attackerID)) {
            fight.attackerWon ? victory() : defeat();
          } else if (fight.defenderID && isMe(*fight.defenderID)) {
            // The result is told from the attacker's side, so it is turned round for the defender:
            // attackerWon means defeat here.
            fight.attackerWon ? defeat() : victory();
          } else {
            generic();
          }
        } else if constexpr (std::is_same_v<C, E::StructureBuilt> || std::is_same_v<C, E::BaseStructureBuilt> ||
                             std::is_same_v<C, E::UnitTrained> || std::is_same_v<C, E::UnitUpgraded>) {
          if (!isLocal(c.playerID)) return;
          audio.playUpgrade();
          haptics.triggerConstruction();
        } else if constexpr (std::is_same_v<C, E::StructureUpgraded> || std::is_same_v<C, E::BaseStructureUpgraded>) {
          if (isLocal(c.playerID)) audio.playUpgrade();
        } else if constexpr (std::is_same_v<C, E::StructureDemolished> ||
                             std::is_same_v<C, E::BaseStructureDemolished> || std::is_same_v<C, E::UnitDismissed>) {
          if (isLocal(c.playerID)) generic();
        } else if constexpr (std::is_same_v<C, E::UnitAbilityUsed>) {
          if (!isLocal(c.playerID)) return;
          // There is no default, so a unit type added without a case would use its ability without
          // sound or haptic.
          switch (c.unitType) {
            case CombatUnitType::vanguard:
              audio.playCapture();
              generic();
              break;
            case CombatUnitType::archer:
              audio.playBeamFire();
              haptics.triggerBeamFire(false);
              break;
            case CombatUnitType::medic:
              audio.playReinforce();
              haptics.triggerReinforce();
              break;
            case CombatUnitType::siphon:
            case CombatUnitType::beam:
              audio.playBeamFire();
              alignment();
              break;
            case CombatUnitType::artillery:
              audio.playMortarLaunch();
              haptics.playMortarArcAndImpactHaptic();
              break;
          }
        } else if constexpr (std::is_same_v<C, E::LRSent>) {
          if (!isLocal(c.senderID) && !isLocal(c.recipientID)) return;
          audio.playTradeDeliveryChime();
          generic();
        } else if constexpr (std::is_same_v<C, E::SettlerFounded>) {
          if (!isLocal(c.playerID)) return;
          audio.playCapture();
          haptics.triggerConstruction();
        } else if constexpr (std::is_same_v<C, E::StrideStepRecorded>) {
          if (!isLocal(c.playerID)) return;
          if (c.autoClaimed) {
            audio.playStrideAutoClaim();
            haptics.triggerStrideAutoClaimTick();
          } else {
            audio.playStrideStep();
            haptics.triggerStrideStep();
          }
        } else if constexpr (std::is_same_v<C, E::YieldStreamed>) {
          // Silent when nothing was gained: a delta of 0 with an empty bundle returns, while a
          // delta of 0 with some resources still plays.
          if (!isLocal(c.playerID) || (c.lrDelta <= 0 && c.resources.isEmpty())) return;
          audio.playTurnTick();
          haptics.triggerTurnTick();
        } else if constexpr (std::is_same_v<C, E::DiplomacyChanged>) {
          // factionA needs no backend check because such an event was dropped as our own echo;
          // factionB can be us under either ID.
          if (!isLocal(c.factionA) && !isMe(c.factionB)) return;
          switch (c.status) {
            case DiplomaticRelation::pact:
            case DiplomaticRelation::coalitionAlly:
              audio.playTreatyCompletionBell();
              haptics.playTreatyCompletionHaptic();
              break;
            case DiplomaticRelation::hostile:
              // The defeat sound with the victory pulse: deliberate, kept.
              audio.playDefeat();
              haptics.triggerCombatVictory();
              break;
            case DiplomaticRelation::neutral:
            case DiplomaticRelation::tradePartner:
              audio.playTileSelect();
              haptics.triggerSelectionChanged();
              break;
          }
        } else if constexpr (std::is_same_v<C, E::QuestCompleted>) {
          // Plays the sound directly, since victory() would add the combat haptic to it.
          audio.playVictory();
          haptics.triggerClaimWild();
        } else if constexpr (std::is_same_v<C, E::RangedAttackFired>) {
          // The test is the reverse of the other branches: the local player's own shot returns,
          // and only shots by others are heard and felt.
          if (isLocal(c.playerID)) return;
          switch (c.kind) {
            case RangedAttackKind::archerVolley:
            case RangedAttackKind::directionalBeam: audio.playBeamDischarge(false); break;
            case RangedAttackKind::directionalBeamExplode: audio.playBeamDischarge(true); break;
            case RangedAttackKind::mortar: audio.playMortarImpact(); break;
          }
          // Stands after the switch, so it goes with each kind of shot.
          haptics.triggerCombatDefeat();
        } else if constexpr (std::is_same_v<C, E::AlliedTroopsLoaned> || std::is_same_v<C, E::AlliedTroopsRecalled>) {
          audio.playTileSelect();
          generic();
        } else if constexpr (std::is_same_v<C, E::TileTradeUpdated>) {
          // The bell is kept for an accepted trade in which we are a party. Any other status, and
          // an accepted trade between two other players, gets the plain selection cue.
          if (c.status == TileTradeOfferStatus::accepted && (isLocal(c.proposerID) || isMe(c.recipientID))) {
            audio.playTreatyCompletionBell();
            alignment();
          } else {
            audio.playTileSelect();
            generic();
          }
        } else if constexpr (std::is_same_v<C, E::TradeRouteCycleExecuted>) {
          if (!isLocal(c.ownerID) && !isMe(c.partnerID)) return;
          audio.playTradeDeliveryChime();
          generic();
        } else if constexpr (std::is_same_v<C, E::PremiumResourceDiscovered>) {
          if (!isLocal(c.playerID)) return;
          audio.playTradeDeliveryChime();
          haptics.triggerClaimWild();
        } else if constexpr (std::is_same_v<C, E::SynthWorkshopConfigured> || std::is_same_v<C, E::ShopCosmeticEquipped>) {
          if (!isLocal(c.playerID)) return;
          audio.playTileSelect();
          generic();
        } else if constexpr (std::is_same_v<C, E::ShopBoostActivated>) {
          if (!isLocal(c.playerID)) return;
          audio.playUpgrade();
          haptics.triggerReinforce();
        } else if constexpr (std::is_same_v<C, E::ShopItemUnlocked>) {
          // Again the sound alone rather than victory(), paired with the construction haptic.
          if (!isLocal(c.playerID)) return;
          audio.playVictory();
          haptics.triggerConstruction();
        } else {
          // Siphon, siege, hive pulse and mine: animation only.
          static_assert(std::is_same_v<C, E::SiphonDrained> || std::is_same_v<C, E::SiegeAttritionTicked> ||
                        std::is_same_v<C, E::HivePulseTriggered> || std::is_same_v<C, E::MineTriggered>);
        }
      },
      event.value());
}

}  // namespace tilora::app
