/*
 * Turns raw 64-bit draws into bounded numbers and supplies the generators behind them. The range
 * methods go through the virtual nextBits and nextUnit, so an override of either steers them too.
 * The scripted source derives its bits from its unit values, so both kinds of draw advance one
 * position.
 */
#include "core/base/random.hpp"

#include <cmath>
#include <stdexcept>

namespace tilora {

double RandomSource::nextUnit() {
  // 53 high bits give every representable double in [0, 1) spaced 2^-53 apart.
  return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
}

double RandomSource::nextDouble(double lower, double upper) {
  if (!(upper > lower)) return lower;
  double value = lower + (upper - lower) * nextUnit();
  // Rounding can bring the sum up to `upper` itself; stepping just below keeps the range
  // half-open.
  return value < upper ? value : std::nextafter(upper, lower);
}

std::int64_t RandomSource::nextInt(std::int64_t lower, std::int64_t upper) {
  if (upper <= lower) return lower;
  // Unsigned subtraction wraps to the true distance where the signed one could overflow: -1 to 1
  // gives 2.
  const std::uint64_t span = static_cast<std::uint64_t>(upper) - static_cast<std::uint64_t>(lower);
  // Here span + 1 would wrap to 0 and the modulo below would divide by zero.
  if (span == UINT64_MAX) return static_cast<std::int64_t>(nextBits());
  const std::uint64_t bound = span + 1;
  // Rejection sampling keeps the draw unbiased.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % bound);
  std::uint64_t bits;
  do {
    bits = nextBits();
  } while (bits >= limit);
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(lower) + bits % bound);
}

SystemRandomSource::SystemRandomSource() {
  std::random_device device;
  std::seed_seq seq{device(), device(), device(), device(), device(), device()};
  engine_.seed(seq);
}

std::uint64_t SystemRandomSource::nextBits() {
  std::lock_guard lock(mutex_);
  return engine_();
}

std::uint64_t SeededRandomSource::nextBits() {
  std::uint64_t value = splitMix64(state_);
  state_ += 0x9E3779B97F4A7C15ull;
  return value;
}

ScriptedRandomSource::ScriptedRandomSource(std::vector<double> units) : units_(std::move(units)) {
  if (units_.empty()) throw std::invalid_argument("ScriptedRandomSource needs at least one value");
  for (double u : units_) {
    if (!(u >= 0.0 && u < 1.0)) throw std::invalid_argument("scripted random values must lie in [0, 1)");
  }
}

double ScriptedRandomSource::nextUnit() {
  double value = units_[index_];
  index_ = (index_ + 1) % units_.size();
  return value;
}

std::uint64_t ScriptedRandomSource::nextBits() {
  // A unit below 1 keeps the product below 2^64, so the cast is defined; 0.5 gives 2^63.
  return static_cast<std::uint64_t>(nextUnit() * 0x1.0p64);
}

RandomSource& systemRandom() {
  static SystemRandomSource source;
  return source;
}

}  // namespace tilora
