#pragma once
// Where the hosted backend lives, which anonymous key to send, and whether
// the realtime feed runs or the in-memory mock backend answers instead.
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/backend/url.hpp"

namespace tilora {

class PreferenceStore;

// Every request carries the anonymous key and the authorisation header, so an
// endpoint that would send them in clear over the network is refused.
class InsecureBackendEndpointError : public std::invalid_argument {
 public:
  explicit InsecureBackendEndpointError(const URL& endpoint);
};

struct SupabaseBackendConfig {
  // The endpoint is kept sanitised and the key trimmed; an endpoint that is
  // not secure (see isSecureEndpoint) throws InsecureBackendEndpointError.
  SupabaseBackendConfig(const URL& endpointURL, std::string_view anonKey, bool isRealtimeEnabled,
                        bool isMockTransport);

  URL endpointURL;
  std::string anonKey;
  bool isRealtimeEnabled;
  bool isMockTransport;

  static constexpr std::string_view supabaseURLDefaultsKey = "tilora.supabase.url";
  static constexpr std::string_view supabaseAnonKeyDefaultsKey = "tilora.supabase.anonKey";
  static constexpr std::string_view legacySupabaseURLDefaultsKey = "brevani.supabase.url";
  static constexpr std::string_view legacySupabaseAnonKeyDefaultsKey = "brevani.supabase.anonKey";

  // Trims, strips trailing "/" and one trailing "/rest/v1"; the input comes
  // back unchanged when the result no longer parses.
  static URL sanitizeBaseURL(const URL& url);

  // https to any host; plain http only to this machine (localhost,
  // 127.0.0.0/8, ::1), where nothing crosses the network.
  static bool isSecureEndpoint(const URL& url);
  // Throws InsecureBackendEndpointError unless isSecureEndpoint.
  static void requireSecureEndpoint(const URL& url);

  // The user's stored endpoint and key, or `mock` when either is unusable.
  // A stored endpoint that is not secure throws InsecureBackendEndpointError
  // rather than being replaced silently.
  static SupabaseBackendConfig loadConfig();
  static SupabaseBackendConfig loadConfig(const PreferenceStore& preferences);
  // `loadConfig()`, with `production` in place of a mock result.
  static SupabaseBackendConfig loadAppConfig();
  static SupabaseBackendConfig loadAppConfig(const PreferenceStore& preferences);

  static SupabaseBackendConfig mock();
  static SupabaseBackendConfig liveLocal();
  static SupabaseBackendConfig production();

  // A real server to reach: not the mock, and not a built-in placeholder
  // (those sit under the reserved ".invalid" domain, which never resolves).
  bool namesRealServer() const;

  bool operator==(const SupabaseBackendConfig&) const = default;
};

}  // namespace tilora
