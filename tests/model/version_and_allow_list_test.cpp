/*
 * Tests the composed version texts, the rules that decide which e-mail addresses count as
 * developers, and the loading of the settings they depend on. An address is normalized, then
 * compared with a set gathered from a base list, extra entries and the TILORA_DEV_EMAILS
 * configuration value. That configuration is loaded from a preference store first and from an
 * environment lookup second. The last tests cover reads that fall back from a current preference
 * key to an older one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/model/app_version.hpp"
#include "core/model/developer_allow_list.hpp"

namespace tilora {
namespace {

using Addresses = std::vector<std::string>;
using AddressSet = std::set<std::string>;

// The marketing number is read from the code and not pinned, while the stage, build number and
// timestamp are literals that must change together with the constants.
TEST(AppVersionTest, ComposedTexts) {
  const std::string marketing(AppVersion::marketing);
  EXPECT_FALSE(marketing.empty());
  EXPECT_EQ(AppVersion::raw, AppVersion::marketing);
  EXPECT_EQ(AppVersion::stage, "Beta");
  EXPECT_EQ(AppVersion::phase, "Beta");
  EXPECT_EQ(AppVersion::buildNumber, 235);
  EXPECT_EQ(AppVersion::timestamp, "2026-12-14 @ 02:03 PM");
  EXPECT_EQ(AppVersion::titleDisplay, "Tilora v" + marketing);
  EXPECT_EQ(AppVersion::buildSubtitle, "Beta Build \u00B7 2026-12-14 @ 02:03 PM");
  EXPECT_EQ(AppVersion::fullDisplay, "Tilora v" + marketing + " [Beta Build]");
  EXPECT_EQ(AppVersion::fullDisplayWithTimestamp, "Tilora v" + marketing + " [Beta Build - 2026-12-14 @ 02:03 PM]");
}

// Blank input gives nullopt, the same as no input, so callers have one empty case to handle.
TEST(DeveloperAccessPolicyTest, NormalizedEmail) {
  EXPECT_EQ(DeveloperAccessPolicy::normalizedEmail(std::string("  Dev@Example.COM\n")), "dev@example.com");
  EXPECT_EQ(DeveloperAccessPolicy::normalizedEmail(std::string(" \t\n")), std::nullopt);
  EXPECT_EQ(DeveloperAccessPolicy::normalizedEmail(std::nullopt), std::nullopt);
}

// Commas, semicolons and newlines all separate, and pieces that are blank after trimming vanish.
// Order and duplicates stay, as the result is a list; allowedEmails returns a set, which merges
// them.
TEST(DeveloperAccessPolicyTest, ParseEmailList) {
  EXPECT_EQ(DeveloperAccessPolicy::parseEmailList("A@x.io, b@y.io,,\nC@z.io"),
            (Addresses{"a@x.io", "b@y.io", "c@z.io"}));
  EXPECT_EQ(DeveloperAccessPolicy::parseEmailList("a@x.io;a@x.io; ;"), (Addresses{"a@x.io", "a@x.io"}));
  EXPECT_TRUE(DeveloperAccessPolicy::parseEmailList("").empty());
  EXPECT_TRUE(DeveloperAccessPolicy::parseEmailList(" , ;\n").empty());
}

TEST(DeveloperAccessPolicyTest, BaseEntriesAreKeptWholeButOthersAreSplit) {
  const std::string both = "One@x.io,two@y.io";
  // The arguments are base entries, extra entries and configuration. A base entry holding a comma
  // stays one address, while the same text in the other two becomes two.
  EXPECT_EQ(DeveloperAccessPolicy::allowedEmails({both, "  ", ""}, {}, nullptr), (AddressSet{"one@x.io,two@y.io"}));
  EXPECT_EQ(DeveloperAccessPolicy::allowedEmails({}, {both}, nullptr), (AddressSet{"one@x.io", "two@y.io"}));
  const AppConfiguration configuration({{"TILORA_DEV_EMAILS", both}});
  EXPECT_EQ(DeveloperAccessPolicy::allowedEmails({}, {}, &configuration), (AddressSet{"one@x.io", "two@y.io"}));
}

// Of the kinds tried here, text and lists of text contribute addresses, and list elements are
// split as well: the first case turns two elements into three addresses. The others add nothing,
// even bytes that look like an address, and the base entry remains in the result.
TEST(DeveloperAccessPolicyTest, ConfigurationValueKinds) {
  struct Case {
    AppConfigurationValue value;
    AddressSet expected;
  };
  const Case cases[] = {
      {std::vector<std::string>{"a@x.io; B@x.io", "c@x.io"}, {"a@x.io", "b@x.io", "c@x.io"}},
      {std::string("solo@x.io"), {"solo@x.io"}},
      {std::int64_t{42}, {}},
      {3.5, {}},
      {true, {}},
      {PreferenceBytes{"bytes@x.io"}, {}},
  };
  for (const auto& c : cases) {
    const AppConfiguration configuration({{"TILORA_DEV_EMAILS", c.value}});
    EXPECT_EQ(DeveloperAccessPolicy::allowedEmails({"base@x.io"}, {}, &configuration),
              [&] {
                AddressSet all = c.expected;
                all.insert("base@x.io");
                return all;
              }());
  }
  const AppConfiguration otherKey({{"SOMETHING_ELSE", std::string("a@x.io")}});
  EXPECT_TRUE(DeveloperAccessPolicy::allowedEmails({}, {}, &otherKey).empty());
}

TEST(DeveloperAccessPolicyTest, IsAuthorizedAgainstAList) {
  const AddressSet none;
  // An empty set authorizes nobody; it does not mean that there is no restriction.
  for (const char* email : {"dev@x.io", "", "  "}) {
    EXPECT_FALSE(DeveloperAccessPolicy::isAuthorized(std::string(email), none)) << email;
  }
  EXPECT_FALSE(DeveloperAccessPolicy::isAuthorized(std::nullopt, none));

  const Addresses listed{" Dev@X.io ", "", "other@x.io"};
  // Both the given address and the listed ones are normalized before comparing, and the whole
  // address has to match, so a longer one is refused.
  EXPECT_TRUE(DeveloperAccessPolicy::isAuthorized(std::string("\tDEV@x.IO\n"), listed));
  EXPECT_FALSE(DeveloperAccessPolicy::isAuthorized(std::string("dev@x.io.evil"), listed));
  // Blank entries never let a blank e-mail through.
  EXPECT_FALSE(DeveloperAccessPolicy::isAuthorized(std::string(" "), listed));
  EXPECT_FALSE(DeveloperAccessPolicy::isAuthorized(std::nullopt, listed));
  // Entries are not split when checked directly.
  EXPECT_FALSE(DeveloperAccessPolicy::isAuthorized(std::string("a@x.io"), Addresses{"a@x.io,b@x.io"}));
}

TEST(DeveloperAccessPolicyTest, IsAuthorizedWithConfiguration) {
  const AppConfiguration configuration({{"TILORA_DEV_EMAILS", std::string("lead@tilora.dev\nqa@tilora.dev")}});
  EXPECT_TRUE(DeveloperAccessPolicy::isAuthorized(std::string(" QA@Tilora.dev"), &configuration));
  EXPECT_FALSE(DeveloperAccessPolicy::isAuthorized(std::string("guest@tilora.dev"), &configuration));
  EXPECT_FALSE(DeveloperAccessPolicy::isAuthorized(std::string(""), &configuration));
  // Without a configuration the answer rests on the base list, which the build may fill, so the
  // last two checks need it to be empty. The skip ends the test at this point, after the checks
  // above have run.
  if (!DeveloperAccessPolicy::defaultAllowedEmails().empty()) GTEST_SKIP() << "build configured a base list";
  EXPECT_FALSE(DeveloperAccessPolicy::isAuthorized(std::string("lead@tilora.dev"), nullptr));
  EXPECT_FALSE(DeveloperAccessPolicy::isAuthorized(std::string(""), nullptr));
}

TEST(AppConfigurationTest, LoadPrefersTheStoreOverTheEnvironment) {
  std::map<std::string, std::string> environment{{"TILORA_DEV_EMAILS", "env@x.io"}};
  int lookups = 0;
  // Captures by reference, so resetting the counter and clearing the map later affect the same
  // lookup.
  const AppConfiguration::EnvironmentLookup lookup = [&](std::string_view name) -> std::optional<std::string> {
    ++lookups;
    auto it = environment.find(std::string(name));
    if (it == environment.end()) return std::nullopt;
    return it->second;
  };

  InMemoryPreferenceStore empty;
  const AppConfiguration fromEnvironment = AppConfiguration::load(empty, lookup);
  // value returns a pointer that is null for an absent key, so this has to stop the test before
  // the dereference.
  ASSERT_NE(fromEnvironment.value("TILORA_DEV_EMAILS"), nullptr);
  EXPECT_EQ(*fromEnvironment.value("TILORA_DEV_EMAILS"), AppConfigurationValue(std::string("env@x.io")));

  InMemoryPreferenceStore store;
  store.setString("TILORA_DEV_EMAILS", "pref@x.io");
  lookups = 0;
  const AppConfiguration fromStore = AppConfiguration::load(store, lookup);
  EXPECT_EQ(*fromStore.value("TILORA_DEV_EMAILS"), AppConfigurationValue(std::string("pref@x.io")));
  EXPECT_EQ(lookups, 0);

  // A stored value of another kind is kept as it is and adds no address.
  InMemoryPreferenceStore numeric;
  numeric.setInteger("TILORA_DEV_EMAILS", 7);
  const AppConfiguration fromNumber = AppConfiguration::load(numeric, lookup);
  EXPECT_EQ(*fromNumber.value("TILORA_DEV_EMAILS"), AppConfigurationValue(std::int64_t{7}));
  EXPECT_TRUE(DeveloperAccessPolicy::allowedEmails({}, {}, &fromNumber).empty());

  environment.clear();
  EXPECT_EQ(AppConfiguration::load(empty, lookup).value("TILORA_DEV_EMAILS"), nullptr);
  // A null lookup is accepted and acts like an empty environment.
  EXPECT_EQ(AppConfiguration::load(empty, nullptr).value("TILORA_DEV_EMAILS"), nullptr);
}

// What counts is whether the current key exists, not what it holds: a stored false or 0.0 still
// beats the older key. The default is used when neither key is set.
TEST(LegacyPreferenceReadsTest, PresenceUnderTheCurrentKeyWins) {
  InMemoryPreferenceStore store;
  store.setBoolean("tilora.settings.hapticsEnabled", false);
  store.setBoolean("brevani.settings.hapticsEnabled", true);
  EXPECT_FALSE(boolWithLegacyFallback(store, "tilora.settings.hapticsEnabled", true));

  store.setBoolean("brevani.settings.soundEnabled", true);
  EXPECT_TRUE(boolWithLegacyFallback(store, "tilora.settings.soundEnabled", false));
  EXPECT_TRUE(boolWithLegacyFallback(store, "tilora.settings.unset", true));
  EXPECT_FALSE(boolWithLegacyFallback(store, "tilora.settings.unset", false));

  store.setNumber("tilora.settings.volume", 0.0);
  store.setNumber("brevani.settings.volume", 0.8);
  EXPECT_EQ(doubleWithLegacyFallback(store, "tilora.settings.volume", 0.5), 0.0);
  store.setNumber("brevani.settings.music", 0.3);
  EXPECT_EQ(doubleWithLegacyFallback(store, "tilora.settings.music", 0.5), 0.3);
  EXPECT_EQ(doubleWithLegacyFallback(store, "tilora.settings.none", 0.5), 0.5);
}

TEST(LegacyPreferenceReadsTest, TextAndBytesFallBackToTheOlderKey) {
  InMemoryPreferenceStore store;
  store.setString("brevani.profile.name", "Old Name");
  // The older key differs in its prefix and keeps the rest of the name; with neither key present
  // the result is nullopt.
  EXPECT_EQ(store.stringWithLegacyFallback("tilora.profile.name"), "Old Name");
  EXPECT_EQ(store.dataWithLegacyFallback("tilora.profile.blob"), std::nullopt);
}

}  // namespace
}  // namespace tilora
