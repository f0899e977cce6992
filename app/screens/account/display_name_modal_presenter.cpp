// The display-name modal's logic; see display_name_modal_presenter.hpp.
#include "app/screens/account/display_name_modal_presenter.hpp"

#include "app/services/haptics/tactile_feedback.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "core/base/text.hpp"
#include "core/model/display_name_validator.hpp"

namespace tilora::app {

// Turns typed text into a verdict on a display name and carries a confirmed name to the game. An
// edit restarts a single-shot timer whose timeout asks the port, and an answer is kept only if
// checkGeneration_ still has the value captured when the question went out. Edits, confirm answers
// and closing bump that counter, so late check answers cannot overwrite newer state. Local
// validation runs before the timer starts, so a name it rejects is not sent for an availability
// check.
std::string availabilityText(const DisplayNameAvailability& availability) {
  using Kind = DisplayNameAvailability::Kind;
  switch (availability.kind) {
    case Kind::idle:
      return "2–20 characters • Letters, numbers, spaces, '-' or '_'";
    case Kind::checking:
      return "Checking uniqueness on server...";
    case Kind::available:
      return "\"" + availability.text + "\" is available";
    case Kind::invalid:
      return availability.text;
    case Kind::taken:
      return "\"" + availability.text + "\" is already taken. Choose another.";
    case Kind::networkError:
      return "Verification error: " + availability.text;
    case Kind::unchecked:
      return "No game server is set up: names aren't compared with other players', and yours is kept on this "
             "device.";
  }
  // Each case above returns, so this serves only a value without a case of its own.
  return {};
}

DisplayNameModalPresenter::DisplayNameModalPresenter(QObject* parent) : QObject(parent) {
  // Starting a running QTimer restarts it, so edits at 0, 100 and 200 ms lead to one check at
  // about 480 ms.
  checkPause_.setSingleShot(true);
  checkPause_.setInterval(checkPauseMilliseconds);
  connect(&checkPause_, &QTimer::timeout, this, &DisplayNameModalPresenter::runCheck);
}

DisplayNameModalPresenter::~DisplayNameModalPresenter() = default;

void DisplayNameModalPresenter::setPort(DisplayNamePort* port) {
  port_ = port;
  Q_EMIT changed();
}

GameViewState* DisplayNameModalPresenter::viewModel() const { return viewModel_; }

void DisplayNameModalPresenter::setViewModel(GameViewState* viewModel) {
  if (viewModel_ == viewModel) return;
  if (viewModel_) disconnect(viewModel_, nullptr, this, nullptr);
  viewModel_ = viewModel;
  standIn_ = viewModel_ ? std::make_unique<ViewModelDisplayNamePort>(*viewModel_) : nullptr;
  if (viewModel_) {
    connect(viewModel_, &GameViewState::fieldPublished, this, [this](ViewField field) {
      // Whether the prompt shows and may be closed.
      if (field == ViewField::isShowingDisplayNamePrompt || field == ViewField::canDismissDisplayNamePrompt) {
        Q_EMIT changed();
      }
    });
  }
  Q_EMIT viewModelChanged();
  Q_EMIT changed();
}

DisplayNamePort* DisplayNameModalPresenter::port() const { return port_ ? port_ : standIn_.get(); }

void DisplayNameModalPresenter::setDraftName(const QString& name) {
  if (name == draftName_) return;
  draftName_ = name;
  // Runs before changed is emitted, so bindings read the new text together with its own verdict.
  startCheck();
  Q_EMIT changed();
}

QString DisplayNameModalPresenter::counterText() const {
  // Counts characters of the normalized name, not bytes of the raw draft, so the counter and
  // isOverLimit agree.
  const auto count = text::characterCount(PlayerDisplayNameValidator::normalize(draftName_.toStdString()));
  return QStringLiteral("%1/%2").arg(count).arg(PlayerDisplayNameValidator::maxLength);
}

bool DisplayNameModalPresenter::isOverLimit() const {
  const auto count = text::characterCount(PlayerDisplayNameValidator::normalize(draftName_.toStdString()));
  return static_cast<std::int64_t>(count) > PlayerDisplayNameValidator::maxLength;
}

// Validity is worked out afresh from the draft. A verdict still pending, failed or unchecked does
// not block submitting, because confirm validates the name itself.
bool DisplayNameModalPresenter::canSubmit() const {
  using Kind = DisplayNameAvailability::Kind;
  return !isSubmitting_ && PlayerDisplayNameValidator::validate(draftName_.toStdString()).isValid() &&
         availability_.kind != Kind::invalid && availability_.kind != Kind::taken;
}

bool DisplayNameModalPresenter::canDismiss() const { return port() && port()->canDismiss(); }

QString DisplayNameModalPresenter::title() const {
  return canDismiss() ? QStringLiteral("Update Display Name") : QStringLiteral("Choose Your Display Name");
}

QString DisplayNameModalPresenter::gameCenterSuggestion() const {
  if (!port()) return {};
  const auto alias = port()->gameCenterAlias();
  // The alias "player", in whatever case, counts as no alias.
  if (!alias || text::lowercased(*alias) == "player") return {};
  const auto name = PlayerDisplayNameValidator::validate(*alias).normalizedValue();
  if (!name) return {};
  const std::string entered = PlayerDisplayNameValidator::normalize(draftName_.toStdString());
  // Letter case is ignored: with "mira" entered, the alias "Mira" is not offered.
  if (text::lowercased(*name) == text::lowercased(entered)) return {};
  return QString::fromStdString(*name);
}

void DisplayNameModalPresenter::open() {
  // Only an empty field is filled, so a draft left from an earlier opening stays.
  if (draftName_.isEmpty() && port()) draftName_ = QString::fromStdString(port()->suggestedName());
  startCheck();
  Q_EMIT changed();
}

void DisplayNameModalPresenter::startCheck() {
  // Bumped ahead of the early returns, so an answer under way is dropped even when the field has
  // become empty or invalid.
  ++checkGeneration_;
  checkPause_.stop();
  const std::string entered = draftName_.toStdString();
  if (text::trimmed(entered).empty()) {
    availability_ = DisplayNameAvailability::idle();
    return;
  }
  const auto result = PlayerDisplayNameValidator::validate(entered);
  if (!result.isValid()) {
    availability_ = DisplayNameAvailability::invalid(*result.errorMessage());
    return;
  }
  // Shown during the typing pause too, before a request has been sent.
  availability_ = DisplayNameAvailability::checking();
  checkPause_.start();
}

void DisplayNameModalPresenter::runCheck() {
  if (!port()) return;
  const std::uint64_t generation = checkGeneration_;
  QPointer<DisplayNameModalPresenter> self(this);
  port()->checkAvailability(draftName_.toStdString(), [self, generation](DisplayNameAvailability verdict) {
    // A check sent at generation 4 is ignored once an edit has made it 5; self is null if the
    // presenter was destroyed meanwhile.
    if (!self || generation != self->checkGeneration_) return;
    self->availability_ = std::move(verdict);
    Q_EMIT self->changed();
  });
}

void DisplayNameModalPresenter::submitName() {
  if (!canSubmit() || !port()) return;
  // Set before the port is called, so a second submit fails canSubmit until the answer arrives.
  isSubmitting_ = true;
  Q_EMIT changed();
  QPointer<DisplayNameModalPresenter> self(this);
  // Captured apart from the presenter, so the cue can still play when the modal is gone by the
  // time the answer comes.
  const QPointer<TactileFeedback> tactile = tactileFor(tactile_, viewModel_);
  port()->confirm(draftName_.toStdString(), [self, tactile](DisplayNameAvailability verdict) {
    const bool ok = verdict.kind == DisplayNameAvailability::Kind::available;
    if (tactile && ok) {
      tactile->triggerSelectionChanged();
    } else if (tactile) {
      tactile->triggerCombatDefeat();
    }
    if (!self) return;
    self->isSubmitting_ = false;
    // The verdict belongs to the name it was confirmed with.
    ++self->checkGeneration_;
    // A pause still running would otherwise start a check whose answer replaces the confirm's
    // verdict.
    self->checkPause_.stop();
    self->availability_ = std::move(verdict);
    Q_EMIT self->changed();
  });
}

void DisplayNameModalPresenter::useGameCenterSuggestion() {
  const QString suggestion = gameCenterSuggestion();
  // Goes through setDraftName, so a taken-over suggestion is checked like typed text.
  if (!suggestion.isEmpty()) setDraftName(suggestion);
}

bool DisplayNameModalPresenter::close() {
  // canDismiss is false without a port, which is why port() can be used below without another
  // test.
  if (isSubmitting_ || !canDismiss()) return false;
  ++checkGeneration_;
  checkPause_.stop();
  port()->close();
  return true;
}

}  // namespace tilora::app
