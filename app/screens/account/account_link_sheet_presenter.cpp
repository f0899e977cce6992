// The account link sheet's flow; see account_link_sheet_presenter.hpp.
#include "app/screens/account/account_link_sheet_presenter.hpp"

#include "app/services/account/account_api_protocol.hpp"
#include "app/ui/count_text.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/surface/safety_surface.hpp"
#include "app/viewmodel/view_state_records.hpp"

namespace tilora::app {

// The balance is written as plain digits, so 12500 reads "12500 LR". The string is UTF-8 because
// of the two symbols, which `QString::fromStdString` expects.
std::string regionSummaryStats(const AccountRegionSummary& summary) {
  return hexCountText(summary.tileCount) + " · ⬡ " + std::to_string(summary.lrBalance) + " LR";
}

AccountLinkSheetPresenter::AccountLinkSheetPresenter(QObject* parent) : QObject(parent) {}

// The injected service is remembered apart from the one in use, because `setViewModel` has to
// choose between it and the view model's again.
void AccountLinkSheetPresenter::setService(AccountLink* service) {
  injected_ = service;
  useService(accountsFor(injected_, viewModel_));
}

void AccountLinkSheetPresenter::useService(AccountLink* service) {
  // Drops every connection from the old service to this object. This also keeps `changed` from
  // firing twice when the same service is chosen again, as can happen on a view model change.
  if (service_) disconnect(service_, nullptr, this, nullptr);
  service_ = service;
  if (service_) {
    connect(service_, &AccountLink::persistenceChanged, this, &AccountLinkSheetPresenter::changed);
  }
  // Sent for a null service too, since the error text, `canSendCode` and the session flag all
  // depend on the service.
  Q_EMIT changed();
}

GameViewState* AccountLinkSheetPresenter::viewModel() const { return viewModel_; }
const GameViewState* AccountLinkSheetPresenter::state() const { return viewModel_.data(); }

void AccountLinkSheetPresenter::setViewModel(GameViewState* viewModel) {
  if (viewModel_ == viewModel) return;
  if (fieldConnection_) disconnect(fieldConnection_);
  viewModel_ = viewModel;
  if (viewModel_) {
    fieldConnection_ = connect(viewModel_, &GameViewState::fieldPublished, this, [this](ViewField field) {
      // Of all published fields only these two affect what the sheet shows; the others cause no
      // refresh.
      if (field == ViewField::pendingAccountConflict || field == ViewField::accountLinkSheetMode) Q_EMIT changed();
    });
  }
  // Runs after `viewModel_` is set: the choice of service reads it, and `useService` already emits
  // `changed`, whose listeners must see the new model.
  useService(accountsFor(injected_, viewModel_));
  Q_EMIT viewModelChanged();
  Q_EMIT changed();
}

void AccountLinkSheetPresenter::setEmailInput(const QString& text) {
  // Unchanged text sends no signal, so a text field bound in both directions does not keep
  // triggering itself.
  if (text == emailInput_) return;
  emailInput_ = text;
  Q_EMIT changed();
}

void AccountLinkSheetPresenter::setCodeInput(const QString& text) {
  if (text == codeInput_) return;
  codeInput_ = text;
  Q_EMIT changed();
}

// Returns a pointer to the conflict rather than a copy, so callers ask anew on each read and do
// not store it.
const AccountRegionConflict* AccountLinkSheetPresenter::conflict() const {
  if (!viewModel_ || !state()->pendingAccountConflict()) return nullptr;
  return &*state()->pendingAccountConflict();
}

QString AccountLinkSheetPresenter::title() const {
  // A conflict outranks the step, as it can appear while `step_` is still `EnterCode`. The mode's
  // own title shows only in the e-mail step.
  if (conflict()) return QStringLiteral("Choose Region to Keep");
  if (step_ == EnterCode) return QStringLiteral("Enter 8-digit code");
  const auto mode = viewModel_ ? state()->accountLinkSheetMode() : AccountLinkSheetMode::linkEmail;
  // Qualified because the member `title` hides the free function of the same name.
  const std::string_view text = tilora::app::title(mode);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A stored failure comes first. The notice is worked out on each read and never stored, so it goes
// away once the service reports itself set up.
QString AccountLinkSheetPresenter::errorMessage() const {
  if (errorMessage_.isEmpty() && service_ && !service_->isSetUp()) {
    return QString::fromStdString(AccountLinkError(AccountLinkError::Kind::notSetUp).message());
  }
  return errorMessage_;
}

bool AccountLinkSheetPresenter::canSendCode() const {
  return !isSubmitting_ && (!service_ || service_->isSetUp()) &&
         AccountLinkValidator::normalizedEmail(emailInput_.toStdString()).has_value();
}

bool AccountLinkSheetPresenter::canVerify() const {
  return !isSubmitting_ && AccountLinkValidator::normalizedVerificationCode(codeInput_.toStdString()).has_value();
}

// Shows the normalised address, or the text as typed when it does not normalise.
QString AccountLinkSheetPresenter::addressBeingVerified() const {
  const auto normalized = AccountLinkValidator::normalizedEmail(emailInput_.toStdString());
  return normalized ? QString::fromStdString(*normalized) : emailInput_;
}

bool AccountLinkSheetPresenter::hasConflict() const { return conflict() != nullptr; }

QString AccountLinkSheetPresenter::deviceRegionName() const {
  return conflict() ? QString::fromStdString(conflict()->deviceRegion.displayName) : QString();
}

QString AccountLinkSheetPresenter::deviceRegionStats() const {
  return conflict() ? QString::fromStdString(regionSummaryStats(conflict()->deviceRegion)) : QString();
}

QString AccountLinkSheetPresenter::accountRegionName() const {
  return conflict() ? QString::fromStdString(conflict()->accountRegion.displayName) : QString();
}

QString AccountLinkSheetPresenter::accountRegionStats() const {
  return conflict() ? QString::fromStdString(regionSummaryStats(conflict()->accountRegion)) : QString();
}

// The common gate of the three requests: it refuses a second one while the first runs. The flag is
// set before the service is called, so an answer that arrives during that call still clears it.
// Each success here must be matched by a callback that resets the flag.
bool AccountLinkSheetPresenter::begin() {
  if (isSubmitting_ || !service_) return false;
  errorMessage_.clear();
  isSubmitting_ = true;
  Q_EMIT changed();
  return true;
}

// Leaves the step and the typed text alone, so the player can correct the input and try again from
// the same place.
void AccountLinkSheetPresenter::finishWithError(const std::exception_ptr& error) {
  errorMessage_ = QString::fromStdString(userFacingDescription(error));
  isSubmitting_ = false;
  Q_EMIT changed();
}

void AccountLinkSheetPresenter::submitEmail() {
  if (!begin()) return;
  // The answer may come after the sheet is gone; the guarded pointer is null then, and the
  // callback does nothing.
  QPointer<AccountLinkSheetPresenter> self(this);
  service_->requestCode(emailInput_.toStdString(), [self](AccountResult<std::monostate> result) {
    if (!self) return;
    if (auto* error = std::get_if<std::exception_ptr>(&result)) return self->finishWithError(*error);
    self->step_ = EnterCode;
    self->isSubmitting_ = false;
    Q_EMIT self->changed();
  });
}

void AccountLinkSheetPresenter::submitCode() {
  // The view model is tested first because `begin` sets the submitting flag; the other way round,
  // a missing view model would lock the sheet with no request to unlock it.
  if (!viewModel_ || !begin()) return;
  QPointer<AccountLinkSheetPresenter> self(this);
  service_->verifyCodeAndLink(emailInput_.toStdString(), codeInput_.toStdString(), state()->deviceGuestPlayerID(),
                              [self](AccountResult<AccountLinkOutcome> result) {
                                if (!self) return;
                                if (auto* error = std::get_if<std::exception_ptr>(&result)) {
                                  return self->finishWithError(*error);
                                }
                                // Cleared before the outcome is applied, because `cancel` refuses
                                // while the flag is set and applying the outcome closes the sheet.
                                self->isSubmitting_ = false;
                                Q_EMIT self->changed();
                                // The view model may have gone while the request ran, so it is
                                // tested again. The error case has returned above, which leaves
                                // the outcome as the alternative held.
                                if (self->viewModel_) self->state()->safety().applyLinkedAccountOutcome(std::get<0>(result));
                              });
}

void AccountLinkSheetPresenter::resolveConflict(int choice) {
  if (!viewModel_ || !begin()) return;
  // The choice arrives from QML as a plain integer; anything other than `KeepAccount` keeps the
  // device's region.
  const auto region = choice == KeepAccount ? AccountRegionChoice::keepAccount : AccountRegionChoice::keepDevice;
  QPointer<AccountLinkSheetPresenter> self(this);
  service_->resolveConflict(region, state()->deviceGuestPlayerID(), [self](AccountResult<AccountLinkOutcome> result) {
    if (!self) return;
    if (auto* error = std::get_if<std::exception_ptr>(&result)) return self->finishWithError(*error);
    self->isSubmitting_ = false;
    Q_EMIT self->changed();
    if (self->viewModel_) self->state()->safety().applyLinkedAccountOutcome(std::get<0>(result));
  });
}

void AccountLinkSheetPresenter::changeEmail() {
  // Refused during a request, as a successful `submitEmail` answer would move the sheet on to the
  // code step again. The typed address stays, ready to edit, while the code is dropped.
  if (isSubmitting_) return;
  errorMessage_.clear();
  codeInput_.clear();
  step_ = EnterEmail;
  Q_EMIT changed();
}

bool AccountLinkSheetPresenter::cancel() {
  if (isSubmitting_) return false;
  // Without a view model there is no conflict to drop and no sheet state to close, yet the cancel
  // still counts as accepted.
  if (viewModel_) {
    state()->safety().setPendingAccountConflict(std::nullopt);
    state()->safety().dismissAccountLinkSheet();
  }
  return true;
}

}  // namespace tilora::app
