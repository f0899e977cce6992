#pragma once
// The matchmaking lobby sheet: the format picked on it (1v1 at every
// opening), the format, region and quick-action cards, the active room card
// with its seats, the open rooms card's header and empty text, and the
// error banner. The open rooms themselves are `OpenRoomsModel`. Every text
// is worked out from the view model's lobby state on each revision; every
// button makes one call through the online-modes port.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/hub/hub_list_model.hpp"
#include "app/screens/main/hud_presenter.hpp"
#include "app/screens/modes/online_modes_port.hpp"
#include "core/modes/matchmaking_records.hpp"

namespace tilora::app {

// What the lobby reads of the view model.
struct LobbyState {
  MatchmakingFormat selectedFormat = MatchmakingFormat::duel1v1;
  std::optional<MatchmakingMatchRecord> activeRoom;
  bool isLoading = false;
  bool isConnected = false;
  std::optional<std::string> error;
  MatchmakingRegionPreference preferredRegion = MatchmakingRegionPreference::automatic;
  // The local player's backend id, to tell the host from a guest.
  std::string localPlayerID;
  // The view model's word that no game server is set up.
  std::optional<std::string> serverNotice;
};

struct LobbySeatRow {
  bool occupied = false;
  // An occupied seat's player and colour, or the empty seat's note.
  std::string text;
  std::string colorHex;
  // "Team 2" in a 2v2 room, else empty.
  std::string teamPill;
  bool operator==(const LobbySeatRow&) const = default;
};

struct LobbyFace {
  std::string playersPill;
  std::string turnsPill;
  std::string formatSubtitle;
  int regionIndex = 0;
  bool showsActiveRoom = false;
  std::string quickMatchText;
  bool quickMatchBusy = false;
  bool quickMatchEnabled = false;
  bool createRoomEnabled = false;
  // Shown under the quick actions while the server is out of reach: the
  // view model's notice when no server is set up at all.
  std::string offlineNote;
  bool openRoomsRefreshEnabled = false;
  std::string openRoomsEmptyText;
  std::string errorText;
  // The active room card.
  std::string roomTitle;
  std::string roomSubtitle;
  bool isHost = false;
  std::string leaveLabel;
  std::vector<LobbySeatRow> seats;
  bool operator==(const LobbyFace&) const = default;
};

LobbyFace lobbyFace(const LobbyState& state);
// One row per seat from 0 to maxPlayers - 1 (at most 16 rows, none for a
// negative count): the first participant on that seat, else the empty note.
std::vector<LobbySeatRow> lobbySeatRows(const MatchmakingMatchRecord& room);
// "1v1 · Host" over "1/2 players · Europe".
std::string openRoomTitle(const MatchmakingMatchRecord& room);
std::string openRoomDetail(const MatchmakingMatchRecord& room);

class MatchmakingLobbyPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int selectedFormat READ selectedFormat NOTIFY changed)
  Q_PROPERTY(QStringList formatLabels READ formatLabels CONSTANT)
  Q_PROPERTY(QStringList regionNames READ regionNames CONSTANT)
  Q_PROPERTY(QString playersPill READ playersPill NOTIFY changed)
  Q_PROPERTY(QString turnsPill READ turnsPill NOTIFY changed)
  Q_PROPERTY(QString formatSubtitle READ formatSubtitle NOTIFY changed)
  Q_PROPERTY(int regionIndex READ regionIndex NOTIFY changed)
  Q_PROPERTY(bool showsActiveRoom READ showsActiveRoom NOTIFY changed)
  Q_PROPERTY(QString quickMatchText READ quickMatchText NOTIFY changed)
  Q_PROPERTY(bool quickMatchBusy READ quickMatchBusy NOTIFY changed)
  Q_PROPERTY(bool quickMatchEnabled READ quickMatchEnabled NOTIFY changed)
  Q_PROPERTY(bool createRoomEnabled READ createRoomEnabled NOTIFY changed)
  Q_PROPERTY(QString offlineNote READ offlineNote NOTIFY changed)
  Q_PROPERTY(bool openRoomsRefreshEnabled READ openRoomsRefreshEnabled NOTIFY changed)
  Q_PROPERTY(QString openRoomsEmptyText READ openRoomsEmptyText NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(QString roomTitle READ roomTitle NOTIFY changed)
  Q_PROPERTY(QString roomSubtitle READ roomSubtitle NOTIFY changed)
  Q_PROPERTY(bool isHost READ isHost NOTIFY changed)
  Q_PROPERTY(QString leaveLabel READ leaveLabel NOTIFY changed)
  // {occupied, text, color, teamPill} per seat.
  Q_PROPERTY(QVariantList seats READ seats NOTIFY changed)

 public:
  explicit MatchmakingLobbyPresenter(QObject* parent = nullptr);

  // Tests put a recording port in; the game's own is used otherwise.
  void setPort(OnlineModesPort* port) { port_.inject(port); }
  const LobbyFace& face() const { return face_; }

  int selectedFormat() const { return static_cast<int>(selectedFormat_); }
  QStringList formatLabels() const;
  QStringList regionNames() const;
  QString playersPill() const { return text(face_.playersPill); }
  QString turnsPill() const { return text(face_.turnsPill); }
  QString formatSubtitle() const { return text(face_.formatSubtitle); }
  int regionIndex() const { return face_.regionIndex; }
  bool showsActiveRoom() const { return face_.showsActiveRoom; }
  QString quickMatchText() const { return text(face_.quickMatchText); }
  bool quickMatchBusy() const { return face_.quickMatchBusy; }
  bool quickMatchEnabled() const { return face_.quickMatchEnabled; }
  bool createRoomEnabled() const { return face_.createRoomEnabled; }
  QString offlineNote() const { return text(face_.offlineNote); }
  bool openRoomsRefreshEnabled() const { return face_.openRoomsRefreshEnabled; }
  QString openRoomsEmptyText() const { return text(face_.openRoomsEmptyText); }
  QString errorText() const { return text(face_.errorText); }
  QString roomTitle() const { return text(face_.roomTitle); }
  QString roomSubtitle() const { return text(face_.roomSubtitle); }
  bool isHost() const { return face_.isHost; }
  QString leaveLabel() const { return text(face_.leaveLabel); }
  QVariantList seats() const;

  // A new format refreshes the rooms of that format; the same one does nothing.
  Q_INVOKABLE void selectFormat(int format);
  Q_INVOKABLE void selectRegion(int index);
  Q_INVOKABLE void quickMatch();
  Q_INVOKABLE void createRoom();
  Q_INVOKABLE void launchWithAIFill();
  Q_INVOKABLE void refreshActiveRoom();
  Q_INVOKABLE void startActiveRoom();
  Q_INVOKABLE void leaveActiveRoom();
  Q_INVOKABLE void refreshOpenRooms();
  Q_INVOKABLE void join(const QString& roomID);
  Q_INVOKABLE void close();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  static QString text(const std::string& s) { return QString::fromStdString(s); }
  OnlineModesPort* port() { return port_.get(viewModel()); }

  MatchmakingFormat selectedFormat_ = MatchmakingFormat::duel1v1;
  LobbyFace face_;
  std::optional<MatchmakingMatchRecord> activeRoom_;
  OnlineModesPortSlot port_;
};

// The open rooms card's rows, in the published order: {roomID, title, detail}.
class OpenRoomsModel : public HubListModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit OpenRoomsModel(QObject* parent = nullptr);

 protected:
  std::vector<HubRow> rebuild(const GameViewState& state) override;
};

}  // namespace tilora::app
