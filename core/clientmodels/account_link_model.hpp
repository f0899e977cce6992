#pragma once
// The values of linking this device's game to an e-mail account, and the
// rules applied before any request is sent: address and code normalisation
// and the client-side link decision.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/clientmodels/secure_session_store.hpp"

namespace tilora {

// One signed-in account session.
class AccountLinkSession {
 public:
  AccountLinkSession(std::string userId, std::string email, std::string accessToken, std::string refreshToken,
                     Date expiresAt, std::optional<std::string> linkedPlayerID);

  const std::string& userId() const { return userId_; }
  const std::string& email() const { return email_; }

  std::string accessToken;
  std::string refreshToken;
  Date expiresAt;
  std::optional<std::string> linkedPlayerID;

  // True when at most `leewaySeconds` of the token's life remain, so also
  // once it has expired.
  bool needsRefresh(Date now, double leewaySeconds) const;

  // The stored session; nothing when none is stored or it does not decode
  // (the stored bytes are left in place).
  static std::optional<AccountLinkSession> load(const SecureSessionStore& from);
  // False when the session could not be written.
  bool save(SecureSessionStore& to) const;

  Json toJson() const;
  static AccountLinkSession fromJson(const Json& j);

  bool operator==(const AccountLinkSession&) const = default;

 private:
  std::string userId_;
  std::string email_;
};

// The player and holdings on one side of a link.
struct AccountRegionSummary {
  std::string playerId;
  std::string displayName;
  std::int64_t tileCount = 0;
  std::int64_t lrBalance = 0;

  Json toJson() const;
  static AccountRegionSummary fromJson(const Json& j);

  bool operator==(const AccountRegionSummary&) const = default;
};

// Both sides hold different regions; the player chooses one.
struct AccountRegionConflict {
  AccountRegionSummary deviceRegion;
  AccountRegionSummary accountRegion;

  Json toJson() const;
  static AccountRegionConflict fromJson(const Json& j);

  bool operator==(const AccountRegionConflict&) const = default;
};

// The player's answer to a conflict; the raw values go to the account API.
enum class AccountRegionChoice { keepDevice, keepAccount };

template <>
struct EnumTraits<AccountRegionChoice> {
  static constexpr std::string_view typeName = "AccountRegionChoice";
  static constexpr RawValueCase<AccountRegionChoice> cases[] = {
      {AccountRegionChoice::keepDevice, "keep_device"},
      {AccountRegionChoice::keepAccount, "keep_account"},
  };
};

namespace accountLinkDecision {
// Link the account to this device's player.
struct LinkDevice {
  std::string playerID;
  bool operator==(const LinkDevice&) const = default;
};
// Switch this device to the account's player.
struct AdoptAccount {
  std::string playerID;
  bool operator==(const AdoptAccount&) const = default;
};
struct Conflict {
  AccountRegionConflict conflict;
  bool operator==(const Conflict&) const = default;
};
struct NoPlayer {
  bool operator==(const NoPlayer&) const = default;
};
// This device is already linked to a different user.
struct RejectedAlreadyLinkedElsewhere {
  bool operator==(const RejectedAlreadyLinkedElsewhere&) const = default;
};
}  // namespace accountLinkDecision

using AccountLinkDecision =
    std::variant<accountLinkDecision::LinkDevice, accountLinkDecision::AdoptAccount, accountLinkDecision::Conflict,
                 accountLinkDecision::NoPlayer, accountLinkDecision::RejectedAlreadyLinkedElsewhere>;

// The result of a completed link request as the account service reports it.
namespace accountLinkOutcome {
struct Linked {
  std::string playerID;
  std::optional<std::string> displayName;
  bool operator==(const Linked&) const = default;
};
struct AdoptedAccount {
  std::string playerID;
  std::optional<std::string> displayName;
  bool operator==(const AdoptedAccount&) const = default;
};
struct Conflict {
  AccountRegionConflict conflict;
  bool operator==(const Conflict&) const = default;
};
struct NoPlayer {
  bool operator==(const NoPlayer&) const = default;
};
}  // namespace accountLinkOutcome

using AccountLinkOutcome = std::variant<accountLinkOutcome::Linked, accountLinkOutcome::AdoptedAccount,
                                        accountLinkOutcome::Conflict, accountLinkOutcome::NoPlayer>;

namespace AccountLinkValidator {

// The trimmed, lower-cased address, or nothing when it cannot be an address:
// empty, over 254 characters, not exactly one "@" with text on both sides, a
// domain without an inner ".", or white space inside.
std::optional<std::string> normalizedEmail(std::string_view typed);

// The 6 to 8 digits of a typed code with separators and letters dropped, or
// nothing. Only ASCII digits are accepted: a code holding any other numeric
// character is refused rather than sent in a form the player cannot see.
std::optional<std::string> normalizedVerificationCode(std::string_view typed);

// The client-side verdict on a link, before the account API is asked.
AccountLinkDecision evaluateLinkDecision(const std::optional<AccountRegionSummary>& accountRegion,
                                         bool accountHasRegion,
                                         const std::optional<AccountRegionSummary>& deviceRegion,
                                         bool deviceHasRegion, bool deviceLinkedToDifferentUser);

}  // namespace AccountLinkValidator

}  // namespace tilora
