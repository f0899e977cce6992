// See self_signed_tls_server.hpp.
#include "tests/support/self_signed_tls_server.hpp"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <stdexcept>
#include <thread>

namespace tilora::testing {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
  void operator()(X509* cert) const { X509_free(cert); }
};

}  // namespace

// `ioc` is declared first so that it is destroyed last, after the acceptor that refers to it.
struct SelfSignedTlsServer::Impl {
  asio::io_context ioc;
  asio::ssl::context tls{asio::ssl::context::tls_server};
  tcp::acceptor acceptor{ioc};
  std::thread thread;
  // Raised on the server thread and read from the test's thread, hence atomic.
  std::atomic<int> requests{0};

  // Each call takes one connection and then queues the next accept; an accept error ends the
  // chain.
  void accept() {
    acceptor.async_accept([this](boost::system::error_code error, tcp::socket socket) {
      if (error) return;
      // The handlers share ownership of the stream, so the connection closes once the last of them
      // is done or gives up.
      auto stream = std::make_shared<asio::ssl::stream<tcp::socket>>(std::move(socket), tls);
      stream->async_handshake(asio::ssl::stream_base::server, [this, stream](boost::system::error_code failed) {
        if (failed) return;
        auto buffer = std::make_shared<std::array<char, 1024>>();
        stream->async_read_some(asio::buffer(*buffer), [this, stream, buffer](boost::system::error_code e, std::size_t) {
          // One read per connection: a request longer than 1024 bytes, or a second one on the same
          // connection, still adds only 1.
          if (!e) ++requests;
        });
      });
      accept();
    });
  }
};

SelfSignedTlsServer::SelfSignedTlsServer() : impl_(std::make_unique<Impl>()) {
  std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
  std::unique_ptr<X509, CertDeleter> cert(X509_new());
  if (!key || !cert) throw std::runtime_error("could not make a key and certificate");
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  // Valid from an hour ago until a day from now, so a slightly slow clock does not reject it.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer equals subject, which makes it self-issued; every field must be set before the
  // signature below covers them.
  X509_set_issuer_name(cert.get(), name);
  if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) throw std::runtime_error("could not sign the certificate");
  SSL_CTX* native = impl_->tls.native_handle();
  // The context takes its own references, so the local pointers may free theirs on return.
  if (SSL_CTX_use_certificate(native, cert.get()) != 1 || SSL_CTX_use_PrivateKey(native, key.get()) != 1) {
    throw std::runtime_error("could not load the certificate");
  }
  // Port 0 lets the system choose a free port, which `port()` reads back from the bound acceptor.
  const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
  impl_->acceptor.open(endpoint.protocol());
  impl_->acceptor.set_option(asio::socket_base::reuse_address(true));
  impl_->acceptor.bind(endpoint);
  impl_->acceptor.listen();
  // Queued before the thread starts, because `run()` returns at once when it has no work.
  impl_->accept();
  impl_->thread = std::thread([this] { impl_->ioc.run(); });
}

SelfSignedTlsServer::~SelfSignedTlsServer() {
  // The pending accept would keep `run()` going, so stop comes before join, and join before
  // `impl_` is freed.
  impl_->ioc.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

std::uint16_t SelfSignedTlsServer::port() const { return impl_->acceptor.local_endpoint().port(); }

std::string SelfSignedTlsServer::baseURL() const { return "https://127.0.0.1:" + std::to_string(port()); }

int SelfSignedTlsServer::requestsRead() const { return impl_->requests.load(); }

}  // namespace tilora::testing
