/*
 * Models a tile's resource node as a variant over two enums, and gives the rule that assigns nodes
 * to coordinates. The EnumTraits tables supply the text that labels, parsing and JSON share.
 * Placement depends on the coordinate alone, so repeated calls give the same answer.
 */
#pragma once
// Tactical and premium resource nodes and their fixed placement on the grid.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/base/json.hpp"
#include "core/base/json_stream.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

enum class TacticalResourceType { timber, hides, ore };

template <>
struct EnumTraits<TacticalResourceType> {
  static constexpr std::string_view typeName = "TacticalResourceType";
  // Stored text is matched against these strings, so after a rename, data written under the old
  // name no longer reads.
  static constexpr RawValueCase<TacticalResourceType> cases[] = {
      {TacticalResourceType::timber, "Timber"},
      {TacticalResourceType::hides, "Hides"},
      {TacticalResourceType::ore, "Ore"},
  };
};

std::string_view displayName(TacticalResourceType type);
std::string_view systemImage(TacticalResourceType type);
std::string_view accentColorHex(TacticalResourceType type);

enum class PremiumResourceType { silk, dyes, gems, gold };

template <>
struct EnumTraits<PremiumResourceType> {
  static constexpr std::string_view typeName = "PremiumResourceType";
  // Order counts here: premium placement picks by index into this table, so moving a row changes
  // which resource lies in existing places.
  static constexpr RawValueCase<PremiumResourceType> cases[] = {
      {PremiumResourceType::silk, "Silk"},
      {PremiumResourceType::dyes, "Dyes"},
      {PremiumResourceType::gems, "Gems"},
      {PremiumResourceType::gold, "Gold"},
  };
};

std::string_view displayName(PremiumResourceType type);
std::string_view systemImage(PremiumResourceType type);
std::string_view accentColorHex(PremiumResourceType type);

enum class RegionalResourceCategory { tactical, premium };

template <>
struct EnumTraits<RegionalResourceCategory> {
  static constexpr std::string_view typeName = "RegionalResourceCategory";
  static constexpr RawValueCase<RegionalResourceCategory> cases[] = {
      {RegionalResourceCategory::tactical, "tactical"},
      {RegionalResourceCategory::premium, "premium"},
  };
};

// A tile's resource node: one tactical or one premium resource, stored as
// that resource's text.
class RegionalResourceNode {
 public:
  // Tactical and Premium share the field name type, which lets the visiting methods treat them
  // alike.
  struct Tactical {
    static constexpr std::string_view caseName = "tactical";
    TacticalResourceType type;
    bool operator==(const Tactical&) const = default;
  };
  struct Premium {
    static constexpr std::string_view caseName = "premium";
    PremiumResourceType type;
    bool operator==(const Premium&) const = default;
  };
  using Value = std::variant<Tactical, Premium>;

  RegionalResourceNode(TacticalResourceType type) : value_(Tactical{type}) {}  // NOLINT: implicit by design
  RegionalResourceNode(PremiumResourceType type) : value_(Premium{type}) {}    // NOLINT: implicit by design

  static RegionalResourceNode tactical(TacticalResourceType type) { return RegionalResourceNode(type); }
  static RegionalResourceNode premium(PremiumResourceType type) { return RegionalResourceNode(type); }

  // Trims whitespace and line breaks, then matches case-sensitively.
  static std::optional<RegionalResourceNode> fromText(std::string_view text);

  const Value& value() const { return value_; }

  std::string_view rawValue() const;
  // Names the resource, not the tile: two tiles with Ore have the same id.
  std::string_view id() const { return rawValue(); }
  std::string_view displayName() const { return rawValue(); }
  RegionalResourceCategory category() const;
  // For a given node exactly one of tacticalType and premiumType has a value.
  std::optional<TacticalResourceType> tacticalType() const;
  std::optional<PremiumResourceType> premiumType() const;
  std::string_view systemImage() const;
  std::string_view accentColorHex() const;

  Json toJson() const;
  // Parses through fromText, so surrounding whitespace is accepted; an unknown name throws
  // JsonDecodingError.
  static RegionalResourceNode fromJson(const Json& j);
  void writeJson(JsonWriter& out) const;
  // Accepts the same names as fromJson, but reports an unknown one through the reader, without
  // quoting it.
  static RegionalResourceNode readJson(JsonReader& in);

  // Compares the alternative as well as its type, so timber never equals silk though both are 0 in
  // their enums.
  bool operator==(const RegionalResourceNode&) const = default;

 private:
  Value value_;
};

// Fixed placement of nodes: every 5 x 5 block holds one Timber, one Hides and
// one Ore; every aligned 10 x 10 block holds two different premium nodes.
struct RegionalResourcePlacement {
  // Looks at the 5 x 5 blocks only; an empty result does not rule out a premium node.
  static std::optional<TacticalResourceType> tacticalResource(HexCoordinate at);
  // Premium cells are chosen clear of tactical ones, so neither hides the other: an aligned 10 x
  // 10 block has 12 tactical and 2 premium nodes, and 86 empty cells.
  static std::optional<RegionalResourceNode> resourceNode(HexCoordinate at);
};

}  // namespace tilora

template <>
struct std::hash<tilora::RegionalResourceNode> {
  std::size_t operator()(const tilora::RegionalResourceNode& node) const noexcept;
};
