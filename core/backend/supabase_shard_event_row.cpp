/*
 * Converts shard events between the game's RegionShardEvent and the backend's JSON row. Reading
 * goes through fromJson, which decodes the columns, and then toRegionShardEvent, which turns the
 * shard text and the two coordinate columns into typed values. Writing starts at the constructor
 * that takes an event and ends in toJson. The row keeps the shard as plain text, so text that
 * cannot be parsed does not fail the read but becomes shard (0, 0) on conversion.
 */
#include "core/backend/supabase_shard_event_row.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <variant>
#include <vector>

#include "core/backend/supabase_row_coding.hpp"
#include "core/base/foreign_text.hpp"
#include "core/base/number_format.hpp"

namespace tilora {
namespace {

using EventKey = SupabaseShardEventRow::CodingKeys;

constexpr std::string_view eventKey(EventKey k) { return rawValue(k); }

constexpr std::string_view kEventId = eventKey(EventKey::id);
// The Camel twins serve reading; toJson writes under the first key of each pair.
constexpr std::string_view kEventShardId = eventKey(EventKey::shardId),
                           kEventShardIdCamel = eventKey(EventKey::shardIdCamel);
constexpr std::string_view kCoordQ = eventKey(EventKey::coordQ), kCoordQCamel = eventKey(EventKey::coordQCamel);
constexpr std::string_view kCoordR = eventKey(EventKey::coordR), kCoordRCamel = eventKey(EventKey::coordRCamel);
constexpr std::string_view kMessage = eventKey(EventKey::message);
constexpr std::string_view kEventType = eventKey(EventKey::eventType),
                           kEventTypeCamel = eventKey(EventKey::eventTypeCamel);
constexpr std::string_view kPayload = eventKey(EventKey::payload);
constexpr std::string_view kCreatedAt = eventKey(EventKey::createdAt),
                           kCreatedAtCamel = eventKey(EventKey::createdAtCamel);

// One payload value as the backend may send it. Servers and older clients
// put numbers and flags into the payload; the event keeps only texts.
struct FlexibleNull {};
using FlexibleJSONScalar = std::variant<FlexibleNull, bool, std::int64_t, double, std::string>;

// Sorts a JSON value into the scalar it can be kept as. The finiteness test must come before the
// general number branch, which could return an infinite double.
FlexibleJSONScalar readScalar(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // A number no double holds (Postgres writes jsonb's 1e400 as 401 digits)
  // has no text to keep.
  if (value.is_number_float() && !std::isfinite(value.get<double>())) return FlexibleNull{};
  if (value.is_number()) {
    // Integers are tried first so that large ones keep their digits: 9007199254740993 as a double
    // would become 9007199254740992. A number that does not decode as a 64-bit integer falls back
    // to a double.
    try {
      return json::decode<std::int64_t>(value);
    } catch (const JsonDecodingError&) {
      return value.get<double>();
    }
  }
  if (value.is_string()) return value.get<std::string>();
  // Null, and nested arrays or objects, which carry nothing a text can hold.
  return FlexibleNull{};
}

std::optional<std::string> scalarText(const FlexibleJSONScalar& scalar) {
  struct Visitor {
    std::optional<std::string> operator()(FlexibleNull) const { return std::nullopt; }
    std::optional<std::string> operator()(bool v) const { return std::string(v ? "true" : "false"); }
    std::optional<std::string> operator()(std::int64_t v) const { return std::to_string(v); }
    std::optional<std::string> operator()(double v) const { return formatDouble(v); }
    std::optional<std::string> operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, scalar);
}

// Flattens a payload to texts, dropping keys whose value has none: {"a": 1, "b": null, "c": true}
// becomes a = "1" and c = "true". The original types are lost, so the row holds such values as
// texts from here on.
SupabaseShardEventRow::Payload decodePayload(const Json& value) {
  if (!value.is_object()) json_detail::typeMismatch("an object", value);
  SupabaseShardEventRow::Payload payload;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (auto text = scalarText(readScalar(it.value()))) payload.emplace(it.key(), std::move(*text));
  }
  return payload;
}

// A decimal integer with an optional sign, digits only, within 64 bits.
std::optional<std::int64_t> parseSignedDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const bool hasSign = text.front() == '+' || text.front() == '-';
  if (text.size() == (hasSign ? 1u : 0u)) return std::nullopt;
  // Needed besides from_chars: "+-5" would otherwise lose its plus sign below and be read as -5.
  for (std::size_t i = hasSign ? 1 : 0; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  // from_chars takes a minus sign but no plus sign.
  if (text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An out-of-range number is reported through ec, so 9223372036854775808 gives nothing instead of
  // a wrapped value.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Takes the second and third colon-separated pieces as the two numbers: "shard:3:-2" gives (3,
// -2). Empty pieces are dropped, the first piece is not checked and pieces after the third are
// ignored. Too few pieces or an unreadable number gives (0, 0), the same result as "shard:0:0".
HexShardID shardFromText(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    // With no colon left, find returns npos; clamping it to the size yields the last piece and
    // lets end + 1 finish the loop.
    const std::size_t end = std::min(text.find(':', start), text.size());
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (pieces.size() < 3) return HexShardID(0, 0);
  const auto q = parseSignedDecimal(pieces[1]);
  const auto r = parseSignedDecimal(pieces[2]);
  if (!q || !r) return HexShardID(0, 0);
  return HexShardID(*q, *r);
}

}  // namespace

SupabaseShardEventRow::SupabaseShardEventRow(UUID id, std::string shardId, std::optional<std::int64_t> coordQ,
                                             std::optional<std::int64_t> coordR, std::string message,
                                             std::optional<std::string> eventType, std::optional<Payload> payload,
                                             Date createdAt)
    : id_(id),
      shardId_(std::move(shardId)),
      coordQ_(coordQ),
      coordR_(coordR),
      message_(std::move(message)),
      eventType_(std::move(eventType)),
      payload_(std::move(payload)),
      createdAt_(createdAt) {}

// Both coordinate columns are set or neither is, as they come from one optional coordinate.
SupabaseShardEventRow::SupabaseShardEventRow(const RegionShardEvent& event)
    : SupabaseShardEventRow(
          event.id, event.shardID.description(),
          event.affectedCoordinate ? std::optional<std::int64_t>(event.affectedCoordinate->q) : std::nullopt,
          event.affectedCoordinate ? std::optional<std::int64_t>(event.affectedCoordinate->r) : std::nullopt,
          event.message, event.eventType, event.payload, event.timestamp) {}

RegionShardEvent SupabaseShardEventRow::toRegionShardEvent() const {
  std::optional<HexCoordinate> coordinate;
  // A row that holds just one of the two columns yields an event without a coordinate.
  if (coordQ_ && coordR_) coordinate = HexCoordinate(*coordQ_, *coordR_);
  return RegionShardEvent(id_, createdAt_, shardFromText(shardId_), coordinate, message_, eventType_, payload_);
}

Json SupabaseShardEventRow::toJson() const {
  Json j = Json::object();
  json::put(j, kEventId, id_);
  json::put(j, kEventShardId, shardId_);
  json::put(j, kCoordQ, coordQ_);
  json::put(j, kCoordR, coordR_);
  json::put(j, kMessage, message_);
  json::put(j, kEventType, eventType_);
  json::put(j, kPayload, payload_);
  // Throws JsonEncodingError for a date outside years 1 to 9999. Fractions of a second are not
  // written, so a row read back can differ slightly in time.
  j[std::string(kCreatedAt)] = supabase_row::encodeTimestamp(createdAt_);
  return j;
}

SupabaseShardEventRow SupabaseShardEventRow::fromJson(const Json& j) {
  using namespace supabase_row;
  json::requireObject(j, "SupabaseShardEventRow");
  // An absent id is replaced by a random one below, so two reads of such a row give different ids.
  auto id = read<UUID>(j, kEventId);
  auto shardId = readOr<std::string>(j, kEventShardId, kEventShardIdCamel, "shard:0:0");
  const auto coordQ = read<std::int64_t>(j, kCoordQ, kCoordQCamel);
  const auto coordR = read<std::int64_t>(j, kCoordR, kCoordRCamel);
  // Another player's line, shown in banners, the feed and the inbox.
  auto message = text::cleanedForeignMessage(require<std::string>(j, kMessage));
  auto eventType = read<std::string>(j, kEventType, kEventTypeCamel);
  std::optional<Payload> payload;
  if (const Column column = find(j, kPayload); column.value) {
    payload = decodeColumn<Payload>(column, decodePayload);
  }
  // Absent or null under both keys falls back to the time of reading, while unreadable text fails
  // the row.
  const auto createdAt = readTimestamp(j, kCreatedAt, kCreatedAtCamel);
  return SupabaseShardEventRow(id ? *id : UUID::random(), std::move(shardId), coordQ, coordR, std::move(message),
                               std::move(eventType), std::move(payload), createdAt ? *createdAt : systemClock().now());
}

}  // namespace tilora
