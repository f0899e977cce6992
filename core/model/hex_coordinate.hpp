#pragma once
// Axial coordinate of one cell of the world's hex grid, the grid arithmetic on
// it, and its projection onto latitude and longitude.
#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/json.hpp"
#include "core/base/json_stream.hpp"
#include "core/model/geo_coordinate.hpp"
#include "core/model/hex_projection.hpp"
#include "core/model/hex_shard.hpp"

namespace tilora {

// One unit step along an axial line. The names are stored data (a tile's
// preferred siphon direction) and describe the grid drawn with r growing
// downwards.
struct HexDirection {
  std::string_view name;
  std::int64_t dq = 0;
  std::int64_t dr = 0;
  constexpr bool operator==(const HexDirection&) const = default;
};

struct HexCoordinate {
  std::int64_t q = 0;
  std::int64_t r = 0;

  constexpr HexCoordinate() = default;
  constexpr HexCoordinate(std::int64_t q_, std::int64_t r_) : q(q_), r(r_) {}

  // Third cube component; not stored.
  constexpr std::int64_t s() const { return -q - r; }

  // Identity text "q,r" (for example "3,-12").
  std::string id() const;
  // Display text "Hex(q, r)" used in logs and messages.
  std::string description() const;

  Json toJson() const;
  static HexCoordinate fromJson(const Json& j);
  void writeJson(JsonWriter& out) const;
  static HexCoordinate readJson(JsonReader& in);

  constexpr bool operator==(const HexCoordinate&) const = default;
  // Ordered by q, then r.
  constexpr auto operator<=>(const HexCoordinate&) const = default;

  // ---- Grid arithmetic -------------------------------------------------

  // E, SE, SW, W, NW, NE: the order of `neighbors` and of every scan of
  // neighbouring cells.
  static const std::array<HexDirection, 6>& directions();
  // The entry whose name equals the trimmed, upper-cased text.
  static std::optional<HexDirection> direction(std::string_view named);

  // Cube distance: the number of steps between the two cells.
  constexpr std::int64_t distance(HexCoordinate to) const {
    const std::int64_t dq = to.q - q;
    const std::int64_t dr = to.r - r;
    const std::int64_t ds = to.s() - s();
    const auto magnitude = [](std::int64_t v) { return v < 0 ? -v : v; };
    const std::int64_t a = magnitude(dq), b = magnitude(dr), c = magnitude(ds);
    return a > b ? (a > c ? a : c) : (b > c ? b : c);
  }
  constexpr bool isAdjacent(HexCoordinate to) const { return distance(to) == 1; }

  // The six adjacent cells in direction-table order.
  std::array<HexCoordinate, 6> neighbors() const;
  // Every cell at distance 0...radius, by dq ascending, then dr ascending;
  // empty for a negative radius. Throws std::length_error for a radius above 2^30.
  std::vector<HexCoordinate> hexesWithin(std::int64_t radius) const;
  // The cells from self to `to`, both included, each adjacent to the next.
  std::vector<HexCoordinate> line(HexCoordinate to) const;
  // The unit step leading from self to `to` along one of the six axial lines;
  // absent when `to` is self or off those lines.
  std::optional<HexDirection> axialStepDirection(HexCoordinate to) const;
  // The cells after self up to and including `toward` along an axial line;
  // absent when `toward` is self, off the axial lines or further than
  // `maxDistance`.
  std::optional<std::vector<HexCoordinate>> axialRay(HexCoordinate toward, std::int64_t maxDistance) const;

  // The cell nearest to a fractional axial position (halves away from zero).
  // Throws std::domain_error for a non-finite position or one whose cell lies
  // off the usable grid (core/model/hex_grid_bounds.hpp).
  static HexCoordinate axialRound(double fracQ, double fracR);

  // The region shard that holds this coordinate.
  HexShardID shardID() const;

  // ---- Geographic projection -------------------------------------------
  // Cells are pointy-topped; r grows to the north and q to the east. The
  // local grid's cell (0, 0) has its centre at the anchor.

  // The preset whose circumradius every projection uses. Set once at start-up,
  // before projections run.
  static HexGridScalePreset activeScalePreset();
  static void setActiveScalePreset(HexGridScalePreset preset);
  // Circumradius of the active preset.
  static double hexRadiusMeters();
  static constexpr double defaultUnitHeightMeters = 10.5;

  // The nearest multiple of a quarter degree. Longitude scales and the global
  // grid are taken per band.
  static double gridBandLatitude(double latitude);

  GeoCoordinate centerCoordinate(GeoCoordinate anchor, double elevationMeters = 0,
                                 double horizontalOffsetMeters = 0) const;
  // The cell that holds `coordinate` in the grid around `anchor`.
  static HexCoordinate from(GeoCoordinate coordinate, GeoCoordinate anchor);

  // Corners counter-clockwise from the lower right: lower right, upper right,
  // top, upper left, lower left, bottom.
  std::array<GeoCoordinate, 6> polygonVertices(GeoCoordinate anchor, double scale = 1, double elevationMeters = 0,
                                               double horizontalOffsetMeters = 0) const;
  // As polygonVertices; without an anchor the cell is drawn around its band on
  // the prime meridian.
  std::array<GeoCoordinate, 6> globalPolygonVertices(std::optional<GeoCoordinate> anchor, double scale = 1,
                                                     double elevationMeters = 0,
                                                     double horizontalOffsetMeters = 0) const;
  // The walls under the two southern edges of a raised outline.
  std::array<GeoCoordinate, 4> frontLeftWallVertices(GeoCoordinate anchor, double scale, double baseElevationMeters,
                                                     double topElevationMeters) const;
  std::array<GeoCoordinate, 4> frontRightWallVertices(GeoCoordinate anchor, double scale, double baseElevationMeters,
                                                      double topElevationMeters) const;

  // The global grid of a position is the grid anchored at its latitude band on
  // the prime meridian; devices exchange cells in it.
  static GeoCoordinate snapToGlobalGrid(GeoCoordinate coordinate);
  HexCoordinate canonicalGlobalCoordinate(GeoCoordinate anchor) const;
  static HexCoordinate fromCanonicalGlobal(HexCoordinate global, GeoCoordinate anchor);

  // Valid, finite, and not at (0, 0) or within 0.0001 degree of it on both axes.
  static bool isUsableWorldCoordinate(GeoCoordinate coordinate);
  // `coordinate` when usable, else `fallback` when usable, else the snapped
  // built-in default location.
  static GeoCoordinate sanitizedWorldCoordinate(GeoCoordinate coordinate, GeoCoordinate fallback);
  // The snapped anchor of a first home base: always a global-grid centre.
  static GeoCoordinate resolveInitialHomeBaseAnchor(std::optional<GeoCoordinate> liveLocation,
                                                    GeoCoordinate fallback);

  static HexVisualTiers visualTiersAndHeightFactor(std::int64_t value);
};

}  // namespace tilora

template <>
struct std::hash<tilora::HexCoordinate> {
  std::size_t operator()(const tilora::HexCoordinate& c) const noexcept;
};
