/*
 * Builds the REST URLs and authenticated requests for the backend, sends them, and sets up and
 * tears down the shared core that holds the configuration, transport, clock and loop state. The
 * public methods mostly forward to that core. A request takes its URL from restURL or rpcURL, its
 * headers and time-out from makeRequest, and goes out through send. Checking the reply is a
 * separate call to validateHTTPResponse, as send adds no check here.
 */
#include "core/backend/supabase_game_service_client.hpp"

#include "core/backend/supabase_client_core.hpp"

namespace tilora {

namespace detail {

// The path is appended first and the result parsed again, so that the query items can be set as a
// part of their own. A failure of either parse throws badURL.
URL SupabaseClientCore::restURL(std::string_view table, const std::vector<URLQueryItem>& queryItems) const {
  std::string component = "rest/v1/";
  component.append(table);
  const URL appended = config.endpointURL.appendingPathComponent(component);
  std::optional<URLComponents> parts = URLComponents::parse(appended.absoluteString());
  if (!parts) throw URLError(URLError::Code::badURL);
  parts->setQueryItems(queryItems);
  std::optional<URL> out = URL::parse(parts->string());
  if (!out) throw URLError(URLError::Code::badURL);
  return *out;
}

URL SupabaseClientCore::rpcURL(std::string_view functionName) const {
  std::string component = "rest/v1/rpc/";
  component.append(functionName);
  return config.endpointURL.appendingPathComponent(component);
}

HTTPRequest SupabaseClientCore::makeRequest(const URL& url, std::string method, double timeoutSeconds) const {
  // The override beats the caller's value in both directions: with 0.5 set, a request asking for
  // 12 seconds gets 0.5.
  const double effective = requestTimeoutOverride.value_or(timeoutSeconds);
  HTTPRequest request(std::move(method), url, effective);
  request.headers.emplace_back("apikey", config.anonKey);
  std::string bearer = "Bearer ";
  bearer.append(config.anonKey);
  request.headers.emplace_back("Authorization", std::move(bearer));
  // The method was moved into the request above, so the test must read request.method. The
  // comparison is case-sensitive: "post" would get no Content-Type.
  if (request.method == "POST" || request.method == "PATCH") {
    request.headers.emplace_back("Content-Type", "application/json");
  }
  return request;
}

HTTPResponse SupabaseClientCore::send(const HTTPRequest& request, std::stop_token stop) const {
  // A default-constructed token can never be stopped, so the lifetime token alone is enough and no
  // callbacks are needed.
  if (!stop.stop_possible()) return transport->send(request, lifetime.get_token());
  // Either token cancels the request.
  std::stop_source combined;
  // A callback built on a token that has already stopped runs at once, so a send after shutdown
  // starts out cancelled. Both callbacks refer to `combined` and must be declared after it, so
  // that they are unregistered before it is destroyed.
  std::stop_callback fromLifetime(lifetime.get_token(), [&combined] { combined.request_stop(); });
  std::stop_callback fromCaller(stop, [&combined] { combined.request_stop(); });
  return transport->send(request, combined.get_token());
}

}  // namespace detail

SupabaseGameServiceClient::SupabaseGameServiceClient(SupabaseBackendConfig config, SupabaseClientOptions options) {
  // The fields are public; a config changed after it was built is checked again.
  SupabaseBackendConfig::requireSecureEndpoint(config.endpointURL);
  std::shared_ptr<HTTPTransport> transport =
      options.transport ? options.transport : std::make_shared<CurlHTTPTransport>(options.tls);
  const Clock& clock = options.clock ? *options.clock : systemClock();
  core_ = std::make_shared<detail::SupabaseClientCore>(std::move(config), std::move(transport),
                                                       options.pollingInterval, options.heartbeatInterval,
                                                       options.reconnectDelay, options.maxReconnectDelay,
                                                       options.requestTimeoutOverride, options.tls, clock);
  // `config` has been moved from by now; only the core's copy may be read.
  if (!core_->config.isMockTransport && core_->config.isRealtimeEnabled) core_->state.expectWebSockets();
}

SupabaseGameServiceClient::~SupabaseGameServiceClient() {
  // Nobody is told about a client that is going away.
  core_->state.setConnectionObserver(nullptr);
  core_->state.stopAllNetworkLoops();
}

void SupabaseGameServiceClient::setConnectionStateObserver(std::function<void()> observer) {
  core_->state.setConnectionObserver(std::move(observer));
}

const SupabaseBackendConfig& SupabaseGameServiceClient::config() const { return core_->config; }

std::set<std::string> SupabaseGameServiceClient::subscribedChannels() const {
  return core_->state.subscribedChannels();
}

SupabaseConnectionState SupabaseGameServiceClient::connectionState() const { return core_->state.connectionState(); }

ClientStateManager& SupabaseGameServiceClient::stateManager() { return core_->state; }
const ClientStateManager& SupabaseGameServiceClient::stateManager() const { return core_->state; }

std::shared_ptr<GameWorldEngine> SupabaseGameServiceClient::mockEngine() const { return mockEngine_; }
void SupabaseGameServiceClient::setMockEngine(std::shared_ptr<GameWorldEngine> engine) {
  mockEngine_ = std::move(engine);
}

// The lifetime stop comes first so that requests still in flight are cancelled before the loops
// are stopped. It cannot be taken back, so the client stays shut down.
void SupabaseGameServiceClient::shutdown() {
  core_->lifetime.request_stop();
  core_->state.stopAllNetworkLoops();
}

URL SupabaseGameServiceClient::restURL(std::string_view table, const std::vector<URLQueryItem>& queryItems) const {
  return core_->restURL(table, queryItems);
}

URL SupabaseGameServiceClient::rpcURL(std::string_view functionName) const { return core_->rpcURL(functionName); }

HTTPRequest SupabaseGameServiceClient::makeRequest(const URL& url, std::string method, double timeoutSeconds) const {
  return core_->makeRequest(url, std::move(method), timeoutSeconds);
}

// The full qualification is needed: a plain call would find this member itself and recurse without
// end.
void SupabaseGameServiceClient::validateHTTPResponse(const HTTPResponse& response) {
  ::tilora::validateHTTPResponse(response);
}

Date SupabaseGameServiceClient::now() const { return core_->clock.now(); }

HTTPResponse SupabaseGameServiceClient::send(const HTTPRequest& request, std::stop_token stop) const {
  return core_->send(request, stop);
}

}  // namespace tilora
