// The account API's wire; see account_api_protocol.hpp.
#include "app/services/account/account_api_protocol.hpp"

#include <algorithm>
#include <cmath>

#include "core/backend/supabase_backend_config.hpp"
#include "core/base/foreign_text.hpp"
#include "core/base/preference_store.hpp"
#include "core/base/text.hpp"
#include "core/model/display_name_validator.hpp"

namespace tilora::app {

namespace {

// serverText is used only for serverError; the other kinds ignore it and give a fixed sentence.
// The switch has no default, so a compiler can warn when a new kind lacks a text, and the return
// after it covers a value outside the enumerators.
std::string messageFor(AccountLinkError::Kind kind, std::string serverText) {
  switch (kind) {
    case AccountLinkError::Kind::serverError:
      return serverText;
    case AccountLinkError::Kind::invalidEmail:
      return "Enter a valid email address.";
    case AccountLinkError::Kind::invalidCode:
      return "Enter the 8-digit code from your email.";
    case AccountLinkError::Kind::missingSession:
      return "Sign in with your verification code first.";
    case AccountLinkError::Kind::invalidResponse:
      return "Unexpected response from server.";
    case AccountLinkError::Kind::notSetUp:
      return "No game server is set up: accounts and sign-in are unavailable, and your progress stays on this "
             "device.";
  }
  return serverText;
}

std::string transportDescription(const URLError& error) {
  switch (error.code()) {
    case URLError::Code::timedOut:
      return "The request timed out.";
    case URLError::Code::cannotFindHost:
      return "A server with the specified hostname could not be found.";
    case URLError::Code::cannotConnectToHost:
      return "Could not connect to the server.";
    case URLError::Code::networkConnectionLost:
      return "The network connection was lost.";
    case URLError::Code::cancelled:
      return "The request was cancelled.";
    case URLError::Code::secureConnectionFailed:
    case URLError::Code::serverCertificateUntrusted:
      return "A secure connection to the server cannot be made.";
    case URLError::Code::badServerResponse:
      return "The server returned a bad response.";
    default:
      return "The request could not be completed.";
  }
}

// Strips slashes from both ends only, so "/api/auth/verify/" becomes "api/auth/verify" with its
// inner slashes kept.
std::string strippedSlashes(std::string_view text) {
  std::size_t first = text.find_first_not_of('/');
  // Empty text or nothing but slashes ends here; otherwise substr would be called with npos as its
  // start and throw.
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of('/');
  return std::string(text.substr(first, last - first + 1));
}

// The scheme is compared in lower case, so "HTTPS" is accepted too. An address without a scheme or
// with an empty host is refused before the scheme counts.
bool isAcceptedBase(const URL& url) {
  const auto scheme = url.scheme();
  const auto host = url.host();
  if (!scheme || !host || host->empty()) return false;
  const std::string lower = text::lowercased(*scheme);
  if (lower == "https") return true;
  return lower == "http" && url::isLoopbackHost(*host);
}

// The parse result is dereferenced unchecked, so defaultEndpoint must stay an address that
// URL::parse accepts.
URL defaultBase() { return *URL::parse(account_api::defaultEndpoint); }

// Names the account server sends are shown in the sheets.
constexpr auto nameLength = static_cast<std::size_t>(PlayerDisplayNameValidator::maxLength);

// The id is passed on exactly as received, because the service compares it to tell whether two
// sessions have the same owner.
account_api::AuthUser decodeUser(const Json& j) {
  json::requireObject(j, "AuthUserDTO");
  // The address is shown in the settings as the server spells it: cleaned and
  // bounded like any text from it (a real address passes unchanged).
  return {json::require<std::string>(j, "id"), text::cleanedForeignMessage(json::require<std::string>(j, "email"))};
}

// Tokens are kept byte for byte, since they are sent back to the server. expiresIn is a number of
// seconds counted from the reply; expiryInstant turns it into a point in time.
account_api::AuthSession decodeSession(const Json& j) {
  json::requireObject(j, "AuthSessionDTO");
  return {json::require<std::string>(j, "accessToken"), json::require<std::string>(j, "refreshToken"),
          json::require<std::int64_t>(j, "expiresIn")};
}

account_api::LinkedPlayer decodePlayer(const Json& j) {
  json::requireObject(j, "LinkedPlayerDTO");
  auto username = json::optional<std::string>(j, "username");
  if (username) username = text::cleanedForeignText(*username, nameLength);
  return {json::require<std::string>(j, "id"), std::move(username)};
}

// A missing key and an explicit null both mean "no record". A record that is present but malformed
// still throws, so a damaged session is not mistaken for an absent one.
template <class T, class Decode>
std::optional<T> optionalRecord(const Json& object, std::string_view key, Decode decode) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  try {
    return decode(*it);
  } catch (const JsonDecodingError& e) {
    // The outer key is added on the way up, so a fault inside "player" can be told from the same
    // fault inside "user".
    throw e.prefixed(key);
  }
}

// Only a missing key is caught here. A null value goes on to the decoder, which demands an object.
template <class Decode>
auto requiredRecord(const Json& object, std::string_view key, Decode decode) {
  auto it = object.find(key);
  if (it == object.end()) throw JsonDecodingError("missing required key", std::string(key));
  try {
    return decode(*it);
  } catch (const JsonDecodingError& e) {
    throw e.prefixed(key);
  }
}

}  // namespace

AccountLinkError::AccountLinkError(Kind kind, std::string serverText)
    : std::runtime_error(messageFor(kind, std::move(serverText))), kind_(kind) {}

// Rethrows the stored exception to sort it by type. The specific handlers must come before
// std::exception: AccountLinkError derives from it, and a general handler placed first would take
// its errors. A null pointer gives an empty text.
std::string userFacingDescription(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const AccountLinkError& e) {
    return e.message();
  } catch (const URLError& e) {
    if (e.code() == URLError::Code::timedOut) return "The account server didn't answer in time. Try again.";
    return "Couldn't reach the account server. Check your connection and try again.";
  } catch (const JsonDecodingError&) {
    return "The data couldn't be read because it isn't in the correct format.";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "The request could not be completed.";
  }
}

std::string technicalDescription(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const URLError& e) {
    // Joins the plain phrase with the error's own what(), so the log keeps the detail that the
    // phrase leaves out.
    return transportDescription(e) + " (" + e.what() + ")";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

namespace account_api {

// Blanks are trimmed before slashes, because a trailing space would otherwise shield the slash in
// front of it. A setting made only of slashes becomes empty, has no scheme or host, and so ends at
// the default.
URL baseURLFromSetting(const std::optional<std::string>& setting) {
  std::string text = setting ? text::trimmed(*setting) : std::string();
  if (text.empty()) return defaultBase();
  text = strippedSlashes(text);
  const auto parsed = URL::parse(text);
  if (!parsed || !isAcceptedBase(*parsed)) return defaultBase();
  return *parsed;
}

URL baseURL(const PreferenceStore& preferences) { return baseURLFromSetting(preferences.string(apiBaseURLDefaultsKey)); }

// The setting goes through the same trimming, stripping and acceptance test as in
// baseURLFromSetting. Keep the two in step, or this answer and the address really used will
// disagree.
bool isSetUp(const PreferenceStore& preferences) {
  if (const auto setting = preferences.string(apiBaseURLDefaultsKey)) {
    const auto parsed = URL::parse(strippedSlashes(text::trimmed(*setting)));
    if (parsed && isAcceptedBase(*parsed)) return true;
  }
  // Reached with no setting or a refused one. If the game server counts as real, requests then go
  // to the default endpoint, which is what baseURLFromSetting returns in both cases.
  try {
    return SupabaseBackendConfig::loadAppConfig(preferences).namesRealServer();
  } catch (const InsecureBackendEndpointError&) {
    return false;
  }
}

HTTPRequest buildRequest(const URL& base, std::string_view path, const Json& body,
                         const std::optional<std::string>& bearerToken, double timeoutSeconds) {
  // Serialised first: a body that cannot be written fails before anything is sent.
  std::string bytes = json::dump(body);
  // Callers write paths with a leading slash; it is removed so that the path is joined as a
  // relative component.
  HTTPRequest request("POST", base.appendingPathComponent(strippedSlashes(path)), timeoutSeconds);
  request.setHeader("Content-Type", "application/json");
  request.setHeader("Accept", "application/json");
  // A session made by setLinkedSession has an empty access token, so its requests go out without
  // this header.
  if (bearerToken && !bearerToken->empty()) request.setHeader("Authorization", "Bearer " + *bearerToken);
  request.body = std::move(bytes);
  return request;
}

std::string readReply(const HTTPResponse& response) {
  if (!response.statusCode) throw AccountLinkError(AccountLinkError::Kind::invalidResponse);
  const int status = *response.statusCode;
  // The body is returned undecoded, even when empty, as with a 204. Any status outside 200 to 299
  // is a failure here, a 302 included.
  if (status >= 200 && status <= 299) return response.body;
  try {
    const Json parsed = json::parse(response.body);
    if (parsed.is_object()) {
      // Shown in the account sheet: one line of bounded length.
      const auto text = json::optional<std::string>(parsed, "error");
      // This throw leaves the function although it stands inside the try, because the handler
      // below takes only JsonDecodingError. An "error" that is missing, or empty once cleaned,
      // falls through to the generic text.
      if (const std::string shown = text ? text::cleanedForeignMessage(*text) : std::string(); !shown.empty()) {
        throw AccountLinkError::server(shown);
      }
    }
  } catch (const JsonDecodingError&) {
    // Not the error record (an HTML page, say): the generic text below.
  }
  // A 503 with an HTML page, for example, gives "Request failed (HTTP 503).".
  throw AccountLinkError::server("Request failed (HTTP " + std::to_string(status) + ").");
}

std::string post(HTTPTransport& transport, const URL& base, std::string_view path, const Json& body,
                 const std::optional<std::string>& bearerToken, std::stop_token stop, double timeoutSeconds) {
  const HTTPRequest request = buildRequest(base, path, body, bearerToken, timeoutSeconds);
  return readReply(transport.send(request, stop));
}

// The session is optional at this level; verifyCodeAndLink is what refuses a reply without one.
VerifyReply decodeVerifyReply(std::string_view body) {
  const Json j = json::parse(body);
  json::requireObject(j, "VerifyResponseDTO");
  (void)json::require<bool>(j, "ok");
  return {requiredRecord(j, "user", decodeUser), optionalRecord<LinkedPlayer>(j, "player", decodePlayer),
          optionalRecord<AuthSession>(j, "session", decodeSession)};
}

// Unlike in the verify reply, the session is required: a renewal without new tokens would leave
// nothing to store.
RefreshReply decodeRefreshReply(std::string_view body) {
  const Json j = json::parse(body);
  json::requireObject(j, "RefreshResponseDTO");
  (void)json::require<bool>(j, "ok");
  return {requiredRecord(j, "user", decodeUser), requiredRecord(j, "session", decodeSession)};
}

LinkDeviceReply decodeLinkDeviceReply(std::string_view body) {
  const Json j = json::parse(body);
  json::requireObject(j, "LinkDeviceResponseDTO");
  (void)json::require<bool>(j, "ok");
  // Region names are shown to the player, so they get the same cleaning and length limit as
  // usernames. Both regions share this decoder.
  auto summary = [](const Json& value) {
    AccountRegionSummary region = AccountRegionSummary::fromJson(value);
    region.displayName = text::cleanedForeignText(region.displayName, nameLength);
    return region;
  };
  // The status stays a plain string here; applyLinkResponse gives it meaning, so an unknown status
  // does not fail decoding.
  return {json::require<std::string>(j, "status"), optionalRecord<LinkedPlayer>(j, "player", decodePlayer),
          optionalRecord<AccountRegionSummary>(j, "deviceRegion", summary),
          optionalRecord<AccountRegionSummary>(j, "accountRegion", summary)};
}

Json requestLinkBody(std::string_view normalizedEmail) {
  return Json{{"email", normalizedEmail}, {"platforms", Json::array({"macos"})}, {"source", "native-macos"}};
}

// includeSession asks for the tokens along with the verification; the sign-in flow cannot continue
// without them.
Json verifyBody(std::string_view normalizedEmail, std::string_view codeDigits) {
  return Json{{"email", normalizedEmail}, {"code", codeDigits}, {"includeSession", true}};
}

Json linkDeviceBody(std::string_view devicePlayerID) { return Json{{"devicePlayerId", devicePlayerID}}; }

Json refreshBody(std::string_view refreshToken) { return Json{{"refreshToken", refreshToken}}; }

Json resolveLinkBody(std::string_view devicePlayerID, AccountRegionChoice choice) {
  return Json{{"devicePlayerId", devicePlayerID}, {"choice", json::encode(choice)}};
}

Json serverResetBody(std::string_view source, std::string_view triggeredBy) {
  return Json{{"source", source}, {"triggeredBy", triggeredBy}};
}

// The count becomes a double before clamping, so a huge value cannot overflow. For example, 0 or
// -5 gives 300 s, 3600 stays 3600, and 10000000 is cut to 2592000 s, which is 30 days.
Date expiryInstant(Date receivedAt, std::int64_t expiresIn) {
  const double lifetime = std::clamp(static_cast<double>(expiresIn), minimumLifetimeSeconds, maximumLifetimeSeconds);
  return receivedAt.addingSeconds(lifetime);
}

}  // namespace account_api
}  // namespace tilora::app
