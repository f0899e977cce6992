#pragma once
// A column-major 4×4 affine transform for composing model nodes: translation,
// then rotation (z, then y, then x, the order the models were drawn in), then
// scale.
#include <array>

namespace tilora::region {

struct ModelTransform {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static ModelTransform compose(const std::array<float, 3>& position, const std::array<float, 3>& euler,
                                const std::array<float, 3>& scale);
  ModelTransform operator*(const ModelTransform& other) const;
  std::array<float, 3> point(const std::array<float, 3>& p) const;
  // Direction under the inverse transpose, normalised.
  std::array<float, 3> normal(const std::array<float, 3>& n) const;
  std::array<float, 3> translation() const { return {m[12], m[13], m[14]}; }
  // True when the transform mirrors (negative determinant).
  bool mirrors() const;
};

}  // namespace tilora::region
