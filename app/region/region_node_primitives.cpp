// The region scene's shared node building blocks.
#include "app/region/region_node_primitives.hpp"

namespace tilora::app::MyRegionNodeBuilders {

// Wraps cached meshes and materials into single nodes that model builders then position, scale or
// animate. The other node builders here go through meshNode, which leaves every field but name,
// mesh and materials at its default, so a node is interactive and casts no shadow unless its
// builder changes that.
RegionMaterialRef standardMaterial(std::string_view hex, float roughness, float metalness) {
  return regionMaterial(RegionMaterial::standard(hex, roughness, metalness));
}

RegionNode meshNode(const RegionMeshRef& mesh, const RegionMaterialRef& material, std::string name) {
  RegionNode node;
  node.name = std::move(name);
  node.mesh = mesh;
  node.materials = {material};
  return node;
}

RegionMeshRef pointyTopHexPrism(float radius, float depth, float chamfer) {
  return meshes::hexPrism(radius, depth, chamfer);
}

RegionNode lyingPrismNode(float radius, float depth, float chamfer, const RegionMaterialRef& material, Vec3 position) {
  RegionNode node = meshNode(meshes::flatShaded(pointyTopHexPrism(radius, depth, chamfer)), material);
  // The quarter turn brings the prism's +z face round to +y, so a depth of 0.035 becomes the
  // height.
  node.euler.x = -kPi / 2;
  node.position = position;
  return node;
}

RegionNode makeHexFrustumNode(float topRadius, float bottomRadius, float height, const RegionMaterialRef& material) {
  return meshNode(meshes::hexFrustum(topRadius, bottomRadius, height), material);
}

RegionNode buildCrispHexOutline(float radius, float y, std::string_view colorHex, float opacity) {
  RegionNode node = meshNode(meshes::hexOutline(radius, y), regionMaterial(RegionMaterial::line(colorHex, opacity)));
  node.categoryMask = kRegionDecorativeCategory;
  return node;
}

RegionMotion bobAction(float amplitude, float duration) { return RegionMotion::bob(amplitude, duration); }

RegionNode buildBoulderNode(float radius, std::string_view hex) {
  // The chamfer stays below half the shortest side (0.475 radius), so each face keeps a flat
  // middle.
  RegionNode node = meshNode(meshes::box(1.4f * radius, 0.95f * radius, 1.2f * radius, 0.35f * radius),
                             standardMaterial(hex, 0.88f));
  node.castsShadow = true;
  return node;
}

}  // namespace tilora::app::MyRegionNodeBuilders
