/*
 * Turns resource nodes into text, icons, colours and JSON, and works out which node a coordinate
 * holds. No placement is stored: the block around a coordinate seeds a short chain of remainders,
 * and the coordinate's cell is compared with the positions they yield. resourceNode looks for a
 * tactical node first, then derives two premium cells that step around the tactical ones.
 */
#include "core/model/resource_node.hpp"

#include <array>

#include "core/base/json_fields.hpp"
#include "core/base/random.hpp"
#include "core/base/text.hpp"

namespace tilora {

std::string_view displayName(TacticalResourceType type) { return rawValue(type); }

std::string_view systemImage(TacticalResourceType type) {
  switch (type) {
    case TacticalResourceType::timber:
      return "tree.fill";
    case TacticalResourceType::hides:
      return "pawprint.fill";
    case TacticalResourceType::ore:
      return "mountain.2.fill";
  }
  return {};
}

std::string_view accentColorHex(TacticalResourceType type) {
  switch (type) {
    case TacticalResourceType::timber:
      return "#22C55E";
    case TacticalResourceType::hides:
      return "#D97706";
    case TacticalResourceType::ore:
      return "#94A3B8";
  }
  return {};
}

std::string_view displayName(PremiumResourceType type) { return rawValue(type); }

std::string_view systemImage(PremiumResourceType type) {
  switch (type) {
    case PremiumResourceType::silk:
      return "wind";
    case PremiumResourceType::dyes:
      return "paintpalette.fill";
    case PremiumResourceType::gems:
      return "diamond.fill";
    case PremiumResourceType::gold:
      return "star.circle.fill";
  }
  return {};
}

std::string_view accentColorHex(PremiumResourceType type) {
  switch (type) {
    case PremiumResourceType::silk:
      return "#EC4899";
    case PremiumResourceType::dyes:
      return "#A855F7";
    case PremiumResourceType::gems:
      return "#06B6D4";
    case PremiumResourceType::gold:
      return "#F59E0B";
  }
  return {};
}

// No name appears in both enum tables, so the order of the two lookups does not affect the result.
// "Ore" with a line break after it is accepted, "ore" is not.
std::optional<RegionalResourceNode> RegionalResourceNode::fromText(std::string_view text) {
  const std::string trimmedText = text::trimmed(text);
  if (auto tactical = enumFromRawValue<TacticalResourceType>(trimmedText)) return RegionalResourceNode(*tactical);
  if (auto premium = enumFromRawValue<PremiumResourceType>(trimmedText)) return RegionalResourceNode(*premium);
  return std::nullopt;
}

std::string_view RegionalResourceNode::rawValue() const {
  // Both alternatives call their field type, so one lambda serves either. The tilora:: prefix is
  // needed because the member rawValue hides the free function here.
  return std::visit([](const auto& c) { return tilora::rawValue(c.type); }, value_);
}

RegionalResourceCategory RegionalResourceNode::category() const {
  return std::holds_alternative<Tactical>(value_) ? RegionalResourceCategory::tactical
                                                  : RegionalResourceCategory::premium;
}

std::optional<TacticalResourceType> RegionalResourceNode::tacticalType() const {
  if (const auto* t = std::get_if<Tactical>(&value_)) return t->type;
  return std::nullopt;
}

std::optional<PremiumResourceType> RegionalResourceNode::premiumType() const {
  if (const auto* p = std::get_if<Premium>(&value_)) return p->type;
  return std::nullopt;
}

std::string_view RegionalResourceNode::systemImage() const {
  return std::visit([](const auto& c) { return tilora::systemImage(c.type); }, value_);
}

std::string_view RegionalResourceNode::accentColorHex() const {
  return std::visit([](const auto& c) { return tilora::accentColorHex(c.type); }, value_);
}

Json RegionalResourceNode::toJson() const { return std::string(rawValue()); }

RegionalResourceNode RegionalResourceNode::fromJson(const Json& j) {
  const std::string text = json::decode<std::string>(j);
  if (auto node = fromText(text)) return *node;
  // The message quotes the text as it was before trimming.
  throw JsonDecodingError("Unknown RegionalResourceNode value: " + text);
}

void RegionalResourceNode::writeJson(JsonWriter& out) const { out.string(rawValue()); }

RegionalResourceNode RegionalResourceNode::readJson(JsonReader& in) {
  if (auto node = fromText(in.readStringView())) return *node;
  JsonReader::fail();
}

// ---------------------------------------------------------------------------
// Placement. Plain integer arithmetic so that every device derives the same
// nodes for the same place.

namespace {

constexpr std::int64_t kModulus = 2147483647;  // 2^31 - 1
constexpr std::int64_t kMultiplier = 48271;

// Rounds towards minus infinity, where plain division rounds towards zero. With b = 5, -1 gives -1
// rather than 0, so the blocks on both sides of the origin are equally wide.
constexpr std::int64_t nodeFloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t quotient = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --quotient;
  return quotient;
}

// Pairs with nodeFloorDiv: for m > 0 the result is 0...m - 1, so -1 with m = 5 is column 4 of
// block -1.
constexpr std::int64_t positiveMod(std::int64_t a, std::int64_t m) {
  const std::int64_t rest = a % m;
  return rest < 0 ? rest + m : rest;
}

// Expects x in 0...kModulus - 1 and returns the same range for the small positive increments used
// here, so calls can be chained; the product stays below 2^47.
constexpr std::int64_t step(std::int64_t x, std::int64_t increment) { return (x * kMultiplier + increment) % kModulus; }

// The tactical node of cell `cell` (0...24) of the 5 x 5 block (bq, br).
// Working on block indices keeps every step in range even at the far edges
// of the grid, where block origins would not fit in 64 bits.
std::optional<TacticalResourceType> tacticalInBlock(std::int64_t bq, std::int64_t br, std::int64_t cell) {
  const std::int64_t a = positiveMod(bq, kModulus);
  const std::int64_t b = positiveMod(br, kModulus);
  // a, b < 2^31 and the multipliers < 2^27, so no product leaves 64 bits.
  const std::int64_t s0 = (a * 73856093 + b * 19349663 + 1013) % kModulus;
  // Each draw feeds the next, so altering a constant or the order moves nodes in existing places.
  const std::int64_t x1 = step(s0, 12345);
  const std::int64_t x2 = step(x1, 2741);
  const std::int64_t x3 = step(x2, 4999);
  const std::int64_t p1 = x1 % 25;
  // The offset is 1...24, so p2 never comes round to p1. With p1 = 20 and x2 % 24 = 9 it is 30 %
  // 25 = 5.
  const std::int64_t p2 = (p1 + 1 + (x2 % 24)) % 25;
  if (cell == p1) return TacticalResourceType::timber;
  if (cell == p2) return TacticalResourceType::hides;
  // The Ore cell is the (x3 mod 23)-th of the cells left after p1 and p2.
  std::int64_t p3 = x3 % 23;
  // The lower cell must come first: with 3 and 7 taken, a draw of 6 moves to 7 and then to 8. In
  // the other order it would pass 7 unchanged and then land on it.
  for (std::int64_t taken : {std::min(p1, p2), std::max(p1, p2)}) {
    if (p3 >= taken) ++p3;
  }
  if (cell == p3) return TacticalResourceType::ore;
  return std::nullopt;
}

// The tactical node of cell i (0...99) of the 10 x 10 block (bq, br).
std::optional<TacticalResourceType> tacticalInLargeBlock(std::int64_t bq, std::int64_t br, std::int64_t i) {
  // Cell 67 has dq 7 and dr 6, so it lies in small block (2 * bq + 1, 2 * br + 1) as cell 5 * 1 +
  // 2 = 7.
  const std::int64_t dq = i % 10;
  const std::int64_t dr = i / 10;
  return tacticalInBlock(2 * bq + dq / 5, 2 * br + dr / 5, 5 * (dr % 5) + dq % 5);
}

}  // namespace

std::optional<TacticalResourceType> RegionalResourcePlacement::tacticalResource(HexCoordinate at) {
  return tacticalInBlock(nodeFloorDiv(at.q, 5), nodeFloorDiv(at.r, 5), 5 * positiveMod(at.r, 5) + positiveMod(at.q, 5));
}

std::optional<RegionalResourceNode> RegionalResourcePlacement::resourceNode(HexCoordinate at) {
  if (auto tactical = tacticalResource(at)) return RegionalResourceNode(*tactical);

  const std::int64_t bq = nodeFloorDiv(at.q, 10);
  const std::int64_t br = nodeFloorDiv(at.r, 10);
  const std::int64_t cell = 10 * positiveMod(at.r, 10) + positiveMod(at.q, 10);
  const std::int64_t a = positiveMod(bq, kModulus);
  const std::int64_t b = positiveMod(br, kModulus);
  const std::int64_t s0 = (b * 19349663 + a * 73856093 + 8191) % kModulus;
  const std::int64_t y1 = step(s0, 12345);
  const std::int64_t y2 = step(y1, 13107);
  const std::int64_t y3 = step(y2, 17389);
  const std::int64_t y4 = step(y3, 21011);

  auto holdsTactical = [&](std::int64_t i) { return tacticalInLargeBlock(bq, br, i).has_value(); };

  // The four small blocks take 12 of the 100 cells, which leaves 88 free, so this search and the
  // next one end.
  std::int64_t p1 = y1 % 100;
  while (holdsTactical(p1)) p1 = (p1 + 1) % 100;
  // The start differs from p1, but stepping past tactical cells can reach it, hence the extra
  // check in the loop.
  std::int64_t p2 = (p1 + 1 + (y2 % 99)) % 100;
  while (p2 == p1 || holdsTactical(p2)) p2 = (p2 + 1) % 100;

  const auto& kinds = EnumTraits<PremiumResourceType>::cases;
  if (cell == p1) return RegionalResourceNode(kinds[y3 % 4].value);
  // The shift of 1...3 never returns to the first kind: if y3 % 4 is 3 the first is gold, and with
  // y4 % 3 = 1 the second is index 5 % 4 = 1, dyes.
  if (cell == p2) return RegionalResourceNode(kinds[(y3 + 1 + (y4 % 3)) % 4].value);
  return std::nullopt;
}

}  // namespace tilora

std::size_t std::hash<tilora::RegionalResourceNode>::operator()(
    const tilora::RegionalResourceNode& node) const noexcept {
  const auto category = static_cast<std::uint64_t>(node.category());
  // Timber and silk are both 0 in their own enums; the category in the higher bits keeps them
  // apart, as 0x000 and 0x100. A node without a tactical type holds a premium one, so the second
  // dereference has a value.
  const std::uint64_t kind = node.tacticalType() ? static_cast<std::uint64_t>(*node.tacticalType())
                                                 : static_cast<std::uint64_t>(*node.premiumType());
  return static_cast<std::size_t>(tilora::splitMix64((category << 8) | kind));
}
