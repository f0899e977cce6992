// The stored form of the online-mode slots (see the header): a strict JSON
// document whose keys are the field names.
#include "app/viewmodel/modes/online_mode_slots.hpp"

#include <exception>

namespace tilora::app {

// Turns a saved slot into JSON text and back, for both session types. Encoding and reading set the
// same date coding, so that stored dates keep their meaning. The functions of online_slots pick
// the session type and key, and readSlot reports a failed read or decode as a state with a reason
// instead of throwing.
template <class Session>
Json SavedOnlineModeSlot<Session>::toJson() const {
  Json j = Json::object();
  json::put(j, "session", session);
  json::put(j, "snapshot", snapshot);
  json::put(j, "aiFactions", aiFactions);
  json::put(j, "mapLayerMode", mapLayerMode);
  json::put(j, "selectedCoordinate", selectedCoordinate);
  json::put(j, "savedAt", savedAt);
  return j;
}

template <class Session>
SavedOnlineModeSlot<Session> SavedOnlineModeSlot<Session>::fromJson(const Json& j) {
  json::requireObject(j, "SavedOnlineModeSlot");
  // The values fill the struct by position, so their order must follow the field order of the
  // declaration.
  return SavedOnlineModeSlot{json::require<Session>(j, "session"),
                             json::require<GameWorldSnapshot>(j, "snapshot"),
                             json::require<std::map<std::string, AIFaction>>(j, "aiFactions"),
                             json::require<MapLayerMode>(j, "mapLayerMode"),
                             json::optional<HexCoordinate>(j, "selectedCoordinate"),
                             json::require<Date>(j, "savedAt")};
}

// The template's members are defined in this source file, so other files can link only against the
// types instantiated here. A new session type needs its own line.
template struct SavedOnlineModeSlot<OnlineMatchmakingSession>;
template struct SavedOnlineModeSlot<SeasonalEraSession>;

namespace online_slots {

namespace {

template <class Session>
std::string encodeSlot(const SavedOnlineModeSlot<Session>& slot) {
  const json::ScopedDateCoding referenceDates(JsonDateCoding::referenceSeconds);
  return json::dump(slot.toJson());
}

template <class Session>
OnlineSlotRead<Session> readSlot(const PreferenceStore& from, const char* key) {
  OnlineSlotRead<Session> read;
  std::optional<std::string> bytes;
  // Fetching and decoding have separate try blocks, but both end as unreadable with the error's
  // text.
  try {
    bytes = from.data(key);
  } catch (const std::exception& error) {
    read.state = OnlineSlotState::unreadable;
    read.problem = error.what();
    return read;
  }
  if (!bytes) {
    // No bytes can still mean trouble: if the store gives a reason, the slot is unreadable,
    // otherwise it stays absent.
    if (auto reason = from.unreadableReason(key)) {
      read.state = OnlineSlotState::unreadable;
      read.problem = *reason;
    }
    return read;
  }
  try {
    const json::ScopedDateCoding referenceDates(JsonDateCoding::referenceSeconds);
    // If parsing or decoding throws, the slot stays empty, so it is filled only together with the
    // readable state.
    read.slot = SavedOnlineModeSlot<Session>::fromJson(json::parse(*bytes));
    read.state = OnlineSlotState::readable;
  } catch (const std::exception& error) {
    read.state = OnlineSlotState::unreadable;
    read.problem = error.what();
  }
  return read;
}

}  // namespace

// The match slot's copy key, for example, is "tilora.onlineMatchmaking.activeSlot.v1.unreadable".
std::string unreadableCopyKey(const char* key) { return std::string(key) + ".unreadable"; }

std::string encode(const SavedOnlineMatchmakingSlot& slot) { return encodeSlot(slot); }
std::string encode(const SavedSeasonalEraSlot& slot) { return encodeSlot(slot); }

OnlineSlotRead<OnlineMatchmakingSession> readMatchmaking(const PreferenceStore& from) {
  return readSlot<OnlineMatchmakingSession>(from, matchmakingKey);
}

OnlineSlotRead<SeasonalEraSession> readSeasonalEra(const PreferenceStore& from) {
  return readSlot<SeasonalEraSession>(from, seasonalEraKey);
}

}  // namespace online_slots

}  // namespace tilora::app
