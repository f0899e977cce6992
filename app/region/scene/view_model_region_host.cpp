// The region scene's game side over GameViewModel.
#include "app/region/scene/view_model_region_host.hpp"

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>
#include <variant>

#include "app/viewmodel/game_view_model.hpp"
#include "core/clientmodels/region_scene_builder.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/engine/local_relation.hpp"

namespace tilora::app {
namespace {

// The engine's world without creating tiles: look-ups use find().
class EngineWorldReader final : public MyRegionWorldReader {
 public:
  // Keeps a reference, not a copy, so a reader must not outlive its engine; `regionSnapshot` makes
  // one on the stack for a single build.
  explicit EngineWorldReader(const GameWorldEngine& engine) : engine_(engine) {}
  const HexTile* tile(const HexCoordinate& at) const override { return engine_.tiles().find(at); }
  const PlayerState* player(const std::string& id) const override {
    // `find` rather than `operator[]`, so asking for an unknown id gives null and adds no player.
    // The pointer leads into the engine's own map and is good only while that entry stays.
    auto found = engine_.players().find(id);
    return found == engine_.players().end() ? nullptr : &found->second;
  }
  std::vector<HexCoordinate> ownedCoordinates(const std::string& id) const override {
    std::vector<HexCoordinate> owned;
    for (const HexTile& tile : engine_.ownedTiles(id)) owned.push_back(tile.coordinate());
    return owned;
  }
  void forEachTile(const std::function<void(const HexTile&)>& visit) const override {
    for (const HexTile& tile : engine_.tiles()) visit(tile);
  }

 private:
  const GameWorldEngine& engine_;
};

}  // namespace

// The opening distance raises the framing's own distance to at least 11, then fits it into the
// framing's limits. With limits 4 to 20, a default of 6 opens at 11 and a default of 15 stays at
// 15; with an upper limit of 9, both open at 9.
float openingDistance(const MyRegionCameraFraming& framing) {
  const float distance = std::max(framing.defaultDistance, kRegionOpeningDistance);
  // The lower limit is applied last, so it wins if the two limits ever cross, a case `std::clamp`
  // leaves undefined.
  return std::max(std::min(distance, framing.maxDistance), framing.minDistance);
}

void fillInResourceNodes(MyRegionSceneSnapshot& snapshot,
                         const std::function<const HexTile*(HexCoordinate)>& engineTile) {
  const auto fill = [&](MyRegionTileSnapshot& tile) {
    // A node the snapshot already carries is kept; neither the engine nor the placement overrides
    // it.
    if (tile.resourceNode) return;
    if (const HexTile* stored = engineTile(tile.coordinate)) {
      // Copied even when empty: a tile the engine holds without a node must not fall through to
      // the placement below.
      tile.resourceNode = stored->resourceNode;
    } else {
      tile.resourceNode = RegionalResourcePlacement::resourceNode(tile.coordinate);
    }
  };
  for (auto& tile : snapshot.tiles) fill(tile);
  for (auto& tile : snapshot.surroundingTiles) fill(tile);
}

namespace {

// How far the farthest tile of another faction lies from the nearest own
// tile; 0 without either.
std::int64_t farthestRivalTileReach(const GameWorldEngine& engine, const std::string& localID) {
  std::vector<HexCoordinate> own;
  std::vector<HexCoordinate> rivals;
  for (const HexTile& tile : engine.tiles()) {
    // Unowned tiles go into neither list, so they count neither as the player's land nor as a
    // rival's.
    const std::optional<std::string> owner = tile.ownership.ownerID();
    if (!owner) continue;
    (*owner == localID ? own : rivals).push_back(tile.coordinate());
  }
  std::int64_t reach = 0;
  for (const HexCoordinate& rival : rivals) {
    // Each rival tile is measured to its closest own tile, and the largest of these distances is
    // the reach. Rivals whose own-tile distances are 3 and 5, and 7 and 4, have nearest values 3
    // and 4, so the reach is 4.
    std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
    for (const HexCoordinate& mine : own) nearest = std::min(nearest, mine.distance(rival));
    // Without own tiles `nearest` is still the largest 64-bit value; the check keeps that from
    // becoming the reach.
    if (!own.empty()) reach = std::max(reach, nearest);
  }
  return reach;
}

}  // namespace

// Gathers the interaction state, lets the builder make the snapshot, then adjusts it in place. The
// later steps rely on what the builder set: the framing uses its anchor and tiles, the palette its
// affiliations.
MyRegionSceneSnapshot ViewModelRegionHost::regionSnapshot() const {
  // `vm_` is a reference, so this method's own const does not extend to it; `as_const` makes the
  // call use the const `engine()`.
  const GameWorldEngine& engine = std::as_const(vm_).engine();
  std::optional<HexCoordinate> commandReady;
  // Filled only while the state machine is in its command-ready phase; in any other phase it stays
  // empty.
  if (const auto* ready = std::get_if<hexGestureCorePhase::CommandReady>(&vm_.interactionStateMachine().phase())) {
    commandReady = ready->source;
  }
  std::optional<HexCoordinate> rangedSource;
  std::set<HexCoordinate> rangedTargets;
  std::optional<RangedAttackKind> rangedKind;
  // Source, targets and kind are set together, or all stay empty when no ranged targeting is
  // active.
  if (const auto& ranged = vm_.activeRangedTargeting()) {
    rangedSource = ranged->source;
    rangedTargets.insert(ranged->validTargets.begin(), ranged->validTargets.end());
    rangedKind = ranged->kind;
  }
  const bool sandbox = vm_.soloSandboxSession().has_value();
  // A sandbox counts as restricted as well, which is why the sight and framing steps below test
  // `restrict && !sandbox` to pick out battles and adventures.
  const bool restrict = sandbox || vm_.soloBattleSession().has_value() || vm_.soloAdventureSession().has_value();
  const std::string localID(GameWorldEngine::localPlayerID);
  GameViewModel& vm = vm_;
  EngineWorldReader world(engine);
  // The 2D board of a battle or an adventure shows the whole small world,
  // the rivals' camps and home bases included: the island reaches as far,
  // so no cloud sits over the objective the camera frames.
  std::int64_t sight = engine.visionRadius();
  // Only ever widens the sight: a vision radius of 3 with the farthest rival tile 7 away gives 7,
  // while a rival 2 away leaves it at 3.
  if (restrict && !sandbox) sight = std::max(sight, farthestRivalTileReach(engine, localID));
  MyRegionSceneSnapshot snapshot = MyRegionSceneSnapshotBuilder::build(
      world, localID, vm_.selectedCoordinate(), commandReady, rangedSource, rangedTargets, rangedKind,
      sight, sandbox, restrict,
      [&vm](const std::string& a, const std::string& b) { return std::as_const(vm).engine().diplomaticRelation(a, b); },
      [&vm, localID](const HexTile& tile) {
        // Capacity is asked for on behalf of the local player, whoever owns the tile.
        return std::as_const(vm).engine().maxTileLRCapacity(tile.coordinate(), localID);
      });
  // A battle or an adventure opens framed on its objective, the rivals'
  // home bases, with the player's own tiles and what is in sight, not on a
  // lone home tile at the closest zoom.
  if (restrict && !sandbox) {
    // A working copy: the goals appended below steer the camera only and never become tiles of the
    // snapshot.
    std::vector<MyRegionTileSnapshot> framed = snapshot.tiles;
    framed.insert(framed.end(), snapshot.surroundingTiles.begin(), snapshot.surroundingTiles.end());
    for (const auto& [id, player] : engine.players()) {
      // Rivals without a placed base add no goal, and the local player's base is not added either.
      if (id == localID || !player.hasPlacedBase) continue;
      MyRegionTileSnapshot goal;
      // The base is placed relative to the snapshot's anchor: with the anchor at (4, -2), a base
      // at (7, 1) gets local coordinates (3, 3), from which the world position follows.
      goal.localQ = player.homeBaseCoordinate.q - snapshot.anchorCoordinate.q;
      goal.localR = player.homeBaseCoordinate.r - snapshot.anchorCoordinate.r;
      std::tie(goal.worldX, goal.worldZ) = MyRegionTileSnapshot::axialToWorldXZ(goal.localQ, goal.localR);
      framed.push_back(goal);
    }
    snapshot.cameraFraming = MyRegionCameraFraming::compute(framed);
  }
  // Must come after the framing above, which replaces the whole `cameraFraming` and would discard
  // a distance set earlier.
  snapshot.cameraFraming.defaultDistance = openingDistance(snapshot.cameraFraming);
  // `find` gives null for a coordinate the engine holds no tile for, and that null is what selects
  // the deterministic placement.
  fillInResourceNodes(snapshot, [&engine](HexCoordinate at) { return engine.tiles().find(at); });
  colourRivalTilesForPalette(snapshot, engine, vm_.gameSettings().accessibility.colorblindMode,
                                     vm_.localPlayer().factionColorHex);
  return snapshot;
}

void colourRivalTilesForPalette(MyRegionSceneSnapshot& snapshot, const GameWorldEngine& engine,
                                ColorblindPaletteMode mode, const std::string& localColorHex) {
  const auto colour = [&](MyRegionTileSnapshot& tile) {
    // Cleared before any early return, so a tile that gets no palette colour cannot keep one from
    // an earlier call.
    tile.paletteRivalColorHex.reset();
    if (mode == ColorblindPaletteMode::standard || tile.affiliation == MyRegionTileAffiliation::owned ||
        tile.affiliation == MyRegionTileAffiliation::wild) {
      return;
    }
    const HexTile* stored = engine.tiles().find(tile.coordinate);
    // Empty both when the engine has no such tile and when the tile has no owner; either way the
    // tile keeps its affiliation's colour.
    const auto owner = stored ? stored->ownership.ownerID() : std::nullopt;
    if (!owner) return;
    // A raider horde is at war by nature, whatever its entry says.
    const DiplomaticRelation relation = tile.affiliation == MyRegionTileAffiliation::raider
                                            ? DiplomaticRelation::hostile
                                            : localRelationToward(engine, *owner);
    std::optional<std::string> ownerColor;
    // An owner missing from the player list is still coloured: the resolver then receives an empty
    // owner colour together with the relation.
    if (auto p = engine.players().find(*owner); p != engine.players().end()) ownerColor = p->second.factionColorHex;
    tile.paletteRivalColorHex = resolvedRivalColorHex(mode, ownerColor, localColorHex, relation);
  };
  for (MyRegionTileSnapshot& tile : snapshot.tiles) colour(tile);
  for (MyRegionTileSnapshot& tile : snapshot.surroundingTiles) colour(tile);
}

FloatingIslandThemePreset ViewModelRegionHost::equippedThemePreset() const {
  return vm_.localPlayer().shopState.equippedThemePreset();
}
GameSettings ViewModelRegionHost::gameSettings() const { return vm_.gameSettings(); }
int ViewModelRegionHost::cameraRecenterTrigger() const { return vm_.cameraRecenterTrigger(); }
bool ViewModelRegionHost::recenterKeepsZoom() const { return vm_.lastRecenterKeepsZoom(); }
int ViewModelRegionHost::cameraResetNorthTrigger() const { return vm_.cameraResetNorthTrigger(); }
int ViewModelRegionHost::cameraPitchToggleTrigger() const { return vm_.cameraPitchToggleTrigger(); }
double ViewModelRegionHost::preferredCameraPitch() const { return vm_.preferredCameraPitch(); }
// The view model's fixed default, as opposed to the preferred pitch above, which is read from the
// instance.
double ViewModelRegionHost::defaultCameraPitch() const { return GameViewModel::defaultCameraPitch; }
bool ViewModelRegionHost::isAnyOverlayOrSheetPresented() const { return vm_.isAnyOverlayOrSheetPresented(); }
bool ViewModelRegionHost::isQuickPourActive() const { return vm_.interactionStateMachine().isQuickPourActive(); }
std::optional<KeptRegionCamera> ViewModelRegionHost::keptCamera() const { return vm_.keptRegionCamera(); }
// The camera is handed to the view model; this host has no field besides `vm_`, so nothing is lost
// when the host goes.
void ViewModelRegionHost::keepCamera(const KeptRegionCamera& camera) { vm_.keepRegionCamera(camera); }
void ViewModelRegionHost::handleHexTap(HexCoordinate hex) { vm_.handleHexTap(hex); }
void ViewModelRegionHost::peekTile(HexCoordinate hex) { vm_.peekTile(hex); }
void ViewModelRegionHost::clearSelection() { vm_.tile().clearSelection(); }
void ViewModelRegionHost::exitQuickPourMode(bool quiet) { vm_.tile().exitQuickPourMode(quiet); }
void ViewModelRegionHost::publishCameraHUD(double headingDegrees, bool is3DPitched) {
  vm_.cameraHUDState().setHeading(headingDegrees);
  vm_.cameraHUDState().setIs3DPitched(is3DPitched);
}

}  // namespace tilora::app
