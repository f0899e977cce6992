/*
 * Holds the fixed settings of one backend client together with its mutable state and stop source,
 * and offers the steps that turn a table or procedure name into a sent request. A URL from restURL
 * or rpcURL goes into makeRequest, and the request that comes out goes to send.
 */
#pragma once
// The shared part of a backend client that its background loops hold weakly:
// configuration, transport and state. Internal to the backend client.
#include <memory>
#include <stop_token>
#include <string_view>
#include <vector>

#include "core/backend/client_state_manager.hpp"
#include "core/backend/supabase_backend_config.hpp"
#include "core/backend/supabase_transport.hpp"

namespace tilora {
struct SupabaseClientOptions;
}

namespace tilora::detail {

struct SupabaseClientCore {
  SupabaseClientCore(SupabaseBackendConfig config_, std::shared_ptr<HTTPTransport> transport_,
                     std::chrono::milliseconds pollingInterval_, std::chrono::milliseconds heartbeatInterval_,
                     std::chrono::milliseconds reconnectDelay_, std::chrono::milliseconds maxReconnectDelay_,
                     std::optional<double> requestTimeoutOverride_, TLSSettings tls_, const Clock& clock_)
      : config(std::move(config_)),
        transport(std::move(transport_)),
        pollingInterval(pollingInterval_),
        heartbeatInterval(heartbeatInterval_),
        reconnectDelay(reconnectDelay_),
        maxReconnectDelay(maxReconnectDelay_),
        requestTimeoutOverride(requestTimeoutOverride_),
        tls(std::move(tls_)),
        clock(clock_) {}

  // Const from here to tls, so a value read by one loop cannot change under another, and a core
  // cannot be assigned to.
  const SupabaseBackendConfig config;
  const std::shared_ptr<HTTPTransport> transport;
  const std::chrono::milliseconds pollingInterval;
  const std::chrono::milliseconds heartbeatInterval;
  const std::chrono::milliseconds reconnectDelay;
  const std::chrono::milliseconds maxReconnectDelay;
  const std::optional<double> requestTimeoutOverride;
  const TLSSettings tls;
  // Held by reference and not owned: the clock given to the constructor must outlive this core,
  // also while a loop has locked its weak pointer.
  const Clock& clock;
  ClientStateManager state;
  // A stop request cannot be taken back, so a core whose lifetime was stopped stays stopped.
  std::stop_source lifetime;

  URL restURL(std::string_view table, const std::vector<URLQueryItem>& queryItems) const;
  URL rpcURL(std::string_view functionName) const;
  HTTPRequest makeRequest(const URL& url, std::string method, double timeoutSeconds) const;
  // Sends with the client's lifetime token and, when given, `stop` as well.
  HTTPResponse send(const HTTPRequest& request, std::stop_token stop = {}) const;
};

}  // namespace tilora::detail
