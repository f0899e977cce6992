#pragma once
// Where the account session is kept between runs. The keychain vault talks
// to the Secret Service through QtKeychain (never its plain-file fallback);
// when no secret service answers it keeps nothing on disk and says so, and
// the account service then holds the session for this run only. The memory
// vault is the same without a keychain, for tests and for runs without one.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/clientmodels/secure_session_store.hpp"

namespace tilora::app {

class SessionVault : public QObject {
  Q_OBJECT

 public:
  using LoadCompletion = std::function<void(std::optional<std::string>)>;

  explicit SessionVault(QObject* parent = nullptr) : QObject(parent) {}
  // The stored session bytes, answered later on this thread; nothing when no
  // item is stored or it cannot be read.
  virtual void load(LoadCompletion done) = 0;
  // Replaces the item. Writes land in the order made.
  virtual void save(std::string bytes) = 0;
  virtual void remove() = 0;
  // False once the vault knows it cannot keep the session past this run.
  virtual bool isPersistent() const = 0;

 Q_SIGNALS:
  void persistenceChanged();
};

// The session in process memory, through the core's in-memory store.
class MemorySessionVault final : public SessionVault {
  Q_OBJECT

 public:
  explicit MemorySessionVault(bool reportsPersistent = true, QObject* parent = nullptr);
  void load(LoadCompletion done) override;
  void save(std::string bytes) override;
  void remove() override;
  bool isPersistent() const override { return reportsPersistent_; }

  // What a test sees stored.
  std::optional<std::string> stored() const { return store_.load(); }
  void setStored(std::optional<std::string> bytes);
  int writes() const { return writes_; }

 private:
  InMemorySecureSessionStore store_;
  bool reportsPersistent_;
  int writes_ = 0;
};

// The one generic-password item in the Secret Service.
class KeychainSessionVault final : public SessionVault {
  Q_OBJECT

 public:
  explicit KeychainSessionVault(QString service = QString::fromUtf8(SecureSessionStore::serviceName.data(),
                                                                    SecureSessionStore::serviceName.size()),
                                QString account = QString::fromUtf8(SecureSessionStore::accountName.data(),
                                                                    SecureSessionStore::accountName.size()),
                                QObject* parent = nullptr);
  void load(LoadCompletion done) override;
  void save(std::string bytes) override;
  void remove() override;
  bool isPersistent() const override { return available_; }

 private:
  // Any failure other than a missing item means no secret storage here.
  void noteFailure(int error);
  QString service_;
  QString account_;
  bool available_ = true;
};

}  // namespace tilora::app
