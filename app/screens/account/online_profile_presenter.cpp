// The Online & Profile page's reads and operations; see
// online_profile_presenter.hpp.
#include "app/screens/account/online_profile_presenter.hpp"

#include <QTimer>
#include <QVariantMap>
#include <utility>

#include "app/viewmodel/derived_view_state.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/surface/safety_surface.hpp"

#include "app/services/account/account_link.hpp"
#include "app/services/haptics/tactile_feedback.hpp"
#include "app/ui/count_text.hpp"
#include "core/location/safety_moderation_service.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/faction_color.hpp"

namespace tilora::app {

namespace {
// Works out the settings page's texts, picker indexes and colour swatches from the view model on
// demand, and hands choices back to its shell, safety and settings objects. The three arrays fix
// the order of the pickers: labels, the current index and the index a picker sends back refer to
// the same array, so reordering one moves all three together. Publications of the view model and
// session changes of the watched account are both passed on as changed, after which bindings read
// again. Toggles and pickers for online preferences share writeOnline, which stores the settings
// record only when it differs.
constexpr OnlinePresenceVisibility allPresences[] = {
    OnlinePresenceVisibility::everyone, OnlinePresenceVisibility::alliesOnly, OnlinePresenceVisibility::appearOffline};
constexpr UsernamePrivacyMode allModes[] = {UsernamePrivacyMode::publicMode, UsernamePrivacyMode::alliesOnly,
                                            UsernamePrivacyMode::anonymous};
constexpr MatchmakingRegionPreference allRegions[] = {
    MatchmakingRegionPreference::automatic, MatchmakingRegionPreference::northAmerica,
    MatchmakingRegionPreference::europe, MatchmakingRegionPreference::asiaPacific,
    MatchmakingRegionPreference::southAmerica};

// The size is passed along because a string_view need not end in a null character.
QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Gives the value's position in its picker array, so alliesOnly in allPresences yields 1. The
// result is within the array in each case, and callers use it as a subscript without checking.
template <class E, std::size_t N>
int indexOf(const E (&all)[N], E value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (all[i] == value) return static_cast<int>(i);
  }
  // A value missing from the array reads as the first entry.
  return 0;
}

template <class E, std::size_t N>
QStringList labels(const E (&all)[N]) {
  QStringList out;
  // The enum's type selects the displayName overload, and array order is kept so that label i
  // belongs to index i.
  for (const auto value : all) out.append(fromView(displayName(value)));
  return out;
}

QVariantList swatches(const std::vector<FactionColorPreset>& presets, const std::string& currentHex) {
  // Normalized once before the loop, since the match below is an exact string comparison. A custom
  // colour that equals no preset leaves every swatch unselected.
  const std::string current = FactionColorPreset::normalizeHex(currentHex);
  QVariantList out;
  for (const auto& preset : presets) {
    out.append(QVariantMap{{"id", QString::fromStdString(preset.id())},
                           {"name", QString::fromStdString(preset.name())},
                           {"hex", QString::fromStdString(preset.hex())},
                           {"selected", preset.hex() == current}});
  }
  return out;
}

const std::string profileLocalID(GameWorldEngine::localPlayerID);

}  // namespace

OnlineProfilePresenter::OnlineProfilePresenter(QObject* parent) : QObject(parent) {}

void OnlineProfilePresenter::setAccountService(AccountLink* service) {
  account_ = service;
  // Resolved through account() rather than taken from the argument, so handing in null falls back
  // to the view model's service.
  watchAccount(account());
  Q_EMIT changed();
}

AccountLink* OnlineProfilePresenter::account() const { return accountsFor(account_, viewModel_); }

void OnlineProfilePresenter::watchAccount(AccountLink* service) {
  // Both setters call this, often with the service already watched; the existing connection then
  // stays as it is.
  if (service == watched_) return;
  // Ends the connection to the previous service, whose session changes would otherwise still
  // refresh the page. On the first call the handle is empty and disconnecting does nothing.
  disconnect(accountConnection_);
  watched_ = service;
  if (watched_)
    accountConnection_ =
        connect(watched_, &AccountLink::sessionChanged, this, &OnlineProfilePresenter::changed);
}

GameViewState* OnlineProfilePresenter::viewModel() const { return viewModel_; }
const GameViewState* OnlineProfilePresenter::state() const { return viewModel_.data(); }

void OnlineProfilePresenter::setViewModel(GameViewState* viewModel) {
  if (viewModel_ == viewModel) return;
  // Without this, a replaced view model would go on triggering changed here.
  if (viewModel_) disconnect(viewModel_, nullptr, this, nullptr);
  viewModel_ = viewModel;
  if (viewModel_) {
    // The provisional name is made on its first read and published then;
    // made here, reading it from a binding publishes nothing.
    (void)viewModel_->shell().remoteDisplayName();
    // No field is filtered out, because the page's texts draw on many parts of the view model.
    connect(viewModel_, &GameViewState::fieldPublished, this, &OnlineProfilePresenter::changed);
  }
  // The account may come from the view model, so the watched service has to be settled again after
  // a swap, also when the new view model is null.
  watchAccount(account());
  Q_EMIT viewModelChanged();
  Q_EMIT changed();
}

QString OnlineProfilePresenter::displayName() const {
  if (!viewModel_) return {};
  const auto& chosen = state()->chosenPlayerDisplayName();
  // A chosen name wins over the provisional one. The provisional name is read through the
  // non-const view model because its first read may create it.
  return QString::fromStdString(chosen ? *chosen : viewModel_->shell().remoteDisplayName());
}

QString OnlineProfilePresenter::regionColorHex() const {
  return viewModel_ ? QString::fromStdString(state()->localFactionColorHex()) : QString();
}

QVariantList OnlineProfilePresenter::regionSwatches() const {
  if (!viewModel_) return {};
  return swatches(FactionColorPreset::curatedRegionColors(), state()->localFactionColorHex());
}

QVariantList OnlineProfilePresenter::beaconSwatches() const {
  if (!viewModel_) return {};
  return swatches(FactionColorPreset::curatedAvatarColorways(), state()->localAvatarColorHex());
}

bool OnlineProfilePresenter::canMatchRegion() const {
  // Matching is offered only while the beacon has a colour of its own; with no value there is
  // nothing to clear.
  return viewModel_ && state()->localPlayer().avatarColorHex.has_value();
}

bool OnlineProfilePresenter::isLinked() const { return account() && account()->isLinked(); }

QString OnlineProfilePresenter::accountTitle() const {
  // The title depends on an email being present, while the subtitle asks isLinked. No service and
  // no email give the same "Not linked".
  const auto email = account() ? account()->linkedEmail() : std::nullopt;
  return email ? QString::fromStdString(*email) : QStringLiteral("Not linked");
}

QString OnlineProfilePresenter::accountSubtitle() const {
  return isLinked() ? QStringLiteral("Cross-device sync active") : QStringLiteral("Link email to sync across devices");
}

// The engine is read through its const face: nothing here may store a tile.
QString OnlineProfilePresenter::ownedTerritoryText() const {
  const auto count = viewModel_ ? state()->engine().ownedTileCount(profileLocalID) : 0;
  return QString::fromStdString(hexCountText(static_cast<std::int64_t>(count)));
}

QString OnlineProfilePresenter::reserveText() const {
  const qint64 balance = viewModel_ ? state()->localPlayer().lrBalance : 0;
  return QStringLiteral("⬡ %1 LR").arg(balance);
}

// What the next turn credits: the turn stops at the vault's cap (the turn
// pill's rate says the same), so a full vault reads +0.
QString OnlineProfilePresenter::tickIncomeText() const {
  // Without a view model this reads "+0 LR / tick".
  const qint64 credited = viewModel_ ? nextTurnLRCredit(state()->engine(), state()->localPlayer().lrBalance) : 0;
  return QStringLiteral("+%1 LR / tick").arg(credited);
}

int OnlineProfilePresenter::presenceVisibility() const {
  // Falls back to 0, the "everyone" entry, without a view model, so the label and description
  // below still have a valid subscript.
  return viewModel_ ? indexOf(allPresences, state()->gameSettings().online.presenceVisibility) : 0;
}

QString OnlineProfilePresenter::presenceLabel() const {
  // The tilora:: qualifier is needed: inside this class the plain name finds the member
  // displayName(), which hides the free function.
  return fromView(tilora::displayName(allPresences[presenceVisibility()]));
}

QString OnlineProfilePresenter::presenceDescription() const {
  return fromView(tilora::description(allPresences[presenceVisibility()]));
}

QStringList OnlineProfilePresenter::presenceNames() const { return labels(allPresences); }

int OnlineProfilePresenter::usernameMode() const {
  return viewModel_ ? indexOf(allModes, state()->privacySettings().usernamePrivacyMode) : 0;
}

QStringList OnlineProfilePresenter::usernameModeNames() const { return labels(allModes); }

QString OnlineProfilePresenter::previewNameForRivals() const {
  if (!viewModel_) return {};
  // The privacy settings compute the name for a neutral viewer, so the preview follows the chosen
  // mode without repeating its rules here.
  return QString::fromStdString(state()->privacySettings().effectiveDisplayName(
      state()->localPlayer(), std::string(previewViewerID), DiplomaticRelation::neutral));
}

bool OnlineProfilePresenter::delayWalkBroadcast() const {
  // The pointer is tested first, so a missing view model reads as off; the other toggles below
  // work the same way.
  return viewModel_ && state()->privacySettings().delayStrideBroadcastUntilCompleted;
}

int OnlineProfilePresenter::preferredRegion() const {
  return viewModel_ ? indexOf(allRegions, state()->gameSettings().online.preferredRegion) : 0;
}

QStringList OnlineProfilePresenter::regionNames() const { return labels(allRegions); }

bool OnlineProfilePresenter::allowTradeRouteProposals() const {
  return viewModel_ && state()->gameSettings().online.allowTradeRouteProposals;
}
bool OnlineProfilePresenter::allowAllianceInvites() const {
  return viewModel_ && state()->gameSettings().online.allowAllianceInvites;
}
bool OnlineProfilePresenter::crossPlayEnabled() const {
  return viewModel_ && state()->gameSettings().online.crossPlayEnabled;
}

QString OnlineProfilePresenter::safetySubtitle() const {
  const auto count = viewModel_ ? state()->safety().blockedPlayerIDs().size() : 0;
  return QStringLiteral("%1 blocked · Location safety & reports").arg(count);
}

void OnlineProfilePresenter::playSelectionCue() {
  // With no feedback service to be found, the cue is skipped and the choice goes on.
  if (TactileFeedback* tactile = tactileFor(tactile_, viewModel_)) tactile->triggerSelectionChanged();
}

void OnlineProfilePresenter::chooseRegionColor(const QString& hex) {
  if (viewModel_) viewModel_->shell().setCustomFactionColor(hex.toStdString());
}

void OnlineProfilePresenter::chooseBeaconColor(const QString& hex) {
  if (viewModel_) viewModel_->shell().setCustomAvatarColorway(hex.toStdString());
}

void OnlineProfilePresenter::matchRegion() {
  // Passing no value clears the beacon's own colour. The condition is tested again here, so a call
  // made while nothing is set has no effect.
  if (viewModel_ && canMatchRegion()) viewModel_->shell().setCustomAvatarColorway(std::nullopt);
}

void OnlineProfilePresenter::rename() {
  if (viewModel_) state()->settings().openDisplayNameEditor();
}

void OnlineProfilePresenter::signOut() {
  if (viewModel_) state()->safety().signOutLinkedAccount();
}

void OnlineProfilePresenter::linkEmail() {
  if (!viewModel_) return;
  // Not cancelled with the page: the settings sheet (and this page) are
  // gone by the time it fires.
  QPointer<GameViewState> target = viewModel_;
  // Captures a guarded pointer to the view model and not this presenter, which may be destroyed
  // during the delay.
  auto open = [target] {
    if (target) target->shell().openAccountLinkSheet(AccountLinkSheetMode::linkEmail);
  };
  if (scheduler_) {
    scheduler_(linkSheetDelayMs, std::move(open));
  } else {
    // The view model is the timer's context object: the call is dropped if it is destroyed first,
    // whereas using the presenter would cancel it along with the page.
    QTimer::singleShot(linkSheetDelayMs, target.data(), std::move(open));
  }
}

// Edits a copy of the whole settings record through the callback, which sees only the online part,
// then stores the record in one call. The other categories go back as they were read.
template <class F>
void OnlineProfilePresenter::writeOnline(F&& change) {
  if (!viewModel_) return;
  GameSettings settings = state()->gameSettings();
  const OnlineMultiplayerSettings before = settings.online;
  change(settings.online);
  // Nothing is stored for an unchanged value: switching cross-play on when it is already on ends
  // here.
  if (settings.online == before) return;
  viewModel_->settings().setGameSettings(std::move(settings));
}

void OnlineProfilePresenter::choosePresenceVisibility(int index) {
  // The index comes from QML and is checked before it is used as a subscript: with three
  // presences, 0 to 2 pass while -1 and 3 return.
  if (!viewModel_ || index < 0 || index >= static_cast<int>(std::size(allPresences))) return;
  // Picking the current entry again neither cues nor writes.
  if (index == presenceVisibility()) return;
  playSelectionCue();
  writeOnline([&](OnlineMultiplayerSettings& online) { online.presenceVisibility = allPresences[index]; });
}

void OnlineProfilePresenter::chooseUsernameMode(int index) {
  if (!viewModel_ || index < 0 || index >= static_cast<int>(std::size(allModes))) return;
  playSelectionCue();
  // The mode belongs to the privacy settings and not to the online record, so it goes to the
  // safety object instead of writeOnline.
  state()->safety().setUsernamePrivacyMode(allModes[index]);
}

void OnlineProfilePresenter::choosePreferredRegion(int index) {
  if (!viewModel_ || index < 0 || index >= static_cast<int>(std::size(allRegions))) return;
  // Tested before the cue, so the cue is felt only for a real change of region.
  if (index == preferredRegion()) return;
  playSelectionCue();
  writeOnline([&](OnlineMultiplayerSettings& online) { online.preferredRegion = allRegions[index]; });
}

void OnlineProfilePresenter::setDelayWalkBroadcast(bool on) {
  // Also a privacy setting, hence the safety object. No cue is played here because the toggle row
  // gives its own.
  if (viewModel_) state()->safety().setDelayedStrideBroadcast(on);
}

void OnlineProfilePresenter::setAllowTradeRouteProposals(bool on) {
  // An unchanged value needs no test here, since writeOnline compares the record before storing
  // it.
  writeOnline([&](OnlineMultiplayerSettings& online) { online.allowTradeRouteProposals = on; });
}
void OnlineProfilePresenter::setAllowAllianceInvites(bool on) {
  writeOnline([&](OnlineMultiplayerSettings& online) { online.allowAllianceInvites = on; });
}
void OnlineProfilePresenter::setCrossPlayEnabled(bool on) {
  writeOnline([&](OnlineMultiplayerSettings& online) { online.crossPlayEnabled = on; });
}

void OnlineProfilePresenter::openSafetySheet() {
  if (viewModel_) viewModel_->settings().showPrivacySettingsSheet();
}

void OnlineProfilePresenter::resetOnlinePreferences() {
  // Names only the online category; the username mode and the walk delay are read from the privacy
  // settings, not from this record.
  if (viewModel_) state()->settings().resetGameSettings(SettingsCategory::online);
}

}  // namespace tilora::app
