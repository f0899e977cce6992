#pragma once
// A server on 127.0.0.1 that speaks TLS with a certificate it signed itself
// (made fresh for each server): a client that checks certificates stops at
// the handshake and sends nothing. Every connection it takes is counted.
#include <cstdint>
#include <memory>
#include <string>

namespace tilora::testing {

class SelfSignedTlsServer {
 public:
  SelfSignedTlsServer();
  ~SelfSignedTlsServer();
  SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
  SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

  std::uint16_t port() const;
  // "https://127.0.0.1:<port>"
  std::string baseURL() const;
  // Requests read after a completed handshake (a client that trusts the
  // certificate would send one).
  int requestsRead() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tilora::testing
