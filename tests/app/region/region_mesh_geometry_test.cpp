// The hand-over of a region mesh to Qt Quick 3D: attribute layout, index
// data, primitive type and one subset per material slot.
#include <gtest/gtest.h>

#include <QVector3D>

#include "app/region/region_mesh_cache.hpp"
#include "app/region/region_mesh_geometry.hpp"
#include "app/region/region_shapes.hpp"

namespace tilora::app {
namespace {

TEST(RegionMeshGeometry, PacksPositionsNormalsAndIndices) {
  RegionMeshGeometry geometry;
  const Mesh box = shapes::box(1, 1, 1);
  geometry.setMesh(box);
  // Six floats of four bytes: position and normal. The box brings no colours, so none are packed.
  EXPECT_EQ(geometry.stride(), 24);
  // 24 vertices, four for each of six faces, at 24 bytes each.
  EXPECT_EQ(geometry.vertexData().size(), 24 * 24);
  EXPECT_EQ(geometry.indexData().size(), static_cast<qsizetype>(36 * sizeof(std::uint32_t)));
  EXPECT_EQ(geometry.primitiveType(), QQuick3DGeometry::PrimitiveType::Triangles);
  // The index buffer counts as an attribute next to position and normal.
  EXPECT_EQ(geometry.attributeCount(), 3);
  // A mesh with a single slot needs no subsets and is drawn whole.
  EXPECT_EQ(geometry.subsetCount(), 0);
  EXPECT_EQ(geometry.boundsMax(), QVector3D(0.5f, 0.5f, 0.5f));
}

TEST(RegionMeshGeometry, MergedMeshDrawsOneSubsetPerSlotInSlotOrder) {
  Mesh merged;
  // Slot 1 is appended first on purpose: the index data has to be regrouped by slot, which puts
  // the box's 36 indices at 0 and the pyramid's 18 after them.
  merged.append(shapes::pyramid(1, 1, 1), Transform::identity(), 1);
  merged.append(shapes::box(1, 1, 1), Transform::identity(), 0);
  RegionMeshGeometry geometry;
  geometry.setMesh(merged);
  ASSERT_EQ(geometry.subsetCount(), 2);
  EXPECT_EQ(geometry.subsetOffset(0), 0);
  EXPECT_EQ(geometry.subsetCount(0), 36);
  EXPECT_EQ(geometry.subsetOffset(1), 36);
  EXPECT_EQ(geometry.subsetCount(1), 18);
}

TEST(RegionMeshGeometry, LinesAndColoursAndKeys) {
  RegionMeshGeometry geometry;
  geometry.setMeshKey(QString::fromStdString(meshes::hexOutline(0.99f, 0.022f).key));
  EXPECT_EQ(geometry.primitiveType(), QQuick3DGeometry::PrimitiveType::Lines);
  EXPECT_EQ(geometry.vertexCount(), 6);
  // The geometry still holds the hexagon, so an unknown key has to empty it rather than keep the
  // old outline on screen.
  geometry.setMeshKey(QStringLiteral("no such mesh"));
  EXPECT_EQ(geometry.vertexCount(), 0);
  Mesh coloured = shapes::plane(1, 1);
  coloured.colors.assign(4, Rgba{1, 0, 0, 1});
  // Twelve floats, 48 bytes: colours add four to each vertex.
  EXPECT_EQ(RegionMeshGeometry::strideFor(coloured), (3 + 3 + 4 + 2) * 4);
}

}  // namespace
}  // namespace tilora::app
