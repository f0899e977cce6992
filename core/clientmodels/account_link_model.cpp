/*
 * Turns account link values to and from JSON, cleans up typed addresses and codes, and decides
 * what a link should do. A session is loaded from or saved to a store through its own JSON
 * functions, and failures there become an empty result or false. The validator functions keep no
 * state: they return a usable value or nothing, and the link decision depends only on its
 * arguments.
 */
#include "core/clientmodels/account_link_model.hpp"

#include <unicode/uchar.h>

#include <utility>

#include "core/base/foreign_text.hpp"
#include "core/base/text.hpp"

namespace tilora {

// ---------------------------------------------------------------------------
// AccountLinkSession

AccountLinkSession::AccountLinkSession(std::string userId, std::string email, std::string accessToken_,
                                       std::string refreshToken_, Date expiresAt_,
                                       std::optional<std::string> linkedPlayerID_)
    : accessToken(std::move(accessToken_)),
      refreshToken(std::move(refreshToken_)),
      expiresAt(expiresAt_),
      linkedPlayerID(std::move(linkedPlayerID_)),
      userId_(std::move(userId)),
      email_(std::move(email)) {}

// The difference is negative after expiry, which also passes the test. With a leeway of 60, a
// token that has exactly 60 seconds left already needs a refresh, while one with 61 does not.
bool AccountLinkSession::needsRefresh(Date now, double leewaySeconds) const {
  return expiresAt.secondsSince(now) <= leewaySeconds;
}

std::optional<AccountLinkSession> AccountLinkSession::load(const SecureSessionStore& from) {
  const auto bytes = from.load();
  if (!bytes) return std::nullopt;
  // Both the parse and the field checks run inside this block, so malformed text and a missing
  // field that raise JsonDecodingError look the same to the caller as an empty store.
  try {
    return fromJson(json::parse(*bytes));
  } catch (const JsonDecodingError&) {
    return std::nullopt;
  }
}

bool AccountLinkSession::save(SecureSessionStore& to) const {
  std::string bytes;
  // Encoding finishes before the store is touched, so a session that cannot be encoded leaves the
  // previously stored one as it was.
  try {
    bytes = json::dump(toJson());
  } catch (const std::exception&) {
    return false;
  }
  return to.save(bytes);
}

Json AccountLinkSession::toJson() const {
  Json j = Json::object();
  json::put(j, "userId", userId_);
  json::put(j, "email", email_);
  json::put(j, "accessToken", accessToken);
  json::put(j, "refreshToken", refreshToken);
  json::put(j, "expiresAt", expiresAt);
  json::put(j, "linkedPlayerID", linkedPlayerID);
  return j;
}

AccountLinkSession AccountLinkSession::fromJson(const Json& j) {
  json::requireObject(j, "AccountLinkSession");
  // The address is the account server's text, shown in the settings; one
  // stored before replies were cleaned as they entered is cleaned here.
  return {json::require<std::string>(j, "userId"),
          text::cleanedForeignMessage(json::require<std::string>(j, "email")),
          json::require<std::string>(j, "accessToken"),  json::require<std::string>(j, "refreshToken"),
          json::require<Date>(j, "expiresAt"),           json::optional<std::string>(j, "linkedPlayerID")};
}

// ---------------------------------------------------------------------------
// Region summaries

Json AccountRegionSummary::toJson() const {
  // These keys must stay equal to the ones fromJson requires, or stored and exchanged summaries no
  // longer decode.
  Json j = Json::object();
  json::put(j, "playerId", playerId);
  json::put(j, "displayName", displayName);
  json::put(j, "tileCount", tileCount);
  json::put(j, "lrBalance", lrBalance);
  return j;
}

AccountRegionSummary AccountRegionSummary::fromJson(const Json& j) {
  json::requireObject(j, "AccountRegionSummary");
  // The values fill the members by position. Swapping the two strings or the two integers would
  // still compile, so keep the order of the struct.
  return {json::require<std::string>(j, "playerId"), json::require<std::string>(j, "displayName"),
          json::require<std::int64_t>(j, "tileCount"), json::require<std::int64_t>(j, "lrBalance")};
}

Json AccountRegionConflict::toJson() const {
  Json j = Json::object();
  json::put(j, "deviceRegion", deviceRegion);
  json::put(j, "accountRegion", accountRegion);
  return j;
}

AccountRegionConflict AccountRegionConflict::fromJson(const Json& j) {
  json::requireObject(j, "AccountRegionConflict");
  return {json::require<AccountRegionSummary>(j, "deviceRegion"),
          json::require<AccountRegionSummary>(j, "accountRegion")};
}

// ---------------------------------------------------------------------------
// Validator

namespace AccountLinkValidator {

namespace {
// Compared with the count of user-perceived characters, not with bytes.
constexpr std::size_t maxEmailLength = 254;
}  // namespace

std::optional<std::string> normalizedEmail(std::string_view typed) {
  // Trimming comes first, so a stray space around the address is forgiven, while one inside it is
  // refused further down. All later checks see the exact text that is returned.
  std::string email = text::lowercased(text::trimmed(typed));
  if (email.empty()) return std::nullopt;
  if (text::characterCount(email) > maxEmailLength) return std::nullopt;

  const auto at = email.find('@');
  if (at == std::string::npos || email.find('@', at + 1) != std::string::npos) return std::nullopt;
  // Besides requiring text on both sides, this guarantees a non-empty domain, which front() and
  // back() below rely on.
  if (at == 0 || at + 1 == email.size()) return std::nullopt;

  const std::string_view domain = std::string_view(email).substr(at + 1);
  if (domain.find('.') == std::string_view::npos || domain.front() == '.' || domain.back() == '.') {
    return std::nullopt;
  }
  // Scalars are tested rather than bytes, so multi-byte spaces such as U+3000 are found too.
  for (char32_t scalar : text::toScalars(email)) {
    if (text::isWhitespaceOrNewline(scalar)) return std::nullopt;
  }
  return email;
}

// "123 456" and "12-34-56" both give "123456". The result stays a string, so leading zeros
// survive.
std::optional<std::string> normalizedVerificationCode(std::string_view typed) {
  std::string digits;
  for (char32_t scalar : text::toScalars(typed)) {
    if (scalar >= U'0' && scalar <= U'9') {
      digits.push_back(static_cast<char>(scalar));
    } else if (u_getIntPropertyValue(static_cast<UChar32>(scalar), UCHAR_NUMERIC_TYPE) != U_NT_NONE) {
      // A digit of another script or a fraction would be sent as something
      // other than the code the player reads on screen.
      return std::nullopt;
    }
  }
  // The length is judged after dropping the other characters. A run of nine digits is refused, not
  // cut to eight.
  if (digits.size() < 6 || digits.size() > 8) return std::nullopt;
  return digits;
}

// Each side comes as a flag and an optional summary, and the two may disagree, so the branches
// consult both. Only a summary can supply a player ID, which is why a set flag alone never leads
// to a link or an adoption.
AccountLinkDecision evaluateLinkDecision(const std::optional<AccountRegionSummary>& accountRegion,
                                         bool accountHasRegion,
                                         const std::optional<AccountRegionSummary>& deviceRegion,
                                         bool deviceHasRegion, bool deviceLinkedToDifferentUser) {
  using namespace accountLinkDecision;
  // Tested first so that it outranks every other result, even when both sides name the same
  // player.
  if (deviceLinkedToDifferentUser) return RejectedAlreadyLinkedElsewhere{};

  if (accountHasRegion && deviceHasRegion) {
    // Only the player IDs are compared here. Equal IDs mean there is nothing to choose, even if
    // names or balances differ; a conflict needs both summaries to present the choice.
    if (accountRegion && deviceRegion) {
      if (accountRegion->playerId == deviceRegion->playerId) return LinkDevice{deviceRegion->playerId};
      return Conflict{AccountRegionConflict{*deviceRegion, *accountRegion}};
    }
    if (accountRegion) return AdoptAccount{accountRegion->playerId};
  } else if (accountRegion && (accountHasRegion || !deviceHasRegion)) {
    // An account summary whose flag is unset is adopted only if the device has no region either.
    // With the device flag set, control passes to the device's summary below.
    return AdoptAccount{accountRegion->playerId};
  }

  // The device's summary is enough here, whatever its flag says. NoPlayer remains when no branch
  // found a summary it could use.
  if (deviceRegion) return LinkDevice{deviceRegion->playerId};
  return NoPlayer{};
}

}  // namespace AccountLinkValidator

}  // namespace tilora
