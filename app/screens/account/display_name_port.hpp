#pragma once
// What the display-name modal needs of the game: the prompt's flags, the
// suggested name, the Game Center alias, and the two server operations
// (check a name, confirm it), so the modal can be tried against a scripted
// port.
#include <functional>
#include <optional>
#include <string>

#include "app/viewmodel/sync/display_names.hpp"

namespace tilora::app {

class GameViewState;

// The verdict on an entered name: the online sync's own answer.
using DisplayNameAvailability = DisplayNameAvailabilityStatus;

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

// The game's port: the view model's prompt flags and the online sync's name
// check and confirmation (which answer offline by themselves).
class ViewModelDisplayNamePort final : public DisplayNamePort {
 public:
  explicit ViewModelDisplayNamePort(GameViewState& viewModel) : viewModel_(viewModel) {}
  bool canDismiss() const override;
  std::string suggestedName() const override;
  std::optional<std::string> gameCenterAlias() const override;
  void checkAvailability(const std::string& name, Answer answer) override;
  void confirm(const std::string& name, Answer answer) override;
  void close() override;

 private:
  GameViewState& viewModel_;
};

}  // namespace tilora::app
