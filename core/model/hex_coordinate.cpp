#include "core/model/hex_coordinate.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/base/json_fields.hpp"
#include "core/base/random.hpp"
#include "core/base/text.hpp"
#include "core/model/hex_grid_bounds.hpp"

namespace tilora {

namespace {

constexpr std::array<HexDirection, 6> kDirections{{
    {"E", 1, 0},
    {"SE", 0, 1},
    {"SW", -1, 1},
    {"W", -1, 0},
    {"NW", 0, -1},
    {"NE", 1, -1},
}};

[[noreturn]] void offGrid() { throw std::domain_error("fractional hex coordinate outside the grid"); }

// Nearest integer, halves away from zero. The third cube component of a cell
// on the grid may be twice the axial bound, so the rounding allows four times
// it (a power of two, exact as a double); the cell itself is checked after.
std::int64_t roundedAxial(double value) {
  const double rounded = std::round(value);
  constexpr double limit = 4.0 * static_cast<double>(hex_grid::maxAxialMagnitude);
  if (!std::isfinite(rounded) || rounded < -limit || rounded > limit) offGrid();
  return static_cast<std::int64_t>(rounded);
}

}  // namespace

std::string HexCoordinate::id() const { return std::to_string(q) + "," + std::to_string(r); }

std::string HexCoordinate::description() const {
  return "Hex(" + std::to_string(q) + ", " + std::to_string(r) + ")";
}

namespace {
struct HexCoordinateFields {
  using Record = HexCoordinate;
  static constexpr std::string_view typeName = "HexCoordinate";
  static constexpr auto fields =
      std::tuple{json_fields::required("q", &HexCoordinate::q), json_fields::required("r", &HexCoordinate::r)};
};
}  // namespace

Json HexCoordinate::toJson() const { return json_fields::toJson<HexCoordinateFields>(*this); }
HexCoordinate HexCoordinate::fromJson(const Json& j) { return json_fields::fromJson<HexCoordinateFields>(j); }
void HexCoordinate::writeJson(JsonWriter& out) const { json_fields::write<HexCoordinateFields>(out, *this); }
HexCoordinate HexCoordinate::readJson(JsonReader& in) {
  // Two for every tile of a saved world: the form written is read directly.
  HexCoordinate c;
  if (in.tryReadIntegerPair("q", "r", c.q, c.r)) return c;
  return json_fields::read<HexCoordinateFields>(in);
}

const std::array<HexDirection, 6>& HexCoordinate::directions() { return kDirections; }

std::optional<HexDirection> HexCoordinate::direction(std::string_view named) {
  const std::string wanted = text::uppercased(text::trimmed(named));
  for (const auto& entry : kDirections) {
    if (entry.name == wanted) return entry;
  }
  return std::nullopt;
}

std::array<HexCoordinate, 6> HexCoordinate::neighbors() const {
  std::array<HexCoordinate, 6> out;
  for (std::size_t i = 0; i < kDirections.size(); ++i) out[i] = {q + kDirections[i].dq, r + kDirections[i].dr};
  return out;
}

std::vector<HexCoordinate> HexCoordinate::hexesWithin(std::int64_t radius) const {
  std::vector<HexCoordinate> out;
  if (radius < 0) return out;
  // Far beyond any range the game asks for; refused before the size overflows.
  if (radius > (std::int64_t{1} << 30)) throw std::length_error("hex range radius too large");
  out.reserve(static_cast<std::size_t>(3 * radius * (radius + 1) + 1));
  for (std::int64_t dq = -radius; dq <= radius; ++dq) {
    const std::int64_t low = std::max(-radius, -dq - radius);
    const std::int64_t high = std::min(radius, -dq + radius);
    for (std::int64_t dr = low; dr <= high; ++dr) out.emplace_back(q + dq, r + dr);
  }
  return out;
}

std::vector<HexCoordinate> HexCoordinate::line(HexCoordinate to) const {
  const std::int64_t n = distance(to);
  if (n == 0) return {*this};
  std::vector<HexCoordinate> out;
  out.reserve(static_cast<std::size_t>(n + 1));
  // The start is nudged by 1e-6 and the end by 2e-6 so that a point exactly on
  // a shared edge always falls into the same one of the two cells.
  const double startQ = static_cast<double>(q) + 0.000001;
  const double startR = static_cast<double>(r) + 0.000001;
  const double endQ = static_cast<double>(to.q) + 0.000002;
  const double endR = static_cast<double>(to.r) + 0.000002;
  const double steps = static_cast<double>(n);
  for (std::int64_t i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / steps;
    out.push_back(axialRound(endQ * t + startQ * (1.0 - t), endR * t + startR * (1.0 - t)));
  }
  return out;
}

std::optional<HexDirection> HexCoordinate::axialStepDirection(HexCoordinate to) const {
  const std::int64_t n = distance(to);
  if (n == 0) return std::nullopt;
  const std::int64_t deltaQ = to.q - q;
  const std::int64_t deltaR = to.r - r;
  for (const auto& entry : kDirections) {
    if (entry.dq * n == deltaQ && entry.dr * n == deltaR) return entry;
  }
  return std::nullopt;
}

std::optional<std::vector<HexCoordinate>> HexCoordinate::axialRay(HexCoordinate toward,
                                                                  std::int64_t maxDistance) const {
  const std::int64_t n = distance(toward);
  if (n == 0 || maxDistance < n) return std::nullopt;
  const auto step = axialStepDirection(toward);
  if (!step) return std::nullopt;
  std::vector<HexCoordinate> out;
  out.reserve(static_cast<std::size_t>(n));
  for (std::int64_t k = 1; k <= n; ++k) out.emplace_back(q + k * step->dq, r + k * step->dr);
  return out;
}

HexCoordinate HexCoordinate::axialRound(double fracQ, double fracR) {
  const double fracS = -fracQ - fracR;
  std::int64_t rq = roundedAxial(fracQ);
  std::int64_t rr = roundedAxial(fracR);
  const std::int64_t rs = roundedAxial(fracS);
  const double eq = std::fabs(static_cast<double>(rq) - fracQ);
  const double er = std::fabs(static_cast<double>(rr) - fracR);
  const double es = std::fabs(static_cast<double>(rs) - fracS);
  if (eq > er && eq > es) {
    rq = -rr - rs;
  } else if (er > es) {
    rr = -rq - rs;
  }
  const HexCoordinate cell(rq, rr);
  if (!hex_grid::isUsable(cell)) offGrid();
  return cell;
}

}  // namespace tilora

std::size_t std::hash<tilora::HexCoordinate>::operator()(const tilora::HexCoordinate& c) const noexcept {
  // q then r, mixed so that neighbouring cells spread over the buckets.
  return static_cast<std::size_t>(
      tilora::splitMix64(static_cast<std::uint64_t>(c.q) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(c.r)));
}
