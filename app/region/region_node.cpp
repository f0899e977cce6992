// Transform composition and traversal of the region scene's node tree.
#include "app/region/region_node.hpp"

namespace tilora::app {

RegionMotion RegionMotion::bob(float amplitude, float duration) {
  return {Channel::moveBy, {0, amplitude, 0}, duration, {0, -amplitude, 0}, duration, RegionEasing::easeInEaseOut};
}

Transform RegionNode::localTransform() const { return Transform::compose(position, euler, scale); }

const RegionNode* RegionNode::find(const std::string& wanted) const {
  if (name == wanted) return this;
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
