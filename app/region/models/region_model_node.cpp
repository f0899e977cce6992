// Small helpers of the model parameter tree.
#include "app/region/models/region_model_node.hpp"

namespace tilora::region {

// The node itself is tested before its children, so the outermost of nested duplicates wins. The
// pointer leads into a `children` vector, and adding siblings later can invalidate it.
const RegionModelNode* RegionModelNode::find(const std::string& n) const {
  if (name == n) return this;
  for (const auto& child : children) {
    if (const auto* hit = child.find(n)) return hit;
  }
  return nullptr;
}

// Counts nodes with a `shape`; pieces held in `external` are not included.
std::size_t RegionModelNode::countShapes() const {
  std::size_t count = shape ? 1 : 0;
  for (const auto& child : children) count += child.countShapes();
  return count;
}

RegionModelNode makePart(std::string name, RegionShape shape, MaterialParams material,
                         std::array<float, 3> position, bool castsShadow, bool flatShaded) {
  RegionModelNode node(std::move(name));
  node.shape = std::move(shape);
  node.material = std::move(material);
  node.position = position;
  node.castsShadow = castsShadow;
  node.flatShaded = flatShaded;
  return node;
}

RegionModelNode makeLyingPrism(std::string name, float radius, float depth, float chamfer, MaterialParams material,
                               std::array<float, 3> position, bool castsShadow) {
  RegionModelNode node =
      makePart(std::move(name), HexPrismShape{radius, depth, chamfer}, std::move(material), position, castsShadow, true);
  // A quarter turn back about x carries the local +z to +y, so the prism's front cap becomes its
  // top.
  node.euler[0] = -kPi / 2;
  return node;
}

}  // namespace tilora::region
