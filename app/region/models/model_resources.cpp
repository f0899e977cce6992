// Conversion of model parameter trees to cached meshes, materials, motions
// and scene nodes.
#include "app/region/models/model_resources.hpp"

#include <unordered_map>

#include "app/region/region_color.hpp"
#include "app/region/region_geometry_helper.hpp"

namespace tilora::region {
namespace {

// Walks a parameter tree and produces the scene's nodes: toRegionNode copies names and transforms,
// asks meshFor and materialRefFor for shared resources, has motionFor translate the movement and
// then recurses into the children. Two function-local memos outlive the calls, one keyed by shape
// and flatness, the other by the material parameters, so equal parts in different models share a
// mesh and a material. The hash functors here serve only those memos. Neither memo removes entries
// or takes a lock.
app::Vec3 vec(const std::array<float, 3>& v) { return {v[0], v[1], v[2]}; }

// The result depends on the running seed, so the same values in another order normally hash
// differently.
void mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2); }

// Flatness belongs to the key because the flat and the smooth version of one shape are different
// meshes.
struct ShapeKey {
  RegionShape shape;
  bool flat;
  bool operator==(const ShapeKey&) const = default;
};
struct ShapeKeyHash {
  std::size_t operator()(const ShapeKey& key) const noexcept {
    // Starts each shape type from its own seed, so a box and a pyramid with equal numbers do not
    // begin alike: index 2 gives 4 when smooth and 5 when flat.
    std::size_t seed = key.shape.index() * 2 + (key.flat ? 1 : 0);
    std::visit(
        [&](const auto& s) {
          // Every shape is a handful of floats and ints laid out plainly.
          const auto* bytes = reinterpret_cast<const unsigned char*>(&s);
          // Equal shapes must have equal bytes for this to work. A member that adds padding, or
          // one that owns memory such as a string, would make equal keys hash apart and miss the
          // memo.
          for (std::size_t i = 0; i < sizeof s; ++i) mix(seed, bytes[i]);
        },
        key.shape);
    return seed;
  }
};
struct ParamsHash {
  std::size_t operator()(const MaterialParams& m) const noexcept {
    std::size_t seed = std::hash<std::string>{}(m.diffuseHex);
    for (float v : {m.alpha, m.roughness, m.metalness, m.emissionIntensity, m.transparency}) mix(seed, std::hash<float>{}(v));
    if (m.emissionHex) mix(seed, std::hash<std::string>{}(*m.emissionHex));
    // Packs the flags into separate bits, so each combination gives its own value: double-sided
    // with depth writing is 5. A new field that changes the material must count in the equality of
    // MaterialParams as well; missing in the hash alone, it would only cost collisions.
    mix(seed, (m.doubleSided ? 1u : 0u) | (m.constantLighting ? 2u : 0u) | (m.writesDepth ? 4u : 0u));
    return seed;
  }
};

}  // namespace

app::RegionMeshRef meshFor(const RegionShape& shape, bool flatShaded) {
  // GUI thread only, like the shared caches behind it.
  static std::unordered_map<ShapeKey, app::RegionMeshRef, ShapeKeyHash> memo;
  ShapeKey key{shape, flatShaded};
  if (auto it = memo.find(key); it != memo.end()) return it->second;
  namespace meshes = app::meshes;
  // Zero or less asks for the default count, which is why many models pass 0; a cylinder with 4
  // keeps its four sides.
  const auto segments = [](int asked, int fallback) { return asked > 0 ? asked : fallback; };
  app::RegionMeshRef mesh = std::visit(
      [&](const auto& s) -> app::RegionMeshRef {
        using S = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<S, BoxShape>) {
          return meshes::box(s.width, s.height, s.length, s.chamfer);
        } else if constexpr (std::is_same_v<S, CylinderShape>) {
          return meshes::cylinder(s.radius, s.height, segments(s.radialSegments, app::shapes::kDefaultRadialSegments));
        } else if constexpr (std::is_same_v<S, ConeShape>) {
          return meshes::cone(s.topRadius, s.bottomRadius, s.height,
                              segments(s.radialSegments, app::shapes::kDefaultRadialSegments));
        } else if constexpr (std::is_same_v<S, SphereShape>) {
          return meshes::sphere(s.radius, segments(s.segments, app::shapes::kDefaultSphereSegments));
        } else if constexpr (std::is_same_v<S, TorusShape>) {
          return meshes::torus(s.ringRadius, s.pipeRadius);
        } else if constexpr (std::is_same_v<S, PyramidShape>) {
          return meshes::pyramid(s.width, s.height, s.length);
        } else if constexpr (std::is_same_v<S, HexPrismShape>) {
          return meshes::hexPrism(s.radius, s.depth, s.chamfer);
        } else if constexpr (std::is_same_v<S, HexFrustumShape>) {
          return meshes::hexFrustum(s.topRadius, s.bottomRadius, s.height);
        } else {
          // The last branch takes whatever the tests above did not match, which is the hex
          // outline. A new shape type needs its own branch before it.
          return meshes::hexOutline(s.radius, s.y);
        }
      },
      shape);
  const bool lines = std::holds_alternative<HexOutlineShape>(shape);
  // An outline consists of lines and has no faces to shade, so the flag is ignored for it.
  if (flatShaded && !lines) mesh = meshes::flatShaded(mesh);
  return memo.emplace(std::move(key), std::move(mesh)).first->second;
}

// The returned reference stays valid as the memo grows, since an unordered_map does not move its
// elements on a rehash; erasing entries would break that. Call it from the same thread as meshFor.
const app::RegionMaterialRef& materialRefFor(const MaterialParams& params) {
  static std::unordered_map<MaterialParams, app::RegionMaterialRef, ParamsHash> memo;
  if (auto it = memo.find(params); it != memo.end()) return it->second;
  return memo.emplace(params, app::regionMaterial(materialFor(params))).first->second;
}

app::RegionMaterial materialFor(const MaterialParams& params) {
  app::RegionMaterial m;
  // Unlit materials leave early, so roughness, metalness, emission, transparency and the
  // double-sided flag have no effect on them.
  if (params.constantLighting) {
    m = app::RegionMaterial::line(params.diffuseHex, params.alpha);
    m.writesDepth = params.writesDepth;
    return m;
  }
  m = params.emissionHex ? app::RegionMaterial::emissive(params.diffuseHex, params.roughness, params.metalness,
                                                       *params.emissionHex, params.emissionIntensity)
                       : app::RegionMaterial::standard(params.diffuseHex, params.roughness, params.metalness);
  // Set afterwards because neither of the two factories above takes an alpha.
  m.diffuse.a = params.alpha;
  m.transparency = params.transparency;
  m.doubleSided = params.doubleSided;
  m.writesDepth = params.writesDepth;
  return m;
}

app::RegionMotion motionFor(const RegionMotion& motion) {
  using Channel = app::RegionMotion::Channel;
  app::RegionMotion out;
  switch (motion.kind) {
    case RegionMotion::Kind::bob:
      return app::RegionMotion::bob(motion.amplitude, motion.duration);
    case RegionMotion::Kind::spin:
      out.channel = Channel::rotateBy;
      // A relative turn about y at constant speed. A whole number of turns ends in the starting
      // pose, so a repeat shows no jump; -1 turns the other way.
      out.first = {0, 2 * kPi * motion.turns, 0};
      out.firstDuration = motion.duration;
      out.easing = app::RegionEasing::linear;
      return out;
    case RegionMotion::Kind::sway:
      out.channel = Channel::rotateTo;
      break;
    case RegionMotion::Kind::pulse:
      out.channel = Channel::scaleTo;
      break;
    case RegionMotion::Kind::fade:
      out.channel = Channel::opacityTo;
      break;
  }
  // Sway, pulse and fade share this path: first to the target, then back to the other end. Each
  // leg takes the full duration, so the flag's 1.1 makes a round trip of 2.2.
  out.first = vec(motion.to);
  out.second = vec(motion.from);
  out.firstDuration = motion.duration;
  out.secondDuration = motion.duration;
  out.easing = app::RegionEasing::easeInEaseOut;
  return out;
}

app::RegionNode toRegionNode(const RegionModelNode& node) {
  app::RegionNode out;
  out.name = node.name;
  out.position = vec(node.position);
  out.euler = vec(node.euler);
  out.scale = vec(node.scale);
  out.categoryMask = node.category;
  out.castsShadow = node.castsShadow;
  if (node.motion) out.motion = motionFor(*node.motion);
  // A node without a shape or material becomes a plain group that still carries its transform and
  // motion to its children, as the gun and flag groups do. A crease on such a node is ignored,
  // because the edges are taken from the mesh.
  if (node.shape && node.material) {
    out.mesh = meshFor(*node.shape, node.flatShaded);
    out.materials = {materialRefFor(*node.material)};
    if (node.crease) {
      if (auto lines = app::MyRegionGeometryHelper::crispEdgesNode(out.mesh, node.crease->thresholdDegrees,
                                                                    node.crease->colorHex, node.crease->opacity)) {
        out.children.push_back(std::move(*lines));
      }
    }
  }
  for (const auto& child : node.children) out.children.push_back(toRegionNode(child));
  // The external subtree is copied in last, after the crease lines and the converted children, and
  // the source tree stays unchanged.
  if (node.external) out.children.push_back(*node.external);
  return out;
}

}  // namespace tilora::region
