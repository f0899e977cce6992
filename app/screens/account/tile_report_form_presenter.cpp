// The tile report form; see tile_report_form_presenter.hpp.
#include "app/screens/account/tile_report_form_presenter.hpp"

#include <QVariantMap>

#include "app/services/haptics/tactile_feedback.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/program_services.hpp"
#include "app/viewmodel/surface/safety_surface.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {

namespace {
// selectReason takes a position in this array, while selectedReason returns the enum's integer.
// The selected row matches the picked one only while both orders are the same.
constexpr TileReportReason allReasons[] = {
    TileReportReason::offensiveContent,    TileReportReason::unsafePhysicalZone, TileReportReason::trespassingPrivateProperty,
    TileReportReason::inaccessibleTerrain, TileReportReason::harassment,         TileReportReason::other,
};

QString reportText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

// The timer is set up once and started by submitReport. It is single-shot, so one submit leads to
// one delayed close.
TileReportFormPresenter::TileReportFormPresenter(QObject* parent) : QObject(parent) {
  closing_.setSingleShot(true);
  closing_.setInterval(closingDelayMilliseconds);
  connect(&closing_, &QTimer::timeout, this, &TileReportFormPresenter::close);
}

const GameViewState* TileReportFormPresenter::state() const { return viewModel_.data(); }

// Everything read from the tile is stored in members here, and the getters return those copies.
// The view model is kept for the later submit and dismissal.
void TileReportFormPresenter::open(GameViewState* viewModel, qint64 q, qint64 r) {
  viewModel_ = viewModel;
  coordinate_ = HexCoordinate(q, r);
  ownerID_.reset();
  // A hex the map does not hold yet is the wild tile it would become; the
  // read stores nothing.
  if (viewModel_) {
    // ownerID_ was reset above, so a hex not found and a tile without an owner both end as
    // "Unclaimed Wild Hex".
    if (const auto tile = state()->engine().tiles().find(coordinate_)) ownerID_ = tile->ownership.ownerID();
  }
  ownerLine_ = ownerID_ ? QStringLiteral("Owner: ") + QString::fromStdString(state()->effectiveDisplayName(*ownerID_))
                        : QStringLiteral("Unclaimed Wild Hex");
  // An empty notice is what submitTitle takes to mean that a server is set up, so it is cleared
  // before the check below.
  serverNotice_.clear();
  if (viewModel_) {
    if (state()->onlineModesNotice()) {
      serverNotice_ = QStringLiteral(
          "No game server is set up: this report cannot be sent. It is kept on this device until Tilora closes.");
    }
  }
  Q_EMIT changed();
}

QString TileReportFormPresenter::tileTitle() const {
  return QStringLiteral("Tile (%1, %2)").arg(coordinate_.q).arg(coordinate_.r);
}

// The notice picks the pair of titles and hasSubmitted_ picks the one within it: with a notice and
// no submit yet, the title is "Keep Report".
QString TileReportFormPresenter::submitTitle() const {
  if (serverNotice_.isEmpty()) return hasSubmitted_ ? QStringLiteral("Report Submitted") : QStringLiteral("Submit Report");
  return hasSubmitted_ ? QStringLiteral("Report Kept") : QStringLiteral("Keep Report");
}

QVariantList TileReportFormPresenter::reasons() const {
  QVariantList list;
  for (const auto reason : allReasons) {
    list.append(QVariantMap{{QStringLiteral("badge"), reportText(badgeEmoji(reason))},
                            {QStringLiteral("name"), reportText(displayName(reason))}});
  }
  return list;
}

void TileReportFormPresenter::playCue() {
  if (TactileFeedback* tactile = tactileFor(tactile_, viewModel_)) tactile->triggerSelectionChanged();
}

void TileReportFormPresenter::selectReason(int reason) {
  if (reason < 0 || reason >= static_cast<int>(std::size(allReasons))) return;
  // The cue also plays when the reason already selected is tapped again; only the change signal is
  // skipped.
  playCue();
  if (selectedReason_ == allReasons[reason]) return;
  selectedReason_ = allReasons[reason];
  Q_EMIT changed();
}

void TileReportFormPresenter::setDetailsText(const QString& text) {
  // Stopping on equal text keeps a two-way binding with the text field from signalling back and
  // forth.
  if (text == detailsText_) return;
  detailsText_ = text;
  Q_EMIT changed();
}

void TileReportFormPresenter::submitReport() {
  // A second press during the closing delay is dropped here, so one form records at most one
  // report.
  if (hasSubmitted_ || isClosed_ || !viewModel_) return;
  playCue();
  state()->safety().submitTileReport(coordinate_, selectedReason_, detailsText_.toStdString());
  hasSubmitted_ = true;
  Q_EMIT changed();
  closing_.start();
}

void TileReportFormPresenter::cancel() {
  playCue();
  close();
}

// Both the timer and cancel arrive here. Stopping the timer first means that cancelling 300 ms
// after a submit closes at once, with no second close at 800 ms.
void TileReportFormPresenter::close() {
  closing_.stop();
  if (isClosed_) return;
  // The flag is set before the dismissal and the signal, so a call back into close from either one
  // returns early and closed is emitted once.
  isClosed_ = true;
  if (viewModel_) state()->safety().dismissTileReportSheet();
  Q_EMIT closed();
}

}  // namespace tilora::app
