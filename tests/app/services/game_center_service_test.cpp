// Game-network sign-in: the absent platform's one answer, and the handler's
// steps driven through a scripted platform.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/services/signin/game_center_service.hpp"

namespace tilora::app {
namespace {

using Result = std::tuple<bool, std::optional<std::string>, std::optional<std::string>>;

// Stands in for the platform by storing what it is handed and calling none of it. A test fires the
// stored handler or photo callback itself, so it decides when each answer comes and what it says.
class ScriptedPlatform : public GameCenterPlatform {
 public:
  void installAuthenticateHandler(AuthHandler h) override {
    ++installs;
    handler = std::move(h);
  }
  void loadPhoto(PhotoHandler done) override { photoRequests.push_back(std::move(done)); }

  AuthHandler handler;
  int installs = 0;
  std::vector<PhotoHandler> photoRequests;
};

class GameCenterServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<ScriptedPlatform>();
    // The service takes ownership of the platform, so this raw pointer is only valid while the
    // service lives. A test that resets the service must not use it afterwards.
    platform = owned.get();
    service = std::make_unique<GameCenterService>(std::move(owned));
  }

  GameCenterService::Completion recorder() {
    // The callback captures the fixture and appends one tuple per call, so comparing the whole
    // vector also catches a completion that runs twice.
    return [this](bool ok, std::optional<std::string> id, std::optional<std::string> alias) {
      results.emplace_back(ok, std::move(id), std::move(alias));
    };
  }

  void answer(const GameCenterAuthOutcome& outcome) {
    // The handler alone does not finish the work: the service acts on an outcome once the event
    // loop runs, hence the processEvents that follows. The last test relies on this gap.
    platform->handler(outcome);
    QCoreApplication::processEvents();
  }

  ScriptedPlatform* platform = nullptr;
  std::unique_ptr<GameCenterService> service;
  std::vector<Result> results;
};

TEST(GameCenterAbsentTest, WithoutAGameNetworkSignInIsSkipped) {
  GameCenterService service(std::make_unique<AbsentGameCenterPlatform>());
  EXPECT_EQ(service.statusMessage(), "Initializing Game Center...");
  EXPECT_EQ(service.playerAlias(), "Player");
  std::vector<Result> results;
  service.authenticateLocalPlayer([&](bool ok, auto id, auto alias) { results.emplace_back(ok, id, alias); });
  QCoreApplication::processEvents();
  EXPECT_EQ(results, (std::vector<Result>{{false, std::nullopt, std::nullopt}}));
  EXPECT_FALSE(service.isAuthenticated());
  EXPECT_EQ(service.statusMessage(), "Game Center sign-in skipped");
  EXPECT_EQ(service.localPlayerID(), "");
  EXPECT_TRUE(service.hasInitiatedAuth());
}

TEST_F(GameCenterServiceTest, APromptWaitsAndTheOutcomeThenCompletes) {
  service->authenticateLocalPlayer(recorder());
  answer({.presentsSignInView = true});
  EXPECT_EQ(service->statusMessage(), "Authentication prompt presented");
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(service->isAuthenticated());

  answer({.authenticatedPlayer = GameCenterPlayer{"", "T:team-7", "Ada"}});
  EXPECT_EQ(results, (std::vector<Result>{{true, "T:team-7", "Ada"}})) << "the team id stands in for an empty one";
  EXPECT_TRUE(service->isAuthenticated());
  EXPECT_EQ(service->statusMessage(), "Authenticated as Ada");
  EXPECT_FALSE(service->avatarImage()) << "the completion does not wait for the photo";

  // The photo is asked for only after the player is known, and the avatar stays empty until the
  // test answers that request.
  ASSERT_EQ(platform->photoRequests.size(), 1u);
  QImage photo(4, 4, QImage::Format_RGB32);
  photo.fill(Qt::red);
  platform->photoRequests[0](photo);
  QCoreApplication::processEvents();
  ASSERT_TRUE(service->avatarImage());
  EXPECT_EQ(service->avatarImage()->pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(GameCenterServiceTest, OnceSignedInLaterCallsOnlyReport) {
  service->authenticateLocalPlayer();
  answer({.authenticatedPlayer = GameCenterPlayer{"G:1", "T:1", "Ada"}});
  // No outcome is scripted and no events are processed here, so the completion must run inside the
  // call, from the identity already held.
  service->authenticateLocalPlayer(recorder());
  EXPECT_EQ(results, (std::vector<Result>{{true, "G:1", "Ada"}}));
  EXPECT_EQ(platform->installs, 1);
}

TEST_F(GameCenterServiceTest, AFailureKeepsTheLastIdentityAndASecondCallInstallsAgain) {
  service->authenticateLocalPlayer();
  answer({.authenticatedPlayer = GameCenterPlayer{"G:1", "", "Ada"}});
  // The same installed handler is fired a second time, without a new sign-in call, as when a
  // platform reports a later change of state.
  answer({.errorDescription = "The user cancelled."});
  EXPECT_FALSE(service->isAuthenticated());
  EXPECT_EQ(service->statusMessage(), "The user cancelled.");
  EXPECT_EQ(service->localPlayerID(), "G:1");
  EXPECT_EQ(service->playerAlias(), "Ada");

  service->authenticateLocalPlayer(recorder());
  EXPECT_EQ(platform->installs, 2);
  // An outcome with no prompt, no player and no error counts as skipped. The completion gets no id
  // or alias, although the service still held G:1 and Ada from before.
  answer({});
  EXPECT_EQ(results, (std::vector<Result>{{false, std::nullopt, std::nullopt}}));
  EXPECT_EQ(service->statusMessage(), "Game Center sign-in skipped");
}

TEST_F(GameCenterServiceTest, AnOutcomeAfterTheServiceIsGoneTouchesNothing) {
  service->authenticateLocalPlayer(recorder());
  // The platform is destroyed together with the service, so the handler is copied out first.
  // Calling it before the reset leaves its work queued, and processEvents then gives that work the
  // chance to run against a service that no longer exists.
  const GameCenterPlatform::AuthHandler handler = platform->handler;
  handler({.presentsSignInView = false});
  service.reset();
  QCoreApplication::processEvents();
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace tilora::app
