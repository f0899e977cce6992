#pragma once
// A player's named, tagged marker on one tile.
#include <functional>
#include <string>
#include <string_view>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/base/uuid.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

enum class TileBookmarkTag { chokepoint, farm, landmark, tradeHub, frontier, rally };

template <>
struct EnumTraits<TileBookmarkTag> {
  static constexpr std::string_view typeName = "TileBookmarkTag";
  // The raw values double as the labels shown to the player.
  static constexpr RawValueCase<TileBookmarkTag> cases[] = {
      {TileBookmarkTag::chokepoint, "Defense"}, {TileBookmarkTag::farm, "Resource"},
      {TileBookmarkTag::landmark, "Pin"},       {TileBookmarkTag::tradeHub, "Trade"},
      {TileBookmarkTag::frontier, "Target"},    {TileBookmarkTag::rally, "Favorite"},
  };
};

// Stored bookmarks are read forgivingly: earlier labels are still accepted
// and any unknown label becomes a rally point instead of losing the bookmark.
template <>
struct JsonCodec<TileBookmarkTag> {
  static Json encode(TileBookmarkTag tag) { return std::string(rawValue(tag)); }
  static TileBookmarkTag decode(const Json& j);
};

std::string_view id(TileBookmarkTag tag);
std::string_view emoji(TileBookmarkTag tag);
std::string_view systemImage(TileBookmarkTag tag);
std::string_view tintHex(TileBookmarkTag tag);

class TileBookmark {
 public:
  // The name is trimmed and cut to 32 characters; an empty name becomes the
  // tile's "Hex (q, r)" label.
  TileBookmark(UUID id, HexCoordinate coordinate, std::string_view name, TileBookmarkTag tag, Date createdAt,
               Date updatedAt);

  const UUID& id() const { return id_; }
  const HexCoordinate& coordinate() const { return coordinate_; }
  const Date& createdAt() const { return createdAt_; }

  // Assigning the name later stores it unchanged.
  std::string name;
  TileBookmarkTag tag;
  Date updatedAt;

  static constexpr std::size_t maxNameLength = 32;

  Json toJson() const;
  // Keeps the stored name exactly as written.
  static TileBookmark fromJson(const Json& j);

  bool operator==(const TileBookmark&) const = default;

 private:
  struct Stored {};
  TileBookmark(Stored, UUID id, HexCoordinate coordinate, std::string name, TileBookmarkTag tag, Date createdAt,
               Date updatedAt);

  UUID id_;
  HexCoordinate coordinate_;
  Date createdAt_;
};

}  // namespace tilora

template <>
struct std::hash<tilora::TileBookmark> {
  std::size_t operator()(const tilora::TileBookmark& bookmark) const noexcept;
};
