// The objectives overlay; see objectives_presenter.hpp.
#include "app/screens/objectives/objectives_presenter.hpp"

#include <algorithm>
#include <cmath>

#include "app/viewmodel/commands/progression_commands.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "app/viewmodel/view_model_services.hpp"
#include "core/dispatch/command_check.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/engine/playstyle_mastery.hpp"
#include "core/engine/streaming_yield_manager.hpp"

namespace tilora::app {

namespace {

constexpr PlaystyleLook explorerLook{"\U0001F9ED", "Explorer", "Master Scout", "#10B981"};
constexpr PlaystyleLook builderLook{"\U0001F528", "Builder", "Master Architect", "#F59E0B"};
constexpr PlaystyleLook strategistLook{"\u265F\uFE0F", "Strategist", "Grand Strategist", "#3B82F6"};

// Goes through objectivesHexColor(), so a text of neither six nor eight characters after trimming
// comes out as opaque cyan.
QColor colorOf(const char* hex) {
  const Rgba8 c = objectivesHexColor(QString::fromLatin1(hex));
  return QColor(c.red, c.green, c.blue, c.alpha);
}

double questFraction(const RegionalQuest& quest) {
  // A quest without a positive target counts as full, which also avoids dividing by zero.
  // Otherwise 3 of 4 gives 0.75, and 5 of 4 is held at 1.0.
  if (quest.targetCount <= 0) return 1.0;
  return std::clamp(static_cast<double>(quest.currentProgress) / static_cast<double>(quest.targetCount), 0.0, 1.0);
}

QString progressText(const RegionalQuest& quest) {
  return QStringLiteral("%1/%2").arg(quest.currentProgress).arg(quest.targetCount);
}

}  // namespace

const PlaystyleLook& playstyleLook(Playstyle style) {
  switch (style) {
    case Playstyle::explorer: return explorerLook;
    case Playstyle::builder: return builderLook;
    case Playstyle::strategist: return strategistLook;
  }
  // Reached only by a value outside the three enumerators. The looks are constants at namespace
  // scope, so the returned reference stays valid.
  return explorerLook;
}

QString formattedObjectivesDuration(double seconds) {
  double whole = std::ceil(seconds);
  // Written as a negated comparison so that NaN becomes zero along with negative input.
  if (!(whole >= 1)) whole = 0;
  const auto total = static_cast<std::int64_t>(whole);
  // Rounding up comes before the split into minutes, so 59.2 seconds becomes 60 and reads "1:00",
  // never "0:60".
  return QStringLiteral("%1:%2").arg(total / 60).arg(total % 60, 2, 10, QLatin1Char('0'));
}

// For example, "#10B981" loses its "#", has six characters left and reads as red 16, green 185,
// blue 129, alpha 255.
Rgba8 objectivesHexColor(const QString& text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && !text.at(begin).isLetterOrNumber()) ++begin;
  while (end > begin && !text.at(end - 1).isLetterOrNumber()) --end;
  const QString stripped = text.mid(begin, end - begin);
  std::uint64_t value = 0;
  for (QChar ch : stripped) {
    const int digit = QStringLiteral("0123456789abcdef").indexOf(ch.toLower());
    // Reading stops at the first character that is no hex digit, but the form is still chosen by
    // the whole trimmed length. "12G456" therefore counts as six characters holding the value
    // 0x12, which gives blue 18 and no red or green.
    if (digit < 0 || ch.unicode() > 0x7F) break;
    value = (value << 4) | static_cast<std::uint64_t>(digit);
  }
  const auto byte = [](std::uint64_t v) { return static_cast<int>(std::min<std::uint64_t>(v, 255)); };
  if (stripped.size() == 8) {
    // Alpha leads in the text but comes last in Rgba8, hence the top byte in the last place.
    return {byte((value >> 16) & 0xFF), byte((value >> 8) & 0xFF), byte(value & 0xFF), byte(value >> 24)};
  }
  if (stripped.size() == 6) return {byte(value >> 16), byte((value >> 8) & 0xFF), byte(value & 0xFF), 255};
  return {0, 229, 255, 255};
}

ObjectivesPresenter::ObjectivesPresenter(QObject* parent) : HudPresenter({}, parent) {}

void ObjectivesPresenter::setExpanded(bool expanded) {
  // Writing the value already held sends no changed signal, so bindings are not evaluated again
  // for nothing.
  if (expanded == expanded_) return;
  expanded_ = expanded;
  Q_EMIT changed();
}

// Cuts the full list on each read, so switching showAll_ needs no recompute. With five quests two
// are listed and the button reads "Show All (5)"; with two or fewer the switch makes no
// difference.
QVariantList ObjectivesPresenter::quests() const {
  if (showAll_ || allQuests_.size() <= 2) return allQuests_;
  return allQuests_.mid(0, 2);
}

QString ObjectivesPresenter::showAllButtonText() const {
  return showAll_ ? QStringLiteral("Show Top") : QStringLiteral("Show All (%1)").arg(questCount());
}

// Rebuilds every displayed value from the engine; expanded_ and showAll_ are left alone, so a
// refresh never folds the card or shortens the list.
void ObjectivesPresenter::recompute(const GameViewState& vm) {
  const GameWorldEngine& engine = vm.engine();
  const std::string me(GameWorldEngine::localPlayerID);
  const std::optional<PlaystyleMasteryState>& mastery = engine.playstyleMastery();
  // The mastery's playstyle wins over the one picked in onboarding. With neither, the explorer
  // look is shown as a placeholder.
  const std::optional<Playstyle> effective =
      mastery ? std::optional<Playstyle>(mastery->playstyle) : engine.onboardingState().selectedPlaystyle;
  const Playstyle shown = effective.value_or(Playstyle::explorer);
  const PlaystyleLook& look = playstyleLook(shown);
  // Missing mastery reads as tier 1 with 0 XP. The later checks on mastery itself are what tell
  // this apart from a real tier 1.
  const std::int64_t tier = mastery ? mastery->tier : 1;
  const std::int64_t xp = mastery ? mastery->xp : 0;

  emoji_ = QString::fromUtf8(look.emoji);
  masteryName_ = QString::fromUtf8(look.name) + QStringLiteral(" Mastery");
  accent_ = colorOf(effective ? look.colorHex : "#10B981");
  tierBadge_ = QStringLiteral("T%1").arg(tier);
  tierCapsule_ = QStringLiteral("Tier %1/3").arg(tier);
  subtitle_ = mastery ? QString::fromUtf8(playstyleLook(mastery->playstyle).masteryTitle)
                      : QStringLiteral("Tap an archetype to activate perks");
  xpText_ = QStringLiteral("%1 XP").arg(xp);
  // True only when mastery exists and its tier is neither 1 nor 2, the same split as the threshold
  // texts below. Keep the two in step.
  isMaxTier_ = !(tier == 1 || !mastery) && tier != 2;
  if (tier == 1 || !mastery) {
    thresholdText_ = QStringLiteral("100 XP for Tier %1").arg(tier + 1);
  } else if (tier == 2) {
    thresholdText_ = QStringLiteral("250 XP for Tier %1").arg(tier + 1);
  } else {
    thresholdText_ = QStringLiteral("Max Mastery Tier Reached");
  }
  // Without mastery a temporary state at 0 XP and tier 1 supplies the bar, so both cases use the
  // same progress formula.
  masteryProgress_ = mastery ? mastery->progressToNextTier() : PlaystyleMasteryState(shown, 0, 1).progressToNextTier();

  // The lists are members and are appended to, so each is emptied first; otherwise every recompute
  // would add its entries again.
  chips_.clear();
  for (Playstyle style : {Playstyle::explorer, Playstyle::builder, Playstyle::strategist}) {
    const PlaystyleLook& chip = playstyleLook(style);
    // The enum's integer travels in "style", the form activatePlaystyle() accepts. A chip is
    // active only with mastery, so an onboarding choice alone changes the look above but lights no
    // chip.
    chips_.append(QVariantMap{{"style", static_cast<int>(style)},
                              {"emoji", QString::fromUtf8(chip.emoji)},
                              {"name", QString::fromUtf8(chip.name)},
                              {"color", colorOf(chip.colorHex)},
                              {"active", mastery.has_value() && style == shown}});
  }
  perks_.clear();
  for (const PlaystylePerk& perk : masteryPerks(shown)) {
    // The mastery check matters because the tier defaults to 1, which would otherwise show tier 1
    // perks as unlocked to a player without mastery.
    perks_.append(QVariantMap{{"tierText", QStringLiteral("T%1:").arg(perk.tier())},
                              {"title", QString::fromStdString(perk.title())},
                              {"unlocked", mastery.has_value() && tier >= perk.tier()}});
  }

  const StreamingYieldManager& yields = *engine.streamingYieldManager();
  rate10m_ = QStringLiteral("+%1 LR/10m").arg(yields.totalYieldRatePer10Minutes(me, engine.tiles()));
  // Rounded to the nearest whole number, halves away from zero: 12.5 per hour reads "(13/hr)".
  hourly_ = QStringLiteral("(%1/hr)").arg(static_cast<std::int64_t>(std::llround(yields.totalYieldRatePerHour(me, engine.tiles()))));
  const std::vector<TileStreamingYieldState> states = yields.activeStates(me, engine.tiles());
  hasNextCycle_ = !states.empty();
  if (hasNextCycle_) {
    // The first state is taken as the next to pay, so the text and bar depend on the order
    // activeStates() returns.
    const TileStreamingYieldState& next = states.front();
    // A cycle without a positive length, or one already overrun, counts as zero seconds left. A
    // 600 second cycle with 540 accumulated leaves 60, shown as "1:00".
    const double remaining =
        next.cycleDurationSeconds > 0 ? std::max(0.0, next.cycleDurationSeconds - next.accumulatedSeconds) : 0.0;
    nextCycleProgress_ = next.progress;
    nextCycleText_ = QStringLiteral("Next +1 \u2B21 in ") + formattedObjectivesDuration(remaining);
  } else {
    // Reset so that the last cycle's values don't linger once no tile is yielding.
    nextCycleProgress_ = 0;
    nextCycleText_.clear();
  }

  // A local list, so the filter below leaves the engine's quests alone. Its order decides which
  // two quests the short list shows and which one reaches the pill.
  std::vector<RegionalQuest> quests = engine.prioritizedActiveQuests();
  // Landmarks are real-world places that come with the server's map data:
  // a live world played without a server holds none, so the quest asking
  // for one is left out there until it is met.
  if (vm.activeGameMode() == GamePlayMode::onlineInfinite && !vm.isServerConnected()) {
    std::erase_if(quests, [](const RegionalQuest& q) { return q.id() == landmarkQuestID && !q.isCompleted; });
  }
  // Asking for a Home Base that stands (a solo world without quests) would
  // send the player looking for a placement that is done.
  noQuestsText_ = engine.hasPlacedHomeBase() ? QStringLiteral("No regional objectives in this world.")
                                             : QStringLiteral("Place your Home Base to unlock regional playstyle quests.");
  allQuests_.clear();
  readyCount_ = 0;
  // Claim is offered where the rules would pay it, the value Claim sends.
  const auto claimable = [&engine](const RegionalQuest& quest) {
    return checkLocalRule(engine, ProgressionCommands::questClaim(quest.id())).accepted();
  };
  for (const RegionalQuest& quest : quests) {
    const PlaystyleLook& style = playstyleLook(quest.archetype());
    // Readiness comes from the rule check and not from the completed flag. It is worked out once
    // per quest so that the count and the row agree.
    const bool ready = claimable(quest);
    if (ready) ++readyCount_;
    allQuests_.append(QVariantMap{
        {"id", QString::fromStdString(quest.id())},
        {"emoji", QString::fromUtf8(style.emoji)},
        {"title", QString::fromStdString(quest.title())},
        {"objective", QString::fromStdString(quest.objective())},
        {"rewardText", QStringLiteral("+%1 \u2B21 \u2022 +%2 XP").arg(quest.rewardLR()).arg(quest.rewardXP())},
        {"color", colorOf(style.colorHex)},
        {"fraction", questFraction(quest)},
        {"completed", quest.isCompleted},
        {"claimed", quest.isClaimed},
        {"ready", ready},
        {"progressText", progressText(quest)},
    });
  }
  // The pill shows the first quest not yet claimed. When all are claimed it falls back to the
  // first in the list, and with no quests the pointer is null. It points into the local list, so
  // only copies of its texts are kept.
  const auto top = std::find_if(quests.begin(), quests.end(), [](const RegionalQuest& q) { return !q.isClaimed; });
  const RegionalQuest* topQuest = top != quests.end() ? &*top : quests.empty() ? nullptr : &quests.front();
  topQuestId_ = topQuest ? QString::fromStdString(topQuest->id()) : QString();
  topQuestTitle_ = topQuest ? QString::fromStdString(topQuest->title()) : QString();
  pillText_ = topQuest ? topQuestTitle_ : QStringLiteral("Mastery & Yields");
  // Progress is shown only while the quest is unfinished, such as "2/5"; a completed one leaves it
  // empty.
  pillProgress_ = topQuest && !topQuest->isCompleted ? progressText(*topQuest) : QString();
  pillOffersClaim_ = topQuest && claimable(*topQuest);
}

void ObjectivesPresenter::genericHaptic() {
  const GameViewState* vm = viewState();
  if (!vm) return;
  HapticsPort& haptics = vm->screenHaptics();
  // Silent when haptics are switched off.
  if (haptics.hapticsEnabled()) haptics.performGeneric();
}

// The haptic belongs to the button, not the state: setting isExpanded directly changes the form
// without one.
void ObjectivesPresenter::expand() {
  genericHaptic();
  setExpanded(true);
}

void ObjectivesPresenter::collapse() {
  genericHaptic();
  setExpanded(false);
}

void ObjectivesPresenter::toggleShowAllQuests() {
  showAll_ = !showAll_;
  Q_EMIT changed();
}

void ObjectivesPresenter::claimQuest(const QString& questID) {
  const GameViewState* vm = viewState();
  if (!vm) return;
  // Nothing is marked as claimed here; the rows and the ready count change at the next recompute.
  vm->modes().claimRegionalQuest(questID.toStdString());
}

void ObjectivesPresenter::activatePlaystyle(int style) {
  const GameViewState* vm = viewState();
  // The number arrives from QML unchecked, so it is bounded before the cast to the enum. The upper
  // bound relies on strategist being the highest value.
  if (!vm || style < 0 || style > static_cast<int>(Playstyle::strategist)) return;
  const auto chosen = static_cast<Playstyle>(style);
  vm->modes().activatePlaystyle(chosen, playstyleLook(chosen).name);
}

}  // namespace tilora::app
