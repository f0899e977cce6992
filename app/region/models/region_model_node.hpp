#pragma once
// The parameter tree the region model builders produce: nodes with a local
// transform, an optional shape with its material, motion and flags. It is
// plain data, so the builders test without a GPU; the tile assembler turns it
// into merged meshes, separate animated parts and instance tables.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tilora::app {
struct RegionNode;
}

namespace tilora::region {

// Scene kit style primitives; segment counts of zero mean the shape's default.
struct BoxShape {
  float width = 0, height = 0, length = 0, chamfer = 0;
  bool operator==(const BoxShape&) const = default;
};
struct CylinderShape {
  float radius = 0, height = 0;
  int radialSegments = 0;
  bool operator==(const CylinderShape&) const = default;
};
struct ConeShape {
  float topRadius = 0, bottomRadius = 0, height = 0;
  int radialSegments = 0;
  bool operator==(const ConeShape&) const = default;
};
struct SphereShape {
  float radius = 0;
  int segments = 0;
  bool operator==(const SphereShape&) const = default;
};
struct TorusShape {
  float ringRadius = 0, pipeRadius = 0;
  bool operator==(const TorusShape&) const = default;
};
// Apex up, base on its own y = 0.
struct PyramidShape {
  float width = 0, height = 0, length = 0;
  bool operator==(const PyramidShape&) const = default;
};
// Pointy-top hex extruded along the node's own z; the builders lay it down.
struct HexPrismShape {
  float radius = 0, depth = 0, chamfer = 0;
  bool operator==(const HexPrismShape&) const = default;
};
// Hex frustum centred on the origin, axis y.
struct HexFrustumShape {
  float topRadius = 0, bottomRadius = 0, height = 0;
  bool operator==(const HexFrustumShape&) const = default;
};
// Closed hex line loop in the plane y.
struct HexOutlineShape {
  float radius = 0, y = 0;
  bool operator==(const HexOutlineShape&) const = default;
};

using RegionShape = std::variant<BoxShape, CylinderShape, ConeShape, SphereShape, TorusShape, PyramidShape,
                                 HexPrismShape, HexFrustumShape, HexOutlineShape>;

// What a material is made of; equal parameters share one cached material.
struct MaterialParams {
  std::string diffuseHex;
  float alpha = 1;  // diffuse alpha (line opacity)
  float roughness = 0.5f;
  float metalness = 0.04f;
  std::optional<std::string> emissionHex;
  float emissionIntensity = 0;
  float transparency = 1;  // material transparency: 1 is opaque
  bool doubleSided = false;
  bool constantLighting = false;  // lines and markers
  bool writesDepth = true;

  bool isTranslucent() const { return transparency < 1 || alpha < 1; }
  bool operator==(const MaterialParams&) const = default;
};

// The standard material: physically based, metalness 0.04, single sided.
inline MaterialParams standardMaterial(std::string hex, float roughness, float metalness = 0.04f) {
  MaterialParams m;
  m.diffuseHex = std::move(hex);
  m.roughness = roughness;
  m.metalness = metalness;
  return m;
}
inline MaterialParams withEmission(MaterialParams m, std::string hex, float intensity) {
  m.emissionHex = std::move(hex);
  m.emissionIntensity = intensity;
  return m;
}
inline MaterialParams translucent(MaterialParams m, float transparency, bool doubleSided = true) {
  m.transparency = transparency;
  m.doubleSided = doubleSided;
  return m;
}
inline MaterialParams lineMaterial(std::string hex, float opacity) {
  MaterialParams m;
  m.diffuseHex = std::move(hex);
  m.alpha = opacity;
  m.constantLighting = true;
  m.writesDepth = false;
  return m;
}

// Endless motions the builders start; the view plays them from its clock.
struct RegionMotion {
  enum class Kind {
    bob,       // move by (0, +a, 0) then back over `duration` each, ease in-out
    spin,      // rotate by `turns`·2π about y over `duration`, linear
    sway,      // rotate to euler `to` then `from` over `duration` each
    pulse,     // scale to `to[0]` then `from[0]` over `duration` each
    fade,      // opacity to `to[0]` then `from[0]` over `duration` each
  };
  Kind kind = Kind::bob;
  float amplitude = 0;
  float duration = 0;
  float turns = 1;
  std::array<float, 3> to{};
  std::array<float, 3> from{};
  bool operator==(const RegionMotion&) const = default;
};

// Bob up by the amplitude and back, forever, each leg over `duration`.
inline RegionMotion bobAction(float amplitude, float duration) {
  RegionMotion m;
  m.kind = RegionMotion::Kind::bob;
  m.amplitude = amplitude;
  m.duration = duration;
  return m;
}
inline RegionMotion spinAction(float turns, float duration) {
  RegionMotion m;
  m.kind = RegionMotion::Kind::spin;
  m.turns = turns;
  m.duration = duration;
  return m;
}

inline constexpr std::uint32_t kCategoryInteractive = 1;
inline constexpr std::uint32_t kCategoryDecorative = 2;

struct RegionModelNode {
  std::string name;
  std::array<float, 3> position{0, 0, 0};
  // Applied z, then y, then x, like the scene graph the models were drawn for.
  std::array<float, 3> euler{0, 0, 0};
  std::array<float, 3> scale{1, 1, 1};
  std::optional<RegionShape> shape;
  std::optional<MaterialParams> material;
  bool flatShaded = false;
  bool castsShadow = false;
  std::uint32_t category = 0;
  // Crease lines traced on this node's shape (threshold, colour, opacity).
  struct Crease {
    float thresholdDegrees = 24;
    std::string colorHex;
    float opacity = 0;
    bool operator==(const Crease&) const = default;
  };
  std::optional<Crease> crease;
  std::optional<RegionMotion> motion;
  // The subtree is repeated decoration: its shapes are drawn instanced
  // across the region instead of merged into the tile's mesh.
  bool instanced = false;
  // A piece built as scene nodes elsewhere (badge, markers, resource prop),
  // kept as it comes under this node.
  std::shared_ptr<const app::RegionNode> external;
  std::vector<RegionModelNode> children;

  RegionModelNode() = default;
  explicit RegionModelNode(std::string n) : name(std::move(n)) {}

  RegionModelNode& add(RegionModelNode child) {
    children.push_back(std::move(child));
    return children.back();
  }
  // First node of the subtree with the name, depth first; null when none.
  const RegionModelNode* find(const std::string& n) const;
  std::size_t countShapes() const;
};

// A shaped node at a position.
RegionModelNode makePart(std::string name, RegionShape shape, MaterialParams material,
                         std::array<float, 3> position, bool castsShadow = false, bool flatShaded = false);
// A hex prism laid down so its extrusion runs along y, centred on its position.
RegionModelNode makeLyingPrism(std::string name, float radius, float depth, float chamfer, MaterialParams material,
                               std::array<float, 3> position, bool castsShadow = true);

constexpr float kPi = 3.14159265358979323846f;

}  // namespace tilora::region
