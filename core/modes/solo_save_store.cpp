/*
 * Turns solo worlds and campaign progress into JSON bytes in the preference store and back. Saving
 * encodes the whole record first and touches the store only once the text exists, so a failed
 * encoding leaves the old value in place. Reading funnels through readSlot, which sorts a key into
 * absent, unreadable or readable; loading, the save check, the menu summaries and the damage list
 * build on that result. Text is tried in streaming form first, with the slower document form as
 * the fallback that supplies an error message. Adventure progress has its own key and falls back
 * to a fresh record instead of reporting damage.
 */
#include "core/modes/solo_save_store.hpp"

#include <algorithm>

#include "core/base/json_fields.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

const std::string saveLocalID(GameWorldEngine::localPlayerID);

// A middle dot with a space on each side, so parts join without further padding.
constexpr std::string_view separator = " \u00B7 ";

// Gate shared by saveSlot and readSlot. persistenceKey and clearSlot do not apply it.
bool isSoloMode(GamePlayMode mode) {
  const auto& solo = gamePlayMode::soloModes();
  return std::find(solo.begin(), solo.end(), mode) != solo.end();
}

// Compact JSON text; any failure to write becomes one error type.
std::string encodeCompact(const auto& record, std::string_view what) {
  // An empty result here is not yet an error: the document writer below either produces the text
  // or throws with a reason, which is put after the caller's label, as in "The adventure progress
  // could not be encoded: ...".
  if (auto text = json::tryEncodeText(record)) return std::move(*text);
  try {
    return record.toJson().dump();
  } catch (const JsonEncodingError& e) {
    std::string message(what);
    message.append(" could not be encoded: ").append(e.what());
    throw SoloSaveEncodingError(message);
  } catch (const Json::exception& e) {
    std::string message(what);
    message.append(" could not be encoded: ").append(e.what());
    throw SoloSaveEncodingError(message);
  }
}

}  // namespace

// Nothing here ties the sessions to the mode. A battle slot without a battleSession can be built,
// which is why summaryLine has a fallback for it.
SoloSaveSlot::SoloSaveSlot(GamePlayMode mode_, Date savedAt_, GameWorldSnapshot snapshot_,
                           std::map<std::string, AIFaction> aiFactions_, MapLayerMode mapLayerMode_,
                           std::optional<HexCoordinate> selectedCoordinate_,
                           std::optional<SoloBattleSession> battleSession_,
                           std::optional<SoloAdventureSession> adventureSession_,
                           std::optional<SoloSandboxSession> sandboxSession_)
    : mode(mode_),
      savedAt(savedAt_),
      snapshot(std::move(snapshot_)),
      aiFactions(std::move(aiFactions_)),
      mapLayerMode(mapLayerMode_),
      selectedCoordinate(selectedCoordinate_),
      battleSession(std::move(battleSession_)),
      adventureSession(std::move(adventureSession_)),
      sandboxSession(std::move(sandboxSession_)) {}

// Walks the tiles on each call; nothing is cached.
std::int64_t SoloSaveSlot::ownedTileCount() const {
  const TileOwnership mine = TileOwnership::owned(saveLocalID);
  return std::count_if(snapshot.tiles.begin(), snapshot.tiles.end(),
                       [&](const HexTile& t) { return t.ownership == mine; });
}

// Looks at the sessions, not at the mode. If both are present the battle record decides alone, and
// a slot with neither counts as unfinished.
bool SoloSaveSlot::isFinished() const {
  if (battleSession) return battleSession->isFinished();
  if (adventureSession) return adventureSession->isFinished();
  return false;
}

std::string SoloSaveSlot::summaryLine() const {
  const std::int64_t owned = ownedTileCount();
  // The tail brings its own leading separator, so it can follow any label: one tile gives " · 1
  // hex", none gives " · 0 hexes".
  std::string tail(separator);
  tail.append(std::to_string(owned)).append(owned == 1 ? " hex" : " hexes");

  std::string line;
  switch (mode) {
    case GamePlayMode::soloAdventure:
      if (!adventureSession) return line.append("Adventure").append(tail);
      line.append("Ch. ").append(std::to_string(number(adventureSession->chapter))).append(": ");
      line.append(title(adventureSession->chapter)).append(separator).append("Turn ");
      // With a session, an adventure line ends at the turn count and leaves the tail out; the
      // fallback above still shows the hexes.
      return line.append(std::to_string(adventureSession->turnsPlayed));
    case GamePlayMode::soloBattle:
      if (!battleSession) return line.append("Battle").append(tail);
      line.append(shortLabel(battleSession->difficulty)).append(separator).append("Turn ");
      return line.append(std::to_string(battleSession->turnsPlayed)).append(tail);
    case GamePlayMode::soloSandbox:
      return line.append(sandboxSession ? displayName(sandboxSession->preset) : "Sandbox").append(tail);
    case GamePlayMode::onlineInfinite: return line.append("Infinite").append(tail);
    case GamePlayMode::onlineMatchmaking: return line.append("Matchmaking").append(tail);
    case GamePlayMode::onlineSeasonalEras: return line.append("Seasonal Eras").append(tail);
  }
  // Reached only by a mode value that matches no case; the line is then the tail alone.
  return line.append(tail);
}

namespace {
// One table drives all four JSON functions below, so the document and streaming forms share their
// keys. These keys are the stored format: renaming a required one makes existing slots unreadable.
struct SoloSaveSlotFields {
  using Record = SoloSaveSlot;
  static constexpr std::string_view typeName = "SoloSaveSlot";
  static constexpr auto fields = std::tuple{
      json_fields::required("mode", &SoloSaveSlot::mode),
      json_fields::required("savedAt", &SoloSaveSlot::savedAt),
      json_fields::required("snapshot", &SoloSaveSlot::snapshot),
      json_fields::required("aiFactions", &SoloSaveSlot::aiFactions),
      json_fields::required("mapLayerMode", &SoloSaveSlot::mapLayerMode),
      json_fields::optional("selectedCoordinate", &SoloSaveSlot::selectedCoordinate),
      json_fields::optional("battleSession", &SoloSaveSlot::battleSession),
      json_fields::optional("adventureSession", &SoloSaveSlot::adventureSession),
      json_fields::optional("sandboxSession", &SoloSaveSlot::sandboxSession),
  };
  // SoloSaveSlot has no default constructor, so an empty one is spelled out here; the three
  // sessions default to nullopt.
  static SoloSaveSlot blank() {
    return SoloSaveSlot(GamePlayMode{}, Date(), GameWorldSnapshot(), {}, MapLayerMode{}, std::nullopt);
  }
};
}  // namespace

Json SoloSaveSlot::toJson() const { return json_fields::toJson<SoloSaveSlotFields>(*this); }
SoloSaveSlot SoloSaveSlot::fromJson(const Json& j) { return json_fields::fromJson<SoloSaveSlotFields>(j); }
void SoloSaveSlot::writeJson(JsonWriter& out) const { json_fields::write<SoloSaveSlotFields>(out, *this); }
SoloSaveSlot SoloSaveSlot::readJson(JsonReader& in) { return json_fields::read<SoloSaveSlotFields>(in); }

// ---------------------------------------------------------------------------

std::string SoloSaveStore::persistenceKey(GamePlayMode forMode) {
  // Changing any part of this text leaves stored slots under the old key, and readSlot would then
  // report them as absent.
  std::string key = "tilora.soloSave.";
  key.append(rawValue(forMode)).append(".v1");
  return key;
}

void SoloSaveStore::saveSlot(const SoloSaveSlot& slot) {
  if (!isSoloMode(slot.mode)) return;
  std::string what = "The ";
  what.append(rawValue(slot.mode)).append(" save slot");
  // Must come before setData: if encoding throws, the stored slot has not been touched.
  std::string bytes = encodeCompact(slot, what);
  defaults_->setData(persistenceKey(slot.mode), std::move(bytes));
}

namespace {

// A slot lives under its own mode's key only; one found under another mode's
// key (copied or tampered with) would start that mode with a foreign world
// and record, so it is damaged rather than read as the other mode.
SoloSlotRead ofMode(GamePlayMode key, SoloSaveSlot slot) {
  // saveSlot derives the key from the slot's own mode, so what it writes passes this check.
  if (slot.mode != key) {
    std::string problem = "the slot is a ";
    problem.append(rawValue(slot.mode)).append(" slot stored under the ").append(rawValue(key)).append(" key");
    return SoloSlotRead{SoloSlotState::unreadable, std::nullopt, std::move(problem)};
  }
  return SoloSlotRead{SoloSlotState::readable, std::move(slot), {}};
}

}  // namespace

SoloSlotRead SoloSaveStore::readSlot(GamePlayMode forMode) const {
  if (!isSoloMode(forMode)) return {};
  const std::string key = persistenceKey(forMode);
  if (!defaults_->contains(key)) {
    // A value the store could not read is damaged, not missing.
    if (auto reason = defaults_->unreadableReason(key)) {
      return SoloSlotRead{SoloSlotState::unreadable, std::nullopt, "the stored value does not read: " + *reason};
    }
    return {};
  }
  // The key exists at this point, so no bytes means a value of another kind, not a missing slot.
  const std::optional<std::string> bytes = defaults_->data(key);
  if (!bytes) return SoloSlotRead{SoloSlotState::unreadable, std::nullopt, "the stored value is not data"};
  // The streaming read first; whatever it cannot read, the document read
  // decides and explains.
  if (auto slot = json::tryDecodeText<SoloSaveSlot>(*bytes)) return ofMode(forMode, std::move(*slot));
  try {
    return ofMode(forMode, SoloSaveSlot::fromJson(json::parse(*bytes)));
  } catch (const JsonDecodingError& e) {
    // Handlers are tried in order, so this one precedes the general one to keep the path: the
    // problem reads as the reason, then " at " and the path when there is one.
    std::string problem = e.reason();
    if (!e.path().empty()) problem.append(" at ").append(e.path());
    return SoloSlotRead{SoloSlotState::unreadable, std::nullopt, std::move(problem)};
  } catch (const std::exception& e) {
    return SoloSlotRead{SoloSlotState::unreadable, std::nullopt, e.what()};
  }
}

std::optional<SoloSaveSlot> SoloSaveStore::loadSlot(GamePlayMode forMode) const {
  return readSlot(forMode).slot;
}

// Works without reading the slot, so an unreadable one can be removed too.
void SoloSaveStore::clearSlot(GamePlayMode forMode) { defaults_->remove(persistenceKey(forMode)); }

// Decodes the entire slot to answer, and a damaged slot gives false.
bool SoloSaveStore::hasSave(GamePlayMode forMode) const { return loadSlot(forMode).has_value(); }

std::vector<GamePlayMode> SoloSaveStore::unreadableSlots() const {
  std::vector<GamePlayMode> modes;
  for (const GamePlayMode mode : gamePlayMode::soloModes()) {
    if (readSlot(mode).state == SoloSlotState::unreadable) modes.push_back(mode);
  }
  return modes;
}

std::map<GamePlayMode, std::string> SoloSaveStore::allSaveSummaries() const {
  std::map<GamePlayMode, std::string> summaries;
  for (const GamePlayMode mode : gamePlayMode::soloModes()) {
    const std::optional<SoloSaveSlot> slot = loadSlot(mode);
    // A finished battle or adventure gets no summary although its slot stays stored and hasSave
    // still returns true.
    if (slot && !slot->isFinished()) summaries.insert_or_assign(mode, slot->summaryLine());
  }
  return summaries;
}

void SoloSaveStore::saveAdventureProgress(const SoloAdventureProgress& progress) {
  std::string bytes = encodeCompact(progress, "The adventure progress");
  defaults_->setData(adventureProgressDefaultsKey, std::move(bytes));
}

SoloAdventureProgress SoloSaveStore::loadAdventureProgress() const {
  const std::optional<std::string> bytes = defaults_->data(adventureProgressDefaultsKey);
  if (!bytes) return SoloAdventureProgress();
  try {
    return SoloAdventureProgress::fromJson(json::parse(*bytes));
  } catch (const std::exception&) {
    // The damaged bytes stay stored after this; the next successful saveAdventureProgress replaces
    // them.
    return SoloAdventureProgress();
  }
}

}  // namespace tilora
