// Affine transforms of model nodes.
#include "app/region/models/model_transform.hpp"

#include <algorithm>
#include <cmath>

namespace tilora::region {
namespace {

// Determinant of the upper 3×3 part. Storage is column-major, so m[4] is row 0 of column 1.
float det3(const std::array<float, 16>& m) {
  return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) + m[8] * (m[1] * m[6] - m[5] * m[2]);
}

}  // namespace

// Angles are in radians. The result applies scale first, then rotation, then translation.
ModelTransform ModelTransform::compose(const std::array<float, 3>& position, const std::array<float, 3>& euler,
                                       const std::array<float, 3>& scale) {
  const float cx = std::cos(euler[0]), sx = std::sin(euler[0]);
  const float cy = std::cos(euler[1]), sy = std::sin(euler[1]);
  const float cz = std::cos(euler[2]), sz = std::sin(euler[2]);
  // R = Rx · Ry · Rz, so z applies first.
  const float r[3][3] = {
      {cy * cz, -cy * sz, sy},
      {sx * sy * cz + cx * sz, -sx * sy * sz + cx * cz, -sx * cy},
      {-cx * sy * cz + sx * sz, cx * sy * sz + sx * cz, cx * cy},
  };
  ModelTransform t;
  for (int col = 0; col < 3; ++col) {
    // Scaling whole columns puts the scale before the rotation. The bottom row keeps its identity
    // values.
    for (int row = 0; row < 3; ++row) t.m[col * 4 + row] = r[row][col] * scale[col];
  }
  t.m[12] = position[0];
  t.m[13] = position[1];
  t.m[14] = position[2];
  return t;
}

// The right operand acts on a point first, so a parent's transform goes on the left of its
// child's.
ModelTransform ModelTransform::operator*(const ModelTransform& o) const {
  ModelTransform out;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
      out.m[col * 4 + row] = sum;
    }
  }
  return out;
}

// Treats the point as having w = 1; the bottom row is not read.
std::array<float, 3> ModelTransform::point(const std::array<float, 3>& p) const {
  return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12], m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
          m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
}

// Cofactors equal the inverse transpose times the determinant, so no division is needed and a zero
// scale can't cause one. Scale (2, 1, 1) turns (1, 1, 0) into (1, 2, 0) before normalising.
std::array<float, 3> ModelTransform::normal(const std::array<float, 3>& n) const {
  // Inverse transpose of the upper 3×3 via its cofactors.
  const float c00 = m[5] * m[10] - m[9] * m[6], c01 = m[8] * m[6] - m[4] * m[10], c02 = m[4] * m[9] - m[8] * m[5];
  const float c10 = m[9] * m[2] - m[1] * m[10], c11 = m[0] * m[10] - m[8] * m[2], c12 = m[8] * m[1] - m[0] * m[9];
  const float c20 = m[1] * m[6] - m[5] * m[2], c21 = m[4] * m[2] - m[0] * m[6], c22 = m[0] * m[5] - m[4] * m[1];
  std::array<float, 3> out{c00 * n[0] + c10 * n[1] + c20 * n[2], c01 * n[0] + c11 * n[1] + c21 * n[2],
                           c02 * n[0] + c12 * n[1] + c22 * n[2]};
  // Normalising removes the determinant's size but not its sign, which a mirror makes negative.
  if (det3(m) < 0) out = {-out[0], -out[1], -out[2]};
  const float len = std::max(std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]), 0.000001f);
  return {out[0] / len, out[1] / len, out[2] / len};
}

// A mirror reverses the winding of triangles; a zero determinant doesn't count as one.
bool ModelTransform::mirrors() const { return det3(m) < 0; }

}  // namespace tilora::region
