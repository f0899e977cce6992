/*
 * Keeps the last played mode and its time, derives the home-menu order from the mode, and moves
 * both through JSON to and from a PreferenceStore. Recording and resetting change memory only, so
 * save must follow.
 */
#include "core/clientmodels/home_hub_state.hpp"

namespace tilora {

std::vector<HomeMenuEntryKind> HomeHubState::orderedMenuEntries() const {
  // The mode alone decides; a stored time without a mode still counts as a first run.
  if (!lastPlayedMode) {
    return {homeMenuEntryKind::Tutorial{}, homeMenuEntryKind::Online{}, homeMenuEntryKind::Solo{}};
  }
  return {homeMenuEntryKind::ContinueSession{*lastPlayedMode}, homeMenuEntryKind::Online{},
          homeMenuEntryKind::Solo{}, homeMenuEntryKind::Tutorial{}};
}

void HomeHubState::recordSessionStart(GamePlayMode mode, Date at) {
  // Both fields are set, and cleared in reset, as a pair.
  lastPlayedMode = mode;
  lastPlayedAt = at;
}

void HomeHubState::reset() {
  lastPlayedMode.reset();
  lastPlayedAt.reset();
}

HomeHubState HomeHubState::load(PreferenceStore& from) {
  const auto bytes = from.dataWithLegacyFallback(storageKey);
  if (!bytes) return {};
  try {
    return fromJson(json::parse(*bytes));
  } catch (const JsonDecodingError&) {
    return {};
  }
}

void HomeHubState::save(PreferenceStore& to) const {
  std::string bytes;
  try {
    bytes = json::dump(toJson());
  } catch (const std::exception&) {
    return;
  }
  // Outside the try: encoding failures are dropped above, but write errors reach the caller.
  to.setData(storageKey, std::move(bytes));
}

Json HomeHubState::toJson() const {
  Json j = Json::object();
  json::put(j, "lastPlayedMode", lastPlayedMode);
  json::put(j, "lastPlayedAt", lastPlayedAt);
  return j;
}

HomeHubState HomeHubState::fromJson(const Json& j) {
  json::requireObject(j, "HomeHubState");
  return {json::optional<GamePlayMode>(j, "lastPlayedMode"), json::optional<Date>(j, "lastPlayedAt")};
}

}  // namespace tilora
