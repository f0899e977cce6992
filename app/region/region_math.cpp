// Affine transform arithmetic of the region scene's geometry.
#include "app/region/region_math.hpp"

namespace tilora::app {

// Builds and applies 3×4 affine transforms stored row by row, with the translation in elements 3,
// 7 and 11 and an implied last row of 0, 0, 0, 1. The product chains them, the right-hand factor
// acting on a point first. Points take the full matrix, directions its 3×3 part, and normals a
// matrix derived from that part, so the caller must pick the method that fits the vector.
Transform Transform::translation(Vec3 t) {
  Transform r;
  r.m[3] = t.x;
  r.m[7] = t.y;
  r.m[11] = t.z;
  return r;
}

Transform Transform::scaling(Vec3 s) {
  Transform r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

Transform Transform::rotationX(float a) {
  const float c = std::cos(a), s = std::sin(a);
  Transform r;
  r.m = {1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0};
  return r;
}

Transform Transform::rotationY(float a) {
  const float c = std::cos(a), s = std::sin(a);
  Transform r;
  r.m = {c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0};
  return r;
}

Transform Transform::rotationZ(float a) {
  const float c = std::cos(a), s = std::sin(a);
  Transform r;
  r.m = {c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0};
  return r;
}

Transform Transform::rotationEuler(Vec3 e) { return rotationX(e.x) * rotationY(e.y) * rotationZ(e.z); }

Transform Transform::compose(Vec3 position, Vec3 euler, Vec3 scale) {
  return translation(position) * rotationEuler(euler) * scaling(scale);
}

Transform Transform::operator*(const Transform& o) const {
  Transform r;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col) {
      // Because of the implied last row, the product's fourth column is the other translation
      // taken through this 3×3 part plus this matrix's own translation, so that column starts from
      // it.
      float v = col == 3 ? m[row * 4 + 3] : 0.0f;
      for (int k = 0; k < 3; ++k) v += m[row * 4 + k] * o.m[k * 4 + col];
      r.m[row * 4 + col] = v;
    }
  }
  return r;
}

Vec3 Transform::apply(Vec3 p) const {
  return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
          m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

Vec3 Transform::applyDirection(Vec3 d) const {
  return {m[0] * d.x + m[1] * d.y + m[2] * d.z, m[4] * d.x + m[5] * d.y + m[6] * d.z,
          m[8] * d.x + m[9] * d.y + m[10] * d.z};
}

Vec3 Transform::applyNormal(Vec3 n) const {
  // Cofactor matrix = det · inverse transpose; the determinant's sign keeps
  // the normal on its side, and the length is normalised away.
  const float a = m[0], b = m[1], c = m[2], d = m[4], e = m[5], f = m[6], g = m[8], h = m[9], i = m[10];
  // With scaling (2, 1, 1) the diagonal cofactors are 1, 2, 2, so the normal (1, 1, 0) becomes (1,
  // 2, 0) before normalising and stays at right angles to the stretched surface. Nothing is
  // divided by the determinant, so a transform that flattens an axis causes no division by zero.
  const float c00 = e * i - f * h, c01 = f * g - d * i, c02 = d * h - e * g;
  const float c10 = c * h - b * i, c11 = a * i - c * g, c12 = b * g - a * h;
  const float c20 = b * f - c * e, c21 = c * d - a * f, c22 = a * e - b * d;
  Vec3 r{c00 * n.x + c01 * n.y + c02 * n.z, c10 * n.x + c11 * n.y + c12 * n.z, c20 * n.x + c21 * n.y + c22 * n.z};
  if (mirrors()) r = r * -1.0f;
  return r.normalized();
}

bool Transform::mirrors() const {
  const float det = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
                    m[2] * (m[4] * m[9] - m[5] * m[8]);
  // A zero determinant, as from a scale of 0 on one axis, counts as not mirrored.
  return det < 0;
}

}  // namespace tilora::app
