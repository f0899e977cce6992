#pragma once
// The view model's settings operations as QML calls them
// (viewModel.settings.name(...)). Settings, profile and developer tools: the
// map layer, colours, the display name, sign-in, and the developer page's
// world operations. Each call goes to the view model, which keeps the state
// and publishes it; this object holds none.
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class GameViewModel;

class SettingsSurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's settings property.")

 public:
  explicit SettingsSurface(GameViewModel& viewModel);

  Q_INVOKABLE void selectMapLayer(int mode);
  Q_INVOKABLE void setAvatarColorway(const QVariant& hex);
  Q_INVOKABLE bool hasAvatarOverride() const;
  Q_INVOKABLE void openSignInSheet();
  Q_INVOKABLE QString displayNameText();
  Q_INVOKABLE void checkDisplayNameAvailability(const QString& name);
  Q_INVOKABLE void confirmPlayerDisplayName(const QString& name);
  Q_INVOKABLE void openDisplayNameEditor();
  Q_INVOKABLE void clearPlayerData();
  Q_INVOKABLE void resetServer();
  Q_INVOKABLE void grantDeveloperBonusLR(qint64 amount);
  Q_INVOKABLE void advanceTurn();
  Q_INVOKABLE void spawnRivalFactionNearby();
  Q_INVOKABLE void spawnRaiderFactionNearby();

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
