// The program's services as a view model holds them: one built without the
// composition root keeps stand-ins of its own (so tests never reach the
// platform's account link, keychain or sound), and one handed services uses
// those.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "app/services/account/account_link_service.hpp"
#include "app/services/audio/audio_service.hpp"
#include "app/services/haptics/tactile_feedback_service.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/modes/onboarding_ui_state.hpp"
#include "core/base/date.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {
namespace {

struct ProgramServicesTest : ::testing::Test {
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  ManualClock clock{Date(700000000)};
};

TEST_F(ProgramServicesTest, ViewModelsWithoutTheRootKeepTheirStandInsApart) {
  GameViewModel first(prefs, clock);
  GameViewModel second(prefs, clock);
  const ProgramServices& a = first.programServices();
  const ProgramServices& b = second.programServices();
  for (const ProgramServices* s : {&a, &b}) {
    EXPECT_TRUE(s->accounts && s->tactile && s->audio && s->onboardingUI);
    // No keyboard controls and no geography unless handed in.
    EXPECT_EQ(s->controls, nullptr);
    EXPECT_EQ(s->geography, nullptr);
  }
  EXPECT_FALSE(first.gameCenter().isAuthenticated());

  a.accounts->setLinkedSession(std::string("dev@tilora.test"));
  a.tactile->setHapticsEnabled(!b.tactile->hapticsEnabled());
  first.setShowingOnboardingFlow(true);
  EXPECT_TRUE(a.accounts->isLinked());
  EXPECT_FALSE(b.accounts->isLinked());
  EXPECT_NE(a.tactile->hapticsEnabled(), b.tactile->hapticsEnabled());
  EXPECT_TRUE(first.isShowingOnboardingFlow());
  EXPECT_FALSE(second.isShowingOnboardingFlow());
  EXPECT_TRUE(first.isAuthorizedDeveloper());
  EXPECT_FALSE(second.isAuthorizedDeveloper());
}

TEST_F(ProgramServicesTest, HandedInServicesAreTheOnesTheViewModelUses) {
  ProgramServiceStandIns outer(prefs, clock);
  ProgramServices handed;
  outer.fill(handed);
  ViewModelServices services;
  services.program = handed;
  GameViewModel vm(GameViewModel::Dependencies{
      .preferences = &prefs, .clock = &clock, .engine = {}, .serviceClient = {}, .services = std::move(services)});
  EXPECT_EQ(vm.programServices().accounts, handed.accounts);
  EXPECT_EQ(vm.programServices().tactile, handed.tactile);
  EXPECT_EQ(vm.programServices().audio, handed.audio);
  EXPECT_EQ(&vm.onboardingUI(), handed.onboardingUI);

  // Without a haptics port, the view model's feedback counts on the
  // handed-in haptic service.
  handed.tactile->setHapticsEnabled(true);
  vm.tile().confirmHomeBasePlacement();
  const int before = handed.tactile->performedPatterns();
  vm.tile().saveTileBookmark(HexCoordinate(1, 0), "Ford", TileBookmarkTag::chokepoint);
  EXPECT_EQ(handed.tactile->performedPatterns(), before + 1);

  handed.accounts->setLinkedSession(std::string("dev@tilora.test"));
  EXPECT_TRUE(vm.isAuthorizedDeveloper());
}

}  // namespace
}  // namespace tilora::app
