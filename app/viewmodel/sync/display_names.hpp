#pragma once
// The local player's public name: a generated provisional name ("Explorer
// ...") until the player chooses one, the check of a wished name against
// the backend (the player's own row never counts against it), and the
// confirmation that writes the player row, uploads the owned tiles once,
// stores the name and closes the prompt. Answers arrive on the GUI thread
// through the worker road; a wipe meanwhile drops them.
#include <functional>
#include <optional>
#include <string>

#include "app/viewmodel/sync/backend_tasks.hpp"
#include "app/viewmodel/sync/sync_host.hpp"

namespace tilora::app {

struct DisplayNameKeys {
  static constexpr const char* chosen = "tilora.player.displayName.v1";
  static constexpr const char* provisional = "tilora.player.provisionalDisplayName.v1";
  static constexpr const char* legacyProvisional = "brevani.player.provisionalDisplayName.v1";
};

// The answer to a name check or confirmation.
struct DisplayNameAvailabilityStatus {
  // `unchecked`: no game server is set up, so the name is not compared with
  // anyone's and is kept on this device.
  enum class Kind { available, invalid, taken, networkError, idle, checking, unchecked };
  Kind kind = Kind::idle;
  // The normalised name (available, unchecked), the validator's message, the
  // taken name or a short line about the failure; empty for idle and
  // checking.
  std::string text;

  static DisplayNameAvailabilityStatus idle() { return {Kind::idle, {}}; }
  static DisplayNameAvailabilityStatus checking() { return {Kind::checking, {}}; }
  static DisplayNameAvailabilityStatus available(std::string name) { return {Kind::available, std::move(name)}; }
  static DisplayNameAvailabilityStatus invalid(std::string message) { return {Kind::invalid, std::move(message)}; }
  static DisplayNameAvailabilityStatus taken(std::string name) { return {Kind::taken, std::move(name)}; }
  static DisplayNameAvailabilityStatus networkError(std::string text) { return {Kind::networkError, std::move(text)}; }
  static DisplayNameAvailabilityStatus unchecked(std::string name) { return {Kind::unchecked, std::move(name)}; }
  bool operator==(const DisplayNameAvailabilityStatus&) const = default;
};

class DisplayNames {
 public:
  using Answer = std::function<void(const DisplayNameAvailabilityStatus&)>;
  DisplayNames(SyncHost& host, BackendTasks& tasks) : host_(host), tasks_(tasks) {}

  // The provisional name, made from the device identity and stored on first need.
  std::string ensureProvisionalDisplayName();
  // The chosen name when there is one, else the provisional one.
  std::string remoteDisplayName();
  // The chosen name, else an alias other than "Player" the validator
  // accepts, else empty.
  std::string suggestedPlayerDisplayName() const;
  // May be closed without choosing only by a player who has a name.
  void openDisplayNameEditor();

  void checkDisplayNameAvailability(const std::string& name, Answer answer);
  void confirmPlayerDisplayName(const std::string& name, Answer answer);

 private:
  void storeConfirmedName(const std::string& name);
  bool isServerSetUp();

  SyncHost& host_;
  BackendTasks& tasks_;
};

}  // namespace tilora::app
