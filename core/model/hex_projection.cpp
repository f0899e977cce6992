/*
 * Converts hex cells to latitude and longitude and back on a locally flat map, with one longitude
 * scale for each quarter-degree latitude band. `centerCoordinate` and `from` are inverses up to
 * rounding to a cell, and outlines, walls, snapping and the change between local and global grids
 * are built on them. Both read the active preset at each call, so a cell and a position match only
 * under one preset and one anchor.
 */
#include "core/model/hex_projection.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/model/hex_coordinate.hpp"

namespace tilora {

namespace {

constexpr double kMetersPerDegreeLatitude = 111132.92;
constexpr double kMetersPerDegreeLongitudeAtEquator = 111412.84;
// Keeps the longitude scale from reaching zero near the poles.
constexpr double kMinimumMetersPerDegreeLongitude = 1.0;
// `gridBandLatitude` multiplies by 4.0, the reciprocal of this step; the two must change together.
constexpr double kBandStepDegrees = 0.25;
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kHalfSqrt3 = 0.8660254037844386;
constexpr double kInverseSqrt3 = 0.5773502691896257;
constexpr GeoCoordinate kDefaultLocation{25.7747, -80.1319};

// Written once at start-up and read by every projection; atomic only so that a
// read on another thread is well defined.
std::atomic<HexGridScalePreset> gActivePreset{HexGridScalePreset::canonical};

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Metres per degree of longitude, taken at the latitude band so that every
// position of a band shares one scale.
double longitudeScale(double latitude) {
  const double band = HexCoordinate::gridBandLatitude(latitude);
  return std::max(kMinimumMetersPerDegreeLongitude, kMetersPerDegreeLongitudeAtEquator * std::cos(radians(band)));
}

// Longitude is fixed at 0 so that positions of one band share an anchor, and with it the cell
// numbering, however far east or west they lie.
GeoCoordinate bandAnchor(double latitude) { return {HexCoordinate::gridBandLatitude(latitude), 0.0}; }

}  // namespace

std::string_view id(HexGridScalePreset preset) { return rawValue(preset); }

double circumradiusMeters(HexGridScalePreset preset) {
  switch (preset) {
    case HexGridScalePreset::canonical: return 30;
    case HexGridScalePreset::micro: return 25;
    case HexGridScalePreset::standard: return 45;
    case HexGridScalePreset::macro: return 85;
  }
  return 30;
}

std::string_view displayName(HexGridScalePreset preset) {
  switch (preset) {
    case HexGridScalePreset::canonical: return "30m Canonical";
    case HexGridScalePreset::micro: return "25m Micro";
    case HexGridScalePreset::standard: return "45m Standard";
    case HexGridScalePreset::macro: return "85m Macro";
  }
  return {};
}

// The flat-to-flat widths in these texts are the circumradius times the square root of 3, as in 30
// * 1.732 = 52; being plain text, they do not follow a change in `circumradiusMeters`.
std::string_view description(HexGridScalePreset preset) {
  switch (preset) {
    case HexGridScalePreset::canonical:
      return "Canonical global scale (~52m flat-to-flat). Finalized 30m circumradius.";
    case HexGridScalePreset::micro:
      return "Dense urban scale (~43m flat-to-flat). Best for walkable downtowns and high tile density.";
    case HexGridScalePreset::standard:
      return "Standard scale (~78m flat-to-flat).";
    case HexGridScalePreset::macro:
      return "Macro rural/regional scale (~147m flat-to-flat). Best for parks, suburbs, and vehicle/bike transit.";
  }
  return {};
}

HexGridScalePreset HexCoordinate::activeScalePreset() { return gActivePreset.load(std::memory_order_relaxed); }

void HexCoordinate::setActiveScalePreset(HexGridScalePreset preset) {
  gActivePreset.store(preset, std::memory_order_relaxed);
}

double HexCoordinate::hexRadiusMeters() { return circumradiusMeters(activeScalePreset()); }

double HexCoordinate::gridBandLatitude(double latitude) {
  // 25.7747 gives 103.0988, rounded to 103, so band 25.75. Halves go away from zero: 0.125 becomes
  // 0.25 and -0.125 becomes -0.25.
  return std::round(4.0 * latitude) * kBandStepDegrees;
}

GeoCoordinate HexCoordinate::centerCoordinate(GeoCoordinate anchor, double elevationMeters,
                                              double horizontalOffsetMeters) const {
  const double radius = hexRadiusMeters();
  const double fq = static_cast<double>(q);
  const double fr = static_cast<double>(r);
  // Elevation shifts a raised tile northwards on a north-up map.
  const double north = elevationMeters + radius * 1.5 * fr;
  // A step in r also moves half a cell east. With radius 30, cell (1, 0) lies 51.96 m east of the
  // anchor, and cell (0, 1) 45 m north and 25.98 m east.
  const double east = horizontalOffsetMeters + radius * (kSqrt3 * fq + kHalfSqrt3 * fr);
  return {anchor.latitude + north / kMetersPerDegreeLatitude, anchor.longitude + east / longitudeScale(anchor.latitude)};
}

HexCoordinate HexCoordinate::from(GeoCoordinate coordinate, GeoCoordinate anchor) {
  const double radius = hexRadiusMeters();
  const double dy = (coordinate.latitude - anchor.latitude) * kMetersPerDegreeLatitude;
  const double dx = (coordinate.longitude - anchor.longitude) * longitudeScale(anchor.latitude);
  // Solves the two axial steps back from metres: with radius 30, 45 m north and 25.98 m east give
  // fq = (15 - 15) / 30 = 0 and fr = 30 / 30 = 1. A position that is not finite or lies off the
  // usable grid makes `axialRound` throw std::domain_error.
  const double fq = (kInverseSqrt3 * dx - dy / 3.0) / radius;
  const double fr = (dy * 2.0 / 3.0) / radius;
  return axialRound(fq, fr);
}

std::array<GeoCoordinate, 6> HexCoordinate::polygonVertices(GeoCoordinate anchor, double scale, double elevationMeters,
                                                            double horizontalOffsetMeters) const {
  const GeoCoordinate center = centerCoordinate(anchor, elevationMeters, horizontalOffsetMeters);
  const double rho = scale * hexRadiusMeters();
  const double lonScale = longitudeScale(anchor.latitude);
  std::array<GeoCoordinate, 6> out;
  for (int k = 0; k < 6; ++k) {
    // Angles start at -30 degrees and are counted from east towards north, so index 0 is the lower
    // right corner, 4 the lower left and 5 the bottom; the wall methods rely on this order.
    const double theta = radians(60.0 * k - 30.0);
    out[static_cast<std::size_t>(k)] = {center.latitude + std::sin(theta) * rho / kMetersPerDegreeLatitude,
                                        center.longitude + std::cos(theta) * rho / lonScale};
  }
  return out;
}

std::array<GeoCoordinate, 6> HexCoordinate::globalPolygonVertices(std::optional<GeoCoordinate> anchor, double scale,
                                                                  double elevationMeters,
                                                                  double horizontalOffsetMeters) const {
  if (anchor) return polygonVertices(*anchor, scale, elevationMeters, horizontalOffsetMeters);
  const GeoCoordinate roughCenter = centerCoordinate(GeoCoordinate{0.0, 0.0});
  return polygonVertices(bandAnchor(roughCenter.latitude), scale, elevationMeters, horizontalOffsetMeters);
}

std::array<GeoCoordinate, 4> HexCoordinate::frontLeftWallVertices(GeoCoordinate anchor, double scale,
                                                                  double baseElevationMeters,
                                                                  double topElevationMeters) const {
  const auto base = polygonVertices(anchor, scale, baseElevationMeters, 0);
  const auto top = polygonVertices(anchor, scale, topElevationMeters, 0);
  // Runs along the base and back along the top, so the four points trace the wall's outline
  // without crossing.
  return {base[4], base[5], top[5], top[4]};
}

std::array<GeoCoordinate, 4> HexCoordinate::frontRightWallVertices(GeoCoordinate anchor, double scale,
                                                                   double baseElevationMeters,
                                                                   double topElevationMeters) const {
  const auto base = polygonVertices(anchor, scale, baseElevationMeters, 0);
  const auto top = polygonVertices(anchor, scale, topElevationMeters, 0);
  return {base[5], base[0], top[0], top[5]};
}

GeoCoordinate HexCoordinate::snapToGlobalGrid(GeoCoordinate coordinate) {
  const GeoCoordinate anchor = bandAnchor(coordinate.latitude);
  // The same anchor serves both calls; the result is the centre of the cell holding the position,
  // about one circumradius away at most.
  return from(coordinate, anchor).centerCoordinate(anchor);
}

HexCoordinate HexCoordinate::canonicalGlobalCoordinate(GeoCoordinate anchor) const {
  const GeoCoordinate center = centerCoordinate(anchor);
  // The band is that of the cell's centre, not of the anchor, as a cell far north or south of the
  // anchor may lie in another band.
  return from(center, bandAnchor(center.latitude));
}

HexCoordinate HexCoordinate::fromCanonicalGlobal(HexCoordinate global, GeoCoordinate anchor) {
  const double band = gridBandLatitude(anchor.latitude);
  std::optional<GeoCoordinate> best;
  double bestDistance = std::numeric_limits<double>::infinity();
  // The global cell is relative to a band; try the anchor's band and the two
  // beside it and keep the one that puts the cell nearest the anchor. Ties go
  // to the lower band.
  for (const double candidate : {band - kBandStepDegrees, band, band + kBandStepDegrees}) {
    // With radius 30, an anchor at latitude 25.87 (band 25.75) and global r = -296, the bands
    // 25.5, 25.75 and 26.0 put the cell near 25.38, 25.63 and 25.88; the last is nearest, so the
    // cell is read in band 26.0.
    const GeoCoordinate center = global.centerCoordinate(GeoCoordinate{candidate, 0.0});
    const double distance = std::fabs(center.latitude - anchor.latitude);
    if (std::isfinite(distance) && (!best || distance < bestDistance)) {
      best = center;
      bestDistance = distance;
    }
  }
  // Nothing is kept when no distance is finite, as for a NaN anchor latitude; this centre is then
  // not finite either and `from` throws std::domain_error.
  const GeoCoordinate center = best ? *best : global.centerCoordinate(GeoCoordinate{band, 0.0});
  return from(center, anchor);
}

bool HexCoordinate::isUsableWorldCoordinate(GeoCoordinate coordinate) {
  if (!coordinate.isValid()) return false;
  if (!std::isfinite(coordinate.latitude) || !std::isfinite(coordinate.longitude)) return false;
  if (std::fabs(coordinate.latitude) > 90.0 || std::fabs(coordinate.longitude) > 180.0) return false;
  // (0, 0) and its immediate surroundings mean "no location".
  return !(std::fabs(coordinate.latitude) < 0.0001 && std::fabs(coordinate.longitude) < 0.0001);
}

// Only the built-in default is snapped; a usable input comes back unchanged, so the result need
// not be a cell centre.
GeoCoordinate HexCoordinate::sanitizedWorldCoordinate(GeoCoordinate coordinate, GeoCoordinate fallback) {
  if (isUsableWorldCoordinate(coordinate)) return coordinate;
  if (isUsableWorldCoordinate(fallback)) return fallback;
  return snapToGlobalGrid(kDefaultLocation);
}

GeoCoordinate HexCoordinate::resolveInitialHomeBaseAnchor(std::optional<GeoCoordinate> liveLocation,
                                                          GeoCoordinate fallback) {
  GeoCoordinate chosen;
  if (liveLocation && isUsableWorldCoordinate(*liveLocation)) {
    chosen = *liveLocation;
  } else if (isUsableWorldCoordinate(fallback)) {
    chosen = fallback;
  } else {
    chosen = snapToGlobalGrid(kDefaultLocation);
  }
  return snapToGlobalGrid(chosen);
}

HexVisualTiers HexCoordinate::visualTiersAndHeightFactor(std::int64_t value) {
  const std::int64_t tiers = std::clamp<std::int64_t>(value, 1, 15);
  if (value <= 5) return {tiers, static_cast<double>(tiers)};
  // The curve continues the linear part: at 5 it would give 5, at 6 it gives about 5.94, and from
  // 15 up the clamp holds it near 10.96. Values below 1 have already returned 1 for both results.
  return {tiers, 6.0 * std::log(1.0 + 0.17 * static_cast<double>(tiers - 5)) + 5.0};
}

}  // namespace tilora
