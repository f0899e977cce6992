// The hex count text; see count_text.hpp.
#include "app/ui/count_text.hpp"

namespace tilora::app {

std::string hexCountText(std::int64_t count) { return std::to_string(count) + (count == 1 ? " Hex" : " Hexes"); }

std::string turnCountText(std::int64_t count) { return std::to_string(count) + (count == 1 ? " turn" : " turns"); }

}  // namespace tilora::app
