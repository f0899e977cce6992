// The playstyle cards and the Select button; see playstyle_selection_presenter.hpp.
#include "app/screens/onboarding/playstyle_selection_presenter.hpp"

#include <QStringList>
#include <QVariantMap>

#include "app/ui/hex_color.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "core/location/onboarding_state.hpp"

namespace tilora::app {
namespace {

// Turns the playstyles into card maps for QML and keeps one marked style, selected_, which the
// cards and the Select label are drawn from. The first recompute seeds the mark from the
// onboarding state, tapCard moves it and emits changed so QML reads the cards again, and confirm
// hands it to the view state.
QString text(std::string_view view) { return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size())); }

constexpr Playstyle allStyles[] = {Playstyle::explorer, Playstyle::builder, Playstyle::strategist};

}  // namespace

QString playstyleSelectLabel(Playstyle style) { return QStringLiteral("Select ") + text(displayName(style)); }

PlaystyleSelectionPresenter::PlaystyleSelectionPresenter(QObject* parent) : HudPresenter({}, parent) {}

void PlaystyleSelectionPresenter::recompute(const GameViewState& vm) {
  // Seeds once only: without the flag, a state update arriving after a tap would put the stored
  // style back over the player's mark.
  if (initialised_) return;
  initialised_ = true;
  selected_ = vm.onboardingState().selectedPlaystyle.value_or(Playstyle::explorer);
}

QVariantList PlaystyleSelectionPresenter::cards() const {
  QVariantList list;
  for (Playstyle style : allStyles) {
    QStringList goals;
    for (const std::string& goal : starterGoalsSummary(style)) goals << QString::fromStdString(goal);
    QVariantMap card;
    card["style"] = static_cast<int>(style);
    card["icon"] = text(icon(style));
    card["name"] = text(displayName(style));
    card["badge"] = text(badgeTitle(style));
    card["tagline"] = text(subtitle(style));
    card["description"] = text(description(style));
    card["goals"] = goals;
    card["accent"] = colorFromHex(text(accentColorHex(style)));
    card["selected"] = style == selected_;
    list.push_back(card);
  }
  return list;
}

void PlaystyleSelectionPresenter::tapCard(int style) {
  // The bound takes strategist as the highest value, so a style added after it needs this check
  // and allStyles extended together.
  if (style < 0 || style > static_cast<int>(Playstyle::strategist)) return;
  selected_ = static_cast<Playstyle>(style);
  Q_EMIT changed();
}

void PlaystyleSelectionPresenter::confirm() {
  const GameViewState* state = viewState();
  // Without a view state nothing is stored, so playstyleSelected is not emitted either.
  if (state == nullptr) return;
  state->modes().selectPlaystyle(selected_);
  Q_EMIT playstyleSelected(static_cast<int>(selected_));
}

}  // namespace tilora::app
