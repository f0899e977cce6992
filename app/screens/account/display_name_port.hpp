#pragma once
// What the display-name modal needs of the game: the prompt's flags, the
// suggested name, the Game Center alias, and the two server operations
// (check a name, confirm it). The view model's own operations plug in here;
// until they do, the offline stand-in below answers as a game without a
// backend would: names are validated here and every server step reports
// that the server cannot be reached.
#include <functional>
#include <optional>
#include <string>

namespace tilora::app {

class GameViewModel;

// The verdict on an entered name.
struct DisplayNameAvailability {
  enum class Kind { idle, checking, available, invalid, taken, networkError };
  Kind kind = Kind::idle;
  // The normalised name (available, taken) or the message (invalid, networkError).
  std::string text;

  static DisplayNameAvailability idle() { return {Kind::idle, {}}; }
  static DisplayNameAvailability checking() { return {Kind::checking, {}}; }
  static DisplayNameAvailability available(std::string name) { return {Kind::available, std::move(name)}; }
  static DisplayNameAvailability invalid(std::string message) { return {Kind::invalid, std::move(message)}; }
  static DisplayNameAvailability taken(std::string name) { return {Kind::taken, std::move(name)}; }
  static DisplayNameAvailability networkError(std::string message) { return {Kind::networkError, std::move(message)}; }
  bool operator==(const DisplayNameAvailability&) const = default;
};

class DisplayNamePort {
 public:
  using Answer = std::function<void(DisplayNameAvailability)>;
  virtual ~DisplayNamePort() = default;

  // The prompt may be closed without confirming.
  virtual bool canDismiss() const = 0;
  // The chosen name, else a usable Game Center alias, else empty.
  virtual std::string suggestedName() const = 0;
  // The signed-in Game Center alias; none when not signed in.
  virtual std::optional<std::string> gameCenterAlias() const = 0;
  // Both take the entered name unchanged and validate it themselves; the
  // answer comes later, on the GUI thread.
  virtual void checkAvailability(const std::string& name, Answer answer) = 0;
  // On success the game stores the name and closes the prompt itself.
  virtual void confirm(const std::string& name, Answer answer) = 0;
  // Closes the prompt without storing anything.
  virtual void close() = 0;
};

// The stand-in over the view model's flags.
class OfflineDisplayNamePort final : public DisplayNamePort {
 public:
  static constexpr const char* unreachableMessage = "The game server is not reachable.";

  explicit OfflineDisplayNamePort(GameViewModel& viewModel) : viewModel_(viewModel) {}
  bool canDismiss() const override;
  std::string suggestedName() const override;
  std::optional<std::string> gameCenterAlias() const override;
  void checkAvailability(const std::string& name, Answer answer) override;
  void confirm(const std::string& name, Answer answer) override;
  void close() override;

 private:
  GameViewModel& viewModel_;
};

}  // namespace tilora::app
