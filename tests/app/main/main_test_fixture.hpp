#pragma once
// A view model on a temporary preference store and a manual clock, for the
// main screen's presenter tests; the linked account is signed out after
// each test.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "app/services/account/account_link_service.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {

struct MainScreenFixture : ::testing::Test {
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  ManualClock clock{Date(700000000)};
  std::unique_ptr<GameViewModel> vm = std::make_unique<GameViewModel>(prefs, clock);

  void TearDown() override { AccountLinkService::shared().setLinkedSession(std::nullopt); }

  // Into the live world.
  void enterLiveWorld() {
    vm->completeLaunchSplash();
    vm->launchGameMode(GamePlayMode::onlineInfinite);
  }
};

}  // namespace tilora::app
