/*
 * Splits URL text into components, joins them again and handles percent escapes. Components keep
 * their escapes as written; decoding happens in queryItems, and encoding where query items or a
 * path component are added. URL::parse accepts just the text that URLComponents::parse takes, and
 * URL::components relies on this when it parses the stored text again. Code that builds a URL
 * directly must therefore give it text that parses.
 */
#include "core/backend/url.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cctype>

namespace tilora {

namespace {

bool isUnreserved(unsigned char c) {
  return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

// The path encoder leaves all of these literal; the query encoder has its own list, without "&",
// "+" and "=".
bool isSubDelim(unsigned char c) {
  switch (c) {
    case '!': case '$': case '&': case '\'': case '(': case ')':
    case '*': case '+': case ',': case ';': case '=':
      return true;
    default:
      return false;
  }
}

bool isHexDigit(unsigned char c) { return std::isxdigit(c) != 0; }

// Every character is one a URL may hold and every "%" starts an escape.
bool hasOnlyURLCharacters(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '%') {
      // Both digits must lie inside the text: "a%41" passes, while "a%4" is refused.
      if (i + 2 >= text.size()) return false;
      if (!isHexDigit(static_cast<unsigned char>(text[i + 1])) ||
          !isHexDigit(static_cast<unsigned char>(text[i + 2])))
        return false;
      i += 2;
      continue;
    }
    if (isUnreserved(c) || isSubDelim(c)) continue;
    switch (c) {
      case ':': case '/': case '?': case '#': case '[': case ']': case '@':
        continue;
      default:
        return false;
    }
  }
  return true;
}

const char* const hexDigits = "0123456789ABCDEF";

void appendEscape(std::string& out, unsigned char c) {
  out.push_back('%');
  // The high half of the byte comes first: a space, 0x20, becomes "%20". An unsigned argument
  // keeps both indexes within 0 to 15.
  out.push_back(hexDigits[c >> 4]);
  out.push_back(hexDigits[c & 0x0F]);
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<URLComponents> URLComponents::parse(std::string_view text) {
  if (!hasOnlyURLCharacters(text)) return std::nullopt;
  URLComponents out;
  std::string_view rest = text;

  // Fragment first: it may hold "?" and "/" but no further "#".
  if (auto hash = rest.find('#'); hash != std::string_view::npos) {
    std::string_view fragment = rest.substr(hash + 1);
    if (fragment.find('#') != std::string_view::npos) return std::nullopt;
    out.fragment = std::string(fragment);
    rest = rest.substr(0, hash);
  }
  if (auto question = rest.find('?'); question != std::string_view::npos) {
    // Later "?" characters stay in the query. "a?" gives a query that is present but empty, so
    // string() writes the "?" back.
    out.query = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }

  // A scheme is a letter followed by letters, digits, "+", "-" or "." up to
  // the first ":" that comes before any "/".
  if (auto colon = rest.find(':'); colon != std::string_view::npos && colon > 0) {
    std::string_view candidate = rest.substr(0, colon);
    // A failed test is no error: "1a:b" simply has no scheme, and the whole text stays as the
    // path.
    bool valid = candidate.find('/') == std::string_view::npos &&
                 std::isalpha(static_cast<unsigned char>(candidate.front())) != 0;
    for (char c : candidate) {
      const auto u = static_cast<unsigned char>(c);
      if (!(std::isalnum(u) != 0 || c == '+' || c == '-' || c == '.')) valid = false;
    }
    if (valid) {
      out.scheme = std::string(candidate);
      rest = rest.substr(colon + 1);
    }
  }

  if (rest.starts_with("//")) {
    rest = rest.substr(2);
    const auto end = rest.find('/');
    std::string_view authority = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    // Splits at the last "@", so an earlier one belongs to the user part.
    if (auto at = authority.rfind('@'); at != std::string_view::npos) {
      std::string_view userInfo = authority.substr(0, at);
      authority = authority.substr(at + 1);
      if (auto colon = userInfo.find(':'); colon != std::string_view::npos) {
        out.user = std::string(userInfo.substr(0, colon));
        out.password = std::string(userInfo.substr(colon + 1));
      } else {
        out.user = std::string(userInfo);
      }
    }
    if (authority.find('@') != std::string_view::npos) return std::nullopt;
    std::string_view host = authority;
    if (authority.starts_with("[")) {
      const auto close = authority.find(']');
      if (close == std::string_view::npos) return std::nullopt;
      // The brackets stay part of the host, as isLoopbackHost expects: "[::1]:80" gives "[::1]"
      // and "80". Colons inside them must not be taken for the port separator.
      host = authority.substr(0, close + 1);
      std::string_view after = authority.substr(close + 1);
      if (!after.empty()) {
        if (after.front() != ':') return std::nullopt;
        out.port = std::string(after.substr(1));
      }
    } else if (auto colon = authority.rfind(':'); colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      out.port = std::string(authority.substr(colon + 1));
    }
    if (host.find('[') != std::string_view::npos && !host.starts_with("[")) return std::nullopt;
    if (out.port) {
      for (char c : *out.port) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return std::nullopt;
      }
    }
    out.host = std::string(host);
  } else if (rest.find('[') != std::string_view::npos || rest.find(']') != std::string_view::npos) {
    return std::nullopt;
  }
  out.path = std::string(rest);
  return out;
}

std::string URLComponents::string() const {
  std::string out;
  if (scheme) {
    out.append(*scheme);
    out.push_back(':');
  }
  if (host) {
    out.append("//");
    if (user) {
      out.append(*user);
      if (password) {
        out.push_back(':');
        out.append(*password);
      }
      out.push_back('@');
    }
    out.append(*host);
    if (port) {
      out.push_back(':');
      out.append(*port);
    }
    // Without this slash, host "h" and path "a" would join into the host "ha".
    if (!path.empty() && path.front() != '/') out.push_back('/');
  }
  out.append(path);
  if (query) {
    out.push_back('?');
    out.append(*query);
  }
  if (fragment) {
    out.push_back('#');
    out.append(*fragment);
  }
  return out;
}

// Names and values are given unescaped: "a" with "1 2" and "b" without a value give "a=1%202&b".
// An empty list leaves an empty query, not an absent one.
void URLComponents::setQueryItems(const std::vector<URLQueryItem>& items) {
  std::string encoded;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) encoded.push_back('&');
    encoded.append(url::percentEncodeQueryComponent(items[i].name));
    if (items[i].value) {
      encoded.push_back('=');
      encoded.append(url::percentEncodeQueryComponent(*items[i].value));
    }
  }
  query = std::move(encoded);
}

std::vector<URLQueryItem> URLComponents::queryItems() const {
  std::vector<URLQueryItem> out;
  if (!query) return out;
  std::string_view rest = *query;
  while (true) {
    const auto amp = rest.find('&');
    std::string_view segment = rest.substr(0, amp);
    const auto eq = segment.find('=');
    URLQueryItem item;
    // Split at the first "=" before decoding, so an escaped "%26" or "%3D" cannot act as a
    // separator. "a=b=c" has value "b=c", and an empty query yields one item with an empty name.
    item.name = url::percentDecode(segment.substr(0, eq));
    if (eq != std::string_view::npos) item.value = url::percentDecode(segment.substr(eq + 1));
    out.push_back(std::move(item));
    if (amp == std::string_view::npos) break;
    rest = rest.substr(amp + 1);
  }
  return out;
}

std::optional<URL> URL::parse(std::string_view text) {
  // URLComponents::parse would accept empty text as an empty path.
  if (text.empty()) return std::nullopt;
  if (!URLComponents::parse(text)) return std::nullopt;
  return URL(std::string(text));
}

URLComponents URL::components() const {
  // A URL only ever holds a text that parsed.
  return *URLComponents::parse(text_);
}

// "/v1" with "/tiles" becomes "/v1/tiles"; query and fragment are kept. Pass the component
// unescaped, since a "%" in it becomes "%25".
URL URL::appendingPathComponent(std::string_view component) const {
  URLComponents parts = components();
  std::string path = parts.path;
  if (path.empty() || path.back() != '/') path.push_back('/');
  std::string_view addition = component;
  while (addition.starts_with("/")) addition.remove_prefix(1);
  path.append(url::percentEncodePath(addition));
  parts.path = std::move(path);
  // Skips URL::parse; the encoder emits nothing but characters and escapes that parsing accepts.
  return URL(parts.string());
}

namespace url {

std::string percentEncodeQueryComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Leaves out "&" and "=", which separate items, "#", which would start the fragment, and "+",
    // which many readers take for a space.
    const bool literal = isUnreserved(c) || c == '!' || c == '$' || c == '\'' || c == '(' || c == ')' ||
                         c == '*' || c == ',' || c == ';' || c == ':' || c == '@' || c == '/' || c == '?';
    if (literal) {
      out.push_back(ch);
    } else {
      appendEscape(out, c);
    }
  }
  return out;
}

std::string percentEncodePath(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // "/" stays literal, so the text may span several segments; "?" and "#" are escaped because
    // they would end the path.
    if (isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@' || c == '/') {
      out.push_back(ch);
    } else {
      appendEscape(out, c);
    }
  }
  return out;
}

std::string percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An incomplete or non-hex escape is copied as it stands, so "100%" is unchanged. "%41" gives
    // 4 * 16 + 1 = 65, "A". Output is not decoded again: "%2541" becomes "%41".
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hexValue(text[i + 1]);
      const int lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// Expects the host as URLComponents holds it: an IPv6 address without brackets is not recognised.
bool isLoopbackHost(std::string_view host) {
  if (host.size() == 9) {
    bool localhost = true;
    for (std::size_t i = 0; i < host.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(host[i])) != "localhost"[i]) localhost = false;
    }
    if (localhost) return true;
  }
  // inet_pton takes only the strict forms: "127.1" or "0x7f.0.0.1" are not
  // taken for loopback, whatever a resolver might make of them.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    const std::string literal(host.substr(1, host.size() - 2));
    in6_addr address{};
    return inet_pton(AF_INET6, literal.c_str(), &address) == 1 && IN6_IS_ADDR_LOOPBACK(&address);
  }
  const std::string literal(host);
  in_addr address{};
  if (inet_pton(AF_INET, literal.c_str(), &address) != 1) return false;
  return (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace url

}  // namespace tilora
