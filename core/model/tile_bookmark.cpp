/*
 * Turns bookmarks into JSON and back, normalises their names and supplies the icon and colour
 * texts of each tag. A bookmark made through the public constructor has its name normalised first;
 * one read by fromJson goes straight to the private Stored constructor, so its text survives a
 * save and load unchanged. Tags are written by their current label, while reading tries the
 * current labels, then the earlier ones, then settles on rally.
 */
#include "core/model/tile_bookmark.hpp"

#include "core/base/random.hpp"
#include "core/base/text.hpp"

namespace tilora {
namespace {

struct TagInfo {
  std::string_view emoji;
  std::string_view systemImage;
  std::string_view tintHex;
};

// The enum's numeric value is the row index, so the rows must stay in the declaration order of
// TileBookmarkTag: tradeHub is 3 and picks the "cart.fill" row. A tag added to the enum needs its
// row at the same position, or the lookup reads the wrong row or runs past the table.
const TagInfo& tagInfo(TileBookmarkTag tag) {
  static constexpr TagInfo table[] = {
      {"\U0001F6E1\uFE0F", "shield.lefthalf.filled", "#F97316"},
      {"\U0001FAB5", "leaf.fill", "#10B981"},
      {"\U0001F4CD", "mappin.and.ellipse", "#FFB703"},
      {"\u2696\uFE0F", "cart.fill", "#14B8A6"},
      {"\U0001F3AF", "flag.fill", "#3B82F6"},
      {"\u2B50\uFE0F", "star.fill", "#8B5CF6"},
  };
  return table[static_cast<std::size_t>(tag)];
}

struct TagAlias {
  std::string_view text;
  TileBookmarkTag tag;
};

// A bookmark read through this list is written back with the current label: "Farm" loads as farm
// and is saved as "Resource".
constexpr TagAlias earlierTagNames[] = {
    {"Chokepoint", TileBookmarkTag::chokepoint}, {"Farm", TileBookmarkTag::farm},
    {"Landmark", TileBookmarkTag::landmark},     {"Trade Hub", TileBookmarkTag::tradeHub},
    {"Frontier", TileBookmarkTag::frontier},     {"Rally Point", TileBookmarkTag::rally},
};

// The emptiness test runs on the trimmed text, so a name of blanks alone also gets the label, such
// as "Hex (2, -1)" for q = 2 and r = -1.
std::string normalizedName(std::string_view name, const HexCoordinate& coordinate) {
  const std::string trimmedName = text::trimmed(name);
  if (trimmedName.empty()) {
    return "Hex (" + std::to_string(coordinate.q) + ", " + std::to_string(coordinate.r) + ")";
  }
  // Trimming comes before the cut so that leading blanks don't use up the allowed characters.
  return text::prefixCharacters(trimmedName, TileBookmark::maxNameLength);
}

}  // namespace

// Only unknown texts are forgiven. A number, null or object is reported as a type mismatch before
// the label is read as a string. Both lookups compare the whole text exactly, so "farm" in lower
// case matches neither and becomes rally.
TileBookmarkTag JsonCodec<TileBookmarkTag>::decode(const Json& j) {
  if (!j.is_string()) json_detail::typeMismatch("a text", j);
  const auto& label = j.get_ref<const std::string&>();
  if (auto tag = enumFromRawValue<TileBookmarkTag>(label)) return *tag;
  for (const auto& alias : earlierTagNames) {
    if (alias.text == label) return alias.tag;
  }
  return TileBookmarkTag::rally;
}

std::string_view id(TileBookmarkTag tag) { return rawValue(tag); }
std::string_view emoji(TileBookmarkTag tag) { return tagInfo(tag).emoji; }
std::string_view systemImage(TileBookmarkTag tag) { return tagInfo(tag).systemImage; }
std::string_view tintHex(TileBookmarkTag tag) { return tagInfo(tag).tintHex; }

TileBookmark::TileBookmark(UUID id, HexCoordinate coordinate, std::string_view name, TileBookmarkTag tag,
                           Date createdAt, Date updatedAt)
    : TileBookmark(Stored{}, id, coordinate, normalizedName(name, coordinate), tag, createdAt, updatedAt) {}

// Shared end point of both ways to build a bookmark; it stores the name as given. The initialisers
// follow the declaration order in the class, with the public fields ahead of the private ones.
TileBookmark::TileBookmark(Stored, UUID id, HexCoordinate coordinate, std::string name, TileBookmarkTag tag,
                           Date createdAt, Date updatedAt)
    : name(std::move(name)), tag(tag), updatedAt(updatedAt), id_(id), coordinate_(coordinate), createdAt_(createdAt) {}

Json TileBookmark::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id_);
  json::put(j, "coordinate", coordinate_);
  json::put(j, "name", name);
  json::put(j, "tag", tag);
  json::put(j, "createdAt", createdAt_);
  json::put(j, "updatedAt", updatedAt);
  return j;
}

TileBookmark TileBookmark::fromJson(const Json& j) {
  json::requireObject(j, "TileBookmark");
  return TileBookmark(Stored{}, json::require<UUID>(j, "id"), json::require<HexCoordinate>(j, "coordinate"),
                      json::require<std::string>(j, "name"), json::require<TileBookmarkTag>(j, "tag"),
                      json::require<Date>(j, "createdAt"), json::require<Date>(j, "updatedAt"));
}

}  // namespace tilora

// Covers the same fields as the defaulted ==, so a new field should be added here too. Each part
// is xored into the running value and mixed before the next, which makes the order count.
// std::hash<double> gives 0.0 and -0.0 one value, as equality requires.
std::size_t std::hash<tilora::TileBookmark>::operator()(const tilora::TileBookmark& b) const noexcept {
  std::uint64_t h = std::hash<tilora::UUID>{}(b.id());
  for (std::uint64_t part : {static_cast<std::uint64_t>(std::hash<tilora::HexCoordinate>{}(b.coordinate())),
                             static_cast<std::uint64_t>(std::hash<std::string>{}(b.name)),
                             static_cast<std::uint64_t>(b.tag),
                             static_cast<std::uint64_t>(std::hash<double>{}(b.createdAt().secondsSinceReferenceDate)),
                             static_cast<std::uint64_t>(std::hash<double>{}(b.updatedAt.secondsSinceReferenceDate))}) {
    h = tilora::splitMix64(h ^ part);
  }
  return static_cast<std::size_t>(h);
}
