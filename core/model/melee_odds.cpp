/*
 * Turns a score difference into a win chance.
 */
#include "core/model/melee_odds.hpp"

namespace tilora {

double meleeWinProbability(std::int64_t delta) {
  if (delta <= -2) return 0.0;
  if (delta == -1) return 0.25;
  if (delta == 0) return 0.5;
  if (delta == 1) return 0.75;
  return 1.0;
}

double meleeWinProbability(std::int64_t attackScore, std::int64_t defenseScore) {
  std::int64_t delta = 0;
  // On overflow delta wraps to the wrong sign, so the scores decide directly: INT64_MAX against -1
  // gives 1.0.
  if (__builtin_sub_overflow(attackScore, defenseScore, &delta)) return attackScore > defenseScore ? 1.0 : 0.0;
  return meleeWinProbability(delta);
}

}  // namespace tilora
