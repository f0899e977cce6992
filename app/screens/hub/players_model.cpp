// The Players tab; see players_model.hpp.
#include "app/screens/hub/players_model.hpp"

#include "app/screens/hub/world_hub_texts.hpp"
#include "app/shell/app_clock.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/sheet_controls.hpp"
#include "app/viewmodel/surface/camera_surface.hpp"
#include "app/viewmodel/surface/diplomacy_surface.hpp"
#include "app/viewmodel/surface/safety_surface.hpp"
#include "core/engine/local_relation.hpp"

namespace tilora::app {

// Turns the engine's players into list rows and carries out the taps on them. Each rebuild fills
// the rows and playerIds_ in one pass, so an action can find its player from a row index. The
// actions then go by that id to the live state instead of relying on the values on display. The
// three watched fields are inputs of the rebuild: presence, the placing of a home base, which
// canJumpToBase takes into account, and the privacy settings behind isBlocked.
PlayersModel::PlayersModel(QObject* parent)
    : HubListModel({"playerId", "name", "avatarColor", "isLocal", "badgeText", "badgeColor", "isOnline",
                    "tilesText", "lrText", "trustText", "trustColor", "baseTitle", "baseWide", "baseStacked",
                    "baseMuted", "canJump", "isBlocked"},
                   {ViewField::presenceRevision, ViewField::isPlacingHomeBase, ViewField::privacySettings}, parent) {}

std::vector<HubRow> PlayersModel::rebuild(const GameViewState& vm) {
  const GameWorldEngine& engine = vm.engine();
  // One clock reading serves all rows, so two players with the same last sign of life can't fall
  // on different sides of the online limit within one rebuild.
  const Date now = (clock_ ? *clock_ : appClock()).now();
  const std::string localColor = vm.localFactionColorHex();
  const bool placingHomeBase = vm.isPlacingHomeBase();
  // The player here is online only while the game server is reached.
  const bool localOnline = vm.serverReach() == ServerReach::connected;
  const auto& blocked = vm.privacySettings().blockedPlayerIDs;
  onlineText_ = QStringLiteral("%1 Online").arg(vm.onlinePlayersCount());
  const std::vector<const PlayerState*> players = hub::dashboardPlayers(engine);
  // Refilled in step with the rows: inRange checks an index against the row count only, so
  // playerIds_ must hold one id per row in the same order. Leaving a player out of just one of the
  // two lists would send a tap to the wrong player.
  playerIds_.clear();
  playerIds_.reserve(players.size());
  std::vector<HubRow> rows;
  rows.reserve(players.size());
  for (const PlayerState* player : players) {
    const bool isLocal = player->id() == GameWorldEngine::localPlayerID;
    const DiplomaticRelation relation = localRelationToward(engine, player->id());
    // Also handed to baseChip, so the chip's look and the row's canJump value come from the same
    // answer.
    const bool canJump = hub::canJumpToBase(engine, *player, placingHomeBase);
    const hub::TintedText badge = isLocal ? hub::TintedText{"YOU", ""} : hub::relationPill(relation);
    const hub::TintedText trust = hub::trustChip(player->diplomacyKarma);
    const hub::BaseChip base = hub::baseChip(*player, canJump);
    const std::string avatar = hub::avatarColorHex(*player, isLocal, relation, localColor, &avatarColors_);
    playerIds_.push_back(player->id());
    // The values carry no keys, so they must stand in the order of the role names given to the
    // constructor. A new role needs its name and its value at the same position in both lists, or
    // later columns shift.
    rows.push_back({
        QString::fromStdString(player->id()),                  // playerId
        QString::fromStdString(player->displayName),           // name
        QString::fromStdString(avatar),                        // avatarColor
        isLocal,                                               // isLocal
        QString::fromStdString(badge.text),                    // badgeText
        // Empty: the local player's cyan text role.
        QString::fromStdString(badge.colorHex),                // badgeColor
        isLocal ? localOnline : hub::isOnline(*player, now),   // isOnline
        QString::number(engine.ownedTileCount(player->id())),  // tilesText
        QStringLiteral("\u2B21%1").arg(player->lrBalance),     // lrText
        QString::fromStdString(trust.text),                    // trustText
        QString::fromStdString(trust.colorHex),                // trustColor
        QString::fromStdString(base.title),                    // baseTitle
        QString::fromStdString(base.wideValue),                // baseWide
        QString::fromStdString(base.stackedValue),             // baseStacked
        base.muted,                                            // baseMuted
        canJump,                                               // canJump
        blocked.contains(player->id()),                        // isBlocked
    });
  }
  return rows;
}

// The id is copied before the sheet closes, so it stays good even if closing leads to a rebuild
// that clears playerIds_.
void PlayersModel::jump(int row) {
  const GameViewState* state = viewState();
  if (!state || !inRange(row)) return;
  const std::string id = playerIds_[static_cast<std::size_t>(row)];
  viewModel()->sheets().setShowingRegionSheet(false);
  // Asked again at the tap: the base may have gone out of sight since.
  const PlayerState* current = nullptr;
  const auto& players = state->engine().players();
  // A player who has left the world since the last rebuild isn't found; current then stays null
  // and the jump ends with the hub closed.
  if (const auto found = players.find(id); found != players.end()) current = &found->second;
  if (!current || !hub::canJumpToBase(state->engine(), *current, state->isPlacingHomeBase())) return;
  state->camera().flyCamera(current->homeBaseCoordinate);
}

// The local player's row is turned away before the sheet closes, so a tap on it leaves the hub
// open, unlike a jump that is refused.
void PlayersModel::openDiplomacy(int row) {
  const GameViewState* state = viewState();
  if (!state || !inRange(row)) return;
  const std::string id = playerIds_[static_cast<std::size_t>(row)];
  if (id == GameWorldEngine::localPlayerID) return;
  viewModel()->sheets().setShowingRegionSheet(false);
  state->diplomacy().openDiplomacySheet(QString::fromStdString(id));
}

// The blocked set is read from the live settings, not from the row's isBlocked, so a row that is
// out of date can't send the same block twice. The hub stays open.
void PlayersModel::block(int row) {
  const GameViewState* state = viewState();
  if (!state || !inRange(row)) return;
  const std::string id = playerIds_[static_cast<std::size_t>(row)];
  if (id == GameWorldEngine::localPlayerID || state->privacySettings().blockedPlayerIDs.contains(id)) return;
  state->safety().blockPlayerID(QString::fromStdString(id));
}

}  // namespace tilora::app
