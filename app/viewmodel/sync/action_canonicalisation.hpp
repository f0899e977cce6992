#pragma once
// The border between this device's grid and the backend's. Every device lays
// its hexes around its own anchor; everything sent to or read from the
// backend lies on the canonical grid instead, whose anchor for a point is
// that point's latitude rounded to the nearest quarter degree (halves away
// from zero) on the prime meridian. Ids are swapped at the same border: the
// engine's local player id inside, `persistentRemotePlayerID` outside.
//
// Pure functions of the frame they are given; the host overloads read the
// frame (anchor, backend id, home base or candidate) at the moment of the call.
#include <optional>
#include <string>

#include "app/viewmodel/sync/sync_host.hpp"
#include "core/backend/supabase_hex_tile_row.hpp"
#include "core/base/date.hpp"
#include "core/commands/game_action.hpp"
#include "core/commands/presentation_event.hpp"
#include "core/location/location_sample.hpp"
#include "core/model/geo_coordinate.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_shard.hpp"
#include "core/model/hex_tile.hpp"

namespace tilora::app {

// What a conversion needs: the local grid's anchor and the local player's
// backend id.
struct CanonicalFrame {
  GeoCoordinate anchor;
  std::string remotePlayerID;
};

// The hex through its centre on the canonical grid, and back.
HexCoordinate toCanonicalHex(HexCoordinate local, GeoCoordinate anchor);
HexCoordinate toLocalHex(HexCoordinate canonical, GeoCoordinate anchor);
// The quarter-degree band a latitude belongs to (12.125 gives 12.25,
// -12.125 gives -12.25).
double canonicalBandLatitude(double latitude);

// The local player's id swapped for the backend's, other ids unchanged; and
// the way back for ids read from the backend.
std::string toRemotePlayerID(const std::string& playerID, const std::string& remotePlayerID);
std::string toLocalPlayerID(const std::string& playerID, const std::string& remotePlayerID);

// The local tile a command acts on. `claimUnderfootTile` acts on the hex
// under the walk location's last fix, when there is one.
std::optional<HexCoordinate> coordinateForAction(const GameAction& action, GeoCoordinate anchor,
                                                 const std::optional<LocationFix>& lastLocation);
// The second tile a command touches, when it has one.
std::optional<HexCoordinate> sourceCoordinateForAction(const GameAction& action);

// The same command with its player id and every coordinate on the backend's
// side; turn actions come back unchanged.
GameAction canonicalizeAction(const GameAction& action, const CanonicalFrame& frame);
// The backend row of a local tile, stamped `now`.
SupabaseHexTileRow canonicalRow(const HexTile& tile, const CanonicalFrame& frame, Date now);
// A presentation event derived from the backend, with its coordinates on the
// local grid; player ids are left as they are.
GamePresentationEvent localizePresentationEvent(const GamePresentationEvent& event, GeoCoordinate anchor);

// ---- Read from the host now ---------------------------------------------------
CanonicalFrame canonicalFrame(const SyncHost& host);
// The canonical shard of the candidate hex while the home base is being
// placed, else of the local player's home base.
HexShardID activeCanonicalShardID(const SyncHost& host);

}  // namespace tilora::app
