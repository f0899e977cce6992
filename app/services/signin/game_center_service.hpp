#pragma once
// The program-wide game-network sign-in and what it published: signed in or
// not, the player's identifier, alias, photo and a one-line status. This
// desktop has no such network, so the program's instance takes the absent
// platform, whose only answer is "not signed in, no error"; the platform
// seam lets the other outcomes be driven by tests.
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tilora::app {

struct GameCenterPlayer {
  std::string gamePlayerID;
  std::string teamPlayerID;
  std::string alias;
};

// One call of the platform's sign-in handler.
struct GameCenterAuthOutcome {
  // The platform wants to show its own sign-in view; the outcome follows later.
  bool presentsSignInView = false;
  // Present when the local player is signed in.
  std::optional<GameCenterPlayer> authenticatedPlayer{};
  // The failure's localized description, when the platform gave one.
  std::optional<std::string> errorDescription{};
};

class GameCenterPlatform {
 public:
  using AuthHandler = std::function<void(const GameCenterAuthOutcome&)>;
  using PhotoHandler = std::function<void(std::optional<QImage> photo)>;

  virtual ~GameCenterPlatform() = default;
  // Replaces any earlier handler; the platform calls it on every change.
  virtual void installAuthenticateHandler(AuthHandler handler) = 0;
  // The signed-in player's photo at the normal size; nothing on failure.
  virtual void loadPhoto(PhotoHandler done) = 0;
};

// No game network on this platform: every sign-in ends at once without an error.
class AbsentGameCenterPlatform final : public GameCenterPlatform {
 public:
  void installAuthenticateHandler(AuthHandler handler) override;
  void loadPhoto(PhotoHandler done) override;
};

class GameCenterService : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY changed)
  Q_PROPERTY(QString localPlayerID READ localPlayerIDText NOTIFY changed)
  Q_PROPERTY(QString playerAlias READ playerAliasText NOTIFY changed)
  Q_PROPERTY(QString statusMessage READ statusMessageText NOTIFY changed)
  Q_PROPERTY(QImage avatarImage READ avatarImageOrNull NOTIFY changed)

 public:
  // (success, player id, alias); called on the GUI thread.
  using Completion =
      std::function<void(bool success, std::optional<std::string> playerID, std::optional<std::string> alias)>;

  static constexpr const char* initialStatus = "Initializing Game Center...";
  static constexpr const char* promptStatus = "Authentication prompt presented";
  static constexpr const char* skippedStatus = "Game Center sign-in skipped";

  explicit GameCenterService(std::unique_ptr<GameCenterPlatform> platform, QObject* parent = nullptr);

  bool isAuthenticated() const { return isAuthenticated_; }
  const std::string& localPlayerID() const { return localPlayerID_; }
  const std::string& playerAlias() const { return playerAlias_; }
  const std::string& statusMessage() const { return statusMessage_; }
  const std::optional<QImage>& avatarImage() const { return avatarImage_; }
  bool hasInitiatedAuth() const { return hasInitiatedAuth_; }

  QString localPlayerIDText() const { return QString::fromStdString(localPlayerID_); }
  QString playerAliasText() const { return QString::fromStdString(playerAlias_); }
  QString statusMessageText() const { return QString::fromStdString(statusMessage_); }
  QImage avatarImageOrNull() const { return avatarImage_.value_or(QImage()); }

  // Once signed in, only reports the stored result; otherwise (re)installs
  // the platform handler, whose outcomes land here in queued calls.
  void authenticateLocalPlayer(Completion completion = {});

 Q_SIGNALS:
  void changed();

 private:
  void handle(const GameCenterAuthOutcome& outcome, const Completion& completion);

  std::unique_ptr<GameCenterPlatform> platform_;
  bool isAuthenticated_ = false;
  std::string localPlayerID_;
  std::string playerAlias_ = "Player";
  std::string statusMessage_ = initialStatus;
  std::optional<QImage> avatarImage_;
  bool hasInitiatedAuth_ = false;
};

}  // namespace tilora::app
