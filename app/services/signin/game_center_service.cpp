// Game-network sign-in; see game_center_service.hpp.
#include "app/services/signin/game_center_service.hpp"

#include <QMetaObject>
#include <QPointer>

namespace tilora::app {

// Signs the player in through a platform object and keeps the resulting identity, status text and
// avatar. authenticateLocalPlayer() installs a handler whose outcomes are queued to handle(),
// which updates the state, emits changed and then calls the completion. The absent platform
// answers both requests at once, within the call.
void AbsentGameCenterPlatform::installAuthenticateHandler(AuthHandler handler) { handler(GameCenterAuthOutcome{}); }

void AbsentGameCenterPlatform::loadPhoto(PhotoHandler done) { done(std::nullopt); }

GameCenterService::GameCenterService(std::unique_ptr<GameCenterPlatform> platform, QObject* parent)
    : QObject(parent), platform_(std::move(platform)) {}

// Once signed in, the completion runs directly, before this returns; otherwise it runs later from
// the event loop. After a failure isAuthenticated_ is false, so another call asks the platform
// again.
void GameCenterService::authenticateLocalPlayer(Completion completion) {
  if (hasInitiatedAuth_ && isAuthenticated_) {
    if (completion) completion(isAuthenticated_, localPlayerID_, playerAlias_);
    return;
  }
  hasInitiatedAuth_ = true;
  // The platform may call back from anywhere and after this service is gone:
  // the queued call runs on the service's thread and is dropped with it.
  QPointer<GameCenterService> self(this);
  platform_->installAuthenticateHandler([self, completion](const GameCenterAuthOutcome& outcome) {
    if (!self) return;
    QMetaObject::invokeMethod(
        self.data(), [self, outcome, completion] { self->handle(outcome, completion); }, Qt::QueuedConnection);
  });
}

void GameCenterService::handle(const GameCenterAuthOutcome& outcome, const Completion& completion) {
  // A sign-in prompt is not a result: the completion stays uncalled until the handler receives
  // another outcome.
  if (outcome.presentsSignInView) {
    statusMessage_ = promptStatus;
    Q_EMIT changed();
    return;
  }
  if (outcome.authenticatedPlayer) {
    const GameCenterPlayer& player = *outcome.authenticatedPlayer;
    isAuthenticated_ = true;
    // The team identifier stands in when the game one is empty.
    localPlayerID_ = player.gamePlayerID.empty() ? player.teamPlayerID : player.gamePlayerID;
    playerAlias_ = player.alias;
    statusMessage_ = "Authenticated as " + playerAlias_;
    Q_EMIT changed();
    QPointer<GameCenterService> self(this);
    // The photo is stored by a queued call with its own changed signal, so the completion below
    // runs without waiting for it. No photo leaves avatarImage_ as it was.
    platform_->loadPhoto([self](std::optional<QImage> photo) {
      if (!photo || !self) return;
      QMetaObject::invokeMethod(
          self.data(),
          [self, image = std::move(*photo)] {
            self->avatarImage_ = image;
            Q_EMIT self->changed();
          },
          Qt::QueuedConnection);
    });
    if (completion) completion(true, localPlayerID_, playerAlias_);
    return;
  }
  isAuthenticated_ = false;
  statusMessage_ = outcome.errorDescription.value_or(skippedStatus);
  Q_EMIT changed();
  if (completion) completion(false, std::nullopt, std::nullopt);
}

}  // namespace tilora::app
