#pragma once
// Turns one event of a region shard, as the backend sends it, into the
// presentation event the board animates, so what others did in the shard
// shows like the player's own commands. Payload values are always text; the
// parsers below read them tolerantly and a sparse event still gives a
// complete presentation event from fixed defaults.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/base/date.hpp"
#include "core/commands/presentation_event.hpp"
#include "core/commands/region_shard_event.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/resources.hpp"

namespace tilora {

// Pure; never throws. `now` is the moment of translation (a shop boost
// without an expiry runs one hour from it). Nothing when the event type is
// missing or not a listed name, or a required value is missing or unreadable.
std::optional<GamePresentationEvent> translateRemoteEvent(const RegionShardEvent& event, Date now);

namespace remote_event_parsing {

// Trimmed of whitespace and line breaks; a strict integer (optional sign,
// digits, 64-bit), else a finite in-range real number truncated toward zero
// ("7.9" gives 7, "1e3" 1000); "1,000", "inf" and "1e30" give nothing.
std::optional<std::int64_t> parseInt(std::optional<std::string_view> text);
// The whole text, untrimmed, as a real number.
std::optional<double> parseReal(std::optional<std::string_view> text);
// "true", "1", "yes" / "false", "0", "no", trimmed and in any case.
std::optional<bool> parseBool(std::optional<std::string_view> text);
// "q:r" pieces separated by "," or ";", each possibly wrapped in brackets or
// parentheses; unreadable pieces are skipped.
std::vector<HexCoordinate> parseCoordinateList(std::optional<std::string_view> text);
// Per-resource keys first ("Wood", else "wood"), else a "resources" or
// "harvested" list of "name:count".
ResourceBundle parseResourceBundle(const RegionShardEvent::Payload& payload);

}  // namespace remote_event_parsing

}  // namespace tilora
