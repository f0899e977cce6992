// The device identity (made once, or taken over from an older install) and
// the backend player id built on it.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cctype>

#include "app/viewmodel/sync/identity.hpp"

namespace tilora::app {
namespace {

struct IdentityStore {
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  std::optional<std::string> unstored;
  std::string read() { return baseDeviceUUID(prefs, unstored); }
};

bool isFreshIdentity(const std::string& id) {
  return id.size() == 8 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
           return std::isdigit(c) || (c >= 'a' && c <= 'f');
         });
}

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
    IdentityStore store;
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
    EXPECT_EQ(store.prefs.string(DeviceIdentityKeys::legacyDevicePlayerID), c.legacyPlayerID) << c.name;
    EXPECT_EQ(store.read(), id) << c.name;
  }
}

TEST(DeviceIdentityTest, ALinkedAccountsPlayerIdStandsOnlyWhenItIsNotEmpty) {
  EXPECT_EQ(remotePlayerID(std::string("acct-42"), "a1b2c3d4"), "acct-42");
  EXPECT_EQ(remotePlayerID(std::string(""), "a1b2c3d4"), "player-a1b2c3d4");
}

}  // namespace
}  // namespace tilora::app
