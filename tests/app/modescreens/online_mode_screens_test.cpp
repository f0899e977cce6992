// The online mode screens' presenters: the matchmaking lobby per state (no
// room, offline, loading, waiting as host or guest, full), its seats and open
// rooms, the match panel per phase, the era hub's featured era, standings,
// awards and archive, and the era panel. Texts are checked as tables over
// the records; buttons against a recording port, and the few that only
// leave a mode against the view model itself.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/screens/main/top_hud_presenter.hpp"
#include "app/screens/modes/matchmaking_hud_presenter.hpp"
#include "app/screens/modes/matchmaking_lobby_presenter.hpp"
#include "app/screens/modes/seasonal_era_hub_presenter.hpp"
#include "app/screens/modes/seasonal_era_hud_presenter.hpp"
#include "tests/app/modes/modes_fixture.hpp"

namespace tilora::app {
namespace {

using Format = MatchmakingFormat;
using Region = MatchmakingRegionPreference;

// Stands in for the game's port behind the presenters. Each override only appends its name and the
// argument that matters, so a test compares the whole ordered list and thereby also proves that no
// extra call was made. Nothing here changes the view model: a session or room stays as the test
// set it, even after a recorded exit.
class RecordingOnlinePort final : public OnlineModesPort {
 public:
  // Kept in call order. Tests with a second phase clear it in between, so that each expected list
  // covers one phase.
  std::vector<std::string> calls;

  // An empty format is logged as "all", which keeps a refresh without a format apart from one
  // narrowed to a format.
  void refreshMatchmakingLobby(std::optional<Format> f) override {
    calls.push_back("refresh:" + (f ? std::string(shortLabel(*f)) : "all"));
  }
  void quickMatch(Format f) override { calls.push_back("quickMatch:" + std::string(shortLabel(f))); }
  void createMatchmakingRoom(Format f) override { calls.push_back("create:" + std::string(shortLabel(f))); }
  // A launch without a room reads "none", so "launch:none:2v2" is a fresh instant match and
  // "launch:mine:FFA" starts the room whose ID is "mine".
  void launchMatchmakingRoomWithAIFill(const std::optional<MatchmakingMatchRecord>& room, Format f) override {
    calls.push_back("launch:" + (room ? room->id : "none") + ":" + std::string(shortLabel(f)));
  }
  void cancelActiveLobbyRoom() override { calls.push_back("cancelRoom"); }
  void leaveActiveLobbyRoom() override { calls.push_back("leaveSeat"); }
  void joinMatchmakingRoom(const MatchmakingMatchRecord& room) override { calls.push_back("join:" + room.id); }
  void setPreferredRegion(Region r) override { calls.push_back("region:" + std::string(displayName(r))); }
  void openMatchmakingLobby() override { calls.push_back("openLobby"); }
  void closeMatchmakingLobby() override { calls.push_back("closeLobby"); }
  void advanceOnlineMatchmakingTurn() override { calls.push_back("matchTurn"); }
  // The flag picks where the player lands, and both outcomes get their own text because the
  // panel's buttons differ in nothing else here.
  void exitOnlineMatchmaking(bool live) override { calls.push_back(live ? "exitMatch:live" : "exitMatch:hub"); }
  void openSeasonalEraHub() override { calls.push_back("openEraHub"); }
  void closeSeasonalEraHub() override { calls.push_back("closeEraHub"); }
  void refreshSeasonalEraHub() override { calls.push_back("refreshEras"); }
  void enterSeasonalEra(const std::optional<SeasonalEraDefinition>& era) override {
    calls.push_back("enterEra:" + (era ? era->id : "none"));
  }
  void advanceSeasonalEraTurn() override { calls.push_back("eraTurn"); }
  void persistSeasonalEraSlot() override { calls.push_back("persistEra"); }
  void syncSeasonalEraToServer(const SeasonalEraSession& s) override { calls.push_back("syncEra:" + s.era.id); }
  void restoreLiveWorldBackup(bool live) override { calls.push_back(live ? "restore:live" : "restore:hub"); }
};

// The colour is fixed, and the seat row tests expect exactly that value. The team and seat index
// count from zero, while the texts shown count from one. The room ID is the same constant
// whichever room the seat is put in.
MatchmakingParticipant seat(std::string player, std::string name, std::int64_t team, std::int64_t seatIndex) {
  return MatchmakingParticipant(std::nullopt, "room", std::move(player), std::move(name), "#FF8800", team, seatIndex,
                                0, 0, false, true, 0, 0, false);
}

// Builds a room in the waiting state, in Europe unless told otherwise, which is why most subtitles
// below end in "Europe". No capacity is passed in: the expected "1/2" and "2/4" follow from the
// format.
MatchmakingMatchRecord room(std::string id, Format format, std::string host,
                            std::vector<MatchmakingParticipant> seats, Region region = Region::europe) {
  return MatchmakingMatchRecord(std::move(id), format, region, MatchmakingStatus::waiting, std::nullopt,
                                std::move(host), std::nullopt, std::nullopt, std::nullopt, 0, std::nullopt,
                                std::nullopt, std::nullopt, Date(0), std::nullopt, std::nullopt, std::move(seats));
}

// ---- The lobby --------------------------------------------------------------

TEST(LobbyFaces, EachLobbyStateShowsItsSectionsAndEnablesItsButtons) {
  // The same local player hosts the first room and is a guest in the second. Only the host ID
  // differs in kind, so these two rooms separate the host's texts from the guest's.
  const auto duel = room("r1", Format::duel1v1, "player-me", {seat("player-me", "Me", 0, 0)});
  const auto joined =
      room("r2", Format::duel1v1, "player-host", {seat("player-host", "Host", 0, 0), seat("player-me", "Me", 1, 1)});
  // One flag, quickEnabled, stands for both Quick Match and Create Room, because the two are
  // enabled under the same condition. The connected flag is used twice: as input, and as the
  // expected absence of the offline note.
  struct Case {
    const char* name;
    std::optional<MatchmakingMatchRecord> activeRoom;
    bool loading;
    bool connected;
    bool showsRoom, quickEnabled, busy, refreshEnabled, isHost;
    const char* leave;
    const char* subtitle;
  };
  // The rows spell out the rules. Quick Match needs a connection and no running command; the
  // refresh button needs only the latter, so it stays enabled offline; busy equals loading. A room
  // keeps its section, its leave label and its seat count while a command runs.
  for (const Case& c : {
           Case{"browsing", std::nullopt, false, true, false, true, false, true, false, "", ""},
           Case{"offline", std::nullopt, false, false, false, false, false, true, false, "", ""},
           Case{"loading", std::nullopt, true, true, false, false, true, false, false, "", ""},
           Case{"host waiting", duel, false, true, true, true, false, true, true, "Cancel Room",
                "1/2 players seated · Europe"},
           Case{"guest in a full room", joined, false, true, true, true, false, true, false, "Leave",
                "2/2 players seated · Europe"},
           Case{"host while a command runs", duel, true, true, true, false, true, false, true, "Cancel Room",
                "1/2 players seated · Europe"},
       }) {
    LobbyState state;
    state.activeRoom = c.activeRoom;
    state.isLoading = c.loading;
    state.isConnected = c.connected;
    // Whether the player is the host is decided by comparing this ID with the room's host ID, so
    // without it the two host rows could not pass.
    state.localPlayerID = "player-me";
    const LobbyFace face = lobbyFace(state);
    EXPECT_EQ(face.showsActiveRoom, c.showsRoom) << c.name;
    EXPECT_EQ(face.quickMatchEnabled, c.quickEnabled) << c.name;
    EXPECT_EQ(face.createRoomEnabled, c.quickEnabled) << c.name;
    EXPECT_EQ(face.quickMatchBusy, c.busy) << c.name;
    EXPECT_EQ(face.openRoomsRefreshEnabled, c.refreshEnabled) << c.name;
    EXPECT_EQ(face.isHost, c.isHost) << c.name;
    EXPECT_EQ(face.leaveLabel, c.leave) << c.name;
    EXPECT_EQ(face.roomSubtitle, c.subtitle) << c.name;
    // The note is present exactly when the connection is not, whatever the loading flag or room
    // says.
    EXPECT_EQ(face.offlineNote.empty(), c.connected) << c.name;
  }
}

// The state is left at its defaults apart from the format, so these four texts depend on the
// selected format alone and not on a connection or a room.
TEST(LobbyFaces, FormatCardFollowsTheSelectedFormat) {
  struct Case {
    Format format;
    const char* players;
    const char* turns;
    const char* quick;
    const char* subtitle;
  };
  for (const Case& c : {Case{Format::duel1v1, "2 Players", "25 Turns Max", "Quick Match (1v1)",
                             "Symmetric 61-hex duel. Capture rival Home Base or hold 60%."},
                        Case{Format::team2v2, "4 Players", "30 Turns Max", "Quick Match (2v2)",
                             "Two allied pairs on a 91-hex island with shared victory."},
                        Case{Format::freeForAll, "4 Players", "30 Turns Max", "Quick Match (FFA)",
                             "Four-way battle on a 91-hex arena. Last realm standing wins."}}) {
    LobbyState state;
    state.selectedFormat = c.format;
    const LobbyFace face = lobbyFace(state);
    EXPECT_EQ(face.playersPill, c.players);
    EXPECT_EQ(face.turnsPill, c.turns);
    EXPECT_EQ(face.quickMatchText, c.quick);
    EXPECT_EQ(face.formatSubtitle, c.subtitle);
  }
}

// One state is changed step by step, so each later expectation also carries the earlier settings:
// the error set here stays in place while the notice and region are added.
TEST(LobbyFaces, TheEmptyRoomListTellsConnectedFromOfflineAndTheErrorShowsVerbatim) {
  LobbyState state;
  state.isConnected = true;
  EXPECT_EQ(lobbyFace(state).openRoomsEmptyText, "No waiting rooms right now. Create one or use Launch (AI Fill).");
  state.isConnected = false;
  state.error = "Match room not found.";
  const LobbyFace offline = lobbyFace(state);
  EXPECT_EQ(offline.openRoomsEmptyText, "Offline right now. Use Launch (AI Fill) to play an instant match.");
  EXPECT_EQ(offline.errorText, "Match room not found.");
  EXPECT_EQ(offline.offlineNote, "Quick Match and rooms need the Tilora server.");
  // A notice from the server setup replaces the general offline sentence; it is not appended to
  // it.
  state.serverNotice = "No game server is set up.";
  EXPECT_EQ(lobbyFace(state).offlineNote, "No game server is set up.");
  // The picker works with positions, so the order of the regions matters: Asia Pacific sits at 3
  // and, as a later test shows, Europe at 2.
  state.preferredRegion = Region::asiaPacific;
  EXPECT_EQ(lobbyFace(state).regionIndex, 3);
}

// The seats given have indexes 0 and 2, so the row is chosen by seat index and not by position in
// the list. The gaps at 1 and 3 become "Seat 2" and "Seat 4", the index plus one.
TEST(LobbySeats, OneRowPerSeatWithTeamPillsOnlyInTwoVersusTwo) {
  auto teams = room("r", Format::team2v2, "a", {seat("a", "Ava", 0, 0), seat("b", "<b>Bo</b>", 1, 2)});
  const auto rows = lobbySeatRows(teams);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (LobbySeatRow{true, "Ava", "#FF8800", "Team 1"}));
  EXPECT_EQ(rows[1], (LobbySeatRow{false, "Seat 2 · Waiting for player (or AI fill)", "", ""}));
  // A player's name reaches the row character for character, markup included. It is neither
  // stripped nor escaped at this point, so whatever draws the row receives the raw text.
  EXPECT_EQ(rows[2], (LobbySeatRow{true, "<b>Bo</b>", "#FF8800", "Team 2"}));
  EXPECT_EQ(rows[3].text, "Seat 4 · Waiting for player (or AI fill)");

  // The record keeps its team numbers when the format changes, so the empty pills show that the
  // format decides, not the seat data.
  teams.format = Format::freeForAll;
  for (const auto& row : lobbySeatRows(teams)) EXPECT_EQ(row.teamPill, "");

  // Seats outside the room and a second player on a taken seat are not shown.
  auto odd = room("r", Format::duel1v1, "a", {seat("a", "Ava", 0, 0), seat("c", "Cy", 0, 0), seat("d", "Di", 1, 7)});
  // Ava and Cy both claim index 0 and the first in the list wins. Di's index 7 lies beyond a
  // two-seat room and is dropped, which leaves the second row free instead of adding a third.
  const auto duelRows = lobbySeatRows(odd);
  ASSERT_EQ(duelRows.size(), 2u);
  EXPECT_EQ(duelRows[0].text, "Ava");
  EXPECT_FALSE(duelRows[1].occupied);

  // The seat count is read from the record, so the row builder has to bound it: a negative count
  // gives no rows, and a million gives sixteen rather than a million rows.
  odd.maxPlayers = -3;
  EXPECT_TRUE(lobbySeatRows(odd).empty());
  odd.maxPlayers = 1000000;
  EXPECT_EQ(lobbySeatRows(odd).size(), 16u);
}

TEST(LobbyRooms, OpenRoomRowsNameTheHostOrCommander) {
  // The host is the second seat here, so the title must come from matching the host ID against the
  // seats, not from taking the first seat.
  const auto hosted = room("r", Format::freeForAll, "b", {seat("a", "Ava", 0, 0), seat("b", "Bo", 1, 1)});
  EXPECT_EQ(openRoomTitle(hosted), "FFA · Bo");
  EXPECT_EQ(openRoomDetail(hosted), "2/4 players · Europe");
  // No seat carries the host ID "gone", so the title falls back to "Commander" even though Ava is
  // seated.
  const auto orphan = room("r", Format::duel1v1, "gone", {seat("a", "Ava", 0, 0)}, Region::automatic);
  EXPECT_EQ(openRoomTitle(orphan), "1v1 · Commander");
  EXPECT_EQ(openRoomDetail(orphan), "1/2 players · Auto (Nearest)");
}

// Connects a lobby presenter to a real view model on one side and the recording port on the other:
// state goes in through the view model, button presses come out as port calls. The match panel and
// era tests further down reuse this fixture and build their own presenters on the same two ends.
struct LobbyPresenterTest : testing::ModesTest {
  RecordingOnlinePort port;
  MatchmakingLobbyPresenter presenter;

  // The base set-up has to run first, since the presenter is given the view model that the base
  // fixture holds.
  void SetUp() override {
    ModesTest::SetUp();
    presenter.setPort(&port);
    presenter.setViewModel(vm.get());
  }
  // The presenter is a member and is destroyed only after this method, so it lets go of the view
  // model before the base fixture is torn down.
  void TearDown() override {
    presenter.setViewModel(nullptr);
    ModesTest::TearDown();
  }
  // Rooms must carry this ID, and not a made-up one, for the view model's own player to count as
  // their host or guest.
  std::string me() const { return vm->persistentRemotePlayerID(); }
};

// The presenter starts on the first format, so choosing index 0 changes nothing and must not cause
// a fetch. Index 1 is 2v2: the change itself sends the first "refresh:2v2", and the explicit
// refresh sends the second.
TEST_F(LobbyPresenterTest, OnlyANewFormatRefreshesAndTheButtonsUseIt) {
  vm->setServerBootState(ServerBootState::connected());
  presenter.selectFormat(0);
  EXPECT_TRUE(port.calls.empty());
  presenter.selectFormat(1);
  EXPECT_EQ(presenter.playersPill(), "4 Players");
  presenter.quickMatch();
  presenter.createRoom();
  presenter.refreshOpenRooms();
  // There is no active room, so the launch carries "none" together with the selected format.
  presenter.launchWithAIFill();
  EXPECT_EQ(port.calls,
            (std::vector<std::string>{"refresh:2v2", "quickMatch:2v2", "create:2v2", "refresh:2v2", "launch:none:2v2"}));
}

// The presenter itself drops presses that are not allowed at the moment; the test calls its
// methods directly, with no disabled button in between. Launching with AI fill still goes through
// without a server.
TEST_F(LobbyPresenterTest, OfflineOrLoadingOnlyTheInstantMatchAndTheRoomButtonsAnswer) {
  vm->setServerBootState(ServerBootState::failed("No server"));
  presenter.quickMatch();
  presenter.createRoom();
  presenter.launchWithAIFill();
  EXPECT_EQ(port.calls, (std::vector<std::string>{"launch:none:1v1"}));

  // The connection is restored before loading is set, so that loading is the one reason left for
  // the presses to be ignored.
  vm->setServerBootState(ServerBootState::connected());
  IsolatedSessionTestAccess::setOnlineLoading(*vm, true, std::nullopt);
  port.calls.clear();
  presenter.quickMatch();
  presenter.refreshOpenRooms();
  EXPECT_TRUE(port.calls.empty());
}

TEST_F(LobbyPresenterTest, TheHostStartsOrCancelsAndAGuestOnlyGivesUpTheSeat) {
  // The room is Free-For-All while the lobby's selection was never moved from 1v1. The expected
  // "refresh:FFA" and "launch:mine:FFA" therefore show that the room buttons use the room's own
  // format.
  IsolatedSessionTestAccess::setLobby(*vm, room("mine", Format::freeForAll, me(), {seat(me(), "Me", 0, 0)}), {});
  ASSERT_TRUE(presenter.isHost());
  presenter.refreshActiveRoom();
  presenter.startActiveRoom();
  presenter.leaveActiveRoom();
  EXPECT_EQ(port.calls, (std::vector<std::string>{"refresh:FFA", "launch:mine:FFA", "cancelRoom"}));

  // The second room replaces the first, and the same presenter turns from host into guest without
  // being attached again.
  port.calls.clear();
  IsolatedSessionTestAccess::setLobby(
      *vm, room("theirs", Format::duel1v1, "player-host", {seat("player-host", "Host", 0, 0), seat(me(), "Me", 1, 1)}),
      {});
  ASSERT_FALSE(presenter.isHost());
  EXPECT_EQ(presenter.leaveLabel(), "Leave");
  // Starting is the host's right: a guest's press is swallowed, so the list holds just the
  // "leaveSeat" of the next press. The same leave button sent "cancelRoom" for the host.
  presenter.startActiveRoom();
  presenter.leaveActiveRoom();
  EXPECT_EQ(port.calls, (std::vector<std::string>{"leaveSeat"}));
}

TEST_F(LobbyPresenterTest, JoinTakesThePublishedRecordAndOpenRowsFollowTheList) {
  // The list model watches the view model on its own, apart from the presenter. It is attached
  // before the rooms exist, so the later count of 2 proves that it follows published changes.
  OpenRoomsModel rooms;
  rooms.setViewModel(vm.get());
  EXPECT_EQ(rooms.count(), 0);
  IsolatedSessionTestAccess::setLobby(*vm, std::nullopt,
                                      {room("new", Format::duel1v1, "a", {seat("a", "Ava", 0, 0)}),
                                       room("old", Format::team2v2, "b", {seat("b", "Bo", 0, 0)})});
  ASSERT_EQ(rooms.count(), 2);
  EXPECT_EQ(rooms.value(0, "title").toString(), "1v1 · Ava");
  EXPECT_EQ(rooms.value(1, "detail").toString(), "1/4 players · Europe");
  // The caller passes just an ID; the presenter looks up the full record in the published list and
  // hands that to the port. An ID that is not in the list finds no record, and no call is made.
  presenter.join("old");
  presenter.join("unknown");
  EXPECT_EQ(port.calls, (std::vector<std::string>{"join:old"}));
  rooms.setViewModel(nullptr);
}

// No port is set on this presenter, so its calls reach the game's own modes and change the view
// model, unlike those of the fixture's presenter.
TEST_F(LobbyPresenterTest, TheGamesPortStoresTheRegionAndCloseLowersTheSheet) {
  MatchmakingLobbyPresenter live;
  live.setViewModel(vm.get());
  // The sheet has to be up first, or lowering it below would prove nothing.
  vm->modes().openMatchmakingLobby();
  live.selectRegion(2);
  EXPECT_EQ(vm->gameSettings().online.preferredRegion, Region::europe);
  EXPECT_EQ(live.regionIndex(), 2);
  live.close();
  EXPECT_FALSE(vm->isShowingMatchmakingLobbySheet());
  // A shut sheet closed again tells the screens nothing.
  QSignalSpy published(vm.get(), &GameViewState::fieldPublished);
  live.close();
  EXPECT_EQ(published.count(), 0);
  live.setViewModel(nullptr);
}

// ---- The match panel ---------------------------------------------------------

OnlineMatchmakingSession match(Format format, std::int64_t arena, std::optional<MatchmakingOutcome> outcome = {}) {
  // Region, player and turn are fixed, which is where "North America" and "Turn 3" in the
  // expectations come from. The turn limit is taken from the format, giving "3/25" for a duel and
  // "3/30" for the four-player formats.
  return OnlineMatchmakingSession("m", format, Region::northAmerica, "player-me", 1, 4, arena, turnLimit(format), 3,
                                  {}, std::move(outcome), false);
}

// The bar measures progress towards the 60% goal and not the share itself: 30 of 100 hexes is 30%,
// and 0.3 / 0.6 fills half the bar. One of 200 hexes is 0.5%, shown as 1%, while the bar keeps the
// exact 0.005 / 0.6 = 1/120. Holding 80 of 61 is capped at 100%, and an arena of 0 gives a full
// bar instead of a division by zero.
TEST(MatchHudFaces, TerritoryBarAndEnemySidesPerCount) {
  struct Case {
    std::int64_t arena, friendly, enemies;
    const char* territory;
    double bar;
    const char* sides;
  };
  for (const Case& c : {Case{61, 0, 1, "0% / 60% Arena", 0.0, "1 Enemy Side"},
                        Case{200, 1, 0, "1% / 60% Arena", 1.0 / 120, "0 Enemy Sides"},
                        Case{100, 30, 3, "30% / 60% Arena", 0.5, "3 Enemy Sides"},
                        Case{61, 80, 2, "100% / 60% Arena", 1.0, "2 Enemy Sides"},
                        Case{0, 1, 1, "100% / 60% Arena", 1.0, "1 Enemy Side"}}) {
    // The hex and enemy counts are handed in beside the session, so a face can be checked without
    // an engine or a map.
    const MatchHudFace face = matchHudFace(match(Format::duel1v1, c.arena), {c.friendly, c.enemies});
    EXPECT_EQ(face.territory, c.territory) << c.arena << "/" << c.friendly;
    // Compares with a tolerance of a few rounding steps, because quotients such as 0.3 / 0.6 have
    // no exact binary form.
    EXPECT_DOUBLE_EQ(face.barProgress, c.bar) << c.arena << "/" << c.friendly;
    EXPECT_EQ(face.enemySides, c.sides);
    EXPECT_FALSE(face.hasOutcome);
  }
}

TEST(MatchHudFaces, BadgeAndSideLabelPerFormat) {
  // The side label names the team only in 2v2. In the other two formats a team says nothing
  // useful, and the region stands in its place.
  EXPECT_EQ(matchHudFace(match(Format::duel1v1, 61), {}).turnBadge, "1v1 · Turn 3/25");
  EXPECT_EQ(matchHudFace(match(Format::duel1v1, 61), {}).sideLabel, "North America");
  EXPECT_EQ(matchHudFace(match(Format::team2v2, 91), {}).turnBadge, "2v2 · Turn 3/30");
  EXPECT_EQ(matchHudFace(match(Format::team2v2, 91), {}).sideLabel, "Team 2");
  EXPECT_EQ(matchHudFace(match(Format::freeForAll, 91), {}).sideLabel, "North America");
}

TEST(MatchHudFaces, AnOutcomeReplacesThePillWithTheCard) {
  // The outcome's own sentence is joined with its score, as in "Rivals fell." and 412. The title
  // uses the long format name "2v2 Teams", whereas the turn badge uses the short "2v2".
  const MatchHudFace won =
      matchHudFace(match(Format::team2v2, 91, MatchmakingOutcome::victory("Rivals fell.", 9, 412)), {});
  EXPECT_TRUE(won.hasOutcome);
  EXPECT_TRUE(won.isVictory);
  EXPECT_EQ(won.outcomeTitle, "Match Victory! · 2v2 Teams");
  EXPECT_EQ(won.outcomeDetail, "Rivals fell. Score: 412");
  EXPECT_EQ(won.outcomeSymbol, "trophy.fill");
  // The badge is emptied once there is an outcome, so pill and card never show together.
  EXPECT_EQ(won.turnBadge, "");
  const MatchHudFace lost = matchHudFace(
      match(Format::freeForAll, 91, MatchmakingOutcome::defeat("Your Home Base was captured.", 4, 37)), {});
  EXPECT_FALSE(lost.isVictory);
  EXPECT_EQ(lost.outcomeTitle, "Match Defeat · Free-For-All");
  EXPECT_EQ(lost.outcomeDetail, "Your Home Base was captured. Score: 37");
  EXPECT_EQ(lost.outcomeSymbol, "xmark.shield.fill");
}

// Uses the lobby fixture for its view model and port. Because the port only records, the match
// survives each exit press, and all four buttons can be tried on one match.
TEST_F(LobbyPresenterTest, MatchPanelButtonsAndItsAbsenceWithoutAMatch) {
  MatchmakingHudPresenter hud;
  hud.setPort(&port);
  hud.setViewModel(vm.get());
  EXPECT_FALSE(hud.isPresent());
  IsolatedSessionTestAccess::setMatch(*vm, match(Format::duel1v1, 61));
  ASSERT_TRUE(hud.isPresent());
  EXPECT_EQ(hud.turnBadge(), "1v1 · Turn 3/25");
  hud.endTurn();
  // New Match is two calls in a fixed order: the finished match is left towards the hub, then the
  // lobby opens. That accounts for the first "exitMatch:hub" and the "openLobby" after it; the
  // last entry belongs to the Menu button.
  hud.newMatch();
  hud.enterLiveWorld();
  hud.exitToMenu();
  EXPECT_EQ(port.calls, (std::vector<std::string>{"matchTurn", "exitMatch:hub", "openLobby", "exitMatch:live",
                                                  "exitMatch:hub"}));

  // Through the game's port, Menu ends the match: the panel goes.
  MatchmakingHudPresenter live;
  // A second panel without a recording port watches the same view model, so its Menu press really
  // ends the match.
  live.setViewModel(vm.get());
  live.exitToMenu();
  EXPECT_FALSE(vm->onlineMatchmakingSession().has_value());
  EXPECT_FALSE(live.isPresent());
  live.setViewModel(nullptr);
  hud.setViewModel(nullptr);
}

// ---- The era hub ---------------------------------------------------------------

SeasonalEraDefinition era(std::string id, SeasonalEraStatus status, Date now) {
  // Starts from the built-in season, so the dates and twists are valid relative to the given time,
  // and then changes ID, title and status alone. An era marked completed therefore still has an
  // end date in the future.
  SeasonalEraDefinition e = SeasonalEraDefinition::defaultSeasonOne(now);
  e.id = std::move(id);
  e.title = "Era " + e.id;
  e.status = status;
  return e;
}

SeasonalEraStanding standing(std::string player, std::string name, std::int64_t score) {
  // The 12 tiles and 2 landmarks return in the expected row detail. Ranks are not given here: the
  // rows derive them from the position in the list.
  return SeasonalEraStanding(std::nullopt, "e", std::move(player), std::move(name), "#123456", 12, 40, 2, 1, 5, score,
                             Date(0));
}

TEST(EraHubFaces, TheFeaturedEraIsTheFirstLiveOneElseTheFirstElseTheBuiltIn) {
  // A fixed time makes the countdown exact: the built-in season is created relative to it and
  // leaves 13 days and 0 hours.
  const Date now(800000000);
  EraHubState state;
  state.now = now;
  const EraHubFace builtIn = eraHubFace(state);
  EXPECT_EQ(builtIn.title, "Era 1 · Sunlit Surge");
  EXPECT_EQ(builtIn.statusWord, "Live Season");
  EXPECT_EQ(builtIn.remaining, "13d 0h left");
  ASSERT_EQ(builtIn.twists.size(), 5u);
  EXPECT_EQ(builtIn.twists[0], (EraTwistRow{"bolt.fill", "1.5× LR Flow", "Passive Reserve LR generation increases by 50%."}));
  EXPECT_EQ(builtIn.entryLabel, "Enter Era 1 · Sunlit Surge");

  // The live era is last on purpose: it is featured because of its status, although two others
  // come before it.
  state.eras = {era("done", SeasonalEraStatus::completed, now), era("next", SeasonalEraStatus::upcoming, now),
                era("live", SeasonalEraStatus::active, now)};
  EXPECT_EQ(eraHubFace(state).featured.id, "live");
  // Removing the live era leaves a completed and an upcoming one. The first in the list is
  // featured, so an upcoming era gets no preference over an archived one.
  state.eras.pop_back();
  const EraHubFace archivedFirst = eraHubFace(state);
  EXPECT_EQ(archivedFirst.featured.id, "done");
  EXPECT_EQ(archivedFirst.statusWord, "Archived");
  // The status decides this text. The era's end date is still ahead, since it was copied from the
  // built-in season.
  EXPECT_EQ(archivedFirst.remaining, "Ended");
}

// With no server set up nothing runs a live season: the word says where
// the era is played, muted; archived and upcoming keep their words.
TEST(EraHubFaces, WithNoServerTheLiveSeasonIsPlayedOnThisDevice) {
  const Date now(800000000);
  EraHubState state;
  state.now = now;
  // The notice alone switches the wording; the list is still empty, so the featured era is the
  // built-in one.
  state.serverNotice = "No game server is set up.";
  const EraHubFace offline = eraHubFace(state);
  EXPECT_EQ(offline.statusWord, "On This Device");
  EXPECT_TRUE(offline.isStatusMuted);
  state.eras = {era("done", SeasonalEraStatus::completed, now)};
  EXPECT_EQ(eraHubFace(state).statusWord, "Archived");
  // Both inputs are put back, which shows that the device wording does not stick once the notice
  // is gone.
  state.serverNotice.reset();
  state.eras.clear();
  EXPECT_EQ(eraHubFace(state).statusWord, "Live Season");
  EXPECT_FALSE(eraHubFace(state).isStatusMuted);
}

TEST(EraHubFaces, TheEntryReturnsOnlyToTheSameEra) {
  const Date now(800000000);
  EraHubState state;
  state.now = now;
  state.eras = {era("live", SeasonalEraStatus::active, now)};
  // An era that brings no twists shows none; the built-in season's five are not filled in for it.
  state.eras[0].twists.clear();
  // A run is in progress, but of an era with another ID, so the button must still offer to enter
  // the featured one.
  state.session = SeasonalEraSession(era("other", SeasonalEraStatus::active, now), 2, 0, {}, 10, 3, false);
  EXPECT_EQ(eraHubFace(state).entryLabel, "Enter Era live");
  EXPECT_TRUE(eraHubFace(state).twists.empty());
  // Only the ID is changed, while the run's title stays "Era other". The match between run and
  // featured era is thus made by ID.
  state.session->era.id = "live";
  EXPECT_TRUE(eraHubFace(state).isPlayingFeatured);
  EXPECT_EQ(eraHubFace(state).entryLabel, "Return to Active Era");
}

TEST(EraHubFaces, StandingsShowTheFirstFifteenWithPodiumAndTheLocalRow) {
  std::vector<SeasonalEraStanding> fifty;
  // Scores fall from 500 to 451, so the list is already best first. The rows keep the order they
  // are given and number it from 1.
  for (int i = 0; i < 50; ++i) fifty.push_back(standing("p" + std::to_string(i), "N" + std::to_string(i), 500 - i));
  // The local player sits fifth, inside the fifteen but off the podium, so the "(You)" suffix is
  // tested apart from the podium mark.
  fifty[4].playerID = "player-me";
  auto rows = eraStandingRows(fifty, "player-me");
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[0], (EraStandingRow{"#1", true, "#123456", "N0", false, "12 tiles · 2 landmarks", "500 pts"}));
  EXPECT_TRUE(rows[2].isPodium);
  EXPECT_FALSE(rows[3].isPodium);
  EXPECT_EQ(rows[4].name, "N4 (You)");
  EXPECT_TRUE(rows[4].isLocal);
  EXPECT_EQ(rows[14].rank, "#15");

  // Moves the local player to rank 21, past the cut. No extra row is added for them, so none of
  // the fifteen is marked as local.
  fifty[4].playerID = "p4";
  fifty[20].playerID = "player-me";
  rows = eraStandingRows(fifty, "player-me");
  for (const auto& row : rows) EXPECT_FALSE(row.isLocal) << row.rank;
}

TEST(EraHubFaces, AwardsAndTheFirstArchivedErasTopThree) {
  const Date now(800000000);
  EraHubState state;
  state.now = now;
  // Without records, the awards and the archive are both empty, and the hub has a sentence ready
  // for each empty list instead of a blank space.
  EXPECT_TRUE(eraHubFace(state).awards.empty());
  EXPECT_FALSE(eraHubFace(state).hasArchive);
  EXPECT_EQ(eraHubFace(state).awardsEmptyText,
            "End-of-era snapshots lock final standings and grant Era Champion, Podium, Top 10, and Explorer badges.");
  EXPECT_EQ(eraHubFace(state).standingsEmptyText,
            "No scores recorded yet for this Era. Enter the season to claim the #1 spot.");

  state.awards = {SeasonalEraAward(std::nullopt, "e0", 0, "Founders", "player-me", "Me", 2, 300,
                                   SeasonalEraAwardTier::top3, std::nullopt, std::nullopt, now)};
  auto first = era("first", SeasonalEraStatus::completed, now);
  // Four final standings are stored so that the cut to three in the archive is visible: Di's 600
  // points must not appear.
  first.finalStandingsSnapshot = {standing("a", "Ava", 900), standing("b", "Bo", 800), standing("c", "Cy", 700),
                                  standing("d", "Di", 600)};
  // The live era is featured while the archive comes from the first completed one, so the two
  // sections can describe different eras. The completed era after it is ignored.
  state.eras = {era("live", SeasonalEraStatus::active, now), first, era("older", SeasonalEraStatus::completed, now)};
  state.error = "The server did not answer.";
  const EraHubFace face = eraHubFace(state);
  ASSERT_EQ(face.awards.size(), 1u);
  // The title and badge are read back from the record, so the test checks how they are passed on
  // without repeating the texts tied to the award's tier.
  EXPECT_EQ(face.awards[0].title, state.awards[0].awardTitle + " · Founders");
  EXPECT_EQ(face.awards[0].detail, "Rank #2 · 300 pts");
  EXPECT_EQ(face.awards[0].symbol, state.awards[0].badgeSymbol);
  EXPECT_TRUE(face.hasArchive);
  EXPECT_EQ(face.archiveTitle, "Era first · Final Snapshot");
  EXPECT_EQ(face.archive, (std::vector<EraArchiveRow>{{"#1 Ava", "900 pts"}, {"#2 Bo", "800 pts"}, {"#3 Cy", "700 pts"}}));
  EXPECT_EQ(face.errorText, "The server did not answer.");
}

TEST_F(LobbyPresenterTest, EraHubEntersTheFeaturedEraOrGoesBackToIt) {
  // Uses the harness clock, not a fixed date, because the hub here reads its time through the view
  // model.
  const Date now = harness.clock.now();
  SeasonalEraHubPresenter hub;
  hub.setPort(&port);
  hub.setViewModel(vm.get());
  IsolatedSessionTestAccess::setEraHub(*vm, {era("live", SeasonalEraStatus::active, now)},
                                       {standing("x", "Xi", 10)}, {});
  EraStandingsModel rows;
  rows.setViewModel(vm.get());
  EXPECT_EQ(rows.count(), 1);
  EXPECT_TRUE(hub.hasStandings());
  hub.enter();
  hub.reload();
  // The recording port started no run, so the session is put in by hand. It has the featured era's
  // ID, which changes what the next press of the same button does.
  IsolatedSessionTestAccess::setEraSession(*vm, SeasonalEraSession(era("live", SeasonalEraStatus::active, now), 1, 0,
                                                                    {}, 0, std::nullopt, false));
  // Going back to a running era just lowers the hub. Of the two "closeEraHub" entries, the first
  // comes from this press and the second from the close button.
  hub.enter();
  hub.close();
  EXPECT_EQ(port.calls, (std::vector<std::string>{"enterEra:live", "refreshEras", "closeEraHub", "closeEraHub"}));
  rows.setViewModel(nullptr);
  hub.setViewModel(nullptr);
}

// ---- The era panel -------------------------------------------------------------

TEST(EraHudFaces, StatsLineAndAtMostFourChips) {
  const Date now(800000000);
  // The run holds the built-in season with its five twists, so the four expected chips show the
  // cut. Rank 4, 340 points and turn 7 return in the stats line; the 23 hexes are passed in
  // separately.
  SeasonalEraSession session(SeasonalEraDefinition::defaultSeasonOne(now), 7, 2, {}, 340, 4, true);
  EraHudFace face = eraHudFace(session, 23, now);
  EXPECT_EQ(face.title, "Era 1 · Sunlit Surge");
  EXPECT_EQ(face.remaining, "13d 0h left");
  EXPECT_EQ(face.stats, "#4 · 340 pts · 23 hexes · Turn 7");
  EXPECT_EQ(face.chips, (std::vector<std::string>{"1.5× LR", "2× Raiders", "+2 Units", "2× Landmarks"}));

  // Without a rank the line starts at the points, with no "#" and no leading separator.
  session.currentRank.reset();
  session.era.twists.clear();
  // Two million seconds are about 23 days, well past the 13 that were left, so the countdown ends
  // although the era's status still says active.
  face = eraHudFace(session, 0, now.addingSeconds(2000000));
  EXPECT_EQ(face.stats, "340 pts · 0 hexes · Turn 7");
  EXPECT_TRUE(face.chips.empty());
  EXPECT_EQ(face.remaining, "Ended");
}

// Exit without a run has nothing to store or send and only asks for the live world back.
TEST_F(LobbyPresenterTest, EraPanelExitSavesAndUploadsARunningEraFirst) {
  SeasonalEraHudPresenter hud;
  hud.setPort(&port);
  hud.setViewModel(vm.get());
  EXPECT_FALSE(hud.isPresent());
  hud.exit();
  EXPECT_EQ(port.calls, (std::vector<std::string>{"restore:hub"}));

  port.calls.clear();
  const Date now = harness.clock.now();
  IsolatedSessionTestAccess::setEraSession(*vm, SeasonalEraSession(era("live", SeasonalEraStatus::active, now), 1, 0,
                                                                    {}, 0, std::nullopt, false));
  ASSERT_TRUE(hud.isPresent());
  hud.endTurn();
  hud.openStandings();
  // The order matters: the run is saved and uploaded while it still exists, since restoring the
  // live world is what ends it, as the last part of this test shows.
  hud.exit();
  EXPECT_EQ(port.calls,
            (std::vector<std::string>{"eraTurn", "openEraHub", "persistEra", "syncEra:live", "restore:hub"}));

  // Through the game's port, Exit clears the run and the panel goes.
  SeasonalEraHudPresenter live;
  // This panel has no recording port, so its exit acts on the view model and clears the run the
  // other panel was watching too.
  live.setViewModel(vm.get());
  live.exit();
  EXPECT_FALSE(vm->seasonalEraSession().has_value());
  EXPECT_FALSE(live.isPresent());
  live.setViewModel(nullptr);
  hud.setViewModel(nullptr);
}

// Era run and match are set at the same time at the end, so the last expectation is a real choice
// between two candidates and not just the newest one being alone.
TEST_F(LobbyPresenterTest, TheMatchPanelTakesTheSlotBeforeTheEraPanel) {
  const Date now = harness.clock.now();
  EXPECT_EQ(modeHud(*vm), ModeHud::none);
  IsolatedSessionTestAccess::setEraSession(*vm, SeasonalEraSession(era("live", SeasonalEraStatus::active, now), 1, 0,
                                                                    {}, 0, std::nullopt, false));
  EXPECT_EQ(modeHud(*vm), ModeHud::seasonalEra);
  IsolatedSessionTestAccess::setMatch(*vm, match(Format::duel1v1, 61));
  EXPECT_EQ(modeHud(*vm), ModeHud::onlineMatchmaking);
}

}  // namespace
}  // namespace tilora::app
