#pragma once
// The region scene's shape library: the primitives its models are made of
// (cylinder, cone, sphere, box, pyramid, torus, plane) and the hex shapes of
// the tiles (prism, frustum, outline). Each returns a fresh mesh in the
// shape's own frame, with every face wound outward (counter-clockwise seen
// from outside) and normals pointing away from the solid. Segment counts
// default to those the models ask for unless a model names its own.
#include "app/region/region_mesh.hpp"

namespace tilora::app::shapes {

inline constexpr int kDefaultRadialSegments = 48;
inline constexpr int kDefaultSphereSegments = 48;
inline constexpr int kDefaultTorusRingSegments = 48;
inline constexpr int kDefaultTorusPipeSegments = 24;
// Segments of a box's rounded edge over its quarter turn.
inline constexpr int kDefaultChamferSegments = 4;

// The segments a round of `radius` is drawn with: the fewest, up to `asked`,
// whose facets stay within half a pixel of the true round seen from as
// close as the camera comes; even, and at least 8 (fewer than asked only).
// A small round drawn with the full count looks the same and costs a CPU
// renderer many times the vertices.
int drawnRoundSegments(float radius, int asked);

// Centred on the origin, axis along y, with both caps; smooth side normals.
Mesh cylinder(float radius, float height, int radialSegments = kDefaultRadialSegments);
// Centred on the origin, axis along y; a radius of 0 closes that end in a
// point instead of a cap.
Mesh cone(float topRadius, float bottomRadius, float height, int radialSegments = kDefaultRadialSegments);
// Latitude-longitude sphere: `segments` meridians and segments / 2 bands.
Mesh sphere(float radius, int segments = kDefaultSphereSegments);
// Centred box (width along x, height y, length z); a positive chamfer rounds
// every edge with that radius.
Mesh box(float width, float height, float length, float chamfer = 0,
         int chamferSegments = kDefaultChamferSegments);
// Base centred on the origin in the plane y = 0, apex at (0, height, 0).
Mesh pyramid(float width, float height, float length);
// Ring in the x-z plane around the y axis.
Mesh torus(float ringRadius, float pipeRadius, int ringSegments = kDefaultTorusRingSegments,
           int pipeSegments = kDefaultTorusPipeSegments);
// Quad in the x-y plane facing +z, with texture coordinates (0, 0) at the
// top left.
Mesh plane(float width, float height);

// Pointy hex extruded along z, centred: corner k at 30° + 60°·k in the x-y
// plane. The flat faces sit at max(radius − chamfer, 0.05); a chamfer bevels
// both rims out to that plus the chamfer, over max(depth, 0.01) in total.
// Built flat-shaded.
Mesh hexPrism(float radius, float depth, float chamfer);
// Hex frustum along y, centred, corners at 30° + 60°·k from +x towards +z:
// 24 flat triangles (72 vertices), each facing out of the solid.
Mesh hexFrustum(float topRadius, float bottomRadius, float height);
// The six corners at height y (30° + 60°·k from +x towards +z) joined by six
// lines.
Mesh hexOutline(float radius, float y);

// Angle of hex corner k, in radians.
float hexCornerAngle(int k);

}  // namespace tilora::app::shapes
