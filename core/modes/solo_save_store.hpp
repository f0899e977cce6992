#pragma once
// One save slot per solo mode (adventure, battle, sandbox) and the campaign
// progress, kept as JSON bytes in the preference store. A slot holds the whole
// world, its computer factions, the map layer and selection, and the mode's
// running record.
//
// Nothing is lost silently: a slot that cannot be encoded or written is
// reported to the caller and the stored one is left in place, and a stored
// slot that no longer reads is kept untouched and reported as unreadable.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/base/json_stream.hpp"
#include "core/base/preference_store.hpp"
#include "core/engine/game_world_snapshot.hpp"
#include "core/model/ai_faction.hpp"
#include "core/model/game_play_mode.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/map_layer_mode.hpp"
#include "core/modes/solo_adventure_progress.hpp"
#include "core/modes/solo_adventure_session.hpp"
#include "core/modes/solo_battle_session.hpp"
#include "core/modes/solo_sandbox.hpp"

namespace tilora {

struct SoloSaveSlot {
  SoloSaveSlot(GamePlayMode mode, Date savedAt, GameWorldSnapshot snapshot,
               std::map<std::string, AIFaction> aiFactions, MapLayerMode mapLayerMode,
               std::optional<HexCoordinate> selectedCoordinate,
               std::optional<SoloBattleSession> battleSession = std::nullopt,
               std::optional<SoloAdventureSession> adventureSession = std::nullopt,
               std::optional<SoloSandboxSession> sandboxSession = std::nullopt);

  GamePlayMode mode;
  Date savedAt;
  GameWorldSnapshot snapshot;
  std::map<std::string, AIFaction> aiFactions;
  MapLayerMode mapLayerMode;
  std::optional<HexCoordinate> selectedCoordinate;
  std::optional<SoloBattleSession> battleSession;
  std::optional<SoloAdventureSession> adventureSession;
  std::optional<SoloSandboxSession> sandboxSession;

  // Tiles of the snapshot owned by the local player.
  std::int64_t ownedTileCount() const;
  // A battle or adventure whose record has an outcome; never a sandbox.
  bool isFinished() const;
  // The continue menu's line, e.g. "1v2 · Turn 3 · 5 hexes".
  std::string summaryLine() const;

  // Absent optionals are left out. Throws JsonEncodingError when some value
  // cannot be written (a non-finite number).
  Json toJson() const;
  // The first five keys are required; the others may be missing or null.
  static SoloSaveSlot fromJson(const Json& j);
  void writeJson(JsonWriter& out) const;
  static SoloSaveSlot readJson(JsonReader& in);

  bool operator==(const SoloSaveSlot&) const = default;
};

// A slot could not be encoded; the store was left as it was.
class SoloSaveEncodingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class SoloSlotState { absent, unreadable, readable };

struct SoloSlotRead {
  SoloSlotState state = SoloSlotState::absent;
  // Present when readable.
  std::optional<SoloSaveSlot> slot;
  // Why an unreadable slot does not read.
  std::string problem;
};

class SoloSaveStore {
 public:
  explicit SoloSaveStore(PreferenceStore& defaults) : defaults_(&defaults) {}

  static constexpr std::string_view adventureProgressDefaultsKey = "tilora.soloAdventureProgress.v1";
  // "tilora.soloSave." + the mode's raw value + ".v1", for any mode.
  static std::string persistenceKey(GamePlayMode forMode);

  PreferenceStore& defaults() const { return *defaults_; }

  // Replaces the slot of the slot's own mode; an online mode stores nothing.
  // Throws SoloSaveEncodingError when the slot cannot be encoded and
  // PreferenceWriteError when the store cannot write it, leaving the stored
  // slot in place either way.
  void saveSlot(const SoloSaveSlot& slot);
  // Nothing for an online mode, an empty key or data that does not read.
  std::optional<SoloSaveSlot> loadSlot(GamePlayMode forMode) const;
  // Tells an empty key from one whose data does not read, also when the store
  // itself could not read the stored value (online modes read as absent).
  // Reading never changes the store.
  SoloSlotRead readSlot(GamePlayMode forMode) const;
  // Throws PreferenceWriteError, keeping the slot, when it cannot be removed.
  void clearSlot(GamePlayMode forMode);
  // Whether loadSlot gives a slot.
  bool hasSave(GamePlayMode forMode) const;
  // The solo modes whose stored data does not read as a slot, in mode order.
  std::vector<GamePlayMode> unreadableSlots() const;
  // The summary line of every readable, unfinished solo slot, under the mode
  // of its key.
  std::map<GamePlayMode, std::string> allSaveSummaries() const;

  // Throws SoloSaveEncodingError or PreferenceWriteError, leaving the stored
  // progress in place, when it cannot be encoded or written.
  void saveAdventureProgress(const SoloAdventureProgress& progress);
  // A fresh record when nothing is stored or the data does not read.
  SoloAdventureProgress loadAdventureProgress() const;

 private:
  PreferenceStore* defaults_;
};

}  // namespace tilora
