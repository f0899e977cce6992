// GameViewModel: the onboarding's published views. The progress lives in the
// engine, the flags of what the onboarding screens show in the program-wide
// OnboardingFlags; the modes family changes them.
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/home_base_placement.hpp"
#include "core/base/random.hpp"

namespace tilora::app {

void GameViewModel::setShowingOnboardingFlow(bool showing) {
  // The shared state's signal reaches onboardingFlowChanged.
  onboardingUI().setShowingFlow(showing);
  Q_EMIT onboardingChanged();
}

bool GameViewModel::isShowingTutorialOverlay() const {
  return OnboardingFlags::isTutorialOverlayEnabled && onboardingUI().isShowingTutorialOverlay();
}

void GameViewModel::setShowingTutorialOverlay(bool showing) {
  onboardingUI().setShowingTutorialOverlay(showing);
  Q_EMIT onboardingChanged();
}

std::vector<SafeOriginOption> GameViewModel::availableSafeOrigins() const {
  // One seed per installation: the proposals differ between players but not
  // between two looks of the same player.
  std::uint64_t seed = 0;
  try {
    SystemRandomSource random;
    seed = SafeOriginPicker::installationOffsetSeed(*preferences_, random);
  } catch (const PreferenceWriteError&) {
    // Unstored, the seed would change on every read; the neutral one at
    // least keeps the proposals steady.
  }
  // Offline there is no parkland to look for, but the geography tells land
  // from water: an offset onto water steps to the nearest hex a base may hold.
  return SafeOriginPicker::generateOptions(
      *candidateHomeBaseHex_, *anchorCoordinate_, HexCoordinate::activeScalePreset(), seed,
      [this](HexCoordinate hex) { return placement::mayHoldHomeBase(readingHost(), hex); });
}

}  // namespace tilora::app
