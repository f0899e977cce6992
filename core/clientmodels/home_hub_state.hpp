#pragma once
// The home hub's one remembered fact, which mode was launched last and when,
// and the home-menu order derived from it.
#include <optional>
#include <string_view>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/base/preference_store.hpp"
#include "core/clientmodels/play_mode.hpp"

namespace tilora {

struct HomeHubState {
  static constexpr std::string_view storageKey = "tilora.homeHubState.v1";

  std::optional<GamePlayMode> lastPlayedMode;
  std::optional<Date> lastPlayedAt;

  bool hasStartedAnyGame() const { return lastPlayedMode.has_value(); }
  // Tutorial, online, solo on first run; once a mode was played, the entry
  // that resumes it leads and the tutorial moves to the end.
  std::vector<HomeMenuEntryKind> orderedMenuEntries() const;

  void recordSessionStart(GamePlayMode mode, Date at);
  void reset();

  // Reads the stored state (falling back to the key's older name); the empty
  // state when nothing is stored or the stored JSON does not decode.
  static HomeHubState load(PreferenceStore& from);
  void save(PreferenceStore& to) const;

  Json toJson() const;
  static HomeHubState fromJson(const Json& j);

  bool operator==(const HomeHubState&) const = default;
};

}  // namespace tilora
