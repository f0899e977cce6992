// The tile card's presenter (see tile_inspector_presenter.hpp).
#include "app/screens/inspector/tile_inspector_presenter.hpp"

#include <QVariantMap>
#include <algorithm>

#include "app/services/haptics/tactile_feedback_service.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/surface/diplomacy_surface.hpp"
#include "app/viewmodel/surface/settings_surface.hpp"
#include "core/clientmodels/settings_options.hpp"

namespace tilora::app {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// This program is the desktop one: "Auto" opens expanded.
constexpr bool isDesktop = true;

}  // namespace

TileInspectorPresenter::TileInspectorPresenter(QObject* parent)
    : HudCardPresenter(parent), clock_(&monotonicClock()) {
  holdTimer_.setSingleShot(true);
  connect(&holdTimer_, &QTimer::timeout, this, &TileInspectorPresenter::holdTick);
}

QString TileInspectorPresenter::sectionName(InspectorSection section) {
  switch (section) {
    case InspectorSection::bar: return QStringLiteral("bar");
    case InspectorSection::structure: return QStringLiteral("structure");
    case InspectorSection::workshop: return QStringLiteral("workshop");
    case InspectorSection::unit: return QStringLiteral("unit");
    case InspectorSection::abilities: return QStringLiteral("abilities");
    case InspectorSection::strike: return QStringLiteral("strike");
    case InspectorSection::ally: return QStringLiteral("ally");
    case InspectorSection::troop: return QStringLiteral("troop");
    case InspectorSection::trade: return QStringLiteral("trade");
    case InspectorSection::tile: return QStringLiteral("tile");
  }
  return {};
}

QString TileInspectorPresenter::tabOf(InspectorSection section) {
  switch (section) {
    case InspectorSection::structure:
    case InspectorSection::workshop: return QStringLiteral("buildings");
    case InspectorSection::unit:
    case InspectorSection::abilities: return QStringLiteral("units");
    default: return {};
  }
}

// ---- Reads ------------------------------------------------------------------------

void TileInspectorPresenter::recompute(const GameViewState& vm) {
  const std::optional<HexCoordinate> selected = vm.selectedCoordinate();
  const GameSettings& settings = vm.gameSettings();
  swipeEnabled_ = settings.interface.enableInspectorSwipeGestures;
  reduceMotion_ = settings.accessibility.reduceMotion;
  const bool defaultExpanded = resolvesExpanded(settings.interface.inspectorDefaultMode, isDesktop);
  if (!selected) {
    clear();
    return;
  }
  // A new tile opens in the default state, and so does a changed setting
  // (the build key turns a compact default into an expanded one).
  if (selected != shownAt_ || defaultExpanded != lastDefaultExpanded_) {
    if (selected != shownAt_) {
      inputs_ = {};
      setPending(std::nullopt);
      swipeCancel();
    }
    shownAt_ = selected;
    lastDefaultExpanded_ = defaultExpanded;
    setExpanded(defaultExpanded);
  }
  card_ = inspector::buildCard(vm, *selected, inputs_);
  publish();
}

void TileInspectorPresenter::publish() {
  QVariantList list = actions();
  if (list != publishedActions_) {
    publishedActions_ = std::move(list);
    Q_EMIT actionsChanged();
  }
  QVariantMap keys;
  if (card_) {
    for (const InspectorAction& a : card_->actions) {
      const QString section = sectionName(a.section);
      QStringList inSection = keys.value(section).toStringList();
      inSection << qs(a.key);
      keys[section] = inSection;
    }
  }
  if (keys != publishedKeys_) {
    publishedKeys_ = std::move(keys);
    Q_EMIT keysChanged();
  }
}

void TileInspectorPresenter::clear() {
  if (cadence_.isHeld()) {
    cadence_.release();
    holdTimer_.stop();
    Q_EMIT growHeldChanged();
  }
  card_.reset();
  shownAt_.reset();
  inputs_ = {};
  setPending(std::nullopt);
  swipeOffset_ = 0;
  armed_.reset();
  publish();
}

QStringList TileInspectorPresenter::badges() const {
  QStringList out;
  if (card_) {
    for (const std::string& b : card_->header.badges) out << qs(b);
  }
  return out;
}

QVariantList TileInspectorPresenter::actions() const {
  QVariantList list;
  if (!card_) return list;
  for (const InspectorAction& a : card_->actions) {
    QVariantMap map;
    map["key"] = qs(a.key);
    map["title"] = qs(a.title);
    map["section"] = sectionName(a.section);
    map["tab"] = tabOf(a.section);
    map["enabled"] = a.enabled;
    map["note"] = qs(a.note);
    map["selected"] = a.selected;
    list.push_back(map);
  }
  return list;
}

QVariantMap TileInspectorPresenter::actionsByKey() const {
  QVariantMap byKey;
  for (const QVariant& a : publishedActions_) byKey[a.toMap().value("key").toString()] = a;
  return byKey;
}

bool TileInspectorPresenter::hasDrawer() const {
  if (!card_) return false;
  return std::any_of(card_->actions.begin(), card_->actions.end(),
                     [](const InspectorAction& a) { return a.section != InspectorSection::bar; }) ||
         card_->strike.shown;
}

void TileInspectorPresenter::setExpanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  Q_EMIT expandedChanged();
}

QString TileInspectorPresenter::strikeSummary() const {
  if (!card_ || !card_->strike.shown) return {};
  const InspectorStrike& s = card_->strike;
  if (!s.source) return QStringLiteral("No adjacent tile of yours to attack from");
  return QStringLiteral("From Hex(%1, %2) · commits %3 LR")
      .arg(qint64(s.source->q))
      .arg(qint64(s.source->r))
      .arg(qint64(s.committedLR));
}

namespace {

QString toneName(TileInspectorSwipeTone tone) { return QString::fromUtf8(rawValue(tone).data()); }

}  // namespace

QString TileInspectorPresenter::rightSwipeTitle() const {
  return card_ && card_->swipe.right ? qs(card_->swipe.right->descriptor.title) : QString();
}
QString TileInspectorPresenter::rightSwipeTone() const {
  return card_ && card_->swipe.right ? toneName(card_->swipe.right->descriptor.tone) : QString();
}
QString TileInspectorPresenter::rightSwipeNote() const {
  return card_ && card_->swipe.right ? qs(card_->swipe.right->note) : QString();
}
QString TileInspectorPresenter::leftSwipeTitle() const {
  return card_ && card_->swipe.left ? qs(card_->swipe.left->descriptor.title) : QString();
}
QString TileInspectorPresenter::leftSwipeNote() const {
  return card_ && card_->swipe.left ? qs(card_->swipe.left->note) : QString();
}
QString TileInspectorPresenter::leftSwipeTone() const {
  return card_ && card_->swipe.left ? toneName(card_->swipe.left->descriptor.tone) : QString();
}

QString TileInspectorPresenter::armedSide() const {
  if (!armed_) return {};
  return *armed_ == TileInspectorSwipeDirection::right ? QStringLiteral("right") : QStringLiteral("left");
}

// ---- Actions ------------------------------------------------------------------------

void TileInspectorPresenter::perform(const QString& key) {
  GameViewState* vm = viewModel();
  if (!vm || !card_ || frozen()) return;
  const InspectorAction* action = card_->action(key.toStdString());
  // Only what the card offers, and only while it is enabled.
  if (!action || !action->enabled) return;
  if (auto pending = confirmationFor(*vm, *action)) {
    setPending(std::move(pending));
    return;
  }
  const InspectorAction chosen = *action;
  run(chosen);
  refresh();
}

void TileInspectorPresenter::confirmPending() {
  GameViewState* vm = viewModel();
  if (!vm || !pending_) return;
  const InspectorAction action = pending_->action;
  setPending(std::nullopt);
  run(action);
  refresh();
}

void TileInspectorPresenter::cancelPending() { setPending(std::nullopt); }

void TileInspectorPresenter::setPending(std::optional<Pending> pending) {
  if (!pending && !pending_) return;
  pending_ = std::move(pending);
  Q_EMIT confirmationChanged();
}

std::optional<TileInspectorPresenter::Pending> TileInspectorPresenter::confirmationFor(
    const GameViewState& vm, const InspectorAction& action) const {
  const HexCoordinate at = card_->at;
  switch (action.op) {
    case InspectorOp::demolish: {
      if (!vm.gameSettings().general.confirmDemolishBuilding) return std::nullopt;
      const QString name = action.title.starts_with("Demolish ") ? qs(action.title.substr(9)) : qs(action.title);
      return Pending{action, QStringLiteral("Demolish %1?").arg(name),
                     QStringLiteral("No LR is refunded; the tile keeps at most 10 LR."), QStringLiteral("Demolish")};
    }
    case InspectorOp::rePickBase:
      return Pending{action, QStringLiteral("Re-Pick Base?"),
                     QStringLiteral("This clears your player on this device and on the server; you then pick a "
                                    "new Home Base."),
                     QStringLiteral("Re-Pick Base")};
    case InspectorOp::relocate: {
      // Where the base goes, in the player's terms: this tile, so far from the base.
      const std::int64_t steps = vm.localPlayer().homeBaseCoordinate.distance(at);
      return Pending{action, QStringLiteral("Move Home Base Here?"),
                     QStringLiteral("Your Home Base moves to this tile, %1 %2 from where it stands now. The next "
                                    "move waits 7 days.")
                         .arg(steps)
                         .arg(steps == 1 ? QStringLiteral("hex") : QStringLiteral("hexes")),
                     QStringLiteral("Move Home Base")};
    }
    case InspectorOp::block:
      return Pending{action, QStringLiteral("Block %1?").arg(qs(vm.effectiveDisplayName(action.text))),
                     QStringLiteral("You will no longer see this player's name or messages."),
                     QStringLiteral("Block")};
    default: return std::nullopt;
  }
}

void TileInspectorPresenter::openTab(const QString& tab) {
  setExpanded(true);
  Q_EMIT tabRequested(tab);
}

bool TileInspectorPresenter::pourOnce() {
  GameViewState& vm = *viewModel();
  if (heldOp_ == InspectorOp::growAlly) {
    // The help the card checked last, sent as it stands; the dispatcher's
    // answer says whether it went in.
    const InspectorAction* grow = card_->action("growAlly");
    const auto* help = grow && grow->enabled && grow->command ? grow->command->as<GameAction::ReinforceAlly>() : nullptr;
    if (!help) return false;
    return !vm.diplomacy().reinforceAllyTileFrom(help->source, help->target, help->lrSent);
  }
  return vm.tile().pourOneLR(card_->at, false, true);
}

void TileInspectorPresenter::run(const InspectorAction& a) {
  GameViewState& vm = *viewModel();
  const HexCoordinate at = card_ ? card_->at : HexCoordinate(0, 0);
  switch (a.op) {
    case InspectorOp::grow:
      vm.tile().pourOneLR(at, false, true);
      vm.tile().resetPourCadence();
      break;
    case InspectorOp::openBuild: openTab(QStringLiteral("buildings")); break;
    case InspectorOp::openUnits: openTab(QStringLiteral("units")); break;
    case InspectorOp::claim:
      // From the source the card checked the claim with.
      if (const auto* claim = a.command ? a.command->as<GameAction::ClaimWildTile>() : nullptr) {
        vm.tile().claimWildTileFromSource(claim->source, claim->target);
      }
      break;
    case InspectorOp::growSource:
      // The source the card checked the +1 on.
      if (const auto* grow = a.command ? a.command->as<GameAction::ReinforceTile>() : nullptr) {
        vm.tile().growAttackSource(grow->tile);
      }
      break;
    case InspectorOp::settle: vm.structure().foundSettlerHub(at.q, at.r); break;
    case InspectorOp::foothold: vm.structure().establishFootstepFoothold(at.q, at.r); break;
    case InspectorOp::respawn:
      // The respawn the card checked.
      if (const auto* respawn = a.rule ? a.rule->as<LocalRule::RespawnWipedPlayer>() : nullptr) {
        vm.tile().respawnWipedPlayer(*respawn);
      }
      break;
    case InspectorOp::rePickBase: vm.settings().clearPlayerData(); break;
    case InspectorOp::attack:
      if (const auto* attack = a.command ? a.command->as<GameAction::LaunchTacticalAttack>() : nullptr) {
        if (a.firstCommand) {
          // The declaration's prompt first; the attack waits for it.
          vm.tile().attackRivalTileFromSource(attack->source, attack->target);
        } else {
          vm.tile().submitAttack(*attack);
        }
      }
      break;
    case InspectorOp::declareWar: vm.diplomacy().promptWarDeclaration(qs(a.text)); break;
    case InspectorOp::diplomacy: vm.diplomacy().openDiplomacySheet(qs(a.text)); break;
    case InspectorOp::chooseSource:
      if (a.at) vm.tile().chooseAttackSource(*a.at);
      inputs_.lendAmount.reset();
      break;
    case InspectorOp::rangedShot:
      if (const auto* shot = a.command ? a.command->as<GameAction::LaunchRangedAttack>() : nullptr) {
        vm.ranged().submitDirectShot(*shot);
      }
      break;
    case InspectorOp::growAlly:
      if (const auto* grow = a.command ? a.command->as<GameAction::ReinforceAlly>() : nullptr) {
        vm.diplomacy().reinforceAllyTileFrom(grow->source, grow->target, grow->lrSent);
      }
      break;
    case InspectorOp::lend:
      if (const auto* loan = a.command ? a.command->as<GameAction::LendAlliedTroops>() : nullptr) {
        vm.diplomacy().lendAlliedTroops(loan->source, loan->target, loan->lrSent);
      }
      inputs_.lendAmount.reset();
      break;
    case InspectorOp::lendLess: inputs_.lendAmount = card_->lendAmount - 1; break;
    case InspectorOp::lendMore: inputs_.lendAmount = card_->lendAmount + 1; break;
    case InspectorOp::recall: vm.diplomacy().recallAlliedTroops(a.text); break;
    case InspectorOp::buildImprovement: vm.structure().buildImprovement(at.q, at.r, a.arg); break;
    case InspectorOp::buildBase: vm.structure().buildBaseImprovement(at.q, at.r, a.arg); break;
    case InspectorOp::upgradeStructure: vm.structure().upgradeStructure(at.q, at.r); break;
    case InspectorOp::demolish: vm.structure().demolishStructure(at.q, at.r); break;
    case InspectorOp::train: vm.structure().trainUnit(at.q, at.r, a.arg); break;
    case InspectorOp::upgradeUnit: vm.structure().upgradeUnit(at.q, at.r); break;
    case InspectorOp::dismissUnit: vm.structure().dismissUnit(at.q, at.r); break;
    case InspectorOp::ability: vm.ranged().useUnitAbility(at.q, at.r); break;
    case InspectorOp::cancelAim: vm.ranged().cancelRangedAim(); break;
    case InspectorOp::siphon: vm.ranged().setSiphonDirection(at.q, at.r, qs(a.text)); break;
    case InspectorOp::hivePulse: vm.ranged().triggerHivePulse(at.q, at.r, a.arg); break;
    case InspectorOp::workshopToggle: {
      // The choice the rules worked out for this toggle, as the card checked it.
      const auto* configure = a.command ? a.command->as<GameAction::ConfigureSynthWorkshop>() : nullptr;
      if (!configure) break;
      QVariantList values;
      for (TacticalResourceType r : configure->resources) values.push_back(static_cast<int>(r));
      vm.structure().configureSynthWorkshop(values);
      break;
    }
    case InspectorOp::relocate: vm.safety().relocateHomeBase(at); break;
    case InspectorOp::trade: vm.diplomacy().offerTileInTrade(at, a.text); break;
    case InspectorOp::bookmark: vm.tile().toggleQuickBookmark(at); break;
    case InspectorOp::report: vm.safety().presentTileReportSheet(at); break;
    case InspectorOp::block: vm.safety().blockPlayer(a.text); break;
  }
}

void TileInspectorPresenter::close() {
  if (GameViewState* vm = viewModel()) vm->tile().clearSelection();
}

// ---- Swipe ------------------------------------------------------------------------------

void TileInspectorPresenter::swipeMove(double rawX) {
  if (!card_ || !swipeEnabled_ || frozen()) return;
  // A side the core refuses shows its reason and never arms.
  const bool hasRight = card_->swipe.right && card_->swipe.right->enabled;
  const bool hasLeft = card_->swipe.left && card_->swipe.left->enabled;
  const bool eligible = rawX >= 0 ? hasRight : hasLeft;
  swipeOffset_ = TileInspectorSwipePhysics::displayOffset(rawX, eligible);
  const TileInspectorSwipeDetent detent =
      TileInspectorSwipePhysics::detentTransition(armed_, swipeOffset_, hasRight, hasLeft);
  armed_ = detent.armed;
  if (detent.shouldFireDetentHaptic) {
    if (detentHaptic_) {
      detentHaptic_();
    } else if (viewModel()) {
      viewModel()->programServices().tactile->triggerSwipeActionDetent();
    }
  }
  Q_EMIT swipeChanged();
}

void TileInspectorPresenter::swipeEnd() {
  const std::optional<TileInspectorSwipeDirection> side = armed_;
  swipeCancel();
  GameViewState* vm = viewModel();
  if (!vm || !card_ || !side) return;
  const auto& shown = *side == TileInspectorSwipeDirection::right ? card_->swipe.right : card_->swipe.left;
  if (!shown || !shown->enabled) return;
  const InspectorSwipeSide chosen = *shown;
  runSwipe(chosen);
  refresh();
}

void TileInspectorPresenter::swipeCancel() {
  if (swipeOffset_ == 0 && !armed_) return;
  swipeOffset_ = 0;
  armed_.reset();
  Q_EMIT swipeChanged();
}

void TileInspectorPresenter::runSwipe(const InspectorSwipeSide& side) {
  GameViewState& vm = *viewModel();
  namespace K = tileInspectorSwipeActionKind;
  // A side that acts on the world sends the core's offer, as the button of
  // the bar that does the same.
  if (side.offer) {
    const CommandOffer& offer = *side.offer;
    if (!offer.command) return;
    if (const auto* attack = offer.command->as<GameAction::LaunchTacticalAttack>()) {
      if (offer.firstCommand) {
        // The declaration's prompt first; the attack waits for it.
        vm.tile().attackRivalTileFromSource(attack->source, attack->target);
      } else {
        vm.tile().submitAttack(*attack);
      }
    } else if (const auto* claim = offer.command->as<GameAction::ClaimWildTile>()) {
      vm.tile().claimWildTileFromSource(claim->source, claim->target);
    } else if (const auto* pour = offer.command->as<GameAction::ReinforceTile>()) {
      vm.tile().reinforceTile(pour->tile.q, pour->tile.r, pour->lrSpent);
    }
    return;
  }
  std::visit(
      [&](const auto& kind) {
        using T = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<T, K::OpenDiplomacy>) {
          vm.diplomacy().openDiplomacySheet(qs(kind.factionID));
        } else if constexpr (std::is_same_v<T, K::ToggleBookmark>) {
          vm.tile().toggleQuickBookmark(kind.tile);
        } else if constexpr (std::is_same_v<T, K::ExpandBuildShelf>) {
          openTab(QStringLiteral("buildings"));
        }
      },
      side.descriptor.kind);
}

// ---- Hold to pour --------------------------------------------------------------------------

void TileInspectorPresenter::beginHold(const QString& key) {
  GameViewState* vm = viewModel();
  if (!vm || !card_ || frozen()) return;
  const InspectorAction* action = card_->action(key.toStdString());
  if (!action || !action->enabled || (action->op != InspectorOp::grow && action->op != InspectorOp::growAlly)) return;
  endHold();
  heldOp_ = action->op;
  // The first pour on the press.
  const bool poured = pourOnce();
  refresh();
  if (!poured) {
    vm->tile().resetPourCadence();
    return;
  }
  cadence_.press(clock_->nowSeconds());
  holdTimer_.start(int(HoldPourCadence::firstRepeatDelaySeconds * 1000));
  Q_EMIT growHeldChanged();
}

void TileInspectorPresenter::holdTick() {
  GameViewState* vm = viewModel();
  if (!cadence_.isHeld() || !vm || !card_) return;
  const double now = clock_->nowSeconds();
  for (int due = cadence_.takeDue(now); due > 0; --due) {
    if (!pourOnce()) {
      refresh();
      endHold();
      return;
    }
  }
  refresh();
  if (cadence_.isHeld()) holdTimer_.start(std::max(1, int(cadence_.secondsUntilNext(now) * 1000)));
}

void TileInspectorPresenter::endHold() {
  holdTimer_.stop();
  const bool wasHeld = cadence_.isHeld();
  cadence_.release();
  if (GameViewState* vm = viewModel()) vm->tile().resetPourCadence();
  if (wasHeld) Q_EMIT growHeldChanged();
}

}  // namespace tilora::app
