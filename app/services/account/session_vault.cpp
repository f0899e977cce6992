// The session vaults; see session_vault.hpp.
#include "app/services/account/session_vault.hpp"

#include <QPointer>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace tilora::app {

// Both vaults hold one block of session bytes behind the same asynchronous interface. The memory
// vault answers from a store inside the process and counts its writes, while the keychain vault
// starts one self-deleting QtKeychain job per call. Job errors meet in noteFailure, which can turn
// available_ off; from then on save and remove return without starting a job, while load still
// tries.
MemorySessionVault::MemorySessionVault(bool reportsPersistent, QObject* parent)
    : SessionVault(parent), reportsPersistent_(reportsPersistent) {}

void MemorySessionVault::load(LoadCompletion done) {
  // Answered later, as the keychain answers.
  QTimer::singleShot(0, this, [this, done = std::move(done)] { done(store_.load()); });
}

void MemorySessionVault::save(std::string bytes) {
  ++writes_;
  store_.save(bytes);
}

void MemorySessionVault::remove() {
  ++writes_;
  store_.remove();
}

void MemorySessionVault::setStored(std::optional<std::string> bytes) {
  if (bytes) {
    store_.save(*bytes);
  } else {
    store_.remove();
  }
}

KeychainSessionVault::KeychainSessionVault(QString service, QString account, QObject* parent)
    : SessionVault(parent), service_(std::move(service)), account_(std::move(account)) {}

void KeychainSessionVault::noteFailure(int error) {
  // A missing entry is the normal state before the first save, so it must not switch the vault
  // off.
  if (error == QKeychain::NoError || error == QKeychain::EntryNotFound) return;
  // The flag goes one way, since nothing here sets it back to true, so persistenceChanged is sent
  // at most once per vault.
  if (!available_) return;
  available_ = false;
  Q_EMIT persistenceChanged();
}

void KeychainSessionVault::load(LoadCompletion done) {
  auto* job = new QKeychain::ReadPasswordJob(service_, this);
  job->setInsecureFallback(false);
  job->setAutoDelete(true);
  job->setKey(account_);
  QPointer<KeychainSessionVault> self(this);
  connect(job, &QKeychain::Job::finished, this, [self, job, done = std::move(done)](QKeychain::Job*) {
    if (!self) return;
    if (job->error() != QKeychain::NoError) {
      // The flag is updated before the completion runs, so a caller that asks isPersistent()
      // inside done already gets the new answer.
      self->noteFailure(job->error());
      done(std::nullopt);
      return;
    }
    const QByteArray bytes = job->binaryData();
    // Built from pointer and length, so zero bytes inside the stored data survive.
    done(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  });
  job->start();
}

void KeychainSessionVault::save(std::string bytes) {
  if (!available_) return;
  auto* job = new QKeychain::WritePasswordJob(service_, this);
  job->setInsecureFallback(false);
  job->setAutoDelete(true);
  job->setKey(account_);
  job->setBinaryData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  connect(job, &QKeychain::Job::finished, this, [this, job](QKeychain::Job*) { noteFailure(job->error()); });
  job->start();
}

void KeychainSessionVault::remove() {
  if (!available_) return;
  auto* job = new QKeychain::DeletePasswordJob(service_, this);
  job->setInsecureFallback(false);
  job->setAutoDelete(true);
  job->setKey(account_);
  connect(job, &QKeychain::Job::finished, this, [this, job](QKeychain::Job*) {
    // Nothing to delete is no failure.
    if (job->error() != QKeychain::EntryNotFound) noteFailure(job->error());
  });
  job->start();
}

}  // namespace tilora::app
