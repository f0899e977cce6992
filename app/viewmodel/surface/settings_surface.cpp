// Forwards the settings family's QML calls to the view model.
#include "app/viewmodel/surface/settings_surface.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

SettingsSurface::SettingsSurface(GameViewModel& viewModel) : QObject(&viewModel), vm_(viewModel) {}

void SettingsSurface::selectMapLayer(int mode) { vm_.selectMapLayer(mode); }
void SettingsSurface::setAvatarColorway(const QVariant& hex) { vm_.setAvatarColorway(hex); }
bool SettingsSurface::hasAvatarOverride() const { return vm_.hasAvatarOverride(); }
void SettingsSurface::openSignInSheet() { vm_.openSignInSheet(); }
QString SettingsSurface::displayNameText() { return vm_.displayNameText(); }
void SettingsSurface::checkDisplayNameAvailability(const QString& name) { vm_.checkDisplayNameAvailability(name); }
void SettingsSurface::confirmPlayerDisplayName(const QString& name) { vm_.confirmPlayerDisplayName(name); }
void SettingsSurface::openDisplayNameEditor() { vm_.openDisplayNameEditor(); }
void SettingsSurface::clearPlayerData() { vm_.clearPlayerData(); }
void SettingsSurface::resetServer() { vm_.resetServer(); }
void SettingsSurface::grantDeveloperBonusLR(qint64 amount) { vm_.grantDeveloperBonusLR(amount); }
void SettingsSurface::advanceTurn() { vm_.advanceTurn(); }
void SettingsSurface::spawnRivalFactionNearby() { vm_.spawnRivalFactionNearby(); }
void SettingsSurface::spawnRaiderFactionNearby() { vm_.spawnRaiderFactionNearby(); }

}  // namespace tilora::app
