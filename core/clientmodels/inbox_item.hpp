#pragma once
// Entries of the player's activity feed, with the action data an entry may
// carry, and the stored list of them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/base/preference_store.hpp"
#include "core/base/uuid.hpp"
#include "core/commands/combat_resolution.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/resources.hpp"
#include "core/model/tile_trade_offer.hpp"

namespace tilora {

enum class InboxCategory { alert, diplomacy, trade, turnSummary };

template <>
struct EnumTraits<InboxCategory> {
  static constexpr std::string_view typeName = "InboxCategory";
  static constexpr RawValueCase<InboxCategory> cases[] = {
      {InboxCategory::alert, "alert"},
      {InboxCategory::diplomacy, "diplomacy"},
      {InboxCategory::trade, "trade"},
      {InboxCategory::turnSummary, "turnSummary"},
  };
};

std::string_view id(InboxCategory category);
std::string_view displayName(InboxCategory category);
std::string_view emoji(InboxCategory category);
// The display name, a space and the emoji.
std::string pillLabel(InboxCategory category);

enum class InboxSeverity { info, warning, critical };

template <>
struct EnumTraits<InboxSeverity> {
  static constexpr std::string_view typeName = "InboxSeverity";
  static constexpr RawValueCase<InboxSeverity> cases[] = {
      {InboxSeverity::info, "info"},
      {InboxSeverity::warning, "warning"},
      {InboxSeverity::critical, "critical"},
  };
};

std::string_view id(InboxSeverity severity);
std::string_view displayName(InboxSeverity severity);
std::string_view colorHex(InboxSeverity severity);
std::string_view symbolName(InboxSeverity severity);

// How the local player has answered the offer an item carries, so a card
// never offers an answer that was already given: an accepted offer takes no
// further answer, and a counter the player sent cannot be accepted by them.
enum class InboxAnswer { none, accepted, countered };

template <>
struct EnumTraits<InboxAnswer> {
  static constexpr std::string_view typeName = "InboxAnswer";
  static constexpr RawValueCase<InboxAnswer> cases[] = {
      {InboxAnswer::none, "none"},
      {InboxAnswer::accepted, "accepted"},
      {InboxAnswer::countered, "countered"},
  };
};

namespace inboxPayload {
// The full result of a battle that involved the player.
struct Combat {
  static constexpr std::string_view caseName = "combat";
  CombatResolution resolution;
  bool operator==(const Combat&) const = default;
};
// A resource trade route proposed by another faction, standing until `expiresAt`.
struct TradeProposal {
  static constexpr std::string_view caseName = "tradeProposal";
  std::string routeID;
  std::string senderFaction;
  ResourceBundle offered;
  ResourceBundle requested;
  Date expiresAt;
  bool operator==(const TradeProposal&) const = default;
};
struct TileTradeProposal {
  static constexpr std::string_view caseName = "tileTradeProposal";
  TileTradeOffer offer;
  bool operator==(const TileTradeProposal&) const = default;
};
struct PactProposal {
  static constexpr std::string_view caseName = "pactProposal";
  std::string senderFaction;
  bool operator==(const PactProposal&) const = default;
};
// What the turns caught up after the program was closed brought.
struct OfflineTurnSummary {
  static constexpr std::string_view caseName = "offlineTurnSummary";
  std::int64_t turnsPassed = 0;
  std::int64_t reserveLRGained = 0;
  std::int64_t affectedTilesCount = 0;
  bool operator==(const OfflineTurnSummary&) const = default;
};
}  // namespace inboxPayload

using InboxPayload = std::variant<inboxPayload::Combat, inboxPayload::TradeProposal, inboxPayload::TileTradeProposal,
                                  inboxPayload::PactProposal, inboxPayload::OfflineTurnSummary>;

// One flat object: "kind" names the case and the case's fields stand beside it.
template <>
struct JsonCodec<InboxPayload> {
  static Json encode(const InboxPayload& payload);
  // Reads "kind" and then exactly that case's keys, all required; keys of
  // other cases are ignored.
  static InboxPayload decode(const Json& j);
};

class InboxItem {
 public:
  InboxItem(UUID id, Date timestamp, std::string title, std::string subtitle, InboxCategory category,
            InboxSeverity severity, bool isRead, std::optional<HexCoordinate> targetCoordinate,
            std::optional<InboxPayload> payload);

  const UUID& id() const { return id_; }
  Date timestamp() const { return timestamp_; }

  std::string title;
  std::string subtitle;
  InboxCategory category;
  InboxSeverity severity;
  bool isRead;
  std::optional<HexCoordinate> targetCoordinate;
  std::optional<InboxPayload> payload;
  // Stored only when given; older lists read as unanswered.
  InboxAnswer answer = InboxAnswer::none;

  // Only trade proposals expire, at their `expiresAt` instant itself.
  bool isExpired(Date now) const;
  // "Just now", then "<n>m ago", "<n>h ago" and "<n>d ago".
  std::string relativeTimeText(Date now) const;

  Json toJson() const;
  static InboxItem fromJson(const Json& j);

  bool operator==(const InboxItem&) const = default;

 private:
  UUID id_;
  Date timestamp_;
};

// The stored inbox list, newest first.
namespace savedInbox {

inline constexpr std::string_view storageKey = "tilora.savedInboxItems.v1";
// Set once the turn summaries of earlier versions have been cleared out.
inline constexpr std::string_view cleanedTurnSpamFlagKey = "tilora.inbox.cleanedTurnSpam.v1";

// Reads the list (falling back to the key's older name). Entries are read one
// by one: an entry that does not decode is skipped and the others are kept,
// so one damaged entry cannot empty the whole inbox. The first load drops
// every turn summary once and stores the cleaned list.
std::vector<InboxItem> load(PreferenceStore& from);
void save(const std::vector<InboxItem>& items, PreferenceStore& to);

}  // namespace savedInbox

}  // namespace tilora
