// The lobby sheet's texts, seats and buttons; see matchmaking_lobby_presenter.hpp.
#include "app/screens/modes/matchmaking_lobby_presenter.hpp"

#include <QVariantMap>
#include <algorithm>

#include "app/ui/hex_color.hpp"
#include "core/clientmodels/game_settings.hpp"

namespace tilora::app {
namespace {

// Drives the matchmaking lobby: format and region choice, quick match, the active room with its
// seats, and the list of open rooms. recompute gathers a LobbyState from the view state and the
// locally held format, and lobbyFace turns it into everything the sheet shows. The button handlers
// check that same face and the stored room before calling the port, so what a tap does agrees with
// what was last drawn. Open rooms go to QML through a separate list model, and join finds the
// tapped one again by its id.
constexpr MatchmakingFormat kFormats[] = {MatchmakingFormat::duel1v1, MatchmakingFormat::team2v2,
                                          MatchmakingFormat::freeForAll};
// A position here is the index selectRegion takes, the place in regionNames and the regionIndex of
// the face. kFormats plays the same part for formats, so reordering either array moves labels and
// choices together.
constexpr MatchmakingRegionPreference kRegions[] = {
    MatchmakingRegionPreference::automatic, MatchmakingRegionPreference::northAmerica,
    MatchmakingRegionPreference::europe, MatchmakingRegionPreference::asiaPacific,
    MatchmakingRegionPreference::southAmerica};
// A room's seat count comes from the backend; the card never lists more.
constexpr std::int64_t kMostSeatRows = 16;

std::string str(std::string_view s) { return std::string(s); }

// Passes the size along because a string_view need not end in a null character.
QString qstr(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

std::vector<LobbySeatRow> lobbySeatRows(const MatchmakingMatchRecord& room) {
  std::vector<LobbySeatRow> rows;
  // A negative count gives no rows, and a count of 40 gives 16.
  const std::int64_t seats = std::clamp<std::int64_t>(room.maxPlayers, 0, kMostSeatRows);
  for (std::int64_t s = 0; s < seats; ++s) {
    // Seats are matched by index, not by place in the participant list, so a gap left by a player
    // shows in its own row. If two participants claim one seat, the first is shown.
    const auto seated = std::find_if(room.participants.begin(), room.participants.end(),
                                     [s](const MatchmakingParticipant& p) { return p.seatIndex == s; });
    LobbySeatRow row;
    if (seated == room.participants.end()) {
      // Seats count from 0 but read from 1: s = 2 gives "Seat 3".
      row.text = "Seat " + std::to_string(s + 1) + " · Waiting for player (or AI fill)";
    } else {
      row.occupied = true;
      row.text = seated->displayName;
      row.colorHex = seated->colorHex;
      if (room.format == MatchmakingFormat::team2v2) row.teamPill = "Team " + std::to_string(seated->teamIndex + 1);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string openRoomTitle(const MatchmakingMatchRecord& room) {
  return str(shortLabel(room.format)) + " · " + room.hostDisplayName();
}

std::string openRoomDetail(const MatchmakingMatchRecord& room) {
  return std::to_string(room.participants.size()) + "/" + std::to_string(room.maxPlayers) + " players · " +
         str(displayName(room.region));
}

LobbyFace lobbyFace(const LobbyState& state) {
  LobbyFace face;
  const MatchmakingFormat format = state.selectedFormat;
  face.playersPill = std::to_string(maxPlayers(format)) + " Players";
  face.turnsPill = std::to_string(turnLimit(format)) + " Turns Max";
  face.formatSubtitle = str(subtitle(format));
  // A region that is not in kRegions gives 5, one past the last entry, so no listed region is
  // marked.
  face.regionIndex = static_cast<int>(
      std::find(std::begin(kRegions), std::end(kRegions), state.preferredRegion) - std::begin(kRegions));
  face.quickMatchText = "Quick Match (" + str(shortLabel(format)) + ")";
  face.quickMatchBusy = state.isLoading;
  face.quickMatchEnabled = !state.isLoading && state.isConnected;
  face.createRoomEnabled = face.quickMatchEnabled;
  // A notice from the server takes the place of the general offline note, even while connected.
  if (state.serverNotice) {
    face.offlineNote = *state.serverNotice;
  } else if (!state.isConnected) {
    face.offlineNote = "Quick Match and rooms need the Tilora server.";
  }
  // Unlike Quick Match, this does not ask for a connection, so the list can be requested again
  // while offline.
  face.openRoomsRefreshEnabled = !state.isLoading;
  face.openRoomsEmptyText = state.isConnected ? "No waiting rooms right now. Create one or use Launch (AI Fill)."
                                              : "Offline right now. Use Launch (AI Fill) to play an instant match.";
  face.errorText = state.error.value_or("");
  if (const auto& room = state.activeRoom) {
    face.showsActiveRoom = true;
    face.roomTitle = str(displayName(room->format)) + " Room";
    face.roomSubtitle = std::to_string(room->participants.size()) + "/" + std::to_string(room->maxPlayers) +
                        " players seated · " + str(displayName(room->region));
    // Two empty ids would compare equal, so a player without an id is never taken for the host.
    // startActiveRoom and leaveActiveRoom both rely on this answer.
    face.isHost = !state.localPlayerID.empty() && room->hostPlayerID == state.localPlayerID;
    face.leaveLabel = face.isHost ? "Cancel Room" : "Leave";
    face.seats = lobbySeatRows(*room);
  }
  return face;
}

MatchmakingLobbyPresenter::MatchmakingLobbyPresenter(QObject* parent)
    : HudPresenter({ViewField::activeLobbyMatch, ViewField::isLoadingOnlineModes, ViewField::onlineModesError,
                    ViewField::serverBootState, ViewField::gameSettings, ViewField::openMatchmakingMatches},
                   parent) {}

void MatchmakingLobbyPresenter::recompute(const GameViewState& vm) {
  LobbyState state;
  state.selectedFormat = selectedFormat_;
  state.activeRoom = vm.activeLobbyMatch();
  state.isLoading = vm.isLoadingOnlineModes();
  state.isConnected = vm.isServerConnected();
  state.error = vm.onlineModesError();
  state.preferredRegion = vm.gameSettings().online.preferredRegion;
  state.localPlayerID = vm.persistentRemotePlayerID();
  state.serverNotice = vm.onlineModesNotice();
  // Kept beside the face so that the room buttons act on the room the sheet was built from.
  activeRoom_ = state.activeRoom;
  face_ = lobbyFace(state);
}

void MatchmakingLobbyPresenter::clear() {
  activeRoom_.reset();
  LobbyState state;
  // The chosen format outlives the cleared state, so the sheet still describes it.
  state.selectedFormat = selectedFormat_;
  face_ = lobbyFace(state);
}

QStringList MatchmakingLobbyPresenter::formatLabels() const {
  QStringList labels;
  for (MatchmakingFormat f : kFormats) labels << qstr(shortLabel(f));
  return labels;
}

QStringList MatchmakingLobbyPresenter::regionNames() const {
  QStringList names;
  for (MatchmakingRegionPreference r : kRegions) names << qstr(displayName(r));
  return names;
}

QVariantList MatchmakingLobbyPresenter::seats() const {
  QVariantList list;
  for (const LobbySeatRow& row : face_.seats) {
    // QML reads these values by key, so a key must be renamed on both sides. An empty seat carries
    // an empty teamPill.
    list.push_back(QVariantMap{{"occupied", row.occupied},
                               {"text", text(row.text)},
                               {"color", colorFromHex(text(row.colorHex))},
                               {"teamPill", text(row.teamPill)}});
  }
  return list;
}

void MatchmakingLobbyPresenter::selectFormat(int format) {
  if (format < 0 || format >= static_cast<int>(std::size(kFormats))) return;
  const MatchmakingFormat chosen = kFormats[format];
  // Choosing the current format again causes neither a redraw nor another lobby request.
  if (chosen == selectedFormat_) return;
  selectedFormat_ = chosen;
  // Redraws before the request goes out, so the pills and the button text follow the choice at
  // once, even when there is no port.
  refresh();
  if (OnlineModesPort* p = port()) p->refreshMatchmakingLobby(chosen);
}

// Keeps no copy of the choice: the region shown comes from the game settings at the next
// recompute.
void MatchmakingLobbyPresenter::selectRegion(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kRegions))) return;
  if (OnlineModesPort* p = port()) p->setPreferredRegion(kRegions[index]);
}

void MatchmakingLobbyPresenter::quickMatch() {
  // The handler tests the flag itself because QML can call it whatever the button looks like; a
  // second tap during loading ends here.
  if (!face_.quickMatchEnabled) return;
  if (OnlineModesPort* p = port()) p->quickMatch(selectedFormat_);
}

void MatchmakingLobbyPresenter::createRoom() {
  if (!face_.createRoomEnabled) return;
  if (OnlineModesPort* p = port()) p->createMatchmakingRoom(selectedFormat_);
}

// Has no connection test, as this is the launch the sheet offers while offline. nullopt means that
// no existing room is being launched, so the selected format decides the match.
void MatchmakingLobbyPresenter::launchWithAIFill() {
  if (OnlineModesPort* p = port()) p->launchMatchmakingRoomWithAIFill(std::nullopt, selectedFormat_);
}

void MatchmakingLobbyPresenter::refreshActiveRoom() {
  if (!activeRoom_) return;
  // Asks by the room's own format, which can differ from the one selected in the sheet.
  if (OnlineModesPort* p = port()) p->refreshMatchmakingLobby(activeRoom_->format);
}

void MatchmakingLobbyPresenter::startActiveRoom() {
  // Only the host may start the room; a guest's call ends here.
  if (!activeRoom_ || !face_.isHost) return;
  if (OnlineModesPort* p = port()) p->launchMatchmakingRoomWithAIFill(activeRoom_, activeRoom_->format);
}

void MatchmakingLobbyPresenter::leaveActiveRoom() {
  if (!activeRoom_) return;
  OnlineModesPort* p = port();
  if (!p) return;
  // A guest's Leave gives up only their own seat: the room belongs to its
  // host, and the other players waiting in it keep it.
  if (face_.isHost) {
    p->cancelActiveLobbyRoom();
  } else {
    p->leaveActiveLobbyRoom();
  }
}

void MatchmakingLobbyPresenter::refreshOpenRooms() {
  // Refuses while a load is running, so repeated taps do not stack requests.
  if (!face_.openRoomsRefreshEnabled) return;
  if (OnlineModesPort* p = port()) p->refreshMatchmakingLobby(selectedFormat_);
}

void MatchmakingLobbyPresenter::join(const QString& roomID) {
  const GameViewState* state = viewState();
  OnlineModesPort* p = port();
  if (!state || !p) return;
  const std::string id = roomID.toStdString();
  // The port takes the whole record, so the id from the row is looked up in the present list. A
  // room that has gone since the row was drawn matches nothing, and the tap has no effect.
  for (const MatchmakingMatchRecord& room : state->openMatchmakingMatches()) {
    if (room.id == id) {
      p->joinMatchmakingRoom(room);
      return;
    }
  }
}

void MatchmakingLobbyPresenter::close() {
  if (OnlineModesPort* p = port()) p->closeMatchmakingLobby();
}

OpenRoomsModel::OpenRoomsModel(QObject* parent)
    : HubListModel({"roomID", "title", "detail"}, {ViewField::openMatchmakingMatches}, parent) {}

std::vector<HubRow> OpenRoomsModel::rebuild(const GameViewState& vm) {
  std::vector<HubRow> rows;
  for (const MatchmakingMatchRecord& room : vm.openMatchmakingMatches()) {
    // The values are matched to the role names in the constructor by position, so both lists must
    // keep the same order.
    rows.push_back({
        QString::fromStdString(room.id),                  // roomID
        QString::fromStdString(openRoomTitle(room)),      // title
        QString::fromStdString(openRoomDetail(room)),     // detail
    });
  }
  return rows;
}

}  // namespace tilora::app
