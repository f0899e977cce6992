// The copy of the program's keys taken before a server-led reset: every
// value comes back byte for byte and of its own type (texts that are not
// UTF-8, bytes with NULs, extreme integers and doubles), keys of other
// programs are neither copied nor touched, keys written after the copy go
// on restore, and a damaged copy changes nothing.
#include <gtest/gtest.h>

#include <limits>

#include "app/viewmodel/commands/preference_backup.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {
namespace {

using Keys = std::map<std::string, PreferenceValue>;

Keys programKeys(const PreferenceStore& store) {
  Keys out;
  for (const std::string& key : store.keys()) {
    if (key.starts_with("tilora.") || key.starts_with("brevani.")) out.emplace(key, *store.value(key));
  }
  return out;
}

const std::pair<const char*, PreferenceValue> storedValues[] = {
    {"tilora.text", std::string("plain")},
    {"tilora.notUtf8", std::string("\xff\xfe\x80 bytes", 9)},
    {"tilora.empty", std::string()},
    {"tilora.bytes", PreferenceBytes{std::string("a\0b\0c", 5)}},
    {"tilora.flag", true},
    {"tilora.smallest", std::numeric_limits<std::int64_t>::min()},
    {"tilora.largest", std::numeric_limits<std::int64_t>::max()},
    {"tilora.third", 1.0 / 3.0},
    {"tilora.tiny", 5e-324},
    {"brevani.savedWorldSnapshot.v3", PreferenceBytes{"{\"world\": 1}"}},
};

class PreferenceBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [key, value] : storedValues) store.set(key, value);
    store.setString("other.program", "theirs");
  }
  InMemoryPreferenceStore store;
  const Date at = Date(700'000'000);
};

TEST_F(PreferenceBackupTest, TheCopyPutsBackEveryValueOfItsTypeAndLeavesOtherKeysAlone) {
  const Keys before = programKeys(store);
  const std::string key = backUpProgramPreferences(store, at, "why");
  EXPECT_TRUE(key.starts_with(preferenceBackupPrefix));
  EXPECT_FALSE(key.starts_with("tilora."));
  // What the wipe does, and more written afterwards.
  store.removeKeysWithPrefix("tilora.");
  store.removeKeysWithPrefix("brevani.");
  store.setString("tilora.writtenAfter", "new");
  store.setString("other.program", "still theirs");
  restorePreferenceBackup(store, key);
  EXPECT_EQ(programKeys(store), before);
  EXPECT_EQ(store.string("other.program"), "still theirs");
  EXPECT_TRUE(store.contains(key));

  const auto copies = listPreferenceBackups(store);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].key, key);
  EXPECT_EQ(copies[0].reason, "why");
  EXPECT_EQ(copies[0].createdAt, at);
  EXPECT_EQ(copies[0].keyCount, std::size(storedValues));
  EXPECT_TRUE(copies[0].holdsWorld);
}

TEST_F(PreferenceBackupTest, CopiesInTheSameSecondGetKeysOfTheirOwnAndListNewestFirst) {
  const std::string first = backUpProgramPreferences(store, at, "one");
  const std::string second = backUpProgramPreferences(store, at, "two");
  const std::string later = backUpProgramPreferences(store, Date(at.secondsSinceReferenceDate + 60), "three");
  EXPECT_NE(first, second);
  const auto copies = listPreferenceBackups(store);
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(copies[0].key, later);
}

TEST_F(PreferenceBackupTest, ADamagedOrMissingCopyChangesNothingAndIsNotListed) {
  const std::string key = backUpProgramPreferences(store, at, "why");
  const Keys before = programKeys(store);
  const char* damages[] = {"{not json", "{\"createdAt\": \"x\", \"reason\": \"r\", \"keys\": [{\"key\": \"other.x\", "
                                        "\"type\": \"text\", \"value\": \"\"}]}",
                           "{\"createdAt\": \"x\", \"reason\": \"r\", \"keys\": [{\"key\": \"tilora.x\", "
                           "\"type\": \"text\", \"value\": \"***\"}]}",
                           // Integers an edit made fractional or past 64 bits: never rounded or wrapped.
                           "{\"createdAt\": \"x\", \"reason\": \"r\", \"keys\": [{\"key\": \"tilora.x\", "
                           "\"type\": \"integer\", \"value\": 2.5}]}",
                           "{\"createdAt\": \"x\", \"reason\": \"r\", \"keys\": [{\"key\": \"tilora.x\", "
                           "\"type\": \"integer\", \"value\": 18446744073709551615}]}"};
  for (const char* damage : damages) {
    SCOPED_TRACE(damage);
    store.setData(key, damage);
    EXPECT_THROW(restorePreferenceBackup(store, key), std::runtime_error);
    EXPECT_EQ(programKeys(store), before);
    EXPECT_TRUE(listPreferenceBackups(store).empty());
  }
  EXPECT_THROW(restorePreferenceBackup(store, "tilora-backup.none"), std::runtime_error);
}

// However many copies pile up, the newest one that holds a world stays and
// the rest are the newest others.
TEST_F(PreferenceBackupTest, PruningKeepsTheLimitAndNeverTheNewestCopyWithAWorld) {
  std::vector<std::string> keys;
  keys.push_back(backUpProgramPreferences(store, at, "with a world"));
  store.remove("brevani.savedWorldSnapshot.v3");
  ASSERT_FALSE(holdsSavedWorld(store));
  for (int n = 1; n <= 7; ++n) {
    keys.push_back(backUpProgramPreferences(store, Date(at.secondsSinceReferenceDate + n), "settings only"));
  }
  const auto removed = pruneResetBackups(store, 3);
  EXPECT_EQ(removed.size(), 5u);
  const auto copies = listPreferenceBackups(store);
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(copies[0].key, keys[7]);
  EXPECT_EQ(copies[1].key, keys[6]);
  EXPECT_EQ(copies[2].key, keys[0]);
  EXPECT_TRUE(copies[2].holdsWorld);
  // Within the limit nothing goes.
  EXPECT_TRUE(pruneResetBackups(store, 3).empty());
}

}  // namespace
}  // namespace tilora::app
