/*
 * Builds the backend settings from one of two sources: macros fixed at build time or values in the
 * preference store. Whichever is used, the result passes through the one constructor, which cleans
 * the address and key and then throws if the address is not secure. loadConfig falls back to mock
 * when a stored value is missing or unusable, and loadAppConfig takes that mock result as its
 * signal to use production.
 */
#include "core/backend/supabase_backend_config.hpp"

#include <cctype>
#include <optional>

#include "core/base/preference_store.hpp"
#include "core/base/text.hpp"

#ifndef TILORA_SUPABASE_MOCK_URL
#define TILORA_SUPABASE_MOCK_URL ""
#endif
#ifndef TILORA_SUPABASE_LIVE_LOCAL_URL
#define TILORA_SUPABASE_LIVE_LOCAL_URL ""
#endif
#ifndef TILORA_SUPABASE_PRODUCTION_URL
#define TILORA_SUPABASE_PRODUCTION_URL ""
#endif
#ifndef TILORA_SUPABASE_PRODUCTION_ANON_KEY
#define TILORA_SUPABASE_PRODUCTION_ANON_KEY ""
#endif

namespace tilora {

namespace {

// Used when a build leaves an endpoint setting empty or unusable; the
// reserved ".invalid" domain never resolves, so nothing is ever reached.
constexpr std::string_view placeholderMockURL = "https://mock.tilora.invalid";
constexpr std::string_view placeholderProductionURL = "https://backend.tilora.invalid";
constexpr std::string_view placeholderLiveLocalURL = "http://127.0.0.1:54321";

// The placeholder is dereferenced without a check, so it must be an address that URL::parse
// accepts; only the build's setting may fail to parse.
URL builtInURL(std::string_view setting, std::string_view placeholder) {
  if (auto url = URL::parse(text::trimmed(setting))) return *url;
  return *URL::parse(placeholder);
}

std::string lowercased(std::string_view textValue) {
  std::string out(textValue);
  // std::tolower is undefined for negative values other than EOF, and a non-ASCII byte in a signed
  // char is negative, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string describeEndpoint(const URL& endpoint) {
  // Scheme and host only: a user name or password in the address stays out
  // of the message.
  const URLComponents parts = endpoint.components();
  std::string out = parts.scheme.value_or("(no scheme)");
  out.append("://").append(parts.host.value_or(""));
  return out;
}

}  // namespace

InsecureBackendEndpointError::InsecureBackendEndpointError(const URL& endpoint)
    : std::invalid_argument("The backend address " + describeEndpoint(endpoint) +
                            " is refused: the key would travel in clear. Use https; plain http is allowed "
                            "only to this machine (localhost, 127.0.0.0/8, ::1).") {}

SupabaseBackendConfig::SupabaseBackendConfig(const URL& endpointURL_, std::string_view anonKey_,
                                             bool isRealtimeEnabled_, bool isMockTransport_)
    : endpointURL(sanitizeBaseURL(endpointURL_)),
      anonKey(text::trimmed(anonKey_)),
      isRealtimeEnabled(isRealtimeEnabled_),
      isMockTransport(isMockTransport_) {
  // Judges the sanitised member, not the argument, so the address checked is the one that is kept.
  requireSecureEndpoint(endpointURL);
}

bool SupabaseBackendConfig::isSecureEndpoint(const URL& url) {
  const URLComponents parts = url.components();
  if (!parts.scheme || !parts.host || parts.host->empty()) return false;
  const std::string scheme = lowercased(*parts.scheme);
  if (scheme == "https") return true;
  return scheme == "http" && url::isLoopbackHost(*parts.host);
}

void SupabaseBackendConfig::requireSecureEndpoint(const URL& url) {
  if (!isSecureEndpoint(url)) throw InsecureBackendEndpointError(url);
}

URL SupabaseBackendConfig::sanitizeBaseURL(const URL& url) {
  // The order matters: a path "/base//rest/v1/" first loses its end slash so that the suffix test
  // can match, is then cut to "/base/", and the second loop leaves "/base".
  std::string textValue = text::trimmed(url.absoluteString());
  while (!textValue.empty() && textValue.back() == '/') textValue.pop_back();
  constexpr std::string_view restSuffix = "/rest/v1";
  if (textValue.ends_with(restSuffix)) textValue.resize(textValue.size() - restSuffix.size());
  while (!textValue.empty() && textValue.back() == '/') textValue.pop_back();
  if (auto parsed = URL::parse(textValue)) return *parsed;
  return url;
}

SupabaseBackendConfig SupabaseBackendConfig::loadConfig() { return loadConfig(sharedPreferences()); }

SupabaseBackendConfig SupabaseBackendConfig::loadConfig(const PreferenceStore& preferences) {
  const std::optional<std::string> endpointText =
      preferences.stringWithLegacyFallback(supabaseURLDefaultsKey, /*emptyCountsAsMissing=*/false);
  if (!endpointText) return mock();
  const std::optional<URL> endpoint = URL::parse(text::trimmed(*endpointText));
  if (!endpoint) return mock();
  const std::optional<std::string> keyText =
      preferences.stringWithLegacyFallback(supabaseAnonKeyDefaultsKey, /*emptyCountsAsMissing=*/false);
  if (!keyText) return mock();
  const std::string key = text::trimmed(*keyText);
  // A key made of blanks is present in the store but trims to nothing, so it is treated like a
  // missing one.
  if (key.empty()) return mock();
  // The security check runs only at this point, so an insecure stored address throws only when a
  // usable key is stored with it; without one, mock has already been returned.
  return SupabaseBackendConfig(*endpoint, key, true, false);
}

SupabaseBackendConfig SupabaseBackendConfig::loadAppConfig() { return loadAppConfig(sharedPreferences()); }

SupabaseBackendConfig SupabaseBackendConfig::loadAppConfig(const PreferenceStore& preferences) {
  SupabaseBackendConfig loaded = loadConfig(preferences);
  // The mock is fully built before it is dropped, so its address must pass the security check too.
  // An exception for an insecure stored address passes through and does not lead to production.
  if (loaded.isMockTransport) return production();
  return loaded;
}

bool SupabaseBackendConfig::namesRealServer() const {
  if (isMockTransport) return false;
  const std::string host = endpointURL.host().value_or("");
  // A loopback server counts as real. The production placeholder ends in ".invalid", so a build
  // without a usable production address gets false here although isMockTransport is false.
  return !host.empty() && !host.ends_with(".invalid");
}

SupabaseBackendConfig SupabaseBackendConfig::mock() {
  return SupabaseBackendConfig(builtInURL(TILORA_SUPABASE_MOCK_URL, placeholderMockURL), "fake-pub-code", true,
                               true);
}

SupabaseBackendConfig SupabaseBackendConfig::liveLocal() {
  return SupabaseBackendConfig(builtInURL(TILORA_SUPABASE_LIVE_LOCAL_URL, placeholderLiveLocalURL),
                               "dev-demo-pass-stand-tmp", true, false);
}

SupabaseBackendConfig SupabaseBackendConfig::production() {
  return SupabaseBackendConfig(builtInURL(TILORA_SUPABASE_PRODUCTION_URL, placeholderProductionURL),
                               TILORA_SUPABASE_PRODUCTION_ANON_KEY, true, false);
}

}  // namespace tilora
