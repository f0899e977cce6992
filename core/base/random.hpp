#pragma once
// Injectable randomness: rules that draw chance take a RandomSource so tests
// can make them deterministic.
#include <cstdint>
#include <mutex>
#include <random>
#include <vector>

namespace tilora {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // 64 uniformly random bits.
  virtual std::uint64_t nextBits() = 0;

  // Uniform in [0, 1); never 1.0.
  virtual double nextUnit();
  // Uniform in [lower, upper), or `lower` when the range is empty.
  double nextDouble(double lower, double upper);
  // Uniform in the closed range [lower, upper]; `lower` when upper < lower.
  std::int64_t nextInt(std::int64_t lower, std::int64_t upper);
  bool nextBool() { return (nextBits() >> 63) != 0; }
};

// Operating-system seeded generator; safe to share between threads.
class SystemRandomSource final : public RandomSource {
 public:
  SystemRandomSource();
  std::uint64_t nextBits() override;

 private:
  std::mutex mutex_;
  std::mt19937_64 engine_;
};

// Deterministic SplitMix64 generator for tests and reproducible set-ups.
class SeededRandomSource final : public RandomSource {
 public:
  explicit SeededRandomSource(std::uint64_t seed) : state_(seed) {}
  std::uint64_t nextBits() override;

 private:
  std::uint64_t state_;
};

// Replays a fixed list of unit values (each in [0, 1)), cycling when it runs
// out; for tests that need a specific roll.
class ScriptedRandomSource final : public RandomSource {
 public:
  explicit ScriptedRandomSource(std::vector<double> units);
  std::uint64_t nextBits() override;
  double nextUnit() override;

 private:
  std::vector<double> units_;
  std::size_t index_ = 0;
};

// The SplitMix64 output mix alone (no increment): a well-mixed 64-bit hash of
// a 64-bit value, the same on every machine (per-coordinate seeds use it).
constexpr std::uint64_t splitMix64Finalizer(std::uint64_t x) {
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// One SplitMix64 generator step from state `x`: the golden-ratio increment,
// then the output mix.
constexpr std::uint64_t splitMix64(std::uint64_t x) { return splitMix64Finalizer(x + 0x9E3779B97F4A7C15ull); }

// The process-wide system source.
RandomSource& systemRandom();

}  // namespace tilora
