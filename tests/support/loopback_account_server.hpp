#pragma once
// An account API on the loopback interface for the account client's tests:
// the sign-in, link, refresh and server-reset paths, each answering the
// replies a test scripts for it (the canned ones below: a good sign-in, a
// wrong or expired code, 401, a 500 with an HTML page, a reply that stalls).
// An unscripted request is answered 404 with a plain-text body. Every request
// is recorded. Built on the loopback backend's server.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/json.hpp"
#include "tests/support/loopback_backend.hpp"

namespace tilora::testing {

class LoopbackAccountServer {
 public:
  static constexpr std::string_view requestLinkPath = "/api/auth/request-link";
  static constexpr std::string_view verifyPath = "/api/auth/verify";
  static constexpr std::string_view linkDevicePath = "/api/auth/link-device";
  static constexpr std::string_view refreshPath = "/api/auth/refresh";
  static constexpr std::string_view resolveLinkPath = "/api/auth/resolve-link";
  static constexpr std::string_view serverResetPath = "/api/notify/server-reset";

  // "http://127.0.0.1:<port>"
  std::string baseURL() const { return server_.baseURL(); }

  // The next `times` requests to `path` get `reply`; replies to one path are
  // used in the order scripted.
  void reply(std::string_view path, ScriptedReply reply, int times = 1);

  std::vector<RecordedRequest> requests() const { return server_.requests(); }
  std::vector<RecordedRequest> requests(std::string_view path) const { return server_.requests("POST", path); }
  // The paths requested, oldest first.
  std::vector<std::string> paths() const;
  bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::minutes(3)) const;

  // Canned replies.
  static ScriptedReply ok(Json body = Json::object());
  static ScriptedReply json(int status, Json body);
  static ScriptedReply verified(std::string userID, std::string email, std::string accessToken,
                                std::string refreshToken, std::int64_t expiresIn,
                                std::optional<std::string> linkedPlayerID = std::nullopt);
  static ScriptedReply refreshed(std::string accessToken, std::string refreshToken, std::int64_t expiresIn);
  static ScriptedReply linked(std::string status, std::optional<std::string> playerID = std::nullopt,
                              std::optional<std::string> username = std::nullopt);
  static ScriptedReply conflict(Json deviceRegion, Json accountRegion);
  static ScriptedReply wrongCode();
  static ScriptedReply expiredCode();
  static ScriptedReply unauthorized();
  static ScriptedReply htmlServerError();
  // Answers only after `delay` (long enough for a test to act meanwhile).
  static ScriptedReply stalled(std::chrono::milliseconds delay = std::chrono::seconds(30));

 private:
  LoopbackBackend server_;
};

}  // namespace tilora::testing
