#include "core/backend/supabase_backend_config.hpp"

#include <gtest/gtest.h>

#include "core/base/preference_store.hpp"

namespace tilora {
namespace {

URL url(std::string_view text) { return *URL::parse(text); }

TEST(SupabaseBackendConfigTest, SanitizeStripsSlashesAndOneRestSuffix) {
  struct Case {
    std::string_view input;
    std::string_view expected;
  };
  const Case cases[] = {
      {"https://p.example.co/", "https://p.example.co"},
      {"https://p.example.co///", "https://p.example.co"},
      {"https://p.example.co/rest/v1/", "https://p.example.co"},
      {"https://p.example.co/rest/v1/rest/v1", "https://p.example.co/rest/v1"},
      {"https://p.example.co/REST/V1", "https://p.example.co/REST/V1"},
      {"https://p.example.co/base/rest/v1//", "https://p.example.co/base"},
      {"/", "/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SupabaseBackendConfig::sanitizeBaseURL(url(c.input)).absoluteString(), c.expected) << c.input;
  }
}

TEST(SupabaseBackendConfigTest, InitialiserSanitisesEndpointAndTrimsKey) {
  const SupabaseBackendConfig config(url("http://127.0.0.1:9/rest/v1/"), " \n key-1\t\n", false, false);
  EXPECT_EQ(config.endpointURL.absoluteString(), "http://127.0.0.1:9");
  EXPECT_EQ(config.anonKey, "key-1");
  EXPECT_FALSE(config.isRealtimeEnabled);
  EXPECT_FALSE(config.isMockTransport);
}

TEST(SupabaseBackendConfigTest, NothingStoredGivesMockAndAppConfigGivesProduction) {
  InMemoryPreferenceStore store;
  const auto loaded = SupabaseBackendConfig::loadConfig(store);
  EXPECT_EQ(loaded, SupabaseBackendConfig::mock());
  EXPECT_EQ(loaded.anonKey, "fake-pub-code");
  EXPECT_TRUE(loaded.isRealtimeEnabled);
  EXPECT_TRUE(loaded.isMockTransport);
  EXPECT_EQ(SupabaseBackendConfig::loadAppConfig(store), SupabaseBackendConfig::production());
}

TEST(SupabaseBackendConfigTest, PresetsHaveTheirFlagsAndAddresses) {
  EXPECT_EQ(SupabaseBackendConfig::mock().endpointURL.scheme(), std::optional<std::string>("https"));
  const auto local = SupabaseBackendConfig::liveLocal();
  EXPECT_EQ(local.endpointURL.scheme(), std::optional<std::string>("http"));
  EXPECT_EQ(local.anonKey, "dev-demo-pass-stand-tmp");
  EXPECT_FALSE(local.isMockTransport);
  const auto production = SupabaseBackendConfig::production();
  EXPECT_EQ(production.endpointURL.scheme(), std::optional<std::string>("https"));
  EXPECT_TRUE(production.isRealtimeEnabled);
  EXPECT_FALSE(production.isMockTransport);
}

TEST(SupabaseBackendConfigTest, StoredValuesAndLegacyFallback) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> stored;
    bool expectLive;
  };
  const Case cases[] = {
      {"endpoint without key", {{"tilora.supabase.url", "https://a.example"}}, false},
      {"blank key", {{"tilora.supabase.url", "https://a.example"}, {"tilora.supabase.anonKey", " \n "}}, false},
      {"empty current url hides legacy",
       {{"tilora.supabase.url", ""}, {"brevani.supabase.url", "https://a.example"}, {"tilora.supabase.anonKey", "k"}},
       false},
      {"unparsable url", {{"tilora.supabase.url", "not a url"}, {"tilora.supabase.anonKey", "k"}}, false},
      {"current url and legacy key", {{"tilora.supabase.url", "https://a.example"}, {"brevani.supabase.anonKey", "k"}},
       true},
      {"legacy url and current key", {{"brevani.supabase.url", "https://a.example"}, {"tilora.supabase.anonKey", "k"}},
       true},
  };
  for (const auto& c : cases) {
    InMemoryPreferenceStore store;
    for (const auto& [key, value] : c.stored) store.setString(key, value);
    const auto config = SupabaseBackendConfig::loadConfig(store);
    EXPECT_EQ(!config.isMockTransport, c.expectLive) << c.name;
    if (c.expectLive) {
      EXPECT_EQ(config.endpointURL.absoluteString(), "https://a.example") << c.name;
      EXPECT_EQ(config.anonKey, "k") << c.name;
      EXPECT_TRUE(config.isRealtimeEnabled) << c.name;
      // Legacy values are read, never migrated.
      EXPECT_EQ(store.keys().size(), c.stored.size()) << c.name;
    }
  }
}

TEST(SupabaseBackendConfigTest, PlainHttpOnlyToThisMachine) {
  struct Case {
    std::string_view endpoint;
    bool secure;
  };
  const Case cases[] = {
      {"https://a.example", true},
      {"HTTPS://a.example/base", true},
      {"https://10.0.0.7:8443", true},
      {"http://127.0.0.1:54321", true},
      {"http://127.255.3.4", true},
      {"HTTP://localhost:8080/rest/v1", true},
      {"http://LocalHost", true},
      {"http://[::1]:9", true},
      {"http://[0:0:0:0:0:0:0:1]", true},
      {"http://a.example", false},
      {"HTTP://a.example:80", false},
      {"http://128.0.0.1", false},
      {"http://10.0.0.7", false},
      {"http://127.0.0.1.evil.example", false},
      {"http://localhost.evil.example", false},
      {"http://127.1", false},
      {"http://0x7f.0.0.1", false},
      {"http://[::2]", false},
      {"http://[::ffff:10.0.0.1]", false},
      {"http://localhost@evil.example", false},
      {"http://user:pw@a.example", false},
      {"ws://localhost:9", false},
      {"ftp://a.example", false},
      {"https://", false},
      {"/relative/path", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SupabaseBackendConfig::isSecureEndpoint(url(c.endpoint)), c.secure) << c.endpoint;
    if (c.secure) {
      EXPECT_NO_THROW(SupabaseBackendConfig(url(c.endpoint), "k", true, false)) << c.endpoint;
    } else {
      EXPECT_THROW(SupabaseBackendConfig(url(c.endpoint), "k", true, false), InsecureBackendEndpointError)
          << c.endpoint;
    }
  }
}

TEST(SupabaseBackendConfigTest, AStoredPlainHttpEndpointIsRefusedOnLoad) {
  InMemoryPreferenceStore store;
  store.setString("tilora.supabase.url", "http://user:secret@a.example/rest/v1");
  store.setString("tilora.supabase.anonKey", "k");
  try {
    SupabaseBackendConfig::loadConfig(store);
    ADD_FAILURE() << "plain http to another machine was loaded";
  } catch (const InsecureBackendEndpointError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("http://a.example"), std::string::npos) << message;
    EXPECT_EQ(message.find("secret"), std::string::npos) << message;
  }
  EXPECT_THROW(SupabaseBackendConfig::loadAppConfig(store), InsecureBackendEndpointError);
}

TEST(SupabaseBackendConfigTest, StoredValuesAreTrimmedAndSanitised) {
  InMemoryPreferenceStore store;
  store.setString("tilora.supabase.url", "  \n https://p.example.co/rest/v1/ \n");
  store.setString("tilora.supabase.anonKey", "\n  secret-key  \n");
  const auto config = SupabaseBackendConfig::loadConfig(store);
  EXPECT_FALSE(config.isMockTransport);
  EXPECT_EQ(config.endpointURL.absoluteString(), "https://p.example.co");
  EXPECT_EQ(config.anonKey, "secret-key");
}

}  // namespace
}  // namespace tilora
