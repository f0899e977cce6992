#pragma once
// HTTP transport of the backend client: request and reply values, the
// transport's errors, reply validation and the libcurl-backed transport.
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/backend/url.hpp"
#include "core/base/json.hpp"
#include "core/base/json_fields.hpp"
// The reply rows reader, for the tables read through this transport.
#include "core/backend/supabase_reply_rows.hpp"

namespace tilora {

// Failures of the transport itself, with the platform's URL error codes.
class URLError : public std::runtime_error {
 public:
  enum class Code : int {
    unknown = -1,
    cancelled = -999,
    badURL = -1000,
    timedOut = -1001,
    unsupportedURL = -1002,
    cannotFindHost = -1003,
    cannotConnectToHost = -1004,
    networkConnectionLost = -1005,
    badServerResponse = -1011,
    // The reply is longer than the transport accepts.
    dataLengthExceedsMaximum = -1103,
    secureConnectionFailed = -1200,
    serverCertificateUntrusted = -1202,
  };

  explicit URLError(Code code, std::string detail = {});

  Code code() const { return code_; }
  int numericCode() const { return static_cast<int>(code_); }
  // The transport's own explanation (empty for badURL and badServerResponse).
  const std::string& detail() const { return detail_; }

 private:
  Code code_;
  std::string detail_;
};

// The backend client's own error domain "Tilora.Supabase": an HTTP status
// the backend refused with, or 409 for a refused raider spawn.
class SupabaseDomainError : public std::runtime_error {
 public:
  static constexpr std::string_view domain = "Tilora.Supabase";

  SupabaseDomainError(int code, std::string description);

  int code() const { return code_; }
  // The localised description: "HTTP 401: ..." and the like.
  std::string description() const { return what(); }

 private:
  int code_;
};

using HTTPHeaders = std::vector<std::pair<std::string, std::string>>;

struct HTTPRequest {
  HTTPRequest(std::string method_, URL url_, double timeoutSeconds_)
      : method(std::move(method_)), url(std::move(url_)), timeoutSeconds(timeoutSeconds_) {}

  std::string method;
  URL url;
  // In the order set; names as written.
  HTTPHeaders headers;
  std::optional<std::string> body;
  double timeoutSeconds;

  // The value of the first header with this name (case-insensitive).
  std::optional<std::string> header(std::string_view name) const;
  void setHeader(std::string name, std::string value);
};

struct HTTPResponse {
  // None when the reply is not an HTTP reply.
  std::optional<int> statusCode;
  std::string body;
  HTTPHeaders headers;
};

// Nothing for 200...299; otherwise badServerResponse for a non-HTTP reply and
// SupabaseDomainError("HTTP <status>[: <trimmed body>]") for a refused status.
void validateHTTPResponse(const HTTPResponse& response);

// Sends one request and waits for its reply. Implementations are safe to use
// from several threads at once. A stop request on `stop` aborts the transfer
// with URLError::cancelled.
class HTTPTransport {
 public:
  virtual ~HTTPTransport() = default;
  virtual HTTPResponse send(const HTTPRequest& request, std::stop_token stop) = 0;
};

// How TLS connections are checked. Verification is always on; a CA file
// only replaces the system's trust store (for example a test authority).
struct TLSSettings {
  std::optional<std::string> caFile;
};

// The options the curl transport applies to one request, kept apart so that
// what a request is sent with can be checked without sending it.
struct CurlRequestSettings {
  bool verifyPeer = true;
  bool verifyHost = true;
  std::optional<std::string> caFile;
  std::string allowedProtocols;
  bool followRedirects = false;
  long timeoutMilliseconds = 0;
  // Longest reply body taken in; a longer one ends the transfer with
  // URLError::dataLengthExceedsMaximum before more of it is held.
  std::size_t maxReplyBytes = 0;
};

class CurlHTTPTransport final : public HTTPTransport {
 public:
  // The fullest legitimate reply is one shard's 4,096 tile rows with every
  // column filled, about 3.2 MB; 8 MiB leaves room for the player list and a
  // stored world snapshot while a hostile server cannot grow us further.
  static constexpr std::size_t defaultMaxReplyBytes = std::size_t{8} << 20;

  explicit CurlHTTPTransport(TLSSettings tls = {}, std::size_t maxReplyBytes = defaultMaxReplyBytes);

  HTTPResponse send(const HTTPRequest& request, std::stop_token stop) override;

  CurlRequestSettings settingsFor(const HTTPRequest& request) const;

 private:
  TLSSettings tls_;
  std::size_t maxReplyBytes_;
};


}  // namespace tilora
