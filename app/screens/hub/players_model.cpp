// The Players tab; see players_model.hpp.
#include "app/screens/hub/players_model.hpp"

#include "app/screens/hub/world_hub_texts.hpp"
#include "app/shell/app_clock.hpp"

namespace tilora::app {

PlayersModel::PlayersModel(QObject* parent)
    : HubListModel({"playerId", "name", "avatarColor", "isLocal", "badgeText", "badgeColor", "isOnline",
                    "tilesText", "lrText", "trustText", "trustColor", "baseTitle", "baseWide", "baseStacked",
                    "baseMuted", "canJump", "isBlocked"},
                   {ViewField::presenceRevision, ViewField::isPlacingHomeBase, ViewField::privacySettings}, parent) {}

std::vector<QVariantMap> PlayersModel::rebuild(GameViewModel& vm) {
  const GameWorldEngine& engine = vm.engine();
  const Date now = (clock_ ? *clock_ : appClock()).now();
  const std::string localColor = vm.localFactionColorHex();
  onlineText_ = QStringLiteral("%1 Online").arg(vm.onlinePlayersCount());
  players_ = hub::dashboardPlayers(engine);
  std::vector<QVariantMap> rows;
  rows.reserve(players_.size());
  for (const PlayerState& player : players_) {
    const bool isLocal = player.id() == GameWorldEngine::localPlayerID;
    const DiplomaticRelation relation = engine.diplomaticRelation(player.id());
    const bool canJump = hub::canJumpToBase(engine, player, vm.isPlacingHomeBase());
    const hub::TintedText badge =
        isLocal ? hub::TintedText{"YOU", ""} : hub::relationPill(relation);
    const hub::TintedText trust = hub::trustChip(player.diplomacyKarma);
    const hub::BaseChip base = hub::baseChip(player, canJump);
    rows.push_back({
        {"playerId", QString::fromStdString(player.id())},
        {"name", QString::fromStdString(player.displayName)},
        {"avatarColor", QString::fromStdString(hub::avatarColorHex(player, isLocal, relation, localColor))},
        {"isLocal", isLocal},
        {"badgeText", QString::fromStdString(badge.text)},
        // Empty: the local player's cyan text role.
        {"badgeColor", QString::fromStdString(badge.colorHex)},
        // The player here is online only while the game server is reached.
        {"isOnline", isLocal ? vm.serverReach() == ServerReach::connected : hub::isOnline(player, now)},
        {"tilesText", QString::number(engine.ownedTileCount(player.id()))},
        {"lrText", QStringLiteral("\u2B21%1").arg(player.lrBalance)},
        {"trustText", QString::fromStdString(trust.text)},
        {"trustColor", QString::fromStdString(trust.colorHex)},
        {"baseTitle", QString::fromStdString(base.title)},
        {"baseWide", QString::fromStdString(base.wideValue)},
        {"baseStacked", QString::fromStdString(base.stackedValue)},
        {"baseMuted", base.muted},
        {"canJump", canJump},
        {"isBlocked", vm.privacySettings().blockedPlayerIDs.contains(player.id())},
    });
  }
  return rows;
}

void PlayersModel::jump(int row) {
  GameViewModel* vm = viewModel();
  if (!vm || !inRange(row)) return;
  const PlayerState& player = players_[static_cast<std::size_t>(row)];
  vm->setShowingRegionSheet(false);
  // Asked again at the tap: the base may have gone out of sight since.
  const PlayerState* current = nullptr;
  const auto& players = vm->engine().players();
  if (const auto found = players.find(player.id()); found != players.end()) current = &found->second;
  if (!current || !hub::canJumpToBase(vm->engine(), *current, vm->isPlacingHomeBase())) return;
  vm->flyCamera(current->homeBaseCoordinate);
}

void PlayersModel::openDiplomacy(int row) {
  GameViewModel* vm = viewModel();
  if (!vm || !inRange(row)) return;
  const std::string id = players_[static_cast<std::size_t>(row)].id();
  if (id == GameWorldEngine::localPlayerID) return;
  vm->setShowingRegionSheet(false);
  vm->openDiplomacySheet(QString::fromStdString(id));
}

void PlayersModel::block(int row) {
  GameViewModel* vm = viewModel();
  if (!vm || !inRange(row)) return;
  const std::string id = players_[static_cast<std::size_t>(row)].id();
  if (id == GameWorldEngine::localPlayerID || vm->privacySettings().blockedPlayerIDs.contains(id)) return;
  vm->blockPlayerID(QString::fromStdString(id));
}

}  // namespace tilora::app
