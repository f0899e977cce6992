#pragma once
// The melee odds table: the chance that an attack wins by how far its score
// lies above the defence. The engine's forecast and fights, the server's
// replies and the offline backend all read it from here.
#include <cstdint>

namespace tilora {

// 0 two or more below, 0.25 one below, 0.5 level, 0.75 one above, 1 two or
// more above.
double meleeWinProbability(std::int64_t delta);
// The same for two scores; a difference beyond the 64-bit range counts as
// far outside the table.
double meleeWinProbability(std::int64_t attackScore, std::int64_t defenseScore);

}  // namespace tilora
