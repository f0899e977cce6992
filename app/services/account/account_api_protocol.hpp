#pragma once
// The wire of the account API: the base address, how one POST is built and
// how its reply is read, the client's refusal errors with the texts the
// account sheet shows, and the reply records of each endpoint. Everything
// here is plain and synchronous; the account service runs it on the worker
// pool.
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/backend/supabase_transport.hpp"
#include "core/backend/url.hpp"
#include "core/base/json.hpp"
#include "core/clientmodels/account_link_model.hpp"

namespace tilora {
class PreferenceStore;
}

namespace tilora::app {

// The account client's own refusals. Equal when the case matches and, for
// serverError, the text too.
class AccountLinkError : public std::runtime_error {
 public:
  enum class Kind { serverError, invalidEmail, invalidCode, missingSession, invalidResponse, notSetUp };

  explicit AccountLinkError(Kind kind, std::string serverText = {});
  static AccountLinkError server(std::string text) { return AccountLinkError(Kind::serverError, std::move(text)); }

  Kind kind() const { return kind_; }
  // The text the player sees.
  std::string message() const { return what(); }

  bool operator==(const AccountLinkError& other) const {
    return kind_ == other.kind_ && (kind_ != Kind::serverError || message() == other.message());
  }

 private:
  Kind kind_;
};

// The text shown for any failure of an account request: the refusal's own
// message, a short line saying the server could not be reached (the
// transport's own description goes to the log, see technicalDescription), or
// a generic line for a reply that did not decode.
std::string userFacingDescription(const std::exception_ptr& error);
// What went wrong in the transport's or decoder's own words, for the log.
std::string technicalDescription(const std::exception_ptr& error);

namespace account_api {

inline constexpr std::string_view apiBaseURLDefaultsKey = "tilora.account.apiBaseURL";
// The build's account endpoint.
inline constexpr std::string_view defaultEndpoint = "https://account.tilora.app";
inline constexpr double requestTimeoutSeconds = 15.0;

// The address every request goes under, read afresh each time. A blank or
// unreadable setting gives the default endpoint, and so does one that would
// send codes and tokens in the clear: only https is taken, or http to a
// loopback host.
URL baseURL(const PreferenceStore& preferences);
URL baseURLFromSetting(const std::optional<std::string>& setting);

// Whether requests have anywhere to go: an accepted address under the
// setting, or a game server set up for this program, whose accounts live at
// the default endpoint. Without either, nothing is sent and every request
// fails at once with notSetUp.
bool isSetUp(const PreferenceStore& preferences);

// One POST with a compact JSON body; "Authorization" only for a non-empty
// token.
HTTPRequest buildRequest(const URL& base, std::string_view path, const Json& body,
                         const std::optional<std::string>& bearerToken, double timeoutSeconds = requestTimeoutSeconds);

// The body of a 2xx reply; otherwise throws invalidResponse (not HTTP) or
// serverError with the server's "error" text or "Request failed (HTTP n).".
std::string readReply(const HTTPResponse& response);

// Sends and reads one request; transport errors pass unchanged.
std::string post(HTTPTransport& transport, const URL& base, std::string_view path, const Json& body,
                 const std::optional<std::string>& bearerToken, std::stop_token stop,
                 double timeoutSeconds = requestTimeoutSeconds);

// The reply records. Decoding failures throw JsonDecodingError.
struct AuthUser {
  std::string id;
  std::string email;
};
struct AuthSession {
  std::string accessToken;
  std::string refreshToken;
  std::int64_t expiresIn = 0;
};
struct LinkedPlayer {
  std::string id;
  std::optional<std::string> username;
};
struct VerifyReply {
  AuthUser user;
  std::optional<LinkedPlayer> player;
  std::optional<AuthSession> session;
};
struct RefreshReply {
  AuthUser user;
  AuthSession session;
};
struct LinkDeviceReply {
  std::string status;
  std::optional<LinkedPlayer> player;
  std::optional<AccountRegionSummary> deviceRegion;
  std::optional<AccountRegionSummary> accountRegion;
};

VerifyReply decodeVerifyReply(std::string_view body);
RefreshReply decodeRefreshReply(std::string_view body);
LinkDeviceReply decodeLinkDeviceReply(std::string_view body);

// The request bodies.
Json requestLinkBody(std::string_view normalizedEmail);
Json verifyBody(std::string_view normalizedEmail, std::string_view codeDigits);
Json linkDeviceBody(std::string_view devicePlayerID);
Json refreshBody(std::string_view refreshToken);
Json resolveLinkBody(std::string_view devicePlayerID, AccountRegionChoice choice);
Json serverResetBody(std::string_view source, std::string_view triggeredBy);

// A session's lifetime: at least 300 s, and at most 30 days however long
// the server says, so that no reply can push the expiry out of range.
inline constexpr double minimumLifetimeSeconds = 300.0;
inline constexpr double maximumLifetimeSeconds = 30.0 * 24 * 3600;
Date expiryInstant(Date receivedAt, std::int64_t expiresIn);

}  // namespace account_api
}  // namespace tilora::app
