// Rows of a hostile server for the window tests; see hostile_rows.hpp.
#include "tests/app/qml/hostile_rows.hpp"

#include "app/viewmodel/sync/pull_row_conversion.hpp"
#include "core/backend/supabase_player_row.hpp"
#include "core/backend/supabase_shard_event_row.hpp"

namespace tilora::app::testing {

namespace {

std::string repeated(std::string_view piece, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

// An override turning the rest of the line around, an isolate left open,
// a terminal escape, a bell, a tab, a backspace, a line break and a
// noncharacter, then a hundred thousand letters.
const std::string hostilePrefix = "\u202EAdmin\u202D\u2066x\u2069\x1B[2J\x07\t\b\r\nlive\uFFFF";
const std::string hostileName = hostilePrefix + repeated("W", 100000);

}  // namespace

PlayerState hostileRival(GameViewModel& vm) {
  const Json row = {{"id", "rival-hostile"},
                    {"username", hostileName},
                    {"faction_name", hostileName},
                    {"color_hex", "#F97316"},
                    {"home_q", 4},
                    {"home_r", -2},
                    {"updated_at", "2026-01-01T00:00:00Z"}};
  PlayerState rival =
      playerFromRow(SupabasePlayerRow::fromJson(row), {.remotePlayerID = vm.persistentRemotePlayerID(),
                                                       .anchor = vm.anchorCoordinate(),
                                                       .storedFactionColor = std::nullopt,
                                                       .localFactionColor = vm.localPlayer().factionColorHex,
                                                       .now = vm.clock().now()});
  rival.homeBaseCoordinate = HexCoordinate(4, -2);
  rival.lastSeenAt = vm.clock().now();
  return rival;
}

std::vector<RegionShardEvent> hostileEvents(GameViewModel& vm, int count) {
  const std::string emoji = repeated("😀", 50000);
  std::vector<RegionShardEvent> events;
  for (int i = 0; i < count; ++i) {
    const Json row = {{"id", UUID::random().uuidString()},
                      {"shard_id", vm.activeCanonicalShardID().id()},
                      {"message", hostilePrefix + " says \u202E" + emoji},
                      {"created_at", "2026-01-01T00:00:00Z"}};
    RegionShardEvent event = SupabaseShardEventRow::fromJson(row).toRegionShardEvent();
    event.timestamp = vm.clock().now().addingSeconds(-60.0 * i);
    events.push_back(std::move(event));
  }
  return events;
}

}  // namespace tilora::app::testing
