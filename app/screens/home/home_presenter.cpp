// Home hub presenters; see home_presenter.hpp.
#include "app/screens/home/home_presenter.hpp"

#include "app/ui/count_text.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/sheet_controls.hpp"
#include "app/viewmodel/shell_view_model.hpp"
#include "app/viewmodel/surface/tile_surface.hpp"
#include "app/viewmodel/view_model_services.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/faction_color.hpp"

namespace tilora::app {
namespace {

// Works out the home hub's cards, mode rows, pill, standing, quests and swatches in two layers.
// Free functions turn shell or quest data into plain structs and strings, and the presenter's
// methods call them and convert the results to Qt values for QML. The presenter keeps no state of
// its own: each call reads the view model it is given, and a null one yields an empty result,
// "none" for a pill tap, or no action. Unnamed int arguments are not read. Taps and colour picks
// go back out through the shell, after a haptic.
struct RowText {
  const char* name;
  const char* symbol;
  const char* description;
};

// A value outside the listed modes falls past the switch and gets empty texts rather than null
// pointers, which the std::string fields of ModeRow could not be built from.
RowText rowText(GamePlayMode mode) {
  switch (mode) {
    case GamePlayMode::onlineInfinite: return {"Infinite", "globe.americas.fill", "Live persistent global hex world"};
    case GamePlayMode::onlineMatchmaking:
      return {"Matchmaking", "person.2.fill", "1v1, NvN & Free-for-All ranked skirmishes"};
    case GamePlayMode::onlineSeasonalEras:
      return {"Seasonal Eras", "trophy.fill", "Time-limited seasonal conquests & leaderboards"};
    case GamePlayMode::soloAdventure: return {"Adventure", "map.fill", "Story-driven regional campaign & exploration"};
    case GamePlayMode::soloBattle: return {"Battle", "shield.lefthalf.filled", "Fast tactical matches against AI players"};
    case GamePlayMode::soloSandbox:
      return {"Sandbox", "cube.transparent.fill", "Freeform map builder & strategy playground"};
  }
  return {"", "", ""};
}

QString q(const std::string& s) { return QString::fromStdString(s); }

QVariantList toVariant(const std::vector<Swatch>& homeSwatches) {
  QVariantList out;
  for (const Swatch& s : homeSwatches) {
    out.append(QVariantMap{{"id", q(s.id)}, {"name", q(s.name)}, {"hex", q(s.hex)}, {"selected", s.selected}});
  }
  return out;
}

// The hex is compared exactly, so callers normalise the selected colour first. A custom colour
// that matches no preset leaves each swatch unselected.
std::vector<Swatch> homeSwatches(const std::vector<FactionColorPreset>& presets, const std::string& selectedHex) {
  std::vector<Swatch> out;
  out.reserve(presets.size());
  for (const auto& p : presets) out.push_back({p.id(), p.name(), p.hex(), p.hex() == selectedHex});
  return out;
}

}  // namespace

std::vector<HubCard> hubCards(const ShellViewModel& vm) {
  std::vector<HubCard> cards;
  const HomeHubState& state = vm.homeHubState();
  for (const HomeMenuEntryKind& entry : state.orderedMenuEntries()) {
    // Starts as an online card; the branches below change the kind for the other entries they
    // recognise, so an entry matching none of them stays online. Cards keep the order of the menu
    // entries.
    HubCard card{HubCard::Kind::online, id(entry), std::nullopt, false};
    if (const auto* resume = std::get_if<homeMenuEntryKind::ContinueSession>(&entry)) {
      card.kind = HubCard::Kind::continueSession;
      card.mode = resume->mode;
    } else if (std::holds_alternative<homeMenuEntryKind::Tutorial>(entry)) {
      card.kind = HubCard::Kind::tutorial;
      // The tutorial leads only while no mode has been played; once lastPlayedMode is set the card
      // is still listed but loses its emphasis.
      card.primary = !state.lastPlayedMode.has_value();
    } else if (std::holds_alternative<homeMenuEntryKind::Solo>(entry)) {
      card.kind = HubCard::Kind::solo;
    }
    cards.push_back(std::move(card));
  }
  return cards;
}

std::vector<ModeRow> modeRows(const ShellViewModel& vm, const std::vector<GamePlayMode>& modes) {
  std::vector<ModeRow> rows;
  for (GamePlayMode mode : modes) {
    const RowText text = rowText(mode);
    // A solo mode plays on this device: ready to play, never "Live".
    ModeRow row{mode, text.name, text.symbol, text.description, std::nullopt, "Play"};
    // Online rows replace the default "Play" with the server's reach. Solo rows keep "Play" unless
    // a save summary exists for that mode, which adds the summary and turns the badge into
    // "Resume".
    if (category(mode) == GameModeCategory::online) row.badge = serverReachBadge(vm.serverReach());
    if (category(mode) == GameModeCategory::solo) {
      if (auto it = vm.soloSaveSummaries().find(mode); it != vm.soloSaveSummaries().end()) {
        row.summary = it->second;
        row.badge = "Resume";
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string playersOnlineText(int count) {
  if (count == 1) return "1 player online";
  return std::to_string(count) + " players online";
}

PillTapAction pillTapAction(bool wasFailedWhenDrawn, ServerBootState::Kind now) {
  // The drawn state wins over the current one: a pill drawn as failed retries even if the server
  // has connected by the time of the tap, so the tap does what the player saw offered.
  if (wasFailedWhenDrawn) return PillTapAction::retry;
  if (now == ServerBootState::Kind::connected) return PillTapAction::sync;
  return PillTapAction::none;
}

PillTapAction pillTapAction(bool wasFailedWhenDrawn, ServerReach now) {
  // Must come before the plain failure test, which would otherwise turn this case into a retry. A
  // pill not drawn as failed gives none for notSetUp, since only connected leads to sync.
  if (wasFailedWhenDrawn && now == ServerReach::notSetUp) return PillTapAction::explain;
  if (wasFailedWhenDrawn) return PillTapAction::retry;
  if (now == ServerReach::connected) return PillTapAction::sync;
  return PillTapAction::none;
}

std::string serverPillText(ServerReach reach, int playersOnline) {
  switch (reach) {
    case ServerReach::notSetUp: return "No Server";
    case ServerReach::connecting: return "Connecting";
    case ServerReach::unreachable: return "Offline · Retrying";
    // Connected leaves the switch to reach the count below; the other states return without using
    // playersOnline, so unreachable with 5 players still reads "Offline · Retrying".
    case ServerReach::connected: break;
  }
  return playersOnlineText(playersOnline);
}

std::string standingLine(std::int64_t ownedTiles, std::int64_t reserveLR) {
  // Without land the reserve is left out, whatever its size. With 3 tiles and 120 in reserve the
  // line is the hex count for 3, then "⬡ 120 Reserve LR".
  if (ownedTiles <= 0) return "Ready to claim your Home Base";
  return hexCountText(ownedTiles) + " · ⬡ " + std::to_string(reserveLR) + " Reserve LR";
}

std::vector<Swatch> regionSwatches(const ShellViewModel& vm) {
  return homeSwatches(FactionColorPreset::curatedRegionColors(),
                  FactionColorPreset::normalizeHex(vm.localFactionColorHex()));
}

std::vector<Swatch> avatarSwatches(const ShellViewModel& vm) {
  return homeSwatches(FactionColorPreset::curatedAvatarColorways(),
                  FactionColorPreset::normalizeHex(vm.localAvatarColorHex()));
}

QVariantList HomePresenter::cards(GameViewState* vm, int) const {
  QVariantList out;
  if (!vm) return out;
  // Indexed by HubCard::Kind, so the order must follow that enum: continueSession is 0 and gives
  // "continue", solo is 3 and gives "solo". A new or moved kind needs the same change here, or
  // cards get the wrong name or read past the end.
  static const char* kinds[] = {"continue", "tutorial", "online", "solo"};
  for (const HubCard& card : hubCards(vm->shell())) {
    out.append(QVariantMap{{"kind", kinds[static_cast<int>(card.kind)]},
                           {"cardId", q(card.id)},
                           {"mode", card.mode ? static_cast<int>(*card.mode) : -1},
                           {"primary", card.primary}});
  }
  return out;
}

QVariantList HomePresenter::modeRows(GameViewState* vm, bool online, int) const {
  QVariantList out;
  if (!vm) return out;
  const auto& modes = online ? gamePlayMode::onlineModes() : gamePlayMode::soloModes();
  // The app:: prefix is needed because the member function of the same name hides the free one. A
  // missing summary is sent as an empty text, with hasSummary telling the two apart.
  for (const ModeRow& row : app::modeRows(vm->shell(), modes)) {
    out.append(QVariantMap{{"mode", static_cast<int>(row.mode)},
                           {"name", q(row.name)},
                           {"symbol", q(row.symbol)},
                           {"description", q(row.description)},
                           {"hasSummary", row.summary.has_value()},
                           {"summary", q(row.summary.value_or(""))},
                           {"badge", q(row.badge)},
                           // The lobby and the era hub open as sheets over the hub.
                           {"entersBoard", row.mode != GamePlayMode::onlineMatchmaking &&
                                               row.mode != GamePlayMode::onlineSeasonalEras}});
  }
  return out;
}


// The count passed in is the number printed while connected; the reach is read from the shell at
// the time of the call.
QString HomePresenter::serverPill(GameViewState* vm, int, int count) const {
  return vm ? q(serverPillText(vm->shell().serverReach(), count)) : QString();
}

QString HomePresenter::onlineBadge(GameViewState* vm, int) const {
  return vm ? QString::fromLatin1(serverReachBadge(vm->shell().serverReach())) : QString();
}

// Combines how the pill looked when drawn with the reach at this moment, runs the chosen action
// and returns its name to QML. When there is nothing to do it gives no haptic and returns "none".
QString HomePresenter::tapServerPill(GameViewState* vm, bool wasFailedWhenDrawn) const {
  if (!vm) return QStringLiteral("none");
  ShellViewModel& hub = vm->shell();
  HapticsPort& haptics = vm->screenHaptics();
  switch (pillTapAction(wasFailedWhenDrawn, hub.serverReach())) {
    case PillTapAction::explain:
      haptics.triggerSelectionChanged();
      // Nothing is sent to the shell here: with no server set up, the tap just shows the
      // explanation as a status banner.
      vm->sheets().setStatusBanner(std::string(noServerExplanation));
      return QStringLiteral("explain");
    case PillTapAction::retry:
      haptics.triggerSelectionChanged();
      hub.retryServerConnection();
      return QStringLiteral("retry");
    case PillTapAction::sync:
      haptics.triggerSelectionChanged();
      hub.syncShardNow();
      return QStringLiteral("sync");
    case PillTapAction::none: break;
  }
  return QStringLiteral("none");
}

QString HomePresenter::standing(GameViewState* vm, int) const {
  if (!vm) return {};
  return q(standingLine(vm->tile().ownedTileCount(), vm->shell().localPlayer().lrBalance));
}

std::vector<StarterQuestRow> starterQuestRows(const std::vector<StarterQuest>& quests) {
  std::vector<StarterQuestRow> rows;
  rows.reserve(quests.size());
  for (const StarterQuest& quest : quests) {
    std::string reward = "+" + std::to_string(quest.rewardLR()) + " LR";
    // Resources are added only when there are some, so a quest worth 50 LR alone reads "+50 LR"
    // with no trailing separator.
    if (!quest.rewardResources().isEmpty()) reward += " · " + quest.rewardResources().summaryText();
    // Claimable and claimed are never both true: a completed quest is claimable until isClaimed is
    // set, then only claimed.
    rows.push_back({.id = quest.id(),
                    .title = quest.title(),
                    .details = quest.details(),
                    .progressText = std::to_string(quest.currentProgress) + "/" + std::to_string(quest.targetCount),
                    .progress = quest.progressFraction(),
                    .rewardText = reward,
                    .claimable = quest.isCompleted && !quest.isClaimed,
                    .claimed = quest.isClaimed});
  }
  return rows;
}

QVariantList HomePresenter::starterQuests(GameViewState* vm, int) const {
  QVariantList out;
  if (!vm) return out;
  for (const StarterQuestRow& row : starterQuestRows(vm->onboardingState().starterQuests)) {
    out.push_back(QVariantMap{{"id", q(row.id)},
                              {"title", q(row.title)},
                              {"details", q(row.details)},
                              {"progressText", q(row.progressText)},
                              {"progress", row.progress},
                              {"rewardText", q(row.rewardText)},
                              {"claimable", row.claimable},
                              {"claimed", row.claimed}});
  }
  return out;
}

QVariantList HomePresenter::regionSwatches(GameViewState* vm, int) const {
  return vm ? toVariant(app::regionSwatches(vm->shell())) : QVariantList{};
}

QVariantList HomePresenter::avatarSwatches(GameViewState* vm, int) const {
  return vm ? toVariant(app::avatarSwatches(vm->shell())) : QVariantList{};
}

// The hex goes to the shell as QML sent it; the haptic comes first, so it is asked for before the
// colour change starts.
void HomePresenter::pickRegionColor(GameViewState* vm, const QString& hex) const {
  if (!vm) return;
  vm->screenHaptics().triggerSelectionChanged();
  vm->shell().setCustomFactionColor(hex.toStdString());
}

void HomePresenter::pickAvatarColor(GameViewState* vm, const QString& hex) const {
  if (!vm) return;
  vm->screenHaptics().triggerSelectionChanged();
  vm->shell().setCustomAvatarColorway(hex.toStdString());
}

}  // namespace tilora::app
