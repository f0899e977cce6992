// Transform composition and traversal of the region scene's node tree.
#include "app/region/region_node.hpp"

#include <cmath>

namespace tilora::app {

// Evaluates looping motions and walks the node tree recursively, parents before children. A pose
// depends on the clock alone: poseAt splits the time into whole loops and a fraction of one step,
// shapes that fraction with ease, then adds up offsets or blends between targets, so nothing is
// stored between calls. forEach composes resting transforms and takes no account of motion.
RegionMotion RegionMotion::bob(float amplitude, float duration) {
  return {Channel::moveBy, {0, amplitude, 0}, duration, {0, -amplitude, 0}, duration, RegionEasing::easeInEaseOut};
}

Transform RegionNode::localTransform() const { return Transform::compose(position, euler, scale); }

namespace {

// Each curve maps 0 to 0 and 1 to 1, so a step ends exactly on its target. An x of 0.25 becomes
// 0.0625 with easeIn, 0.4375 with easeOut and about 0.146 with easeInEaseOut.
float ease(RegionEasing easing, float x) {
  switch (easing) {
    case RegionEasing::linear: return x;
    case RegionEasing::easeIn: return x * x;
    case RegionEasing::easeOut: return 1 - (1 - x) * (1 - x);
    case RegionEasing::easeInEaseOut: return 0.5f - 0.5f * std::cos(kPi * x);
  }
  return x;
}

Vec3 lerp(Vec3 a, Vec3 b, float f) { return a + (b - a) * f; }

}  // namespace

RegionMotionPose RegionNode::poseAt(double seconds) const {
  RegionMotionPose pose{position, euler, scale.x, opacity};
  // A first duration of zero would leave nothing to divide by below, so it counts as having no
  // motion.
  if (!motion || motion->firstDuration <= 0 || seconds <= 0) return pose;
  const RegionMotion& m = *motion;
  const bool twoSteps = m.secondDuration > 0;
  const double cycle = m.firstDuration + (twoSteps ? m.secondDuration : 0);
  const double loops = std::floor(seconds / cycle);
  const double within = seconds - loops * cycle;
  const bool inFirst = within < m.firstDuration;
  const float f = static_cast<float>(inFirst ? within / m.firstDuration : (within - m.firstDuration) / m.secondDuration);
  const float e = ease(m.easing, f);
  switch (m.channel) {
    case RegionMotion::Channel::moveBy:
    case RegionMotion::Channel::rotateBy: {
      // Whole loops accumulate, so a spin keeps turning, while the two steps of a bob cancel and
      // it does not drift. A bob of amplitude 2 and duration 1 is, at 3.5 s, one loop plus half
      // the way down: 0 + 2 - 1 = 1.
      const Vec3 perCycle = m.first + (twoSteps ? m.second : Vec3{});
      const Vec3 done = perCycle * static_cast<float>(loops) + (inFirst ? m.first * e : m.first + m.second * e);
      if (m.channel == RegionMotion::Channel::moveBy) pose.position = position + done;
      else pose.euler = euler + done;
      break;
    }
    case RegionMotion::Channel::rotateTo:
    case RegionMotion::Channel::scaleTo:
    case RegionMotion::Channel::opacityTo: {
      // The first step starts at rest, later ones where the previous ended.
      const Vec3 rest = m.channel == RegionMotion::Channel::rotateTo  ? euler
                        : m.channel == RegionMotion::Channel::scaleTo ? Vec3{scale.x, scale.x, scale.x}
                                                                      : Vec3{opacity, 0, 0};
      // A single step restarts from rest on every loop. With two linear steps of 1 s, opacity 1
      // and targets 0.3 and 0.9, 0.5 s gives 0.65 (from rest), 1.5 s gives 0.6 and 2.5 s gives 0.6
      // (now from 0.9).
      const Vec3 from = inFirst ? (loops == 0 || !twoSteps ? rest : m.second) : m.first;
      const Vec3 value = lerp(from, inFirst ? m.first : m.second, e);
      if (m.channel == RegionMotion::Channel::rotateTo) pose.euler = value;
      else if (m.channel == RegionMotion::Channel::scaleTo) pose.scale = value.x;
      else pose.opacity = value.x;
      break;
    }
  }
  return pose;
}

const RegionNode* RegionNode::find(const std::string& wanted) const {
  if (name == wanted) return this;
  // The result points into a children vector, so it is valid only until that vector changes.
  for (const auto& child : children)
    if (const auto* found = child.find(wanted)) return found;
  return nullptr;
}

void RegionNode::forEach(const std::function<void(const RegionNode&, const Transform&)>& visit,
                         const Transform& parent) const {
  const Transform world = parent * localTransform();
  visit(*this, world);
  for (const auto& child : children) child.forEach(visit, world);
}

std::size_t RegionNode::nodeCount() const {
  std::size_t n = 1;
  for (const auto& child : children) n += child.nodeCount();
  return n;
}

void setCategoryRecursive(RegionNode& node, std::uint32_t category, bool excludingNonInteractive) {
  if (!(excludingNonInteractive && node.categoryMask == kRegionDecorativeCategory)) node.categoryMask = category;
  for (auto& child : node.children) setCategoryRecursive(child, category, excludingNonInteractive);
}

}  // namespace tilora::app
