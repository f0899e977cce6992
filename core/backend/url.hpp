#pragma once
// A minimal URL value: RFC 3986 reference syntax, component access, path
// appending and query building, enough for the backend's REST and realtime
// addresses.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tilora {

struct URLQueryItem {
  std::string name;
  std::optional<std::string> value;

  bool operator==(const URLQueryItem&) const = default;
};

// The parts of a URL text, each without its delimiter. `host` is present
// exactly when the text has an authority ("//...").
struct URLComponents {
  std::optional<std::string> scheme;
  std::optional<std::string> user;
  std::optional<std::string> password;
  std::optional<std::string> host;
  std::optional<std::string> port;
  std::string path;
  // Already percent-encoded.
  std::optional<std::string> query;
  std::optional<std::string> fragment;

  // Splits a text; nothing when it is no valid URL reference.
  static std::optional<URLComponents> parse(std::string_view text);
  // Reassembles the text.
  std::string string() const;
  // Replaces the query with the encoded items, in their order.
  void setQueryItems(const std::vector<URLQueryItem>& items);
  // The decoded query items, in order.
  std::vector<URLQueryItem> queryItems() const;
};

class URL {
 public:
  // Accepts an absolute or relative reference made only of the characters
  // RFC 3986 allows (percent escapes well-formed); nothing for an empty text.
  static std::optional<URL> parse(std::string_view text);

  const std::string& absoluteString() const { return text_; }
  URLComponents components() const;

  std::optional<std::string> scheme() const { return components().scheme; }
  std::optional<std::string> host() const { return components().host; }
  std::string path() const { return components().path; }

  // The path with "/" and `component` appended (no doubled "/"); characters a
  // path may not hold are percent-encoded, "/" inside `component` is kept.
  URL appendingPathComponent(std::string_view component) const;

  bool operator==(const URL&) const = default;

 private:
  explicit URL(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

namespace url {
// Percent-encodes a query name or value: unreserved characters and
// "!$'()*,;:@/?" stay literal, everything else (including "&", "=", "+",
// "#", "%", quotes, blanks and non-ASCII bytes) becomes %XX.
std::string percentEncodeQueryComponent(std::string_view text);
// Percent-encodes what a path segment may not hold; "/" stays.
std::string percentEncodePath(std::string_view text);
// Decodes %XX escapes; malformed escapes are kept as they are.
std::string percentDecode(std::string_view text);
// "localhost" (any case), an address in 127.0.0.0/8 or "[::1]" as a URL
// host holds it; names that merely resolve there do not count.
bool isLoopbackHost(std::string_view host);
}  // namespace url

}  // namespace tilora
