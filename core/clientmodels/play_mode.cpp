/*
 * Tests which alternative a navigation stage holds and turns a home-menu entry into its string id.
 */
#include "core/clientmodels/play_mode.hpp"

namespace tilora {

bool isSplash(const AppNavigationStage& stage) { return std::holds_alternative<appNavigationStage::Splash>(stage); }
bool isHomeHub(const AppNavigationStage& stage) { return std::holds_alternative<appNavigationStage::HomeHub>(stage); }
bool isInGame(const AppNavigationStage& stage) { return std::holds_alternative<appNavigationStage::InGame>(stage); }

std::string id(const HomeMenuEntryKind& entry) {
  if (const auto* resume = std::get_if<homeMenuEntryKind::ContinueSession>(&entry)) {
    return "continue-" + std::string(rawValue(resume->mode));
  }
  if (std::holds_alternative<homeMenuEntryKind::Tutorial>(entry)) return "tutorial";
  if (std::holds_alternative<homeMenuEntryKind::Online>(entry)) return "online";
  // Solo is what remains after the three tests above, so an alternative added to the variant would
  // also get "solo" until it has its own test here.
  return "solo";
}

}  // namespace tilora
