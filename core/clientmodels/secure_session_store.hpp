#pragma once
// Where the signed-in account session is kept between runs. The session holds
// bearer tokens, so implementations must use the platform's encrypted secret
// storage (the keychain item below), never the plain preferences or a file.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tilora {

class SecureSessionStore {
 public:
  // The one generic-password item that holds the session JSON.
  static constexpr std::string_view serviceName = "app.tilora.account.session.v1";
  static constexpr std::string_view accountName = "primary";

  virtual ~SecureSessionStore() = default;

  // The stored session bytes; nothing when no session is stored or the
  // storage cannot be read.
  virtual std::optional<std::string> load() const = 0;
  // Replaces the stored session; false when the storage refused the write.
  virtual bool save(std::string_view bytes) = 0;
  // Deletes the stored session (sign-out); true also when none was stored.
  virtual bool remove() = 0;
};

// Keeps the session in process memory only; for tests and for runs that must
// not touch the platform's secret storage.
class InMemorySecureSessionStore final : public SecureSessionStore {
 public:
  std::optional<std::string> load() const override;
  bool save(std::string_view bytes) override;
  bool remove() override;

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> bytes_;
};

}  // namespace tilora
