#pragma once
// What the home hub, its mode lists and its profile page show, worked out in
// C++ from the shell's view of the view model, and the one decision the
// status pill makes on a tap. QML lays these out and calls back.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <vector>

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/shell_view_model.hpp"
#include "core/model/quests.hpp"

namespace tilora::app {

struct HubCard {
  enum class Kind { continueSession, tutorial, online, solo };
  Kind kind;
  std::string id;
  std::optional<GamePlayMode> mode;  // the continue card's mode
  bool primary = false;              // the tutorial card leads for a new player
  bool operator==(const HubCard&) const = default;
};
std::vector<HubCard> hubCards(const ShellViewModel& vm);

struct ModeRow {
  GamePlayMode mode;
  std::string name;
  std::string symbol;
  std::string description;
  std::optional<std::string> summary;  // solo modes with a saved slot
  std::string badge;                   // solo: "Resume" or "Play"; online: serverReachBadge
  bool operator==(const ModeRow&) const = default;
};
std::vector<ModeRow> modeRows(const ShellViewModel& vm, const std::vector<GamePlayMode>& modes);

// "1 player online", else "<n> players online".
std::string playersOnlineText(int count);

enum class PillTapAction { none, retry, sync, explain };
// `wasFailedWhenDrawn` is fixed when the pill was drawn; `now` is read at the tap.
PillTapAction pillTapAction(bool wasFailedWhenDrawn, ServerBootState::Kind now);
// The same, where a failure with no server set up explains instead: there
// is nothing to retry.
PillTapAction pillTapAction(bool wasFailedWhenDrawn, ServerReach now);

// The status pill: "No Server", "Connecting", "Offline · Retrying" (it is
// tried again on its own; a tap tries at once) or the
// online player count.
std::string serverPillText(ServerReach reach, int playersOnline);
// The banner a tap on the pill shows when no server is set up.
inline constexpr const char* noServerExplanation =
    "No game server is set up: the live world and every mode play on this device.";

// "Ready to claim your Home Base", or "<n> Hexes · ⬡ <reserve> Reserve LR".
std::string standingLine(std::int64_t ownedTiles, std::int64_t reserveLR);

struct Swatch {
  std::string id;
  std::string name;
  std::string hex;
  bool selected = false;
  bool operator==(const Swatch&) const = default;
};
// One starter quest of the onboarding, as the profile page lists it.
struct StarterQuestRow {
  std::string id;
  std::string title;
  std::string details;
  std::string progressText;  // "<progress>/<target>"
  double progress = 0;       // 0...1
  std::string rewardText;    // "+<n> LR" and the resources, if any
  bool claimable = false;    // completed and not yet claimed
  bool claimed = false;
  bool operator==(const StarterQuestRow&) const = default;
};
std::vector<StarterQuestRow> starterQuestRows(const std::vector<StarterQuest>& quests);

std::vector<Swatch> regionSwatches(const ShellViewModel& vm);
std::vector<Swatch> avatarSwatches(const ShellViewModel& vm);

class HomePresenter : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  // Each takes the view model's stateVersion so bindings re-run on a change.
  Q_INVOKABLE QVariantList cards(GameViewState* vm, int stateVersion) const;
  Q_INVOKABLE QVariantList modeRows(GameViewState* vm, bool online, int stateVersion) const;
  // The pill's text and the Online card's badge; `bootState` and `count`
  // are only there to re-evaluate bindings.
  Q_INVOKABLE QString serverPill(GameViewState* vm, int bootState, int count) const;
  Q_INVOKABLE QString onlineBadge(GameViewState* vm, int bootState) const;
  Q_INVOKABLE QString noServerText() const { return QString::fromLatin1(noServerExplanation); }
  // Plays the tap haptic and starts the action the pill stands for.
  Q_INVOKABLE QString tapServerPill(GameViewState* vm, bool wasFailedWhenDrawn) const;
  Q_INVOKABLE QString standing(GameViewState* vm, int stateVersion) const;
  Q_INVOKABLE QVariantList regionSwatches(GameViewState* vm, int stateVersion) const;
  Q_INVOKABLE QVariantList avatarSwatches(GameViewState* vm, int stateVersion) const;
  // The onboarding's starter quests: id, title, details, progressText,
  // progress, rewardText, claimable, claimed.
  Q_INVOKABLE QVariantList starterQuests(GameViewState* vm, int stateVersion) const;
  // Plays the tap haptic (when enabled), then sets the colour.
  Q_INVOKABLE void pickRegionColor(GameViewState* vm, const QString& hex) const;
  Q_INVOKABLE void pickAvatarColor(GameViewState* vm, const QString& hex) const;
};

}  // namespace tilora::app
