#pragma once
// Counts as the player reads them: "1 Hex", "0 Hexes", "12 Hexes"; "1 turn",
// "3 turns". Every screen that shows a number of hexes or turns says it
// through here.
#include <cstdint>
#include <string>

namespace tilora::app {

std::string hexCountText(std::int64_t count);
std::string turnCountText(std::int64_t count);

}  // namespace tilora::app
