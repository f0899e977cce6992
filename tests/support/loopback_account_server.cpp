// The loopback account API; see loopback_account_server.hpp.
#include "tests/support/loopback_account_server.hpp"

namespace tilora::testing {

// Scripts are registered for POST only; a GET to the same path still gets the 404.
void LoopbackAccountServer::reply(std::string_view path, ScriptedReply reply, int times) {
  server_.script("POST", std::string(path), std::move(reply), times);
}

// Lists requests of every method, without their query strings.
std::vector<std::string> LoopbackAccountServer::paths() const {
  std::vector<std::string> out;
  for (const auto& request : server_.requests()) out.push_back(request.path);
  return out;
}

// The count covers all requests recorded since the server started, not since this call. Returns
// false if the time runs out first.
bool LoopbackAccountServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
  return server_.waitForRequests([count](const auto& requests) { return requests.size() >= count; }, timeout);
}

ScriptedReply LoopbackAccountServer::ok(Json body) { return json(200, std::move(body)); }

// Sets only the status and body; the content type, delay and other settings keep their
// ScriptedReply defaults.
ScriptedReply LoopbackAccountServer::json(int status, Json body) {
  ScriptedReply reply;
  reply.status = status;
  reply.body = body.dump();
  return reply;
}

ScriptedReply LoopbackAccountServer::verified(std::string userID, std::string email, std::string accessToken,
                                              std::string refreshToken, std::int64_t expiresIn,
                                              std::optional<std::string> linkedPlayerID) {
  Json body = {{"ok", true},
               {"user", {{"id", userID}, {"email", email}}},
               {"session", {{"accessToken", accessToken}, {"refreshToken", refreshToken}, {"expiresIn", expiresIn}}}};
  // Without a linked player the "player" key is absent, not null; with one, the username is an
  // explicit null.
  if (linkedPlayerID) body["player"] = {{"id", *linkedPlayerID}, {"username", nullptr}};
  return ok(std::move(body));
}

// The user fields are filler, so a client that took its identity from a refresh would show
// "ignored" in a test.
ScriptedReply LoopbackAccountServer::refreshed(std::string accessToken, std::string refreshToken,
                                               std::int64_t expiresIn) {
  return ok({{"ok", true},
             {"user", {{"id", "ignored"}, {"email", "ignored@example.test"}}},
             {"session", {{"accessToken", accessToken}, {"refreshToken", refreshToken}, {"expiresIn", expiresIn}}}});
}

// A username counts only together with a player id. Without the id no "player" object is written
// and the username is dropped.
ScriptedReply LoopbackAccountServer::linked(std::string status, std::optional<std::string> playerID,
                                            std::optional<std::string> username) {
  Json body = {{"ok", true}, {"status", status}};
  if (playerID) {
    body["player"] = {{"id", *playerID}};
    if (username) body["player"]["username"] = *username;
  }
  return ok(std::move(body));
}

// The conflict is told by the "status" field; the HTTP status is still 200.
ScriptedReply LoopbackAccountServer::conflict(Json deviceRegion, Json accountRegion) {
  return ok({{"ok", true}, {"status", "conflict"}, {"deviceRegion", deviceRegion}, {"accountRegion", accountRegion}});
}

ScriptedReply LoopbackAccountServer::wrongCode() { return json(400, {{"error", "Invalid verification code."}}); }

ScriptedReply LoopbackAccountServer::expiredCode() {
  return json(410, {{"error", "This code has expired. Request a new one."}});
}

ScriptedReply LoopbackAccountServer::unauthorized() { return json(401, {{"error", "Session expired."}}); }

// Built by hand because json() would quote the page as a JSON string and leave the content type
// unset.
ScriptedReply LoopbackAccountServer::htmlServerError() {
  ScriptedReply reply;
  reply.status = 500;
  reply.contentType = "text/html";
  reply.body = "<html><body><h1>500 Internal Server Error</h1><img src=\"https://evil.test/x.png\"></body></html>";
  return reply;
}

// The wait comes before any byte of the reply, but the request is already recorded, so
// waitForRequests can return while the client is still waiting.
ScriptedReply LoopbackAccountServer::stalled(std::chrono::milliseconds delay) {
  ScriptedReply reply = ok({{"ok", true}});
  reply.delay = delay;
  return reply;
}

}  // namespace tilora::testing
