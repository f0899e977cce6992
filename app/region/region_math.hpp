#pragma once
// Small value types of the region scene's geometry: 3-vectors, 2-vectors,
// linear colours and an affine transform built from position, Euler angles
// and scale. Plain C++ so that meshes can be built and tested without a GPU.
#include <array>
#include <cmath>

namespace tilora::app {

struct Vec2 {
  float x = 0;
  float y = 0;
  bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  bool operator==(const Vec3&) const = default;

  float dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
  Vec3 cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  float length() const { return std::sqrt(dot(*this)); }
  // A zero vector stays zero.
  Vec3 normalized() const {
    const float l = length();
    return l > 0 ? *this * (1.0f / l) : *this;
  }
};

// Red, green, blue and alpha in 0...1, as written in a colour text (sRGB).
struct Rgba {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
  bool operator==(const Rgba&) const = default;
};

// Row-major 3×4 affine transform: p' = M · (p, 1).
struct Transform {
  std::array<float, 12> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

  static Transform identity() { return {}; }
  static Transform translation(Vec3 t);
  static Transform scaling(Vec3 s);
  static Transform rotationX(float radians);
  static Transform rotationY(float radians);
  static Transform rotationZ(float radians);
  // Euler angles in radians, applied to a point roll (z) first, then yaw (y),
  // then pitch (x): R = Rx · Ry · Rz.
  static Transform rotationEuler(Vec3 euler);
  // Scale, then rotate, then move: the usual node transform.
  static Transform compose(Vec3 position, Vec3 euler, Vec3 scale);

  Transform operator*(const Transform& o) const;
  Vec3 apply(Vec3 p) const;
  // Directions ignore the translation; normals use the inverse transpose and
  // come back normalised.
  Vec3 applyDirection(Vec3 d) const;
  Vec3 applyNormal(Vec3 n) const;
  // Whether the transform mirrors (negative determinant), so triangle winding
  // must be flipped to stay outward.
  bool mirrors() const;
  Vec3 translationPart() const { return {m[3], m[7], m[11]}; }
};

inline constexpr float kPi = 3.14159265358979323846f;

}  // namespace tilora::app
