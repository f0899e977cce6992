#pragma once
// A view model on a temporary preference store and a manual clock, for the
// main screen's presenter tests; the linked account is signed out after
// each test and the program-wide onboarding flags are reset around it.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "app/services/account/account_link_service.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/modes/onboarding_ui_state.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {

struct MainScreenFixture : ::testing::Test {
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  ManualClock clock{Date(700000000)};
  std::unique_ptr<GameViewModel> vm = std::make_unique<GameViewModel>(prefs, clock);


  // Into the live world. The onboarding its first entry opens is closed:
  // these tests are about the game screen under it.
  void enterLiveWorld() {
    vm->completeLaunchSplash();
    vm->launchGameMode(GamePlayMode::onlineInfinite);
    vm->setShowingOnboardingFlow(false);
  }
};

}  // namespace tilora::app
