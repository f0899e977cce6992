#pragma once
// The game sounds the tactile feedback service plays through the audio
// service (TactileFeedbackService::playSound maps each onto it).
namespace tilora::app {

enum class GameSoundEffect {
  tapHex,
  reinforce,
  claimWild,
  victory,
  defeat,
  turnTick,
  construction,
  strideStep,
  beamFire,
  blastBeamFire,
  mortarLaunch,
  mortarImpact,
  raiderWarning,
  tradeDelivery,
  treatyCompletion,
};

}  // namespace tilora::app
