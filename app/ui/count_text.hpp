#pragma once
// A count of hexes as the player reads it: "1 Hex", "0 Hexes", "12 Hexes".
// Every screen that shows a number of hexes says it through here.
#include <cstdint>
#include <string>

namespace tilora::app {

std::string hexCountText(std::int64_t count);

}  // namespace tilora::app
