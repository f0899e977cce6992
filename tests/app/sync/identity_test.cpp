// The device identity (made once, or taken over from an older install) and
// the backend player id built on it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cctype>

#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "app/viewmodel/sync/display_names.hpp"
#include "app/viewmodel/sync/identity.hpp"
#include "tests/app/sync/live_sync_fixture.hpp"

namespace tilora::app {
namespace {

// The directory is declared before the store because members are built in order and the store's
// path comes from it. Each instance starts with an empty directory of its own, and repeated
// `read()` calls on one instance work on the same preferences, so a second read shows what the
// first left behind.
struct IdentityStore {
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  std::optional<std::string> unstored;
  std::string read() { return baseDeviceUUID(prefs, unstored); }
};

// Exactly eight characters, each a digit or a to f: "a1b2c3d4" passes, "A1B2C3D4" and "abc" do
// not. The lambda takes unsigned char because `std::isdigit` is undefined for negative values.
bool isFreshIdentity(const std::string& id) {
  return id.size() == 8 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
           return std::isdigit(c) || (c >= 'a' && c <= 'f');
         });
}

// The second read must return the first one's id instead of making another, and with no linked
// account the backend id is that same id behind "player-".
TEST(DeviceIdentityTest, AFreshInstallMakesEightLowerCaseCharactersOnceAndKeepsThem) {
  IdentityStore store;
  const std::string first = store.read();
  EXPECT_TRUE(isFreshIdentity(first)) << first;
  EXPECT_EQ(store.prefs.string(DeviceIdentityKeys::current), first);
  EXPECT_EQ(store.read(), first);
  EXPECT_EQ(remotePlayerID(std::nullopt, first), "player-" + first);
}

TEST(DeviceIdentityTest, OlderKeysAreTakenOverAndEmptyValuesCountAsMissing) {
  struct Case {
    std::string name;
    std::optional<std::string> current;
    std::optional<std::string> legacyUUID;
    std::optional<std::string> legacyPlayerID;
    // None: a fresh identity is expected.
    std::optional<std::string> expected;
  };
  // A value under the current key beats the older uuid, which is copied as it stands. The older
  // player id loses a leading "dev-", "p1-" or "p2-", so "p1-abc" gives "abc": an adopted id need
  // not be eight characters long. "legacy-77" has none of these prefixes and stays whole, while
  // "dev-" leaves nothing once the prefix is gone and so leads to a fresh id.
  const std::vector<Case> cases = {
      {"current wins", "a1b2c3d4", "ffffffff", "dev-eeeeeeee", "a1b2c3d4"},
      {"older uuid copied", std::nullopt, "0a0b0c0d", std::nullopt, "0a0b0c0d"},
      {"empty current reads older", "", "0a0b0c0d", std::nullopt, "0a0b0c0d"},
      {"dev prefix dropped", std::nullopt, std::nullopt, "dev-12345678", "12345678"},
      {"p1 prefix dropped", std::nullopt, std::nullopt, "p1-abc", "abc"},
      {"p2 prefix dropped", std::nullopt, std::nullopt, "p2-xyz", "xyz"},
      {"other id taken whole", std::nullopt, std::nullopt, "legacy-77", "legacy-77"},
      {"bare dev prefix is no identity", std::nullopt, std::nullopt, "dev-", std::nullopt},
      {"empty current and nothing older", "", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // A new store for each case, since the read writes the current key and that value would win in
    // every case after it.
    IdentityStore store;
    // An absent value leaves its key unset, which keeps "never written" apart from the cases that
    // store an empty string.
    if (c.current) store.prefs.setString(DeviceIdentityKeys::current, *c.current);
    if (c.legacyUUID) store.prefs.setString(DeviceIdentityKeys::legacy, *c.legacyUUID);
    if (c.legacyPlayerID) store.prefs.setString(DeviceIdentityKeys::legacyDevicePlayerID, *c.legacyPlayerID);
    const std::string id = store.read();
    if (c.expected) {
      EXPECT_EQ(id, *c.expected) << c.name;
    } else {
      EXPECT_TRUE(isFreshIdentity(id)) << c.name << ": " << id;
    }
    // Whatever was chosen is under the current key now; the older keys stay.
    EXPECT_EQ(store.prefs.string(DeviceIdentityKeys::current), id) << c.name;
    // Both sides are optional, so a case without an older player id also checks that the read did
    // not create one.
    EXPECT_EQ(store.prefs.string(DeviceIdentityKeys::legacyDevicePlayerID), c.legacyPlayerID) << c.name;
    EXPECT_EQ(store.read(), id) << c.name;
  }
}

TEST(DeviceIdentityTest, ALinkedAccountsPlayerIdStandsOnlyWhenItIsNotEmpty) {
  EXPECT_EQ(remotePlayerID(std::string("acct-42"), "a1b2c3d4"), "acct-42");
  // An empty linked id counts as no link, and the id falls back to the device identity: "a1b2c3d4"
  // becomes "player-a1b2c3d4".
  EXPECT_EQ(remotePlayerID(std::string(""), "a1b2c3d4"), "player-a1b2c3d4");
}

// ---- Display names ------------------------------------------------------------------

using Status = DisplayNameAvailabilityStatus;
using tilora::testing::ScriptedReply;

// Runs the sync's display name logic against the fixture's backend and recording host, so a test
// can check the answer, the requests sent, the stored preferences and the host's state side by
// side.
class DisplayNamesTest : public testing::LiveSyncTest {
 protected:
  DisplayNames& names() { return sync->names(); }
  // Turns the callback style of both calls into a return value by running the event loop until the
  // answer is in. If none comes, the expectation fails and a default Status is returned, so the
  // test goes on without reading an empty optional.
  Status ask(bool confirm, const std::string& name) {
    std::optional<Status> answer;
    if (confirm) {
      names().confirmPlayerDisplayName(name, [&](const Status& s) { answer = s; });
    } else {
      names().checkDisplayNameAvailability(name, [&](const Status& s) { answer = s; });
    }
    EXPECT_TRUE(testing::processEventsUntil([&] { return answer.has_value(); }));
    return answer.value_or(Status{});
  }
  // Sets up two rows, another player with the given name and the host's own player as "Mira Old",
  // so one test can tell a clash with somebody else from a match with oneself.
  void otherPlayerNamed(const std::string& name) {
    backend.setRows("players", {Json{{"id", "player-other"}, {"username", name}},
                                Json{{"id", host.remoteID}, {"username", "Mira Old"}}});
  }
};

TEST_F(DisplayNamesTest, TheProvisionalNameIsMadeOnceFromTheIdentityAndStored) {
  const std::string first = names().ensureProvisionalDisplayName();
  EXPECT_EQ(first.rfind("Explorer ", 0), 0u) << first;
  EXPECT_EQ(prefs.string(DisplayNameKeys::provisional), first);
  EXPECT_EQ(host.provisionalName, first);
  // Dropping the host's copy forces the next call back to the preference store; otherwise the name
  // in memory could answer.
  host.provisionalName.reset();
  EXPECT_EQ(names().ensureProvisionalDisplayName(), first) << "read back from the store";
  EXPECT_EQ(names().remoteDisplayName(), first);
  host.chosenName = "Mira";
  EXPECT_EQ(names().remoteDisplayName(), "Mira");

  // An unusable stored name gives way to a fresh one; the older key is read.
  host.provisionalName.reset();
  prefs.setString(DisplayNameKeys::provisional, "!");
  EXPECT_NE(names().ensureProvisionalDisplayName(), "!");
  host.provisionalName.reset();
  // The current key has to go first, so that the older key is the only stored name left to find.
  prefs.remove(DisplayNameKeys::provisional);
  prefs.setString(DisplayNameKeys::legacyProvisional, "Explorer 00AA11");
  EXPECT_EQ(names().ensureProvisionalDisplayName(), "Explorer 00AA11");
}

TEST_F(DisplayNamesTest, TheSuggestionIsTheChosenNameOrAnAliasThatIsNotPlayer) {
  testing::RecordingSyncHost& aliasHost = host;
  DisplayNames& suggestions = names();
  struct Case {
    std::optional<std::string> chosen, alias;
    std::string suggested;
  };
  // The chosen name wins over the alias. Without one, the alias is trimmed, so "  Ranger  " gives
  // "Ranger", and "pLaYeR" is refused whatever its case, which leaves an empty suggestion.
  for (const Case& c : {Case{"Mira", "Ranger", "Mira"}, Case{std::nullopt, "  Ranger  ", "Ranger"},
                        Case{std::nullopt, "pLaYeR", ""}, Case{std::nullopt, std::nullopt, ""}}) {
    aliasHost.chosenName = c.chosen;
    aliasHost.alias = c.alias;
    EXPECT_EQ(suggestions.suggestedPlayerDisplayName(), c.suggested) << c.alias.value_or("none");
  }
}

TEST_F(DisplayNamesTest, TheEditorMayBeClosedOnlyByAPlayerWhoHasAName) {
  names().openDisplayNameEditor();
  EXPECT_TRUE(host.promptShowing);
  EXPECT_FALSE(host.promptDismissible);
  host.chosenName = "Mira";
  names().openDisplayNameEditor();
  EXPECT_TRUE(host.promptDismissible);
}

TEST_F(DisplayNamesTest, AWishedNameIsCheckedAgainstOtherPlayersOnly) {
  otherPlayerNamed("Ranger");
  // Names are compared without regard to case, so "ranger" clashes with the stored "Ranger". The
  // next check also needs runs of spaces folded: "  mira   old " matches "Mira Old", but that row
  // is the player's own.
  EXPECT_EQ(ask(false, "ranger").kind, Status::Kind::taken);
  EXPECT_EQ(ask(false, "  mira   old ").kind, Status::Kind::available) << "the player's own row does not count";
  EXPECT_EQ(ask(false, "Nova"), Status::available("Nova"));
  const std::size_t reads = backend.requests().size();
  EXPECT_EQ(ask(false, "x").kind, Status::Kind::invalid);
  EXPECT_EQ(backend.requests().size(), reads) << "a refused name asks nobody";
  backend.script("GET", "/rest/v1/players", ScriptedReply{500, "<html>down</html>", "text/html"});
  // A short line for the player; the server's own words go to the log.
  EXPECT_EQ(ask(false, "Nova"),
            Status::networkError("the game server can't be reached right now. Try again in a moment."));
}

// No game server set up: a check asks nobody and says the name is not
// compared; a confirmation keeps the name on this device.
TEST_F(DisplayNamesTest, WithNoServerSetUpANameIsKeptHereAndNothingIsSent) {
  host.client = std::make_shared<SupabaseGameServiceClient>(SupabaseBackendConfig::production());
  const std::size_t before = backend.requests().size();
  EXPECT_EQ(ask(false, "  Nova "), Status::unchecked("Nova"));
  // The name rules are applied on the device, so a name that is too short is refused even with no
  // server to ask.
  EXPECT_EQ(ask(false, "x").kind, Status::Kind::invalid);
  EXPECT_EQ(ask(true, "Nova"), Status::available("Nova"));
  EXPECT_EQ(host.chosenName, std::optional<std::string>("Nova"));
  EXPECT_EQ(prefs.string(DisplayNameKeys::chosen), std::optional<std::string>("Nova"));
  EXPECT_EQ(backend.requests().size(), before);
}

TEST_F(DisplayNamesTest, AConfirmedNameIsWrittenUploadedStoredAndShown) {
  // Puts in place everything a confirmation has to clear: the provisional name in the host, both
  // stored provisional keys and the open prompt. Without these the later checks for absence would
  // prove nothing.
  host.provisionalName = "Explorer 123456";
  prefs.setString(DisplayNameKeys::provisional, "Explorer 123456");
  prefs.setString(DisplayNameKeys::legacyProvisional, "Explorer 654321");
  host.promptShowing = true;
  EXPECT_EQ(ask(true, "  Nova  "), Status::available("Nova"));

  const Json row = backend.requests("POST", "/rest/v1/players").front().jsonBody();
  // The body may be one object or a list of rows; either form is accepted and the first row is
  // read.
  const Json player = row.is_array() ? row.at(0) : row;
  EXPECT_EQ(player.at("username"), "Nova");
  EXPECT_EQ(player.at("faction_name"), "Nova");
  // The home is hex (0, 0) in local coordinates, and the row must carry it shifted by the host's
  // anchor into canonical ones.
  EXPECT_EQ(player.at("home_q"), toCanonicalHex(HexCoordinate(0, 0), host.anchor).q);
  // Each owned tile goes out in a request of its own, so the number of requests equals the number
  // of tiles.
  EXPECT_EQ(backend.requests("POST", "/rest/v1/hex_tiles").size(), host.engine().ownedTiles(local).size());
  EXPECT_TRUE(host.uploaded);

  EXPECT_EQ(prefs.string(DisplayNameKeys::chosen), "Nova");
  EXPECT_FALSE(prefs.contains(DisplayNameKeys::provisional));
  EXPECT_FALSE(prefs.contains(DisplayNameKeys::legacyProvisional));
  EXPECT_EQ(host.chosenName, "Nova");
  EXPECT_EQ(host.provisionalName, std::nullopt);
  EXPECT_TRUE(host.registered);
  EXPECT_EQ(host.localPlayer().displayName, "Nova");
  EXPECT_FALSE(host.promptShowing);
  EXPECT_EQ(host.statusBanner, "🪪 Player name set: Nova");
  EXPECT_EQ(host.presenceRevision, 1);
  // The pull of the active shard must be the last call the host recorded, after the name has been
  // written.
  EXPECT_EQ(host.calls.back(), "pull " + activeCanonicalShardID(host).id());

  // Once uploaded, a later confirmation sends no tiles.
  backend.clearRequests();
  EXPECT_EQ(ask(true, "Nova Two"), Status::available("Nova Two"));
  EXPECT_TRUE(backend.requests("POST", "/rest/v1/hex_tiles").empty());
}

TEST_F(DisplayNamesTest, ConfirmingWhilePlacingClearsTheHomeAndUploadsNoTiles) {
  host.placing = true;
  EXPECT_EQ(ask(true, "Nova"), Status::available("Nova"));
  const Json row = backend.requests("POST", "/rest/v1/players").front().jsonBody();
  const Json player = row.is_array() ? row.at(0) : row;
  EXPECT_TRUE(player.at("home_q").is_null());
  EXPECT_TRUE(backend.requests("POST", "/rest/v1/hex_tiles").empty());
  // No tiles were sent, so the flag must stay false; once it is set, a later confirmation leaves
  // the tiles out.
  EXPECT_FALSE(host.uploaded);
}

TEST_F(DisplayNamesTest, AFailedOrRefusedConfirmationChangesNothing) {
  struct Case {
    std::string name;
    ScriptedReply reply;
    Status::Kind kind;
  };
  // 23505 is PostgreSQL's code for a unique violation. A write refused with it must be reported as
  // a taken name, not as a server failure, while the plain 500 becomes a network error.
  const std::vector<Case> cases = {
      {"name taken by the write", {409, R"({"code":"23505","message":"duplicate key value violates unique constraint"})"},
       Status::Kind::taken},
      {"server down", {500, "<html>down</html>", "text/html"}, Status::Kind::networkError},
  };
  for (const Case& c : cases) {
    backend.script("POST", "/rest/v1/players", c.reply, 2);
    const Status answer = ask(true, "Nova");
    EXPECT_EQ(answer.kind, c.kind) << c.name;
    if (c.kind == Status::Kind::taken) {
      EXPECT_EQ(answer.text, "Nova");
    }
    EXPECT_EQ(host.chosenName, std::nullopt) << c.name;
    EXPECT_FALSE(prefs.contains(DisplayNameKeys::chosen)) << c.name;
    EXPECT_FALSE(host.registered) << c.name;
    // Clears what is left of this case's script so that it cannot answer the next one.
    backend.clearScripts();
  }
}

TEST_F(DisplayNamesTest, AResetDuringTheConfirmationDropsIt) {
  // The delay keeps the reply open long enough for the reset to fall between the request and its
  // answer.
  backend.script("POST", "/rest/v1/players", ScriptedReply{200, "[]", "application/json", std::chrono::milliseconds(400)});
  bool answered = false;
  // Called directly and not through `ask`, which expects an answer and would fail here, where none
  // may come.
  names().confirmPlayerDisplayName("Nova", [&](const Status&) { answered = true; });
  // Waits until the write has reached the backend; a reset before that would test a confirmation
  // that had not been sent.
  ASSERT_TRUE(testing::processEventsUntil([&] { return !backend.requests("POST", "/rest/v1/players").empty(); }));
  // The raised generation stands for the reset: a reply to a request begun under the older value
  // must be dropped.
  ++host.generation;
  // Lets the delayed reply come in before the checks, which would otherwise pass merely because
  // nothing had arrived yet.
  settle();
  EXPECT_FALSE(answered);
  EXPECT_EQ(host.chosenName, std::nullopt);
  EXPECT_FALSE(prefs.contains(DisplayNameKeys::chosen));
}

}  // namespace
}  // namespace tilora::app
