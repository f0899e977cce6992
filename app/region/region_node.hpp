#pragma once
// The region scene's node tree as plain values: what each model builder
// returns and what the scene adapter turns into Qt Quick 3D nodes. A node has
// a name, a transform (position, Euler angles in radians, scale), an optional
// shared mesh with one material per subset slot, the hit-test category, and
// an optional looping motion (bob, spin, pulse, fade, sway).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/region/region_material.hpp"
#include "app/region/region_mesh_cache.hpp"

namespace tilora::app {

// Hit tests return nodes of category 1; category 2 marks decoration
// (outlines, crease lines, reticles, badges, clouds) they and the theme pass
// skip.
inline constexpr std::uint32_t kRegionInteractiveCategory = 1;
inline constexpr std::uint32_t kRegionDecorativeCategory = 2;

enum class RegionEasing { linear, easeInEaseOut, easeIn, easeOut };

// A motion that loops forever: step one, then step two (when its duration is
// positive), each over its duration.
struct RegionMotion {
  enum class Channel {
    // Relative moves; `first` and `second` are offsets.
    moveBy,
    // Relative rotation (Euler radians); a spin has no second step.
    rotateBy,
    // Absolute Euler angles, as a sway between two poses.
    rotateTo,
    // Absolute uniform scale in `first.x` and `second.x`.
    scaleTo,
    // Absolute opacity in `first.x` and `second.x`.
    opacityTo,
  };
  Channel channel = Channel::moveBy;
  Vec3 first;
  float firstDuration = 0;
  Vec3 second;
  float secondDuration = 0;
  RegionEasing easing = RegionEasing::easeInEaseOut;

  // Up by `amplitude`, down again, each over `duration`, eased.
  static RegionMotion bob(float amplitude, float duration);
  bool operator==(const RegionMotion&) const = default;
};

// Where a moving node is `seconds` after its motion started, given its own
// resting values: motions are functions of one clock, so stopping the clock
// pauses them all.
struct RegionMotionPose {
  Vec3 position;
  Vec3 euler;
  float scale = 1;
  float opacity = 1;
};

struct RegionNode {
  std::string name;
  Vec3 position;
  Vec3 euler;
  Vec3 scale{1, 1, 1};
  RegionMeshRef mesh;
  // One per subset slot of the mesh.
  std::vector<RegionMaterialRef> materials;
  std::uint32_t categoryMask = kRegionInteractiveCategory;
  bool castsShadow = false;
  float opacity = 1;
  int renderingOrder = 0;
  // Turns to face the camera on every axis.
  bool billboard = false;
  std::optional<RegionMotion> motion;
  std::vector<RegionNode> children;

  // Scale, then Euler rotation, then position.
  Transform localTransform() const;
  // The node's pose under its motion at `seconds` (its resting pose when it
  // has none). Absolute steps start from the resting value, then alternate
  // between their two targets; relative steps add up.
  RegionMotionPose poseAt(double seconds) const;

  // The first node named `name` in this subtree (depth first, this node
  // included), or none.
  const RegionNode* find(const std::string& name) const;
  // Calls `visit` for this node and every descendant with its transform in
  // the frame of this node's parent.
  void forEach(const std::function<void(const RegionNode&, const Transform&)>& visit,
               const Transform& parent = Transform::identity()) const;
  std::size_t nodeCount() const;
};

// Sets `category` on the node and every descendant, except, when
// `excludingNonInteractive`, on nodes already of the decorative category
// (whose children are still visited).
void setCategoryRecursive(RegionNode& node, std::uint32_t category, bool excludingNonInteractive);

}  // namespace tilora::app
