/*
 * Covers account linking from typed input to stored session. The validator tests turn an email or
 * code into a normalized value or nothing, then choose a link decision from the two regions and
 * their flags. The session tests follow one sample session through its refresh check, its JSON
 * form and the secure store, where unreadable content loads as no session. The last tests cover
 * the JSON of region conflicts and of the player's choice between regions.
 */
#include "core/clientmodels/account_link_model.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tilora {
namespace {

TEST(AccountLinkValidatorTest, NormalizedEmail) {
  struct Case {
    std::string typed;
    std::optional<std::string> expected;
  };
  // White space around the address is trimmed, including U+00A0 and U+2028, but inside it refuses
  // the whole address. Exactly one @ must have text on both sides, and the domain needs a dot that
  // is neither its first nor its last character.
  const Case cases[] = {
      {"  Player.One@Example.COM \n", "player.one@example.com"},
      {"\t\u00A0a@b.co\u2028", "a@b.co"},
      {"player one@example.com", std::nullopt},
      {"player@exam\u00A0ple.com", std::nullopt},
      {"player@exam\tple.com", std::nullopt},
      {"", std::nullopt},
      {" \n ", std::nullopt},
      {"player.example.com", std::nullopt},
      {"pla@yer@example.com", std::nullopt},
      {"@example.com", std::nullopt},
      {"player@", std::nullopt},
      {"player@localhost", std::nullopt},
      {"player@.example.com", std::nullopt},
      {"player@example.com.", std::nullopt},
      {"p.l.a.y.e.r@sub.example.com", "p.l.a.y.e.r@sub.example.com"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AccountLinkValidator::normalizedEmail(c.typed), c.expected) << "\"" << c.typed << "\"";
  }
}

TEST(AccountLinkValidatorTest, EmailLengthLimitCountsCharacters) {
  const std::string domain = "@example.com";  // 12 characters
  // 242 + 12 gives exactly 254 characters, the longest address accepted; the next check adds one
  // more and is refused.
  const std::string at254 = std::string(242, 'a') + domain;
  EXPECT_EQ(AccountLinkValidator::normalizedEmail(at254), at254);
  EXPECT_EQ(AccountLinkValidator::normalizedEmail("a" + at254), std::nullopt);
  // Surrounding white space does not count; each é counts once.
  EXPECT_TRUE(AccountLinkValidator::normalizedEmail("  " + at254 + "  ").has_value());
  // In UTF-8 each é takes two bytes, so this address is 496 bytes but 254 characters. A limit
  // counted in bytes would refuse it.
  std::string accented;
  for (int i = 0; i < 242; ++i) accented += "\u00E9";
  EXPECT_TRUE(AccountLinkValidator::normalizedEmail(accented + domain).has_value());
}

TEST(AccountLinkValidatorTest, NormalizedVerificationCode) {
  struct Case {
    std::string typed;
    std::optional<std::string> expected;
  };
  // Separators and letters are dropped, and six to eight digits must remain: "a1b2c3d4e5f6" leaves
  // 123456. A numeral outside ASCII refuses the whole text even when enough ASCII digits stand
  // beside it, as in the last two cases.
  const Case cases[] = {
      {"123 456", "123456"},
      {"12-34-56-78", "12345678"},
      {"1234567", "1234567"},
      {"a1b2c3d4e5f6", "123456"},
      {"12345", std::nullopt},
      {"123456789", std::nullopt},
      {"", std::nullopt},
      // Only ASCII digits go to the account service: other numerals are
      // refused instead of being sent unseen.
      {"\u0661\u0662\u0663\u0664\u0665\u0666", std::nullopt},
      {"12345\uFF16", std::nullopt},
      {"123456\u00BD", std::nullopt},
      {"1234567\u0968", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AccountLinkValidator::normalizedVerificationCode(c.typed), c.expected) << "\"" << c.typed << "\"";
  }
}

AccountRegionSummary region(std::string id, std::int64_t tiles = 3) { return {std::move(id), "Name", tiles, 40}; }

TEST(AccountLinkValidatorTest, LinkDecisionTable) {
  using namespace accountLinkDecision;
  const auto acct = region("acct");
  const auto dev = region("dev");
  // Shares its id with the account region but has 9 tiles instead of 3, so the first table row
  // shows that regions are matched by id and not by content.
  const auto same = region("acct", 9);
  struct Case {
    bool a;
    bool d;
    std::optional<AccountRegionSummary> account;
    std::optional<AccountRegionSummary> device;
    AccountLinkDecision expected;
  };
  // Different ids conflict only when both flags are true. With one flag true, that side is
  // preferred, and with neither, the account region wins. A lone device region is linked even with
  // its flag false, yet a lone account region whose flag is false gives NoPlayer when the device
  // flag is true.
  const Case cases[] = {
      {true, true, acct, same, LinkDevice{"acct"}},
      {true, true, acct, dev, Conflict{AccountRegionConflict{dev, acct}}},
      {true, true, acct, std::nullopt, AdoptAccount{"acct"}},
      {true, false, acct, dev, AdoptAccount{"acct"}},
      {true, false, acct, std::nullopt, AdoptAccount{"acct"}},
      {false, false, acct, dev, AdoptAccount{"acct"}},
      {false, true, acct, dev, LinkDevice{"dev"}},
      {false, true, acct, std::nullopt, NoPlayer{}},
      {true, true, std::nullopt, dev, LinkDevice{"dev"}},
      {false, false, std::nullopt, dev, LinkDevice{"dev"}},
      {true, false, std::nullopt, std::nullopt, NoPlayer{}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AccountLinkValidator::evaluateLinkDecision(c.account, c.a, c.device, c.d, false), c.expected)
        << "a=" << c.a << " d=" << c.d << " A=" << c.account.has_value() << " D=" << c.device.has_value();
  }
  // The last argument overrides the regions: these same inputs give LinkDevice in the first table
  // row, where it is false.
  EXPECT_EQ(AccountLinkValidator::evaluateLinkDecision(acct, true, same, true, true),
            AccountLinkDecision{RejectedAlreadyLinkedElsewhere{}});
}

AccountLinkSession session(std::optional<std::string> linked = std::nullopt) {
  return {"user-1", "a@b.co", "access", "refresh", Date(1000.5), std::move(linked)};
}

TEST(AccountLinkSessionTest, NeedsRefreshWithinTheLeeway) {
  const auto s = session();
  // Expiry 1000.5 less the 300 leeway is 700.5, and that instant already counts as due; half a
  // second earlier does not. With no leeway, the moment of expiry itself is due.
  EXPECT_TRUE(s.needsRefresh(Date(700.5), 300));
  EXPECT_FALSE(s.needsRefresh(Date(700.0), 300));
  EXPECT_TRUE(s.needsRefresh(Date(5000), 300));
  EXPECT_TRUE(s.needsRefresh(Date(1000.5), 0));
}

TEST(AccountLinkSessionTest, JsonForm) {
  const Json j = session().toJson();
  // With no linked player the key is left out altogether rather than written as null.
  EXPECT_EQ(j, Json::parse(R"({"userId":"user-1","email":"a@b.co","accessToken":"access",
                               "refreshToken":"refresh","expiresAt":1000.5})"));
  EXPECT_EQ(AccountLinkSession::fromJson(j), session());

  Json linked = session("player-9").toJson();
  EXPECT_EQ(linked["linkedPlayerID"], "player-9");
  EXPECT_EQ(AccountLinkSession::fromJson(linked), session("player-9"));
  // Reading is more lenient than writing: an explicit null means the same as a missing key.
  linked["linkedPlayerID"] = nullptr;
  EXPECT_EQ(AccountLinkSession::fromJson(linked), session());

  for (const char* key : {"userId", "email", "accessToken", "refreshToken", "expiresAt"}) {
    Json missing = j;
    missing.erase(key);
    EXPECT_THROW(AccountLinkSession::fromJson(missing), JsonDecodingError) << key;
  }
  Json wrong = j;
  // The expiry is a plain number in this format, so a date string is refused, not converted.
  wrong["expiresAt"] = "2024-01-01T00:00:00Z";
  EXPECT_THROW(AccountLinkSession::fromJson(wrong), JsonDecodingError);
}

TEST(AccountLinkSessionTest, StoredInTheSecureStore) {
  InMemorySecureSessionStore store;
  EXPECT_EQ(AccountLinkSession::load(store), std::nullopt);

  EXPECT_TRUE(session("player-9").save(store));
  EXPECT_EQ(AccountLinkSession::load(store), session("player-9"));

  // This is valid JSON but not a session: userId has the wrong type and the other keys are
  // missing. Loading gives nothing without throwing, and the stored text stays as it was.
  ASSERT_TRUE(store.save("{\"userId\":1}"));
  EXPECT_EQ(AccountLinkSession::load(store), std::nullopt);
  EXPECT_EQ(store.load(), "{\"userId\":1}");

  EXPECT_TRUE(store.remove());
  EXPECT_EQ(store.load(), std::nullopt);
  EXPECT_EQ(SecureSessionStore::serviceName, "app.tilora.account.session.v1");
}

TEST(AccountLinkSessionTest, AStoredAddressIsCleanedAsRead) {
  // Stored whole by a version that took the account server's reply as sent.
  Json j = session().toJson();
  // The leading direction override disappears, the escape character becomes U+FFFD, and the
  // carriage return and line feed become a single space. The long tail is cut and closed with an
  // ellipsis, keeping the result under 400 bytes.
  j["email"] = "\u202Ea@b.co\x1B\r\n" + std::string(100000, 'x');
  const std::string read = AccountLinkSession::fromJson(j).email();
  EXPECT_TRUE(read.starts_with("a@b.co\uFFFD xxx")) << read.substr(0, 20);
  EXPECT_LT(read.size(), 400u);
  EXPECT_TRUE(read.ends_with("\u2026"));
}

TEST(AccountLinkModelTest, SummariesConflictsAndChoices) {
  const AccountRegionConflict conflict{region("dev"), region("acct")};
  const Json j = conflict.toJson();
  EXPECT_EQ(j["deviceRegion"],
            Json::parse(R"({"playerId":"dev","displayName":"Name","tileCount":3,"lrBalance":40})"));
  EXPECT_EQ(AccountRegionConflict::fromJson(j), conflict);

  Json noTiles = j;
  noTiles["accountRegion"].erase("tileCount");
  EXPECT_THROW(AccountRegionConflict::fromJson(noTiles), JsonDecodingError);
  Json fractional = j;
  // Balances are whole numbers, so a fraction is an error instead of being rounded or cut to 2.
  fractional["deviceRegion"]["lrBalance"] = 2.5;
  EXPECT_THROW(AccountRegionConflict::fromJson(fractional), JsonDecodingError);

  EXPECT_EQ(json::encode(AccountRegionChoice::keepDevice), "keep_device");
  EXPECT_EQ(json::decode<AccountRegionChoice>(Json("keep_account")), AccountRegionChoice::keepAccount);
  // Only the snake_case spelling is accepted; the enumerator's own name is not an alias.
  EXPECT_THROW(json::decode<AccountRegionChoice>(Json("keepAccount")), JsonDecodingError);
}

}  // namespace
}  // namespace tilora
