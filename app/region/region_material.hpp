#pragma once
// What a region model's surface looks like: lighting model, colours,
// roughness, metalness, emission, transparency and depth use. Materials are
// immutable values interned by RegionMaterialCache, so equal materials are
// one object however many nodes use them.
#include <memory>
#include <string>
#include <string_view>

#include "app/region/region_math.hpp"

namespace tilora::app {

enum class RegionLighting { physicallyBased, constant };

struct RegionMaterial {
  RegionLighting lighting = RegionLighting::physicallyBased;
  Rgba diffuse{1, 1, 1, 1};
  float roughness = 0.5f;
  float metalness = 0.0f;
  Rgba emission{0, 0, 0, 1};
  float emissionIntensity = 0.0f;
  // 1 is opaque.
  float transparency = 1.0f;
  bool doubleSided = false;
  bool readsDepth = true;
  bool writesDepth = true;
  // Multiply the diffuse by the mesh's vertex colours.
  bool vertexColors = false;
  // Key of an image in the asset registry used as the diffuse texture.
  std::string textureKey;

  // The standard material of the scene's models: physically based, opaque
  // colour from a colour text, the given roughness and metalness.
  static RegionMaterial standard(std::string_view hex, float roughness, float metalness = 0.04f);
  // The same with an emission of `emissionHex` at `intensity`.
  static RegionMaterial emissive(std::string_view hex, float roughness, float metalness, std::string_view emissionHex,
                                 float intensity);
  // Unlit lines and outlines: colour at `opacity`, depth read, not written.
  static RegionMaterial line(std::string_view hex, float opacity);

  // Emission as the renderer takes it: colour × intensity.
  Vec3 emissiveFactor() const;
  // A text naming every field, equal for equal materials.
  std::string key() const;
  bool operator==(const RegionMaterial&) const = default;
};

using RegionMaterialRef = std::shared_ptr<const RegionMaterial>;

}  // namespace tilora::app
