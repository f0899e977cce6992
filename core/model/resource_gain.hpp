#pragma once
// Whether a resource stock can take a gain without a count leaving the 64-bit
// range. Amounts taken from commands may be anywhere in that range, so rules
// that add them to a stock refuse a gain that does not fit.
#include "core/base/checked_int.hpp"
#include "core/model/resources.hpp"

namespace tilora {

// True when `stock.add(gain)` keeps every count in range.
inline bool gainFits(const ResourceBundle& stock, const ResourceBundle& gain) {
  for (const auto& [type, count] : gain.amounts()) {
    if (count > 0 && !additionFits(stock[type], count)) return false;
  }
  return true;
}

}  // namespace tilora
