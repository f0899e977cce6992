/*
 * Exercises the preference stores, above all the one that keeps each key in a file of its own.
 * Most tests write through one FilePreferenceStore, then open a second one on the same directory,
 * because what counts is what a restart would read. The fixture gives each test a private root
 * with the store in a subdirectory, and small scope guards break the directory, cap file sizes or
 * change the environment and undo it afterwards. Failure tests check three places: the exception,
 * the running store's memory and the files. The in-memory store serves where the rules do not
 * depend on files, such as type conversion and fallback to older keys.
 */
#include "core/base/preference_store.hpp"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

namespace tilora {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // Copies the stream buffer as it stands, so newlines and NUL bytes arrive unchanged; formatted
  // reading would stop at white space.
  out << in.rdbuf();
  return out.str();
}

void writeBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  // Writes by length and not up to a terminator, which matters for contents that hold a NUL byte.
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Doubles compare by bit pattern (so -0.0 differs from 0.0); any NaN equals any NaN.
bool sameValue(const PreferenceValue& a, const PreferenceValue& b) {
  const auto* x = std::get_if<double>(&a);
  const auto* y = std::get_if<double>(&b);
  if (x != nullptr && y != nullptr) {
    return (std::isnan(*x) && std::isnan(*y)) || std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(*y);
  }
  // Reached when at least one side is no double. Variants of different kinds are unequal whatever
  // they hold, so an integer 1 does not match a double 1.0.
  return a == b;
}

// Renders a value for failure messages, with its kind visible where that could be mistaken: text
// is quoted, and bytes show just their count because they may be large or unprintable.
std::string describe(const PreferenceValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) return "text \"" + v + "\"";
        else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
        else if constexpr (std::is_same_v<T, PreferenceBytes>) return "bytes(" + std::to_string(v.bytes.size()) + ")";
        else {
          std::ostringstream out;
          // Seventeen significant digits tell any two different doubles apart, so a message cannot
          // show the same text for both sides of a mismatch.
          out.precision(17);
          out << v;
          return out.str();
        }
      },
      value);
}

// A fresh directory per test, removed afterwards. The store itself lives in
// a subdirectory so that escaping it would be visible in root().
class FilePreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device device;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process ID, test name and a random number together keep parallel and repeated runs out of
    // each other's directories.
    root_ = fs::temp_directory_path() / ("tilora-prefs-" + std::to_string(::getpid()) + "-" + info->name() + "-" +
                                         std::to_string(device()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    // Named but not created: making the directory is the store's job. Tests that plant files
    // before opening a store create it themselves.
    dir_ = root_ / "store";
  }
  void TearDown() override {
    // With an error code the removal does not throw, so a failed clean-up cannot turn a passing
    // test into a failing one.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Lists each entry in the store's directory, including temporary files and copies moved aside,
  // so leftovers show up. Sorting is needed because directory iteration has no defined order, and
  // callers compare whole lists.
  std::vector<std::string> fileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
  fs::path dir_;
};

TEST_F(FilePreferenceStoreTest, EveryTypeRoundTripsThroughReopenedStore) {
  std::string allBytes;
  for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
  // Besides the limits of each type, the values target the file format. The text beginning with
  // "type" looks like a header of its own, and its explicit length of 15 keeps the NUL in the
  // middle, which would otherwise end the string. The double cases include ones that ordinary
  // equality cannot check: NaN, and -0.0 against 0.0.
  const std::vector<std::pair<std::string, PreferenceValue>> cases = {
      {"tilora.text", std::string("h\xC3\xA9llo w\xC3\xB6rld")},
      {"tilora.text.empty", std::string()},
      {"tilora.text.lines", std::string("type\nint\n\0tail\n", 15)},
      {"tilora.flag.on", true},
      {"tilora.flag.off", false},
      {"tilora.int.min", std::numeric_limits<std::int64_t>::min()},
      {"tilora.int.max", std::numeric_limits<std::int64_t>::max()},
      {"tilora.int.zero", std::int64_t{0}},
      {"tilora.double.tenth", 0.1},
      {"tilora.double.third", 1.0 / 3.0},
      {"tilora.double.negzero", -0.0},
      {"tilora.double.max", std::numeric_limits<double>::max()},
      {"tilora.double.denorm", std::numeric_limits<double>::denorm_min()},
      {"tilora.double.inf", std::numeric_limits<double>::infinity()},
      {"tilora.double.neginf", -std::numeric_limits<double>::infinity()},
      {"tilora.double.nan", std::numeric_limits<double>::quiet_NaN()},
      {"tilora.bytes.all", PreferenceBytes{allBytes}},
      {"tilora.bytes.empty", PreferenceBytes{}},
  };
  {
    // Closed at the end of this block, so the second store can get the values from the files
    // alone.
    FilePreferenceStore store(dir_);
    for (const auto& [key, value] : cases) store.set(key, value);
    EXPECT_TRUE(store.loadProblems().empty());
  }
  FilePreferenceStore reopened(dir_);
  EXPECT_TRUE(reopened.loadProblems().empty());
  EXPECT_EQ(reopened.keys().size(), cases.size());
  for (const auto& [key, value] : cases) {
    const auto loaded = reopened.value(key);
    ASSERT_TRUE(loaded) << key;
    EXPECT_TRUE(sameValue(*loaded, value)) << key << ": " << describe(*loaded) << " vs " << describe(value);
  }

  // The on-disk form is meant to stay readable by hand.
  EXPECT_EQ(readBytes(dir_ / "tilora.int.min.pref"), "int\n-9223372036854775808");
  EXPECT_EQ(readBytes(dir_ / "tilora.flag.on.pref"), "bool\ntrue");
  EXPECT_EQ(readBytes(dir_ / "tilora.double.tenth.pref"), "double\n0.1");
  // Empty text is still a type line with its newline. A file holding "string" without that newline
  // counts as corrupt, as a later test shows.
  EXPECT_EQ(readBytes(dir_ / "tilora.text.empty.pref"), "string\n");
}

TEST_F(FilePreferenceStoreTest, LargeBytesAreReadBackFromDiskWhateverTheKeysName) {
  // Just over the size from which bytes are left on disk instead of held in memory. The newline in
  // front and the NUL at the end sit where a reader that miscounts the header or stops at a
  // terminator would lose them.
  std::string large(FilePreferenceStore::keptOnDiskBytes + 3, 'w');
  large[0] = '\n';
  large.back() = '\0';
  // At 307 characters this key cannot be a file name, so its file has a different name and an
  // extra line ahead of the content. The offset of the bytes therefore differs between the two
  // keys.
  const std::string longKey = "tilora." + std::string(300, 'k');
  {
    FilePreferenceStore store(dir_);
    for (const std::string& key : {std::string("tilora.world"), longKey}) {
      store.setData(key, large);
      EXPECT_EQ(store.data(key), large);
      EXPECT_EQ(store.dataSize(key), large.size());
      EXPECT_EQ(store.value(key), PreferenceValue(PreferenceBytes{large}));
    }
  }
  FilePreferenceStore reopened(dir_);
  for (const std::string& key : {std::string("tilora.world"), longKey}) {
    EXPECT_EQ(reopened.data(key), large) << key.size();
    EXPECT_EQ(reopened.dataSize(key), large.size());
    EXPECT_EQ(reopened.dataWithLegacyFallback(key), large);
  }
  // Goes back below the threshold: the new small value must replace the large one, in reads as
  // well as in the file.
  reopened.setData("tilora.world", "small");
  EXPECT_EQ(reopened.data("tilora.world"), "small");
  reopened.remove(longKey);
  EXPECT_EQ(reopened.data(longKey), std::nullopt);
}

// Empty text is a value like any other; a missing key gives nothing at all. Callers rely on the
// difference to tell "set to blank" from "not set".
TEST(PreferenceStoreTest, AbsentKeyDiffersFromEmptyText) {
  InMemoryPreferenceStore store;
  store.setString("tilora.empty", "");
  EXPECT_TRUE(store.contains("tilora.empty"));
  EXPECT_EQ(store.string("tilora.empty"), std::optional<std::string>(""));
  EXPECT_FALSE(store.contains("tilora.absent"));
  EXPECT_EQ(store.string("tilora.absent"), std::nullopt);
  EXPECT_EQ(store.value("tilora.absent"), std::nullopt);

  store.remove("tilora.empty");
  EXPECT_FALSE(store.contains("tilora.empty"));
}

TEST(PreferenceStoreTest, GettersConvertOnlyLosslessly) {
  using Text = std::optional<std::string>;
  using Flag = std::optional<bool>;
  using Int = std::optional<std::int64_t>;
  using Real = std::optional<double>;
  constexpr auto none = std::nullopt;
  constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
  // One stored value and what each getter must return for it; none means the getter reports
  // nothing instead of an approximation.
  struct Case {
    PreferenceValue stored;
    Text text;
    Flag flag;
    Int integer;
    Real number;
    Text data;
  };
  // Conversion happens where no information is lost. 2^53 + 1 has no exact double, so number gives
  // nothing, while the minimum, -2^63, is a power of two and converts. The double 2^63 is one past
  // the largest integer and stays a double. Integers 0 and 1 read as flags, but 2 and the double
  // 1.0 do not. Text also reads as data, yet bytes do not read as text.
  const std::vector<Case> cases = {
      {std::string("1"), "1", none, none, none, "1"},
      {PreferenceBytes{"ab"}, none, none, none, none, "ab"},
      {true, none, true, 1, none, none},
      {false, none, false, 0, none, none},
      {std::int64_t{1}, none, true, 1, 1.0, none},
      {std::int64_t{0}, none, false, 0, 0.0, none},
      {std::int64_t{2}, none, none, 2, 2.0, none},
      {std::int64_t{(1LL << 53) + 1}, none, none, (1LL << 53) + 1, none, none},
      {int64Min, none, none, int64Min, -9223372036854775808.0, none},
      {std::numeric_limits<std::int64_t>::max(), none, none, std::numeric_limits<std::int64_t>::max(), none, none},
      {3.0, none, none, 3, 3.0, none},
      {1.0, none, none, 1, 1.0, none},
      {2.5, none, none, none, 2.5, none},
      {-9223372036854775808.0, none, none, int64Min, -9223372036854775808.0, none},
      {9223372036854775808.0, none, none, none, 9223372036854775808.0, none},
      {std::numeric_limits<double>::infinity(), none, none, none, std::numeric_limits<double>::infinity(), none},
  };
  InMemoryPreferenceStore store;
  for (const Case& c : cases) {
    // The same key is overwritten each time, so a kind left over from the previous case would show
    // as a wrong getter.
    store.set("tilora.k", c.stored);
    SCOPED_TRACE(describe(c.stored));
    EXPECT_EQ(store.string("tilora.k"), c.text);
    EXPECT_EQ(store.boolean("tilora.k"), c.flag);
    EXPECT_EQ(store.integer("tilora.k"), c.integer);
    EXPECT_EQ(store.number("tilora.k"), c.number);
    EXPECT_EQ(store.data("tilora.k"), c.data);
  }
  EXPECT_EQ(store.integer("tilora.absent"), none);
  EXPECT_EQ(store.data("tilora.absent"), none);
}

TEST(PreferenceStoreTest, LegacyKeyReplacesOnlyTheCurrentPrefix) {
  // The prefix has to match at the start, in lower case and with its dot, which is why
  // "tilorax.settings" and "settings.tilora.x" have no older form. The bare prefix does have one.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"tilora.settings.hapticsEnabled", "brevani.settings.hapticsEnabled"},
      {"tilora.", "brevani."},
      {"brevani.settings.hapticsEnabled", std::nullopt},
      {"Tilora.settings", std::nullopt},
      {"tilorax.settings", std::nullopt},
      {"settings.tilora.x", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [key, expected] : cases) EXPECT_EQ(PreferenceStore::legacyKey(key), expected) << key;
}

TEST(PreferenceStoreTest, LegacyFallbackWhenCurrentKeyYieldsNothing) {
  InMemoryPreferenceStore store;
  store.setString("brevani.name", "old");

  EXPECT_EQ(store.stringWithLegacyFallback("tilora.name"), "old");
  // The older value is text, yet it is returned as data too, since the getters' own conversions
  // also apply to the older key.
  EXPECT_EQ(store.dataWithLegacyFallback("tilora.name"), "old");
  EXPECT_EQ(store.valueWithLegacyFallback("tilora.name"), PreferenceValue(std::string("old")));

  // Present but blank: kept, unless blank counts as missing. The ideographic
  // space checks that trimming knows Unicode white space.
  for (const std::string blank : {"", "  \t\n", "\xE3\x80\x80"}) {
    store.setString("tilora.name", blank);
    EXPECT_EQ(store.stringWithLegacyFallback("tilora.name"), blank);
    // The second argument makes blank text count as missing, which lets the older key answer.
    EXPECT_EQ(store.stringWithLegacyFallback("tilora.name", true), "old");
    EXPECT_EQ(store.valueWithLegacyFallback("tilora.name"), PreferenceValue(blank));
  }
  store.setString("tilora.name", " x ");
  // Trimming just decides whether the text is blank; the value returned keeps its spaces.
  EXPECT_EQ(store.stringWithLegacyFallback("tilora.name", true), " x ");

  // Blank with no older value to fall back to reads as missing.
  store.setString("tilora.nickname", " ");
  EXPECT_EQ(store.stringWithLegacyFallback("tilora.nickname", true), std::nullopt);

  // A stored false or a value of another kind still counts as present.
  store.setBoolean("tilora.flag", false);
  store.setBoolean("brevani.flag", true);
  // Presence decides here, not truth: falling back on false would revive a setting the user has
  // since turned off.
  EXPECT_EQ(store.valueWithLegacyFallback("tilora.flag"), PreferenceValue(false));
  // A current value that does not read as text falls back like a missing one.
  store.setInteger("tilora.count", 3);
  store.setString("brevani.count", "three");
  EXPECT_EQ(store.stringWithLegacyFallback("tilora.count", true), "three");

  store.setData("tilora.blob", "new");
  store.setData("brevani.blob", "old");
  EXPECT_EQ(store.dataWithLegacyFallback("tilora.blob"), "new");
  EXPECT_EQ(store.dataWithLegacyFallback("tilora.missing"), std::nullopt);
  // A key without the current prefix has no older form, so there is nothing to fall back to.
  EXPECT_EQ(store.valueWithLegacyFallback("other.name"), std::nullopt);
}

TEST_F(FilePreferenceStoreTest, RemovalsPersist) {
  {
    FilePreferenceStore store(dir_);
    store.setString("tilora.world.a", "a");
    store.setInteger("tilora.world.b", 2);
    store.setString("tilora.worldwide", "kept");
    store.setString("tilora.other", "gone");
    store.remove("tilora.other");
    // Removing a key that was not stored is no error.
    store.remove("tilora.never");
    // The trailing dot belongs to the prefix, so "tilora.worldwide" stays. The result is the
    // number of keys removed, here two.
    EXPECT_EQ(store.removeKeysWithPrefix("tilora.world."), 2u);
    EXPECT_EQ(store.keys(), std::vector<std::string>{"tilora.worldwide"});
  }
  // Looks at the directory itself: a removed key must lose its file, or the next start would bring
  // it back.
  EXPECT_EQ(fileNames(), std::vector<std::string>{"tilora.worldwide.pref"});
  FilePreferenceStore reopened(dir_);
  EXPECT_EQ(reopened.keys(), std::vector<std::string>{"tilora.worldwide"});
}

TEST_F(FilePreferenceStoreTest, KeysCannotEscapeTheDirectory) {
  // Path parts, an absolute path, an empty key, a control character and a hidden name would each
  // cause trouble as raw file names. "%2E" is there because it looks like an escaped dot and must
  // still be kept apart from the key ".".
  const std::vector<std::string> keys = {"../escape", "..",   ".",   "",       "a/b",  "/absolute", "sub/../../escape2",
                                         "100%",      "a b",  "\xC3\xBC", "\n", ".hidden", "%2E"};
  {
    FilePreferenceStore store(dir_);
    // Each key stores its own index, so two keys that shared a file would be seen as a wrong
    // number after reopening.
    for (std::size_t i = 0; i < keys.size(); ++i) store.setInteger(keys[i], static_cast<std::int64_t>(i));
    EXPECT_TRUE(store.loadProblems().empty());
  }
  // Counts what lies beside the store: the root may hold the store's directory and nothing else.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1) << "a file left the store";
  const auto names = fileNames();
  EXPECT_EQ(names.size(), keys.size());
  for (const std::string& name : names) {
    EXPECT_TRUE(fs::is_regular_file(dir_ / name)) << name;
    EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-%"),
              std::string::npos)
        << name;
  }
  EXPECT_TRUE(fs::exists(dir_ / "a%2Fb.pref"));
  // This is the key "..": its first dot is escaped, the second stays, and the ending follows.
  // Escaping the leading dot also keeps the file from being hidden.
  EXPECT_TRUE(fs::exists(dir_ / "%2E..pref"));

  FilePreferenceStore reopened(dir_);
  EXPECT_TRUE(reopened.loadProblems().empty());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(reopened.integer(keys[i]), static_cast<std::int64_t>(i)) << "key \"" << keys[i] << "\"";
  }
}

TEST_F(FilePreferenceStoreTest, CorruptFilesAreMovedAsideAndReported) {
  // Each entry breaks one rule of the format: an unknown type line, a value its type cannot read,
  // a missing newline, a bad escape, or a name the store would not have chosen for that key. The
  // contents are kept beside the names so that the copies can be compared byte for byte later.
  const std::vector<std::pair<std::string, std::string>> corrupt = {
      {"tilora.type.pref", "float\n1.5"},
      {"tilora.int.pref", "int\n12x"},
      {"tilora.hugeint.pref", "int\n99999999999999999999"},
      {"tilora.double.pref", "double\n"},
      {"tilora.bool.pref", "bool\nyes"},
      {"tilora.nonewline.pref", "string"},
      {"tilora.binary.pref", std::string("\xFF\x00\x01\n", 4)},
      {"bad%zz.pref", "string\nx"},
      {"%61lias.pref", "string\nx"},  // not the name the store writes for "alias"
      {".hidden.pref", "string\nx"},
      {"tilora.x~00000000000000000000000000000000.hpref", "key tilora.x\nstring\nx"},  // not that key's name
  };
  fs::create_directories(dir_);
  writeBytes(dir_ / "tilora.good.pref", "string\nhello");
  for (const auto& [name, bytes] : corrupt) writeBytes(dir_ / name, bytes);
  fs::create_directory(dir_ / "tilora.folder.pref");  // unreadable as a file

  {
    FilePreferenceStore store(dir_);
    EXPECT_EQ(store.keys(), std::vector<std::string>{"tilora.good"});
    EXPECT_EQ(store.string("tilora.good"), "hello");
    const auto problems = store.loadProblems();
    // One problem per planted file, plus one for the folder.
    EXPECT_EQ(problems.size(), corrupt.size() + 1);
    for (const auto& entry : corrupt) {
      const std::string& name = entry.first;
      EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                              [&name = name](const std::string& p) { return p.find(name) != std::string::npos; }))
          << name;
    }
    // The keys that were stored say why they read as absent.
    for (const char* key : {"tilora.type", "tilora.int", "tilora.nonewline", "tilora.folder"}) {
      EXPECT_TRUE(store.unreadableReason(key)) << key;
    }
    // The reason names the part that failed, not merely the fact that the file could not be read.
    EXPECT_NE(store.unreadableReason("tilora.type").value_or("").find("unknown type line"), std::string::npos);
    EXPECT_EQ(store.unreadableReason("tilora.good"), std::nullopt);
    EXPECT_EQ(store.unreadableReason("tilora.never"), std::nullopt);
    // Writing the key again leaves the moved-aside copy alone.
    store.setInteger("tilora.int", 12);
    store.remove("tilora.type");
    // Both a new value and a removal settle the key, so its reason goes; "tilora.bool", which was
    // not touched, keeps its own.
    EXPECT_EQ(store.unreadableReason("tilora.int"), std::nullopt);
    EXPECT_EQ(store.unreadableReason("tilora.type"), std::nullopt);
    EXPECT_TRUE(store.unreadableReason("tilora.bool"));
  }

  const auto names = fileNames();
  // Finds the copy made of one file by its name plus ".corrupt-", and fails if there are two. It
  // searches the list taken after the store was closed.
  auto asideCopy = [&](const std::string& name) -> std::optional<std::string> {
    std::optional<std::string> found;
    for (const std::string& candidate : names) {
      if (candidate.starts_with(name + ".corrupt-")) {
        EXPECT_FALSE(found) << "two copies of " << name;
        found = candidate;
      }
    }
    return found;
  };
  for (const auto& [name, bytes] : corrupt) {
    const auto copy = asideCopy(name);
    ASSERT_TRUE(copy) << name;
    // The unreadable content is preserved exactly, so a user could still recover it by hand.
    EXPECT_EQ(readBytes(dir_ / *copy), bytes) << name;
    // The 9 is the length of ".corrupt-"; what follows it must be digits.
    EXPECT_EQ(copy->find_first_not_of("0123456789", name.size() + 9), std::string::npos) << *copy;
  }
  const auto folder = asideCopy("tilora.folder.pref");
  ASSERT_TRUE(folder);
  EXPECT_TRUE(fs::is_directory(dir_ / *folder));

  FilePreferenceStore reopened(dir_);
  // Copies moved aside are not looked at again, so a second opening has nothing to report. The
  // rewritten integer is read from its new file.
  EXPECT_TRUE(reopened.loadProblems().empty());
  EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"tilora.good", "tilora.int"}));
  EXPECT_EQ(reopened.integer("tilora.int"), 12);
}

// Sets a file's modification time `seconds` into the past.
void age(const fs::path& file, int seconds) {
  // Counts back from the file's present time, so it must run after the content is written; writing
  // later would make the file new again.
  fs::last_write_time(file, fs::last_write_time(file) - std::chrono::seconds(seconds));
}

// The ID of a process that has exited and been reaped.
pid_t deadProcessID() {
  const pid_t child = ::fork();
  // _exit skips exit handlers and buffered output, which the child shares with the test process
  // and must not run or flush a second time.
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The wait above matters: an exited child that nobody has waited for keeps its process ID, and
  // would still look alive to a check by ID.
  return child;
}

TEST_F(FilePreferenceStoreTest, OpeningRemovesOnlyAbandonedTemporaryFiles) {
  {
    FilePreferenceStore store(dir_);
    store.setString("tilora.save", "complete");
  }
  const std::string self = std::to_string(::getpid());
  const std::string parent = std::to_string(::getppid());
  const std::string dead = std::to_string(deadProcessID());
  struct Case {
    std::string name;
    int ageSeconds;
    bool removed;
  };
  // Two things decide: whether the process in the name is alive, and the file's age. A file whose
  // writer is dead goes at once, and one aged 7200 seconds goes even though its process lives.
  // Young files of live processes stay, since a write may be under way, and so do names that do
  // not match the store's own patterns, however old.
  const std::vector<Case> cases = {
      {".pending-" + self + "-00000000000000a1.tmp", 0, false},      // another store in this process
      {".pending-" + parent + "-00000000000000a2.tmp", 0, false},    // a live process
      {".pending-" + dead + "-00000000000000a3.tmp", 0, true},       // its writer has exited
      {".pending-" + parent + "-00000000000000a4.tmp", 7200, true},  // older than any write
      {"tilora.save.pref.3f2a9c0d11e4b7a6.tmp", 0, false},           // an older build's, maybe still writing
      {"tilora.save.pref.3f2a9c0d11e4b7a7.tmp", 7200, true},
      {".pending-x-00000000000000a5.tmp", 7200, false},  // not a name the store writes
      {"notes.tmp", 7200, false},
  };
  for (const Case& c : cases) {
    // Half of a valid file, so that reading it as a preference by mistake would show as an extra
    // key or a reported problem.
    writeBytes(dir_ / c.name, "string\nhalf-writ");
    if (c.ageSeconds > 0) age(dir_ / c.name, c.ageSeconds);
  }

  FilePreferenceStore reopened(dir_);
  EXPECT_EQ(reopened.string("tilora.save"), "complete");
  EXPECT_EQ(reopened.keys(), std::vector<std::string>{"tilora.save"});
  EXPECT_TRUE(reopened.loadProblems().empty());
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir_ / c.name), !c.removed) << c.name;
}

// Breaks the store's directory for one scope: the directory is moved away and
// a plain file takes its place, so even root cannot write into it.
class ReplacedDirectory {
 public:
  explicit ReplacedDirectory(fs::path dir) : dir_(std::move(dir)), away_(dir_.string() + ".away") {
    // The rename must come first, since it frees the path that the plain file then takes.
    fs::rename(dir_, away_);
    writeBytes(dir_, "not a directory");
  }
  ~ReplacedDirectory() {
    // The plain file has to go before the directory returns, because a directory cannot be renamed
    // onto a file.
    fs::remove(dir_);
    fs::rename(away_, dir_);
  }
  // A copy would move the directory back twice, so copying is ruled out.
  ReplacedDirectory(const ReplacedDirectory&) = delete;
  ReplacedDirectory& operator=(const ReplacedDirectory&) = delete;

 private:
  // Must stay declared before away_: members are initialised in declaration order, and away_ is
  // built from this path.
  fs::path dir_;
  fs::path away_;
};

// Lowers the file size limit for one scope: writing past it fails with
// EFBIG part way through the content, as a full disk fails with ENOSPC.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // By default this signal ends the process when a write passes the limit. Ignored, the write
    // call returns an error instead, which is what the store has to handle.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = old_;
    // Lowers just the soft limit. The hard limit stays as it was, so the destructor can raise the
    // soft one again without privileges. The limit covers the whole process, so nothing else
    // should write large files while the guard lives.
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(FilePreferenceStoreTest, FailedWriteIsThrownAndKeepsTheOldValue) {
  // Far beyond the 4096 bytes allowed in the second case, so the write starts well and then fails
  // part way.
  const std::string big(256 * 1024, 'x');
  struct Case {
    const char* label;
    // Returns a guard of either type behind shared_ptr<void>, which remembers how to destroy what
    // it holds. Releasing it repairs the store.
    std::function<std::shared_ptr<void>(const fs::path&)> breakStore;
  };
  const std::vector<Case> cases = {
      {"directory replaced by a file", [](const fs::path& dir) { return std::make_shared<ReplacedDirectory>(dir); }},
      {"file system full", [](const fs::path&) { return std::make_shared<FileSizeLimit>(4096); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(dir_);
    FilePreferenceStore store(dir_);
    store.setString("tilora.save", "old");
    store.setInteger("tilora.count", 1);
    {
      // Needs a name: an unnamed result would be destroyed at the end of this line, and the store
      // would work again before the write is tried.
      const auto broken = c.breakStore(dir_);
      try {
        store.setString("tilora.save", big);
        ADD_FAILURE() << "the write did not fail";
      } catch (const PreferenceWriteError& e) {
        EXPECT_EQ(e.key(), "tilora.save");
        // The message names the file, so a user can see which one could not be written.
        EXPECT_NE(std::string(e.what()).find("tilora.save.pref"), std::string::npos) << e.what();
      }
      EXPECT_THROW(store.setData("tilora.fresh", big), PreferenceWriteError);
      // The same run reads what a restart would read.
      EXPECT_EQ(store.string("tilora.save"), "old");
      // A key that failed on its first write must not exist in memory either, or the running
      // program would show a value that is lost at the next start.
      EXPECT_FALSE(store.contains("tilora.fresh"));
    }
    EXPECT_FALSE(store.loadProblems().empty());
    // The guard is gone by now, so the real directory is back. A failed write must have cleaned up
    // its temporary file or not have left one there.
    for (const std::string& name : fileNames()) EXPECT_FALSE(name.ends_with(".tmp")) << name;
    FilePreferenceStore reopened(dir_);
    EXPECT_EQ(reopened.string("tilora.save"), "old");
    EXPECT_FALSE(reopened.contains("tilora.fresh"));
  }

  // A removal that cannot reach the disk keeps the key too.
  FilePreferenceStore store(dir_);
  {
    ReplacedDirectory broken(dir_);
    EXPECT_THROW(store.remove("tilora.save"), PreferenceWriteError);
    EXPECT_THROW(store.removeKeysWithPrefix("tilora."), PreferenceWriteError);
    // Neither the single removal nor the one by prefix may drop keys from memory when their files
    // cannot be deleted.
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"tilora.count", "tilora.save"}));
  }
  // The store is not left in a failed state: once the directory is back, the same call succeeds.
  store.remove("tilora.save");
  EXPECT_EQ(FilePreferenceStore(dir_).keys(), std::vector<std::string>{"tilora.count"});
}

// Hands `bytes` to a streamed write in three pieces.
std::function<void(const PreferenceStore::DataSink&)> inPieces(const std::string& bytes) {
  // Holds the string by reference, so the caller's string must outlive the returned function; here
  // it is used within the same statement.
  return [&bytes](const PreferenceStore::DataSink& sink) {
    const std::size_t third = bytes.size() / 3;
    sink(std::string_view(bytes).substr(0, third));
    sink(std::string_view(bytes).substr(third, third));
    // The last piece takes the remainder of the division: 8 bytes are handed over as 2, 2 and 4.
    // Empty input gives three empty pieces.
    sink(std::string_view(bytes).substr(2 * third));
  };
}

TEST_F(FilePreferenceStoreTest, BytesWrittenInPiecesAreStoredAsSetDataStoresThem) {
  std::string large(FilePreferenceStore::keptOnDiskBytes + 5, 'w');
  large[1] = '\n';
  large.back() = '\0';
  const std::string longKey = "tilora." + std::string(300, 'k');
  const fs::path plainDir = root_ / "plain";
  // Covers no bytes, a few, and more than the store keeps in memory, each under an ordinary key
  // and under one too long for a file name.
  for (const std::string& bytes : {std::string(), std::string("small\nbytes"), large}) {
    for (const std::string& key : {std::string("tilora.world"), longKey}) {
      SCOPED_TRACE(std::to_string(bytes.size()) + " bytes under a key of " + std::to_string(key.size()));
      fs::remove_all(dir_);
      fs::remove_all(plainDir);
      FilePreferenceStore store(dir_);
      // An earlier value is in place, so the streamed write has to replace it and not merely
      // create a file.
      store.setData(key, "old");
      store.setDataWritten(key, inPieces(bytes));
      EXPECT_EQ(store.data(key), bytes);
      EXPECT_EQ(store.dataSize(key), bytes.size());
      EXPECT_EQ(store.value(key), PreferenceValue(PreferenceBytes{bytes}));
      FilePreferenceStore plain(plainDir);
      plain.setData(key, bytes);
      ASSERT_EQ(fileNames().size(), 1u);
      // Both stores hold a single file, so the first name is the right one. Equal bytes show that
      // streaming leaves no trace in the format.
      EXPECT_EQ(readBytes(dir_ / fileNames().front()), readBytes(plainDir / fileNames().front()));
      EXPECT_EQ(FilePreferenceStore(dir_).data(key), bytes);
    }
  }
  // The store in memory takes the pieces whole.
  InMemoryPreferenceStore memory;
  memory.setDataWritten("tilora.world", inPieces(large));
  EXPECT_EQ(memory.data("tilora.world"), large);
}

TEST_F(FilePreferenceStoreTest, BytesWrittenInPiecesThatFailKeepTheOldValue) {
  const std::string big(256 * 1024, 'x');
  struct Case {
    const char* label;
    std::function<std::shared_ptr<void>(const fs::path&)> breakStore;
    bool writerThrows;
  };
  // The first case breaks nothing on disk, hence the empty guard; there the writer itself throws.
  // The other two fail through the file system.
  const std::vector<Case> cases = {
      {"the writer gives up", [](const fs::path&) { return std::shared_ptr<void>(); }, true},
      {"directory replaced by a file", [](const fs::path& dir) { return std::make_shared<ReplacedDirectory>(dir); },
       false},
      {"file system full", [](const fs::path&) { return std::make_shared<FileSizeLimit>(4096); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(dir_);
    FilePreferenceStore store(dir_);
    store.setData("tilora.save", "old");
    {
      const auto broken = c.breakStore(dir_);
      const auto write = [&](const PreferenceStore::DataSink& sink) {
        // A piece is handed over before the throw, so the store has already received part of the
        // new value when it must give it up.
        sink(big);
        if (c.writerThrows) throw std::runtime_error("no more");
        sink(big);
      };
      if (c.writerThrows) {
        // The writer's own exception comes through as it is and is not wrapped in a
        // PreferenceWriteError, so a caller can tell its own failure from the disk's.
        EXPECT_THROW(store.setDataWritten("tilora.save", write), std::runtime_error);
      } else {
        try {
          store.setDataWritten("tilora.save", write);
          ADD_FAILURE() << "the write did not fail";
        } catch (const PreferenceWriteError& e) {
          EXPECT_EQ(e.key(), "tilora.save");
          EXPECT_NE(std::string(e.what()).find("tilora.save.pref"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(store.loadProblems().empty());
      }
      // Checked while the store is still broken: the old value has to be readable without a
      // successful write in between.
      EXPECT_EQ(store.data("tilora.save"), "old");
    }
    for (const std::string& name : fileNames()) EXPECT_FALSE(name.ends_with(".tmp")) << name;
    EXPECT_EQ(FilePreferenceStore(dir_).data("tilora.save"), "old");
  }
  // A folder gone meanwhile is made again with all the store holds.
  FilePreferenceStore store(dir_);
  store.setInteger("tilora.count", 3);
  // The store object still knows "tilora.count", so the streamed write that follows must restore
  // that file along with its own.
  fs::remove_all(dir_);
  store.setDataWritten("tilora.save", inPieces(big));
  const FilePreferenceStore reopened(dir_);
  EXPECT_EQ(reopened.integer("tilora.count"), 3);
  EXPECT_EQ(reopened.data("tilora.save"), big);
}

TEST_F(FilePreferenceStoreTest, KeysTooLongForAFileNameAreStoredUnderAShortOne) {
  fs::create_directories(dir_);
  const long nameMax = ::pathconf(dir_.c_str(), _PC_NAME_MAX);
  // pathconf gives -1 on an error or where there is no limit, and the cast to an unsigned size
  // below would turn that into a huge number.
  ASSERT_GT(nameMax, 100);
  // With the common limit of 255 this leaves 250 characters for the key. The letter used next
  // needs no escaping, so key length and name length agree.
  const std::size_t plainLimit = std::min<std::size_t>(static_cast<std::size_t>(nameMax), 255) - 5;  // ".pref"
  const std::string longest(plainLimit, 'p');
  // Starts one character past the limit. Slashes each take three characters once escaped, and the
  // newline in the last key must not break the line that records the key in the file.
  const std::vector<std::string> longKeys = {
      std::string(plainLimit + 1, 'k'),
      std::string(plainLimit + 1, 'k') + "2",  // the same start, another file
      std::string(1000, 'z'),
      "tilora." + std::string(40, 'a') + std::string(200, '/'),  // the name's start ends inside escapes
      "tilora.\n" + std::string(300, 'n'),
  };
  {
    FilePreferenceStore store(dir_);
    store.setString(longest, "plain");
    for (std::size_t i = 0; i < longKeys.size(); ++i) store.setInteger(longKeys[i], static_cast<std::int64_t>(i));
    EXPECT_TRUE(store.loadProblems().empty());
  }
  // The longest name that fits keeps the ordinary form.
  EXPECT_EQ(readBytes(dir_ / (longest + ".pref")), "string\nplain");
  const auto names = fileNames();
  EXPECT_EQ(names.size(), longKeys.size() + 1);
  for (const std::string& name : names) {
    EXPECT_LE(name.size(), static_cast<std::size_t>(nameMax)) << name;
    // A shortened name cannot be turned back into its key, so the file's first line carries the
    // key.
    if (name.ends_with(".hpref")) {
      EXPECT_TRUE(readBytes(dir_ / name).starts_with("key ")) << name;
    }
  }
  {
    FilePreferenceStore reopened(dir_);
    EXPECT_TRUE(reopened.loadProblems().empty());
    EXPECT_EQ(reopened.string(longest), "plain");
    for (std::size_t i = 0; i < longKeys.size(); ++i) {
      EXPECT_EQ(reopened.integer(longKeys[i]), static_cast<std::int64_t>(i)) << longKeys[i].substr(0, 20);
    }
    reopened.remove(longKeys[0]);
    // Two of the remaining long keys start with this prefix. Prefix removal works on the real
    // keys, not on the shortened file names. Of six keys, one and then two are removed, which
    // leaves the three counted below.
    EXPECT_EQ(reopened.removeKeysWithPrefix("tilora."), 2u);
  }
  EXPECT_EQ(FilePreferenceStore(dir_).keys().size(), 3u);
  EXPECT_EQ(fileNames().size(), 3u);
}

// Each child opens the store afresh for every write (as a second instance of
// the program would) while the others write. Exits with the number of sets
// that threw.
int writeFromChild(const fs::path& dir, int child, int rounds) {
  int failures = 0;
  for (int i = 0; i < rounds; ++i) {
    try {
      // Opening inside the loop is deliberate: it makes each round scan the directory while other
      // processes are writing, which is when a half-finished file could be mistaken for a corrupt
      // or abandoned one.
      FilePreferenceStore store(dir);
      // Each child and round has a key of its own, so a lost write can be traced to its origin.
      // The shared key set next is where the children collide.
      store.setInteger("tilora.proc" + std::to_string(child) + ".k" + std::to_string(i), i);
      store.setString("tilora.shared", "proc " + std::to_string(child) + " round " + std::to_string(i));
    } catch (const PreferenceWriteError&) {
      ++failures;
    }
  }
  // An exit status keeps just eight bits, so 256 failures would read as success without this cap.
  return std::min(failures, 100);
}

TEST_F(FilePreferenceStoreTest, ProcessesWritingAndOpeningTogetherLoseNoWrite) {
  constexpr int children = 3;
  constexpr int rounds = 60;
  // A temporary store: it creates the directory and is gone before the processes start.
  FilePreferenceStore(dir_).setString("tilora.shared", "before");
  std::vector<pid_t> pids;
  for (int c = 0; c < children; ++c) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must leave here. If it returned, it would run the rest of the test and then
    // TearDown, deleting the directory under the others.
    if (pid == 0) ::_exit(writeFromChild(dir_, c, rounds));
    pids.push_back(pid);
  }
  for (std::size_t c = 0; c < pids.size(); ++c) {
    int status = 0;
    ASSERT_EQ(::waitpid(pids[c], &status, 0), pids[c]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "writes that failed in child " << c;
  }

  FilePreferenceStore after(dir_);
  EXPECT_TRUE(after.loadProblems().empty());
  for (int c = 0; c < children; ++c) {
    for (int i = 0; i < rounds; ++i) {
      EXPECT_EQ(after.integer("tilora.proc" + std::to_string(c) + ".k" + std::to_string(i)), i)
          << "child " << c << " round " << i;
    }
  }
  // Whoever wrote last wins; that was some child's last write.
  const std::string shared = after.string("tilora.shared").value_or("(absent)");
  // Each child's final write to the shared key is round 59, and whichever write came last overall
  // was some child's final one, so the text must end with that round.
  EXPECT_TRUE(shared.ends_with(" round " + std::to_string(rounds - 1))) << shared;
  for (const std::string& name : fileNames()) EXPECT_FALSE(name.ends_with(".tmp")) << name;
}

TEST_F(FilePreferenceStoreTest, AFolderRemovedWhileRunningIsMadeAgainByTheNextSaveWithAllItHolds) {
  FilePreferenceStore store(dir_);
  store.setString("tilora.name", "Ada");
  store.setInteger("tilora.count", 3);
  fs::remove_all(dir_);
  // The store has no directory at this point. Saving one flag must recreate it with the two
  // earlier values as well, since they are still in memory.
  store.setBoolean("tilora.flag", true);
  ASSERT_TRUE(fs::is_directory(dir_));
  // The recreated directory is open to its owner alone, the same as one made when the store is
  // first opened.
  EXPECT_EQ(fs::status(dir_).permissions() & fs::perms::all, fs::perms::owner_all);
  const FilePreferenceStore reopened(dir_);
  EXPECT_EQ(reopened.string("tilora.name"), "Ada");
  EXPECT_EQ(reopened.integer("tilora.count"), 3);
  EXPECT_EQ(reopened.boolean("tilora.flag"), true);
  // The save succeeds, but the event is still reported, so the disappearance does not go
  // unnoticed.
  const auto problems = store.loadProblems();
  EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                          [](const std::string& p) { return p.find("was gone; it was made again") != std::string::npos; }));
  // A removal remakes it as well.
  fs::remove_all(dir_);
  // The remade directory holds what is left after the removal, so the flag must not return with
  // the others.
  store.remove("tilora.flag");
  EXPECT_EQ(FilePreferenceStore(dir_).keys(), (std::vector<std::string>{"tilora.count", "tilora.name"}));
}

TEST_F(FilePreferenceStoreTest, CreatesAMissingDirectoryPrivately) {
  // None of these three levels exists yet, so the parents have to be created too.
  const fs::path nested = root_ / "a" / "b" / "store";
  FilePreferenceStore store(nested);
  EXPECT_TRUE(store.loadProblems().empty());
  ASSERT_TRUE(fs::is_directory(nested));
  EXPECT_EQ(fs::status(nested).permissions() & fs::perms::all, fs::perms::owner_all);
  store.setBoolean("tilora.flag", true);
  EXPECT_TRUE(fs::exists(nested / "tilora.flag.pref"));
}

TEST_F(FilePreferenceStoreTest, ConcurrentWritersAndReadersLeaveAConsistentStore) {
  constexpr int writers = 4;
  constexpr int rounds = 32;
  std::map<std::string, PreferenceValue> finalState;
  {
    // One store object shared by all the threads, unlike the process test, which opens a store for
    // each write.
    FilePreferenceStore store(dir_);
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < writers; ++t) {
      threads.emplace_back([&store, t] {
        const std::string own = "tilora.thread" + std::to_string(t) + ".";
        for (int i = 0; i < rounds; ++i) {
          store.setInteger(own + "counter", i);
          store.setString("tilora.shared", "writer " + std::to_string(t));
          // Three scratch slots are reused in turn with growing contents, and each fifth round
          // clears them by prefix, so files appear and vanish while other threads list and read
          // keys.
          store.setData(own + "scratch." + std::to_string(i % 3), std::string(1 + i, static_cast<char>(i)));
          if (i % 5 == 4) store.removeKeysWithPrefix(own + "scratch.");
          // No other thread writes this key, so a thread must read back exactly what it has just
          // stored.
          EXPECT_EQ(store.integer(own + "counter"), i);
          const auto shared = store.string("tilora.shared");
          // Any writer's text is acceptable, but it must be complete; an absent or mixed value
          // would mean that a read caught a write half done.
          EXPECT_TRUE(shared && shared->starts_with("writer ")) << shared.value_or("(absent)");
        }
      });
    }
    threads.emplace_back([&store, &done] {
      while (!done.load()) {
        // A scratch key may be removed between keys() and this read, so the result is discarded;
        // the point is that reading at such a moment does no harm.
        for (const std::string& key : store.keys()) (void)store.valueWithLegacyFallback(key);
        (void)store.stringWithLegacyFallback("tilora.shared", true);
      }
    });
    // The writers have to finish first, then the flag is set, and then the reader is joined.
    // Joining the reader before setting the flag would wait forever, as its loop ends on nothing
    // else.
    for (int t = 0; t < writers; ++t) threads[static_cast<std::size_t>(t)].join();
    done = true;
    threads.back().join();

    EXPECT_TRUE(store.loadProblems().empty());
    // Taken after the threads have ended, so a listed key still has its value and can be
    // dereferenced.
    for (const std::string& key : store.keys()) finalState.emplace(key, *store.value(key));
  }

  for (int t = 0; t < writers; ++t) {
    EXPECT_EQ(finalState.at("tilora.thread" + std::to_string(t) + ".counter"), PreferenceValue(std::int64_t{rounds - 1}));
  }
  for (const std::string& name : fileNames()) EXPECT_FALSE(name.ends_with(".tmp")) << name;
  FilePreferenceStore reopened(dir_);
  EXPECT_TRUE(reopened.loadProblems().empty());
  std::map<std::string, PreferenceValue> loaded;
  for (const std::string& key : reopened.keys()) loaded.emplace(key, *reopened.value(key));
  // Compares keys and values as a whole: what the threads left in memory is what a fresh store
  // reads from disk.
  EXPECT_EQ(loaded, finalState);
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copies the old value before changing anything, because the pointer from getenv may stop
    // being valid once the variable is set.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    // Distinguishes a variable that was empty from one that was not set; the latter is removed
    // again instead of being left empty.
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Holds the caller's pointer, not a copy, so the name must outlive the guard. The uses below
  // pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(FilePreferenceStoreDirectoryTest, DefaultDirectoryFollowsTheEnvironment) {
  struct Case {
    const char* configDir;
    const char* xdgConfigHome;
    const char* home;
    fs::path expected;
  };
  // The program's own variable wins and is used as it stands. Next comes XDG_CONFIG_HOME, then
  // .config in the home directory, the last two with a "tilora" folder added. An empty variable
  // counts as not set, and a relative XDG path is passed over.
  const std::vector<Case> cases = {
      {"/srv/tilora-config", "/xdg", "/home/ada", "/srv/tilora-config"},
      {"", "/xdg", "/home/ada", "/xdg/tilora"},
      {nullptr, "/xdg", "/home/ada", "/xdg/tilora"},
      {nullptr, "relative/xdg", "/home/ada", "/home/ada/.config/tilora"},
      {nullptr, "", "/home/ada", "/home/ada/.config/tilora"},
      {nullptr, nullptr, "/home/ada", "/home/ada/.config/tilora"},
  };
  for (const Case& c : cases) {
    // All three variables are set or unset for each case, so the result does not depend on the
    // environment the tests are started in.
    ScopedEnv config("TILORA_CONFIG_DIR", c.configDir);
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(FilePreferenceStore::defaultDirectory(), c.expected)
        << (c.configDir ? c.configDir : "(unset)") << " / " << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)");
  }

  // Without HOME the user database supplies the home directory. The check is skipped where the
  // user has no entry there, as can happen in a container.
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    ScopedEnv config("TILORA_CONFIG_DIR", nullptr);
    ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(FilePreferenceStore::defaultDirectory(), fs::path(entry->pw_dir) / ".config" / "tilora");
  }
}

}  // namespace
}  // namespace tilora
