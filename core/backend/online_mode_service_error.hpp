#pragma once
// A matchmaking room refused a join; the text is shown to the player.
#include <stdexcept>
#include <string>

namespace tilora {

class OnlineModeServiceError : public std::runtime_error {
 public:
  static OnlineModeServiceError roomError(std::string message) { return OnlineModeServiceError(std::move(message)); }

  // The text shown to the player.
  std::string description() const { return what(); }

  bool operator==(const OnlineModeServiceError& other) const { return description() == other.description(); }

 private:
  explicit OnlineModeServiceError(std::string message) : std::runtime_error(std::move(message)) {}
};

}  // namespace tilora
