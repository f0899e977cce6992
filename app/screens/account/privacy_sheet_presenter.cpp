// The privacy sheet's reads and operations; see privacy_sheet_presenter.hpp.
#include "app/screens/account/privacy_sheet_presenter.hpp"

#include "app/services/haptics/tactile_feedback.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/surface/safety_surface.hpp"
#include "core/commands/notification_trigger.hpp"
#include "core/location/gps_spoof_detector.hpp"
#include "core/location/safety_moderation_service.hpp"
#include "core/model/diplomatic_relation.hpp"

namespace tilora::app {

namespace {
// The position in this array is the mode number chooseUsernameMode accepts, and usernameModeNames
// lists the names in the same order. usernameMode reports the enum's own integer instead, so the
// two agree only while this order follows the enum's values.
constexpr UsernamePrivacyMode privacyModes[] = {UsernamePrivacyMode::publicMode, UsernamePrivacyMode::alliesOnly,
                                            UsernamePrivacyMode::anonymous};
// A string_view need not end in a null character, so the length is passed along with the pointer.
QString privacyText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

PrivacySheetPresenter::PrivacySheetPresenter(QObject* parent) : QObject(parent) {}

GameViewState* PrivacySheetPresenter::viewModel() const { return viewModel_; }
const GameViewState* PrivacySheetPresenter::state() const { return viewModel_.data(); }

// Setting the view model already held returns early, so it neither connects a second time nor
// emits anything.
void PrivacySheetPresenter::setViewModel(GameViewState* viewModel) {
  if (viewModel_ == viewModel) return;
  // This must run before viewModel_ is overwritten, or the previous view model would go on
  // triggering refreshes here.
  if (viewModel_) disconnect(viewModel_, nullptr, this, nullptr);
  viewModel_ = viewModel;
  if (viewModel_) {
    // The signal is forwarded whichever field was published, so every property notified by changed
    // is read again.
    connect(viewModel_, &GameViewState::fieldPublished, this, &PrivacySheetPresenter::changed);
  }
  Q_EMIT viewModelChanged();
  Q_EMIT changed();
}

// Without a view model this returns 0, which is a plain number to the caller and not a sign that
// nothing is set.
int PrivacySheetPresenter::usernameMode() const {
  return viewModel_ ? static_cast<int>(state()->privacySettings().usernamePrivacyMode) : 0;
}

// The names come from the fixed table and need no view model, which is why the property can be
// CONSTANT.
QStringList PrivacySheetPresenter::usernameModeNames() const {
  QStringList names;
  for (const auto mode : privacyModes) names.append(privacyText(displayName(mode)));
  return names;
}

QString PrivacySheetPresenter::usernameModeDescription() const {
  if (!viewModel_) return {};
  return privacyText(description(state()->privacySettings().usernamePrivacyMode));
}

// The viewer's ID and a neutral relation are passed in directly; no relation is looked up for the
// preview.
QString PrivacySheetPresenter::previewName() const {
  if (!viewModel_) return {};
  return QString::fromStdString(state()->privacySettings().effectiveDisplayName(
      state()->localPlayer(), std::string(previewViewerID), DiplomaticRelation::neutral));
}

bool PrivacySheetPresenter::delayWalkBroadcast() const {
  return viewModel_ && state()->privacySettings().delayStrideBroadcastUntilCompleted;
}
bool PrivacySheetPresenter::borderContestAlerts() const {
  return viewModel_ && state()->privacySettings().optInBorderContestAlerts;
}
bool PrivacySheetPresenter::tradeOfferAlerts() const {
  return viewModel_ && state()->privacySettings().optInTradeOfferAlerts;
}
bool PrivacySheetPresenter::bankCapAlerts() const {
  return viewModel_ && state()->privacySettings().optInBankCapAlerts;
}

// Without a view model the count is 0 and the badge reads "0 Zones".
QString PrivacySheetPresenter::restrictedZonesBadge() const {
  const auto count = viewModel_ ? state()->safety().restrictedZoneCount() : 0;
  return QStringLiteral("%1 Zones").arg(count);
}

QStringList PrivacySheetPresenter::blockedPlayerIDs() const {
  QStringList ids;
  if (!viewModel_) return ids;
  for (const auto& id : state()->safety().blockedPlayerIDs()) ids.append(QString::fromStdString(id));
  return ids;
}

void PrivacySheetPresenter::playSelectionCue() {
  if (TactileFeedback* tactile = tactileFor(tactile_, viewModel_)) tactile->triggerSelectionChanged();
}

void PrivacySheetPresenter::chooseUsernameMode(int mode) {
  // The table has three entries, so 0 to 2 pass, while -1 or 3 return before the cue and change
  // nothing.
  if (!viewModel_ || mode < 0 || mode >= static_cast<int>(std::size(privacyModes))) return;
  playSelectionCue();
  // No signal is emitted here; the sheet refreshes when the view model publishes a field.
  state()->safety().setUsernamePrivacyMode(privacyModes[mode]);
}

void PrivacySheetPresenter::setDelayWalkBroadcast(bool on) {
  if (!viewModel_) return;
  playSelectionCue();
  state()->safety().setDelayedStrideBroadcast(on);
}

void PrivacySheetPresenter::setAlert(int category, bool on) {
  // The range check comes before the cast below, which turns the number straight into a category.
  // The enum's values 0 to 2 must therefore keep the order given in the header.
  if (!viewModel_ || category < 0 || category > 2) return;
  playSelectionCue();
  state()->safety().setNotificationPreference(static_cast<GameNotificationCategory>(category), on);
}

void PrivacySheetPresenter::unblock(const QString& id) {
  if (!viewModel_) return;
  playSelectionCue();
  state()->safety().unblockPlayer(id.toStdString());
}

}  // namespace tilora::app
