// The region scene's mesh and material caches and the cached shape library.
#include "app/region/region_mesh_cache.hpp"

#include <algorithm>
#include <charconv>

#include "app/region/region_geometry_helper.hpp"

namespace tilora::app {

// Interns meshes and materials by text key and puts a cached front on the shape builders. A shape
// function turns its parameters into a key, and the mesh cache returns the stored mesh or runs the
// builder and keeps its result. Materials go the same way, with the key made from the material
// itself. Entries are shared pointers to const objects, so whoever holds one keeps it alive after
// the cache lets go.
RegionMeshCache& RegionMeshCache::shared() {
  static RegionMeshCache cache;
  return cache;
}

// A hit returns the stored mesh without calling `build`, so the key must tell apart whatever
// changes the shape; otherwise the first mesh built is returned for both.
RegionMeshRef RegionMeshCache::get(const std::string& key, const std::function<Mesh()>& build) {
  if (const auto it = meshes_.find(key); it != meshes_.end()) {
    ++hits_;
    return {key, it->second};
  }
  ++misses_;
  // The mesh is built before the map is touched, so a builder that throws leaves no entry behind,
  // though the miss is already counted. No iterator is held across the call, so a builder may
  // itself use the cache.
  auto mesh = std::make_shared<const Mesh>(build());
  meshes_.emplace(key, mesh);
  return {key, std::move(mesh)};
}

RegionMeshRef RegionMeshCache::put(const std::string& key, Mesh mesh) {
  auto stored = std::make_shared<const Mesh>(std::move(mesh));
  // Assignment replaces an entry, where `emplace` would keep the old one. References handed out
  // earlier still hold the previous mesh.
  meshes_[key] = stored;
  return {key, std::move(stored)};
}

RegionMeshRef RegionMeshCache::find(const std::string& key) const {
  const auto it = meshes_.find(key);
  return it == meshes_.end() ? RegionMeshRef{} : RegionMeshRef{key, it->second};
}

void RegionMeshCache::clear() {
  // Meshes held elsewhere stay valid, but asking for the same key afterwards builds a new object.
  meshes_.clear();
  hits_ = misses_ = 0;
}

RegionMaterialCache& RegionMaterialCache::shared() {
  static RegionMaterialCache cache;
  return cache;
}

RegionMaterialRef RegionMaterialCache::get(const RegionMaterial& material) {
  // Lookup goes by key text, not by `operator==`, so materials whose numbers round to the same
  // four decimals share the object stored first.
  auto key = material.key();
  if (const auto it = materials_.find(key); it != materials_.end()) {
    ++hits_;
    return it->second;
  }
  ++misses_;
  auto stored = std::make_shared<const RegionMaterial>(material);
  // The key is moved here, so it must not be read after this line.
  materials_.emplace(std::move(key), stored);
  return stored;
}

void RegionMaterialCache::clear() {
  materials_.clear();
  hits_ = misses_ = 0;
}

RegionMaterialRef regionMaterial(const RegionMaterial& material) { return RegionMaterialCache::shared().get(material); }

namespace meshes {

std::string number(float value) {
  char buffer[32];
  // Without a precision argument `to_chars` writes the shortest text that reads back as the same
  // float, independent of the locale: 0.5f gives `0.5`. It adds no terminator, so the end comes
  // from the returned pointer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, result.ptr};
}

namespace {
std::string args(std::initializer_list<float> values) {
  std::string text = "(";
  for (float v : values) {
    // A length above 1 means a number already follows the bracket, so 0.5, 2 and 24 become
    // `(0.5,2,24)`.
    if (text.size() > 1) text += ',';
    text += number(v);
  }
  return text + ")";
}
}  // namespace

RegionMeshRef cylinder(float radius, float height, int radialSegments) {
  // The count is settled before the key is made, so requests that end up with the same count share
  // one mesh. The lambda can capture the parameters by reference because `get` runs it before
  // returning.
  radialSegments = shapes::drawnRoundSegments(radius, radialSegments);
  return RegionMeshCache::shared().get("cylinder" + args({radius, height, static_cast<float>(radialSegments)}),
                                       [&] { return shapes::cylinder(radius, height, radialSegments); });
}

RegionMeshRef cone(float topRadius, float bottomRadius, float height, int radialSegments) {
  // The wider end decides the count, so a cone with a pointed top still gets what its base needs.
  radialSegments = shapes::drawnRoundSegments(std::max(topRadius, bottomRadius), radialSegments);
  return RegionMeshCache::shared().get(
      "cone" + args({topRadius, bottomRadius, height, static_cast<float>(radialSegments)}),
      [&] { return shapes::cone(topRadius, bottomRadius, height, radialSegments); });
}

RegionMeshRef sphere(float radius, int segments) {
  segments = shapes::drawnRoundSegments(radius, segments);
  return RegionMeshCache::shared().get("sphere" + args({radius, static_cast<float>(segments)}),
                                       [&] { return shapes::sphere(radius, segments); });
}

RegionMeshRef box(float width, float height, float length, float chamfer) {
  // The rounded edge is a quarter of a round of the chamfer's radius.
  const int quarter = shapes::kDefaultChamferSegments;
  // Asks for a full round, then takes a quarter of it rounded up: a count of 9 gives (9 + 3) / 4 =
  // 3. The result is capped at the default. It follows from the chamfer alone, so the key below
  // can leave it out.
  const int segments = std::min(quarter, (shapes::drawnRoundSegments(chamfer, 4 * quarter) + 3) / 4);
  return RegionMeshCache::shared().get("box" + args({width, height, length, chamfer}),
                                       [&] { return shapes::box(width, height, length, chamfer, segments); });
}

RegionMeshRef pyramid(float width, float height, float length) {
  return RegionMeshCache::shared().get("pyramid" + args({width, height, length}),
                                       [&] { return shapes::pyramid(width, height, length); });
}

RegionMeshRef torus(float ringRadius, float pipeRadius) {
  return RegionMeshCache::shared().get("torus" + args({ringRadius, pipeRadius}),
                                       [&] { return shapes::torus(ringRadius, pipeRadius); });
}

RegionMeshRef plane(float width, float height) {
  return RegionMeshCache::shared().get("plane" + args({width, height}), [&] { return shapes::plane(width, height); });
}

RegionMeshRef hexPrism(float radius, float depth, float chamfer) {
  return RegionMeshCache::shared().get("hexPrism" + args({radius, depth, chamfer}),
                                       [&] { return shapes::hexPrism(radius, depth, chamfer); });
}

RegionMeshRef hexFrustum(float topRadius, float bottomRadius, float height) {
  return RegionMeshCache::shared().get("hexFrustum" + args({topRadius, bottomRadius, height}),
                                       [&] { return shapes::hexFrustum(topRadius, bottomRadius, height); });
}

RegionMeshRef hexOutline(float radius, float y) {
  return RegionMeshCache::shared().get("hexOutline" + args({radius, y}), [&] { return shapes::hexOutline(radius, y); });
}

RegionMeshRef flatShaded(const RegionMeshRef& mesh) {
  // An empty reference has no mesh to convert, so it is handed back and nothing is cached.
  if (!mesh) return mesh;
  // The prefix keeps the flat copy apart from its source, which stays cached under its own key.
  return RegionMeshCache::shared().get("flat:" + mesh.key, [&] { return MyRegionGeometryHelper::flatShaded(*mesh.mesh); });
}

}  // namespace meshes
}  // namespace tilora::app
