/*
 * Runs one HTTP exchange per send call on a curl handle pair made for that call, so concurrent
 * calls share no transfer state, just the settings fixed at construction. settingsFor derives the
 * limits, send applies them and drives the transfer, and two callbacks fill the response while
 * curl runs. Transport failures come out as URLError. A refused status is an ordinary response
 * here, until the caller passes it to validateHTTPResponse, which throws SupabaseDomainError.
 */
#include "core/backend/supabase_transport.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <mutex>

#include "core/base/foreign_text.hpp"
#include "core/base/text.hpp"

namespace tilora {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The size test must come first: this form of std::equal reads as many characters from b as a
  // has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Code timedOut with detail "x" gives "URL error -1001: x"; an empty detail drops the colon too.
std::string urlErrorMessage(URLError::Code code, const std::string& detail) {
  std::string message = "URL error ";
  message.append(std::to_string(static_cast<int>(code)));
  if (!detail.empty()) {
    message.append(": ");
    message.append(detail);
  }
  return message;
}

void ensureCurlInitialised() {
  static std::once_flag once;
  // Global set-up must not run twice at once. Threads building transports together wait here until
  // the first has finished it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

URLError::Code urlErrorCode(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return URLError::Code::timedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return URLError::Code::cannotFindHost;
    case CURLE_COULDNT_CONNECT:
      return URLError::Code::cannotConnectToHost;
    case CURLE_URL_MALFORMAT:
      return URLError::Code::badURL;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return URLError::Code::unsupportedURL;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return URLError::Code::networkConnectionLost;
    case CURLE_PEER_FAILED_VERIFICATION:
      return URLError::Code::serverCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
      return URLError::Code::secureConnectionFailed;
    case CURLE_ABORTED_BY_CALLBACK:
      return URLError::Code::cancelled;
    case CURLE_FILESIZE_EXCEEDED:
      return URLError::Code::dataLengthExceedsMaximum;
    default:
      // Results without a case of their own, CURLE_WRITE_ERROR among them, end here; send still
      // adds curl's text as the detail.
      return URLError::Code::unknown;
  }
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The body never grows past limit, which keeps the subtraction in appendBody from wrapping below
// zero.
struct BodySink {
  std::string* body;
  std::size_t limit;
  bool overflowed = false;
};

// A reply without a length (chunked, or one that lies) is cut here, at the
// limit, rather than after it has all been held.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const std::size_t n = size * count;
  // Compares with the room left, as adding n to the size could overflow. With limit 10 and 8 bytes
  // held, a chunk of 3 exceeds the 2 left and none of it is kept.
  if (n > sink->limit - sink->body->size()) {
    // Curl reports this abort as a plain write error, so the flag is what tells send that the
    // length was the cause.
    sink->overflowed = true;
    return CURL_WRITEFUNC_ERROR;
  }
  sink->body->append(data, n);
  return n;
}

// Curl hands over one header line at a time, not null-terminated. The blank line that ends the
// headers has no colon and is dropped; repeated names stay separate entries.
std::size_t collectHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* headers = static_cast<HTTPHeaders*>(user);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    // A new reply (after an interim 1xx one): start its headers afresh.
    headers->clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    headers->emplace_back(text::trimmed(line.substr(0, colon)), text::trimmed(line.substr(colon + 1)));
  }
  // A count other than the full length would make curl abort the transfer.
  return size * count;
}

}  // namespace

// The base class is initialised first, so the message is built from detail before detail is moved
// into the member.
URLError::URLError(Code code, std::string detail)
    : std::runtime_error(urlErrorMessage(code, detail)), code_(code), detail_(std::move(detail)) {}

SupabaseDomainError::SupabaseDomainError(int code, std::string description)
    : std::runtime_error(std::move(description)), code_(code) {}

std::optional<std::string> HTTPRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (equalsIgnoringCase(key, name)) return value;
  }
  return std::nullopt;
}

void HTTPRequest::setHeader(std::string name, std::string value) {
  for (auto& entry : headers) {
    if (equalsIgnoringCase(entry.first, name)) {
      // The entry keeps its place and the spelling of its name: setting "Accept" over "accept"
      // leaves "accept". Later duplicates are untouched.
      entry.second = std::move(value);
      return;
    }
  }
  headers.emplace_back(std::move(name), std::move(value));
}

void validateHTTPResponse(const HTTPResponse& response) {
  if (!response.statusCode) throw URLError(URLError::Code::badServerResponse);
  const int status = *response.statusCode;
  // Redirect statuses such as 302 fall through to the throw as well.
  if (status >= 200 && status <= 299) return;
  // The server's reply is shown where the error is (the splash, the status
  // pills): one line of bounded length.
  const std::string bodyText =
      text::isValidUTF8(response.body) ? text::cleanedForeignMessage(response.body) : std::string();
  std::string message = "HTTP ";
  message.append(std::to_string(status));
  if (!bodyText.empty()) {
    message.append(": ");
    message.append(bodyText);
  }
  throw SupabaseDomainError(status, std::move(message));
}

CurlHTTPTransport::CurlHTTPTransport(TLSSettings tls, std::size_t maxReplyBytes)
    : tls_(std::move(tls)), maxReplyBytes_(maxReplyBytes) {
  ensureCurlInitialised();
}

CurlRequestSettings CurlHTTPTransport::settingsFor(const HTTPRequest& request) const {
  CurlRequestSettings settings;
  settings.verifyPeer = true;
  settings.verifyHost = true;
  settings.caFile = tls_.caFile;
  // A URL with another scheme fails in curl and surfaces as unsupportedURL.
  settings.allowedProtocols = "http,https";
  settings.followRedirects = false;
  // NaN, infinity, zero and negative values fall back to 60 seconds.
  const double seconds = std::isfinite(request.timeoutSeconds) && request.timeoutSeconds > 0 ? request.timeoutSeconds
                                                                                             : 60.0;
  // Curl reads 0 as no timeout at all, so 0.0002 s, which rounds to 0 ms, is raised to 1; 2.5 s
  // gives 2500.
  settings.timeoutMilliseconds = std::max(1L, static_cast<long>(std::llround(seconds * 1000.0)));
  settings.maxReplyBytes = maxReplyBytes_;
  return settings;
}

HTTPResponse CurlHTTPTransport::send(const HTTPRequest& request, std::stop_token stop) {
  if (stop.stop_requested()) throw URLError(URLError::Code::cancelled);
  const CurlRequestSettings settings = settingsFor(request);

  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) throw URLError(URLError::Code::unknown, "the HTTP client could not be created");
  CURL* handle = easy.get();

  const std::string address = request.url.absoluteString();
  curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, settings.allowedProtocols.c_str());
  // Keeps curl from using signals for timeouts, which would affect the whole process and its other
  // threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, settings.followRedirects ? 1L : 0L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, settings.verifyPeer ? 1L : 0L);
  // 2 is curl's value for requiring that the certificate names the host.
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, settings.verifyHost ? 2L : 0L);
  if (settings.caFile) curl_easy_setopt(handle, CURLOPT_CAINFO, settings.caFile->c_str());
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, settings.timeoutMilliseconds);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, settings.timeoutMilliseconds);
  // A reply that announces a longer body is refused before its body is read.
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxReplyBytes));

  if (request.method == "GET") {
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  if (request.body) {
    // Curl keeps this pointer without copying, so the request's body must stay unchanged until
    // send returns. The explicit size lets the body hold zero bytes.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body->data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
  }

  // Exactly the request's headers: curl's own Accept and Expect are removed.
  curl_slist* rawList = nullptr;
  std::unique_ptr<curl_slist, HeaderListDeleter> headerList;
  auto addHeader = [&](const std::string& line) {
    rawList = curl_slist_append(rawList, line.c_str());
    // Append returns the same head once the list has an entry. Without the release, reset would
    // free the list it is about to own.
    headerList.release();
    headerList.reset(rawList);
  };
  for (const auto& [name, value] : request.headers) {
    std::string line = name;
    line.append(": ");
    line.append(value);
    addHeader(line);
  }
  if (!request.header("Accept")) addHeader("Accept:");
  // With Expect left in, curl may hold back a larger body while it waits for an interim 100 reply.
  addHeader("Expect:");
  // Curl does not copy the list, so headerList has to outlive the transfer.
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, rawList);

  HTTPResponse response;
  BodySink sink{&response.body, settings.maxReplyBytes};
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, collectHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &response.headers);

  curl_multi_add_handle(multi.get(), handle);
  CURLcode result = CURLE_OK;
  bool finished = false;
  bool cancelled = false;
  {
    CURLM* multiHandle = multi.get();
    // Runs on the thread that requests the stop; curl_multi_wakeup may be called from there.
    // Leaving this block waits for a running callback, so none can touch the multi handle once it
    // is freed.
    std::stop_callback wake(stop, [multiHandle] { curl_multi_wakeup(multiHandle); });
    while (!finished) {
      if (stop.stop_requested()) {
        cancelled = true;
        break;
      }
      int running = 0;
      const CURLMcode performed = curl_multi_perform(multiHandle, &running);
      if (performed != CURLM_OK) {
        curl_multi_remove_handle(multiHandle, handle);
        throw URLError(URLError::Code::unknown, curl_multi_strerror(performed));
      }
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multiHandle, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == handle) {
          // Copied out at once, because the message is valid only until later calls on the multi
          // handle.
          result = message->data.result;
          finished = true;
        }
      }
      if (finished || running == 0) {
        finished = true;
        break;
      }
      // A wakeup sent just before this call still ends it at once. The 1000 ms bounds one wait,
      // not the request, whose deadline curl keeps.
      curl_multi_poll(multiHandle, nullptr, 0, 1000, nullptr);
    }
  }
  curl_multi_remove_handle(multi.get(), handle);
  // Tested before result, which is still CURLE_OK after a cancelled loop and would pass for
  // success.
  if (cancelled) throw URLError(URLError::Code::cancelled, "the request was cancelled");
  // An announced excess length ends in CURLE_FILESIZE_EXCEEDED, an unannounced one in the sink's
  // flag; both give the same error.
  if (sink.overflowed || result == CURLE_FILESIZE_EXCEEDED) {
    throw URLError(URLError::Code::dataLengthExceedsMaximum,
                   "the reply is longer than " + std::to_string(settings.maxReplyBytes) + " bytes");
  }
  if (result != CURLE_OK) throw URLError(urlErrorCode(result), curl_easy_strerror(result));

  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  // Curl reports 0 when no status was received. statusCode then stays empty, and
  // validateHTTPResponse answers with badServerResponse.
  if (status > 0) response.statusCode = static_cast<int>(status);
  return response;
}

}  // namespace tilora
