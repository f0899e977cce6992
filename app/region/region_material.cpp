// Constructors and the cache key of the region scene's materials.
#include "app/region/region_material.hpp"

#include <cstdio>

#include "app/region/region_color.hpp"

namespace tilora::app {

// Builds surface materials by starting from the struct's defaults and overwriting just the fields
// a variant needs: emissive surfaces extend the standard ones, while lines switch to constant
// lighting. `key()` turns the finished value into text, which RegionMaterialCache uses to find the
// shared object.
RegionMaterial RegionMaterial::standard(std::string_view hex, float roughness, float metalness) {
  RegionMaterial m;
  m.diffuse = MyRegionColorHelper::color(hex, 1.0f);
  m.roughness = roughness;
  m.metalness = metalness;
  return m;
}

RegionMaterial RegionMaterial::emissive(std::string_view hex, float roughness, float metalness,
                                        std::string_view emissionHex, float intensity) {
  RegionMaterial m = standard(hex, roughness, metalness);
  m.emission = MyRegionColorHelper::color(emissionHex, 1.0f);
  m.emissionIntensity = intensity;
  return m;
}

RegionMaterial RegionMaterial::line(std::string_view hex, float opacity) {
  RegionMaterial m;
  m.lighting = RegionLighting::constant;
  m.diffuse = MyRegionColorHelper::color(hex, opacity);
  m.writesDepth = false;
  return m;
}

Vec3 RegionMaterial::emissiveFactor() const {
  return Vec3{emission.r, emission.g, emission.b} * emissionIntensity;
}

// Numbers are written with four decimals, so values that round alike give the same key. The four
// flags close the fixed part: a default material ends in `|0110|`. The texture key is appended
// outside the buffer, so the buffer doesn't limit its length.
std::string RegionMaterial::key() const {
  char buffer[320];
  std::snprintf(buffer, sizeof buffer,
                "%d|%.4f,%.4f,%.4f,%.4f|%.4f|%.4f|%.4f,%.4f,%.4f|%.4f|%.4f|%d%d%d%d|",
                static_cast<int>(lighting), diffuse.r, diffuse.g, diffuse.b, diffuse.a, roughness, metalness,
                emission.r, emission.g, emission.b, emissionIntensity, transparency, doubleSided, readsDepth,
                writesDepth, vertexColors);
  return buffer + textureKey;
}

}  // namespace tilora::app
