/*
 * Holds a single session blob in memory, taking the same mutex in load, save and remove so that
 * concurrent calls never see a half-replaced value.
 */
#include "core/clientmodels/secure_session_store.hpp"

namespace tilora {

std::optional<std::string> InMemorySecureSessionStore::load() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

bool InMemorySecureSessionStore::save(std::string_view bytes) {
  std::lock_guard lock(mutex_);
  bytes_ = std::string(bytes);
  return true;
}

bool InMemorySecureSessionStore::remove() {
  std::lock_guard lock(mutex_);
  bytes_.reset();
  return true;
}

}  // namespace tilora
