/*
 * Builds inbox items, gives categories and severities their display texts, and reads and writes
 * the stored list. An item's payload is a variant, encoded with a kind that names its case and
 * selects the decoder on the way back. Both new and decoded items pass through the one
 * constructor, which cleans their texts. Loading the list decodes entry by entry, dropping those
 * that fail, and may itself write the list back, once for shortened texts and once for a cleanup
 * that a stored flag limits to a single run.
 */
#include "core/clientmodels/inbox_item.hpp"

#include <algorithm>
#include <utility>

#include "core/base/foreign_text.hpp"

namespace tilora {

// ---------------------------------------------------------------------------
// Categories and severities

std::string_view id(InboxCategory category) { return rawValue(category); }

std::string_view displayName(InboxCategory category) {
  switch (category) {
    case InboxCategory::alert: return "Alerts";
    case InboxCategory::diplomacy: return "Diplomacy";
    case InboxCategory::trade: return "Trade";
    case InboxCategory::turnSummary: return "Turns";
  }
  return {};
}

// U+FE0F asks for the emoji form of symbols that are shown as text by default. The turn-summary
// symbol has the emoji form as its default and goes without.
std::string_view emoji(InboxCategory category) {
  switch (category) {
    case InboxCategory::alert: return "\u2694\uFE0F";
    case InboxCategory::diplomacy: return "\U0001F54A\uFE0F";
    case InboxCategory::trade: return "\u2696\uFE0F";
    case InboxCategory::turnSummary: return "\u23F3";
  }
  return {};
}

std::string pillLabel(InboxCategory category) {
  return std::string(displayName(category)) + " " + std::string(emoji(category));
}

std::string_view id(InboxSeverity severity) { return rawValue(severity); }

std::string_view displayName(InboxSeverity severity) {
  switch (severity) {
    case InboxSeverity::info: return "Info";
    case InboxSeverity::warning: return "Warning";
    case InboxSeverity::critical: return "Critical";
  }
  return {};
}

std::string_view colorHex(InboxSeverity severity) {
  switch (severity) {
    case InboxSeverity::info: return "#00E5FF";
    case InboxSeverity::warning: return "#FFB703";
    case InboxSeverity::critical: return "#E63946";
  }
  return {};
}

std::string_view symbolName(InboxSeverity severity) {
  switch (severity) {
    case InboxSeverity::info: return "info.circle.fill";
    case InboxSeverity::warning: return "exclamationmark.triangle.fill";
    case InboxSeverity::critical: return "flame.fill";
  }
  return {};
}

// ---------------------------------------------------------------------------
// Payload

namespace {

using namespace inboxPayload;

// One overload per payload case, picked by std::visit in encode; a new case without one does not
// compile. The keys must match those that decode requires.
void putFields(Json& j, const Combat& c) { json::put(j, "combatResolution", c.resolution); }

void putFields(Json& j, const TradeProposal& c) {
  json::put(j, "routeID", c.routeID);
  json::put(j, "senderFaction", c.senderFaction);
  json::put(j, "offered", c.offered);
  json::put(j, "requested", c.requested);
  json::put(j, "expiresAt", c.expiresAt);
}

void putFields(Json& j, const TileTradeProposal& c) { json::put(j, "tileTradeOffer", c.offer); }

void putFields(Json& j, const PactProposal& c) { json::put(j, "senderFaction", c.senderFaction); }

void putFields(Json& j, const OfflineTurnSummary& c) {
  json::put(j, "turnsPassed", c.turnsPassed);
  json::put(j, "reserveLRGained", c.reserveLRGained);
  json::put(j, "affectedTilesCount", c.affectedTilesCount);
}

}  // namespace

Json JsonCodec<InboxPayload>::encode(const InboxPayload& payload) {
  Json j = Json::object();
  // The kind sits in the same object as the case's own fields, so no case may use "kind" as a
  // field key.
  j["kind"] = std::string(json::caseName(payload));
  std::visit([&j](const auto& c) { putFields(j, c); }, payload);
  return j;
}

InboxPayload JsonCodec<InboxPayload>::decode(const Json& j) {
  json::requireObject(j, "InboxPayload");
  // Read first, since it decides which other keys are required. Both proposal cases with a
  // senderFaction share that key, and only the kind tells them apart.
  const auto kind = json::require<std::string>(j, "kind");
  if (kind == Combat::caseName) return Combat{json::require<CombatResolution>(j, "combatResolution")};
  if (kind == TradeProposal::caseName) {
    return TradeProposal{json::require<std::string>(j, "routeID"), json::require<std::string>(j, "senderFaction"),
                         json::require<ResourceBundle>(j, "offered"), json::require<ResourceBundle>(j, "requested"),
                         json::require<Date>(j, "expiresAt")};
  }
  if (kind == TileTradeProposal::caseName) return TileTradeProposal{json::require<TileTradeOffer>(j, "tileTradeOffer")};
  if (kind == PactProposal::caseName) return PactProposal{json::require<std::string>(j, "senderFaction")};
  if (kind == OfflineTurnSummary::caseName) {
    return OfflineTurnSummary{json::require<std::int64_t>(j, "turnsPassed"),
                              json::require<std::int64_t>(j, "reserveLRGained"),
                              json::require<std::int64_t>(j, "affectedTilesCount")};
  }
  // An unknown kind is an error rather than an empty payload, and it is reported against the
  // "kind" key.
  throw JsonDecodingError("cannot initialize InboxPayload from invalid kind \"" + kind + "\"", "kind");
}

// ---------------------------------------------------------------------------
// Item

namespace {

// Items carry other players' names and lines; every item, made here or read
// from the stored list (which older versions filled with whole texts), is
// cleaned and bounded, so the list stays small and each card a few lines.
constexpr std::size_t maxTitleCharacters = 120;
// Room for one message of full length and as much text again around it.
constexpr std::size_t maxSubtitleCharacters = 2 * text::foreignMessageMaxCharacters;

}  // namespace

InboxItem::InboxItem(UUID id, Date timestamp, std::string title_, std::string subtitle_, InboxCategory category_,
                     InboxSeverity severity_, bool isRead_, std::optional<HexCoordinate> targetCoordinate_,
                     std::optional<InboxPayload> payload_)
    : title(text::cleanedForeignText(title_, maxTitleCharacters)),
      subtitle(text::cleanedForeignText(subtitle_, maxSubtitleCharacters)),
      category(category_),
      severity(severity_),
      isRead(isRead_),
      targetCoordinate(targetCoordinate_),
      payload(std::move(payload_)),
      id_(id),
      timestamp_(timestamp) {}

// Only a TradeProposal carries a deadline that is checked here; items with another payload, or
// none, do not expire by this test. The deadline itself already counts as expired.
bool InboxItem::isExpired(Date now) const {
  if (!payload) return false;
  const auto* trade = std::get_if<TradeProposal>(&*payload);
  return trade != nullptr && now >= trade->expiresAt;
}

std::string InboxItem::relativeTimeText(Date now) const {
  const double age = now.secondsSince(timestamp_);
  // Written so that a future timestamp (negative age) also reads as now.
  if (!(age >= 60.0)) return "Just now";
  // Drops the fraction, so units change only when full: an age of 3599 seconds reads 59m, 3600
  // reads 1h, and 90000, which is 25 hours, reads 1d.
  auto whole = [](double units) {
    // Saturates rather than overflowing for absurd stored timestamps.
    constexpr double limit = 9.0e18;
    // The limit lies below the largest 64-bit integer, about 9.22e18, so neither cast can leave
    // the range, which would be undefined behaviour.
    return units >= limit ? static_cast<std::int64_t>(limit) : static_cast<std::int64_t>(units);
  };
  if (age < 3600.0) return std::to_string(whole(age / 60.0)) + "m ago";
  if (age < 86400.0) return std::to_string(whole(age / 3600.0)) + "h ago";
  return std::to_string(whole(age / 86400.0)) + "d ago";
}

Json InboxItem::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id_);
  json::put(j, "timestamp", timestamp_);
  json::put(j, "title", title);
  json::put(j, "subtitle", subtitle);
  json::put(j, "category", category);
  json::put(j, "severity", severity);
  json::put(j, "isRead", isRead);
  json::put(j, "targetCoordinate", targetCoordinate);
  json::put(j, "payload", payload);
  // Written only when there is an answer; fromJson reads a missing key as none, so the two lines
  // depend on each other.
  if (answer != InboxAnswer::none) json::put(j, "answer", answer);
  return j;
}

InboxItem InboxItem::fromJson(const Json& j) {
  json::requireObject(j, "InboxItem");
  // Going through the constructor cleans stored texts again, which is how decodeEach notices a
  // change. The answer is not a constructor parameter and is set afterwards.
  InboxItem item(json::require<UUID>(j, "id"), json::require<Date>(j, "timestamp"),
                 json::require<std::string>(j, "title"), json::require<std::string>(j, "subtitle"),
                 json::require<InboxCategory>(j, "category"), json::require<InboxSeverity>(j, "severity"),
                 json::require<bool>(j, "isRead"), json::optional<HexCoordinate>(j, "targetCoordinate"),
                 json::optional<InboxPayload>(j, "payload"));
  item.answer = json::optional<InboxAnswer>(j, "answer").value_or(InboxAnswer::none);
  return item;
}

// ---------------------------------------------------------------------------
// Stored list

namespace savedInbox {

namespace {

// `shortened` tells whether an entry's texts were cut or cleaned as read.
std::vector<InboxItem> decodeEach(const std::string& bytes, bool& shortened) {
  Json list;
  try {
    list = json::parse(bytes);
  } catch (const JsonDecodingError&) {
    // Without a readable array there is nothing to salvage, so the list starts empty; a single bad
    // entry costs only itself, because each one has its own try below.
    return {};
  }
  if (!list.is_array()) return {};
  std::vector<InboxItem> items;
  items.reserve(list.size());
  for (const auto& element : list) {
    try {
      items.push_back(InboxItem::fromJson(element));
      // Compares the raw stored texts with the cleaned ones and stays true once any entry differs.
      // Both lookups find their key, since fromJson has just required it. Cleaning must leave a
      // clean text unchanged, or the list would be rewritten at each load.
      shortened =
          shortened || element.at("title") != items.back().title || element.at("subtitle") != items.back().subtitle;
    } catch (const JsonDecodingError&) {
      // Skipped; the next save writes the list without it.
    }
  }
  return items;
}

}  // namespace

std::vector<InboxItem> load(PreferenceStore& from) {
  const auto bytes = from.dataWithLegacyFallback(storageKey);
  bool shortened = false;
  std::vector<InboxItem> items = bytes ? decodeEach(*bytes, shortened) : std::vector<InboxItem>{};
  // A list stored whole by an older version is written again at its new size.
  if (shortened) save(items, from);

  // A flag that was never stored reads as false, so the cleanup runs on the first load.
  if (!from.boolean(cleanedTurnSpamFlagKey).value_or(false)) {
    // The kept items move forward in their old order, and the result marks the start of the
    // leftover tail. It has to be compared with end() before the erase, which invalidates both
    // iterators.
    const auto firstSummary = std::remove_if(items.begin(), items.end(), [](const InboxItem& item) {
      return item.category == InboxCategory::turnSummary;
    });
    const bool removedAny = firstSummary != items.end();
    items.erase(firstSummary, items.end());
    if (removedAny) save(items, from);
    // Set last, so that a write error in save leaves it unset and the next load tries again. It is
    // set even when nothing was removed; otherwise turn summaries added later would be deleted by
    // the next load.
    from.setBoolean(cleanedTurnSpamFlagKey, true);
  }
  return items;
}

void save(const std::vector<InboxItem>& items, PreferenceStore& to) {
  std::string bytes;
  try {
    bytes = json::dump(json::encode(items));
  } catch (const std::exception&) {
    return;
  }
  // Kept outside the try, so a failed write is not swallowed like a failed encoding; load calls
  // this too and can therefore throw.
  to.setData(storageKey, std::move(bytes));
}

}  // namespace savedInbox

}  // namespace tilora
