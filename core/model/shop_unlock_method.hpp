#pragma once
// How a shop item is unlocked.
#include <string_view>

#include "core/base/json.hpp"

namespace tilora {

enum class ShopUnlockMethod { credits };

template <>
struct EnumTraits<ShopUnlockMethod> {
  static constexpr std::string_view typeName = "ShopUnlockMethod";
  static constexpr RawValueCase<ShopUnlockMethod> cases[] = {
      {ShopUnlockMethod::credits, "credits"},
  };
};

}  // namespace tilora
