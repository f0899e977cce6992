// MacControlsManager: the stored key layout, the key watch and the actions.
#include "app/map/input/mac_controls_manager.hpp"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QWindow>
#include <algorithm>

#include "app/map/input/qt_key_mapping.hpp"
#include "app/viewmodel/commands/command_readiness.hpp"
#include "core/clientmodels/map_layer_render_profile.hpp"
#include "core/dispatch/command_check.hpp"
#include "core/dispatch/command_offer.hpp"
#include "core/model/combat_unit.hpp"

namespace tilora::app {
namespace {

using A = MacControlAction;

// Turns key presses into game commands. The event filter hands a press to handleKeyDown, which
// tests a row of gates, looks the key up in the layout and lets execute run the first matching
// action on the target; nothing is used before attach has set one. Layout changes meet in
// setBindings, which stores, counts and announces them. Tile actions read the engine and the
// target's selection, and a command is checked before it is sent, so that a refusal becomes a
// banner and a haptic. The active quick slot tab decides whether a number key builds or trains.
const std::string& controlsLocalID() {
  // Static because the function returns a reference: a plain local would be gone by the time the
  // caller read it.
  static const std::string id(GameWorldEngine::localPlayerID);
  return id;
}

// Empty when the engine has no record of the local player, so callers must test the result before
// they select or step.
std::optional<HexCoordinate> homeBaseCoordinate(const GameWorldEngine& engine) {
  const auto it = engine.players().find(controlsLocalID());
  if (it == engine.players().end()) return std::nullopt;
  return it->second.homeBaseCoordinate;
}

// A missing player counts as a reserve of 0, which lets trainUnit pass a number on in either case.
std::int64_t reserveLR(const GameWorldEngine& engine) {
  const auto it = engine.players().find(controlsLocalID());
  return it == engine.players().end() ? 0 : it->second.lrBalance;
}

// Whether a quick slot's command goes ahead is the dispatcher's answer; a
// refusal keeps the slot's own words where it has them, in their order, and
// is the rules' sentence otherwise.
std::optional<std::string> slotRefusal(const GameWorldEngine& engine, const GameAction& command,
                                       std::optional<std::string> worded) {
  const CommandCheck check = checkCommand(engine, command);
  // Acceptance is tested before `worded` is looked at. Callers work out their wording beforehand,
  // so a text may be present even for a command the dispatcher accepts, and it must not block that
  // command.
  if (check.accepted()) return std::nullopt;
  return worded ? std::move(worded) : check.refusalText();
}

// The stored tile, or the wild tile its coordinate would generate (never
// stored from here).
HexTile readTile(const GameWorldEngine& engine, HexCoordinate at) {
  // The result is a copy, so a caller's tile keeps the values it was read with even if the engine
  // changes afterwards.
  if (const HexTile* tile = engine.tiles().find(at)) return *tile;
  return HexTile::generateWildTile(at);
}

// A wild tile has an empty owner, and an empty optional never equals a string, so it counts as not
// owned without a separate test.
bool isLocallyOwned(const HexTile& tile) { return tile.ownership.ownerID() == controlsLocalID(); }

// A regional improvement, or a building on the home-base tile.
bool carriesStructure(const HexTile& tile) {
  return tile.improvement.has_value() || (tile.isHomeBase && tile.baseImprovement.has_value());
}

// Focus inside a text field: the key is typing, not a command.
bool isTextInputFocused() {
  // The focus object can be null or no Qt Quick item at all; the cast then gives null, the loop is
  // skipped and the last line decides.
  QObject* focus = QGuiApplication::focusObject();
  for (auto* item = qobject_cast<QQuickItem*>(focus); item; item = item->parentItem()) {
    // Matched by class name, since these types live in Qt's private headers. inherits() also
    // accepts subclasses, such as the text field of Qt Quick Controls, and the walk through the
    // parents finds an editor that holds the focused item.
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) return true;
  }
  return focus && (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit"));
}

}  // namespace

// An empty hapticTick is replaced by a function that does nothing. tick() calls it without a test,
// and calling an empty std::function throws. Key watching does not start here but in attach.
MacControlsManager::MacControlsManager(PreferenceStore& preferences, std::function<void()> hapticTick,
                                       QObject* parent)
    : KeyboardControls(parent),
      preferences_(preferences),
      hapticTick_(hapticTick ? std::move(hapticTick) : std::function<void()>([] {})),
      bindings_(MacControlBindings::load(preferences)) {}

MacControlsManager::~MacControlsManager() {
  // The application object may already be gone when the manager is destroyed, hence the test of
  // instance() before the filter is removed.
  if (monitoring_ && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

// ---- The key layout ---------------------------------------------------------------

void MacControlsManager::setBindings(MacControlBindings bindings) {
  // The new layout takes effect before the save is tried, so a failed write cannot bring the old
  // keys back. There is no test for equality: setting the same layout again stores and announces
  // it again.
  bindings_ = std::move(bindings);
  try {
    bindings_.save(preferences_);
  } catch (const PreferenceWriteError&) {
    // Kept for this run; the store reports the failed write.
  }
  // Raised before the signal, so a listener that reads the revision while handling bindingsChanged
  // sees the new number.
  ++bindingsRevision_;
  Q_EMIT bindingsChanged();
}

void MacControlsManager::resetToDefaults() {
  // The preset and its default keys are passed together, so the stored preset name and the
  // bindings agree.
  setBindings(MacControlBindings(MacControlPreset::hexCluster,
                                 MacControlBindings::defaultBindings(MacControlPreset::hexCluster)));
  tick();
}

void MacControlsManager::applyPreset(MacControlPreset preset) {
  // A request for custom ends as hexCluster with that preset's default keys, replacing whatever
  // the player had assigned.
  if (preset == MacControlPreset::custom) preset = MacControlPreset::hexCluster;
  setBindings(MacControlBindings(preset, MacControlBindings::defaultBindings(preset)));
  tick();
}

void MacControlsManager::setBinding(MacKeyBinding binding, MacControlAction action) {
  // Edits a copy and hands it to setBindings, so that a single changed key is stored, counted and
  // announced in the same way as a whole preset.
  MacControlBindings copy = bindings_;
  copy.setBinding(binding, action);
  setBindings(std::move(copy));
  tick();
}

void MacControlsManager::applyPresetNamed(const QString& preset) {
  // An unknown name changes nothing and gives no tick.
  if (auto value = enumFromRawValue<MacControlPreset>(preset.toStdString())) applyPreset(*value);
}

bool MacControlsManager::setBindingFromQtKey(const QString& action, int qtKey, int qtModifiers) {
  const auto which = enumFromRawValue<MacControlAction>(action.toStdString());
  const auto key = macKeyCodeFromQtKey(qtKey);
  // Both the action name and the key must be known before anything changes. On false the layout,
  // its stored form and the revision are as they were, so the caller can keep waiting for another
  // key.
  if (!which || !key) return false;
  setBinding(MacKeyBinding(*key, macKeyModifiersFromQt(Qt::KeyboardModifiers(qtModifiers))), *which);
  return true;
}

QString MacControlsManager::bindingBadge(const QString& action) const {
  const auto which = enumFromRawValue<MacControlAction>(action.toStdString());
  return which ? QString::fromStdString(bindings_.displayBadge(*which)) : QString();
}

QString MacControlsManager::presetName() const { return QString::fromUtf8(rawValue(bindings_.preset).data()); }

// ---- Published state ----------------------------------------------------------------

void MacControlsManager::setShowingShortcutsOverlay(bool showing) {
  // Setting the value it already has emits nothing, so a view that writes back what it was just
  // told does not start another round. The two setters below keep the same rule.
  if (showing == isShowingShortcutsOverlay_) return;
  isShowingShortcutsOverlay_ = showing;
  Q_EMIT shortcutsOverlayChanged();
}

void MacControlsManager::setCapturingKeybinding(bool capturing) {
  if (capturing == isCapturingKeybinding_) return;
  // While this is true handleKeyDown uses no key, so the press to be captured reaches the settings
  // instead of running its present action.
  isCapturingKeybinding_ = capturing;
  Q_EMIT capturingKeybindingChanged();
}

void MacControlsManager::setActiveQuickSlotTab(MacQuickSlotTab tab) {
  if (tab == activeQuickSlotTab_) return;
  activeQuickSlotTab_ = tab;
  Q_EMIT activeQuickSlotTabChanged();
}

QString MacControlsManager::activeQuickSlotTabName() const {
  return activeQuickSlotTab_ == MacQuickSlotTab::units ? QStringLiteral("units") : QStringLiteral("buildings");
}

void MacControlsManager::selectQuickSlotTab(const QString& name) {
  // Takes the same two names that activeQuickSlotTabName returns; any other name leaves the tab as
  // it is.
  if (name == QLatin1String("units")) setActiveQuickSlotTab(MacQuickSlotTab::units);
  if (name == QLatin1String("buildings")) setActiveQuickSlotTab(MacQuickSlotTab::buildings);
}

void MacControlsManager::tick() const { hapticTick_(); }

// ---- Attachment and keys ------------------------------------------------------------

void MacControlsManager::attach(KeyboardControlsTarget& target) {
  // The pointer is not owned: the target has to stay alive until it is detached or another one is
  // attached.
  target_ = &target;
  // A second attach swaps the target but does not install the filter again. Without an application
  // object no keys are watched, yet handleKeyDown still works when called directly.
  if (!monitoring_ && QCoreApplication::instance()) {
    QCoreApplication::instance()->installEventFilter(this);
    monitoring_ = true;
  }
}

void MacControlsManager::detach(KeyboardControlsTarget& target) {
  if (target_ == &target) target_ = nullptr;
  if (monitoring_ && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  monitoring_ = false;
}

bool MacControlsManager::eventFilter(QObject* watched, QEvent* event) {
  // A key press reaches the window first and then its items; act once, at the window.
  if (event->type() == QEvent::KeyPress && qobject_cast<QWindow*>(watched)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // True from a Qt event filter ends the event here, so a key the game used does not also reach
    // the focused item. An unused key falls through to the base class and travels on.
    if (handleQtKeyPress(key->key(), key->modifiers())) return true;
  }
  return QObject::eventFilter(watched, event);
}

bool MacControlsManager::handleQtKeyPress(int qtKey, Qt::KeyboardModifiers modifiers) {
  // Focus, modal state and modifiers are gathered into a plain value here, so handleKeyDown itself
  // asks nothing of the application. A Qt key with no counterpart leaves `key` empty and is turned
  // away there.
  return handleKeyDown(MacKeyPress{macKeyCodeFromQtKey(qtKey), macKeyModifiersFromQt(modifiers),
                                   isSystemShortcutModifier(modifiers), isTextInputFocused(),
                                   QGuiApplication::modalWindow() != nullptr});
}

bool MacControlsManager::handleKeyDown(const MacKeyPress& press) {
  // Has to be the first gate, because later ones call through target_. Each gate returns false,
  // which means the key was not used and may go on to other receivers.
  if (!target_) return false;
  if (press.systemModifierHeld) return false;
  if (isCapturingKeybinding_) return false;
  if (target_->isOutsideGame()) return false;
  if (target_->isAnyOverlayOrSheetPresented()) return false;
  if (isMenuHoldingKeys()) return false;
  if (press.modalWindowOpen) return false;
  if (press.textInputFocused) return false;
  // Must stay ahead of the lookup below, which dereferences the key.
  if (!press.key) return false;

  const std::vector<MacControlAction> actions = bindings_.matchingActions(MacKeyBinding(*press.key, press.modifiers));
  // With the guide open the game takes no commands: a key either closes the guide or passes on
  // unused. Escape closes it whatever the layout says, and every action bound to the key is
  // considered here, not just the first.
  if (isShowingShortcutsOverlay_) {
    const bool closes = *press.key == MacKeyCode::escape ||
                        std::any_of(actions.begin(), actions.end(), [](MacControlAction action) {
                          return action == A::cancelOrDeselect || action == A::toggleShortcutsOverlay;
                        });
    if (!closes) return false;
    setShowingShortcutsOverlay(false);
    tick();
    return true;
  }
  if (actions.empty()) return false;
  // If several actions share a key, the first one matchingActions returns runs and the others are
  // ignored. The press counts as used even when the action finds nothing to do, for example a step
  // with no tile to start from.
  execute(actions.front(), *target_);
  return true;
}

// ---- Actions --------------------------------------------------------------------------

void MacControlsManager::execute(MacControlAction action, KeyboardControlsTarget& target) {
  // Compass steps and quick slots are recognised before the switch, which has no cases for them;
  // without these two tests they would end in its default and do nothing.
  if (auto direction = compassDirection(action)) {
    stepSelection(*direction, target);
    return;
  }
  if (auto slot = quickSlotIndex(action)) {
    executeQuickSlot(int(*slot), target);
    return;
  }
  switch (action) {
    case A::panNorth:
    case A::panSouth:
    case A::panWest:
    case A::panEast:
      pan(action, target);
      break;
    case A::zoomIn:
    case A::zoomOut:
      tick();
      // The hook is empty until the map sets it; until then a zoom key gives its tick and nothing
      // more.
      if (onCameraZoom) onCameraZoom(action == A::zoomIn);
      break;
    case A::resetNorthAndPitch:
      tick();
      target.setCameraPitch(32);
      target.bumpCameraResetNorthTrigger();
      target.showStatusBanner("Compass & 3D tilt reset");
      break;
    case A::snapHomeBase:
      tick();
      target.recenterOnHomeBase();
      // The camera goes home in any case, but the home tile is selected only when nothing else is,
      // so the key does not take away the player's selection.
      if (!target.isPlacingHomeBase() && !target.selectedCoordinate()) {
        if (auto home = homeBaseCoordinate(target.engine())) target.selectTile(*home);
      }
      break;
    case A::cycleMapLayer:
      if (target.isPlacingHomeBase()) {
        tick();
        target.showStatusBanner("Place your Home Base first to switch map views.");
      } else {
        target.setMapLayerMode(nextMode(target.mapLayerMode()));
      }
      break;
    case A::nextActionableMove:
      if (target.hasAvailableTacticalMoves()) {
        target.cycleToNextAvailableMove();
      } else {
        tick();
        target.showStatusBanner("No actionable 2+ LR moves available");
      }
      break;
    case A::primaryAction:
      executePrimaryTileAction(target);
      break;
    case A::toggleBuildDrawer: {
      // Comes before the drawer request, which is made only with a tile selected, so that a press
      // with no selection can still open the drawer.
      ensureOwnedTileSelectedIfNone(target);
      setActiveQuickSlotTab(MacQuickSlotTab::buildings);
      tick();
      // The drawer opens for this tile; a "Compact" choice stays the
      // player's for the tiles after it.
      if (target.selectedCoordinate()) requestDrawer();
      if (auto selected = target.selectedCoordinate()) {
        const HexTile tile = readTile(target.engine(), *selected);
        // The selection may still be someone else's or wild, since no tile is chosen during home
        // base placement. The slot hints are shown for one's own tile alone, and the field wording
        // follows executeQuickSlot: slot 1 is Market, slot 2 Spring.
        if (isLocallyOwned(tile)) {
          target.showStatusBanner(tile.isHomeBase
                                      ? "Build slots (1–6): Town Hall, Health Dept, Civic, Scout, Transit, Synth"
                                      : "Build slots: 1 Market · 2 Spring");
        }
      }
      break;
    }
    case A::toggleUnitsTab:
      ensureOwnedTileSelectedIfNone(target);
      setActiveQuickSlotTab(MacQuickSlotTab::units);
      tick();
      if (target.selectedCoordinate()) requestDrawer();
      target.showStatusBanner("Unit slots (1–6): 1 Vanguard · 2 Archer · 3 Medic · 4 Siphon · 5 Beam · 6 Artillery");
      break;
    case A::cancelOrDeselect:
      cancelOrDeselect(target);
      break;
    case A::toggleShortcutsOverlay:
      tick();
      // A key press that closes the guide is already handled in handleKeyDown, so from there this
      // line opens it. The closing half serves direct callers of execute.
      setShowingShortcutsOverlay(!isShowingShortcutsOverlay_);
      break;
    default:
      break;
  }
}

void MacControlsManager::pan(MacControlAction action, KeyboardControlsTarget& target) {
  target.unlockStrideCamera();
  const MapLayerMode effective = renderProfile(target.mapLayerMode(), target.isPlacingHomeBase()).effectiveMode;
  // Each direction fills in two forms of the same step: dx and dy for the map's hook, dLat and
  // dLon for moving the camera target itself. North, for example, is dy = -160 or 0.0012 of
  // latitude, taking 48.0000 to 48.0012.
  double dx = 0, dy = 0, dLat = 0, dLon = 0;
  switch (action) {
    case A::panNorth:
      dy = -160, dLat = 0.0012;
      break;
    case A::panSouth:
      dy = 160, dLat = -0.0012;
      break;
    case A::panWest:
      dx = -180, dLon = -0.0014;
      break;
    // Stands for panEast: execute sends just the four pan actions here.
    default:
      dx = 180, dLon = 0.0014;
      break;
  }
  // The effective mode counts, not the chosen one, because placement can change what is drawn. In
  // myRegion, or with no hook set, the camera target is shifted instead.
  if (onCameraPan && effective != MapLayerMode::myRegion) {
    onCameraPan(dx, dy);
    return;
  }
  const GeoCoordinate current = target.cameraTargetCoordinate();
  const GeoCoordinate shifted{current.latitude + dLat, current.longitude + dLon};
  // A shifted point that is not a valid coordinate is dropped and the camera stays where it is.
  if (shifted.isValid()) target.recenterCamera(shifted, true);
}

void MacControlsManager::stepSelection(HexCompassDirection direction, KeyboardControlsTarget& target) {
  const MapLayerMode effective = renderProfile(target.mapLayerMode(), target.isPlacingHomeBase()).effectiveMode;
  const double heading = target.cameraHeadingDegrees();
  // During placement the step moves the candidate hex through a tap, and neither the selection nor
  // the list of visible tiles is consulted.
  if (target.isPlacingHomeBase()) {
    const HexCoordinate next = resolvedNeighbor(direction, target.candidateHomeBaseHex(), heading, false);
    target.handleHexTap(next);
    tick();
    if (onEnsureCoordinateVisible) onEnsureCoordinateVisible(next);
    return;
  }
  const std::optional<HexCoordinate> selected = target.selectedCoordinate();
  const std::optional<HexCoordinate> home = homeBaseCoordinate(target.engine());
  // Steps start from the selected tile, or from the home base when none is selected. With neither,
  // the key does nothing.
  const std::optional<HexCoordinate> origin = selected ? selected : home;
  if (!origin) return;
  const HexCoordinate next = resolvedNeighbor(direction, *origin, heading, effective == MapLayerMode::myRegion);
  const std::vector<HexCoordinate> visible = target.visibleTileCoordinates();
  const auto isVisible = [&](HexCoordinate c) { return std::find(visible.begin(), visible.end(), c) != visible.end(); };
  std::optional<HexCoordinate> choice;
  // A step never leaves the visible tiles. With no selection and the neighbour out of view, the
  // home tile itself is selected, and the next press steps from there; with a selection, the same
  // press changes nothing.
  if (isVisible(next)) {
    choice = next;
  } else if (!selected && home && isVisible(*home)) {
    choice = home;
  }
  if (!choice) return;
  target.selectTile(*choice);
  if (onEnsureCoordinateVisible) onEnsureCoordinateVisible(*choice);
}

void MacControlsManager::ensureOwnedTileSelectedIfNone(KeyboardControlsTarget& target) {
  if (target.isPlacingHomeBase()) return;
  const GameWorldEngine& engine = target.engine();
  // One's own selected tile is kept. A wild or foreign selection is replaced, just as a missing
  // one is filled in.
  if (auto selected = target.selectedCoordinate(); selected && isLocallyOwned(readTile(engine, *selected))) return;
  const std::vector<HexTile> owned = engine.ownedTiles(controlsLocalID());
  // The order of choice is the owned home base, then the first owned tile, then the home
  // coordinate on the player's record, which may exist even when no tile is owned.
  std::optional<HexCoordinate> choice;
  const auto home = std::find_if(owned.begin(), owned.end(), [](const HexTile& tile) { return tile.isHomeBase; });
  if (home != owned.end()) {
    choice = home->coordinate();
  } else if (!owned.empty()) {
    choice = owned.front().coordinate();
  } else {
    choice = homeBaseCoordinate(engine);
  }
  if (!choice) return;
  target.selectTile(*choice);
  if (onEnsureCoordinateVisible) onEnsureCoordinateVisible(*choice);
}

void MacControlsManager::executePrimaryTileAction(KeyboardControlsTarget& target) {
  if (target.isPlacingHomeBase()) {
    target.confirmHomeBasePlacement();
    return;
  }
  const GameWorldEngine& engine = target.engine();
  const std::optional<HexCoordinate> selected = target.selectedCoordinate();
  // With nothing selected the key selects the home tile and stops, so it takes a second press to
  // act on it.
  if (!selected) {
    if (auto home = homeBaseCoordinate(engine)) {
      target.selectTile(*home);
      if (onEnsureCoordinateVisible) onEnsureCoordinateVisible(*home);
    }
    return;
  }
  const HexCoordinate t = *selected;
  // Ranged targeting is settled before anything else on the tile. An invalid target ends the
  // targeting, and the same press does not go on to claim or attack.
  if (target.isRangedTargetingActive()) {
    if (target.isValidRangedTarget(t)) {
      target.executeRangedAttack(t);
    } else {
      target.cancelRangedTargeting();
    }
    return;
  }
  const HexTile tile = readTile(engine, t);
  // A player who has placed a home base but owns no tile has no source for a claim, so an unowned
  // selection leads to a respawn there. It must be tested before the offer is asked for.
  if (!tile.ownership.ownerID() && engine.hasPlacedHomeBase() &&
      engine.ownedTiles(controlsLocalID()).empty()) {
    target.executeTrapFreeRespawn(t);
    return;
  }
  // What the key does is the core's offer for the tile; the key words it.
  const std::optional<HexTile> source = target.activeAttackSourceForSelectedTarget();
  const CommandOffer offer =
      primaryTileOffer(engine, controlsLocalID(), source ? std::optional(source->coordinate()) : std::nullopt, t);
  runPrimaryOffer(offer, tile, target);
}

void MacControlsManager::runPrimaryOffer(const CommandOffer& offer, const HexTile& tile,
                                         KeyboardControlsTarget& target) {
  const HexCoordinate t = tile.coordinate();
  const bool wild = !tile.ownership.ownerID().has_value();
  // Points into `offer` and is null when nothing is offered; the tests below rely on that null.
  const GameAction* command = offer.command ? &*offer.command : nullptr;
  const auto* grow = command ? command->as<GameAction::ReinforceTile>() : nullptr;
  // ReinforceTile plays two parts. With the selected tile as its target it is a pour into one's
  // own tile; with another tile it strengthens the source of an attack or claim, which is handled
  // further down.
  if (grow && grow->tile == t) {
    // One's own tile: the pour words its own refusals of a full tile and an
    // empty reserve, before anything is sent; any other the rules give is
    // told here, and nothing is sent.
    const std::optional<GameEngineError>& refusal = offer.check.refusal;
    if (!refusal || std::holds_alternative<GameEngineError::TileAtMaxLRCapacity>(refusal->value()) ||
        std::holds_alternative<GameEngineError::InsufficientLR>(refusal->value())) {
      target.reinforceTile(t, grow->lrSpent, 0, true);
    } else {
      target.showErrorBanner(refusal->description());
      target.triggerCombatDefeatHaptic();
    }
    return;
  }
  if (command && !offer.check.accepted()) {
    // Told before anything is sent, as the tap and the board have it; a held
    // tile's weak source with an empty reserve and an ally's refused gift
    // pass in silence.
    const bool silent = command->as<GameAction::ReinforceAlly>() || (!wild && grow);
    if (silent) return;
    const bool claim = command->as<GameAction::ClaimWildTile>() != nullptr;
    // A refused claim gets one fixed sentence whatever the rule behind it. The test for a missing
    // refusal also keeps description() from being called on an empty optional.
    target.showErrorBanner(claim || !offer.check.refusal ? std::string("Select an adjacent tile with 2+ LR to claim")
                                                         : offer.check.refusal->description());
    target.triggerCombatDefeatHaptic();
    return;
  }
  // Nothing on offer for this tile: the press ends without banner or haptic.
  if (!command) return;
  if (command->as<GameAction::UpgradeStructure>()) {
    // The card's upgrade: its cue and banner come with it.
    target.upgradeStructure(t);
  } else if (grow) {
    target.growAttackSource(grow->tile);
  } else if (const auto* help = command->as<GameAction::ReinforceAlly>()) {
    target.reinforceAllyTileFrom(help->source, help->target, help->lrSent);
  } else if (const auto* attack = command->as<GameAction::LaunchTacticalAttack>()) {
    if (offer.firstCommand) {
      // The declaration's prompt first; the attack waits for it.
      target.attackRivalTileFromSource(attack->source, attack->target);
    } else {
      target.submitAttack(*attack);
    }
  } else if (const auto* claim = command->as<GameAction::ClaimWildTile>()) {
    target.claimWildTileFromSource(claim->source, claim->target);
  }
}

void MacControlsManager::cancelOrDeselect(KeyboardControlsTarget& target) {
  // One press undoes one thing, from the guide down to the selection. If a tile is selected while
  // ranged targeting is on, the press cancels the targeting and does not reach the branch that
  // clears the selection.
  if (isShowingShortcutsOverlay_) {
    setShowingShortcutsOverlay(false);
    tick();
  } else if (target.isShowingDeclareWarConfirmation()) {
    target.cancelWarDeclaration();
  } else if (target.isRangedTargetingActive()) {
    target.cancelRangedTargeting();
    tick();
  } else if (target.isQuickPourActive()) {
    target.exitQuickPourMode(false);
  } else if (target.activeDragSourceHex()) {
    target.endDrag();
  } else if (target.selectedCoordinate()) {
    target.clearSelection();
    tick();
  }
}

void MacControlsManager::executeQuickSlot(int index, KeyboardControlsTarget& target) {
  if (target.isPlacingHomeBase()) return;
  const GameWorldEngine& engine = target.engine();
  const std::optional<HexCoordinate> selected = target.selectedCoordinate();
  const std::optional<HexTile> tile = selected ? std::optional(readTile(engine, *selected)) : std::nullopt;
  // Slots act on one's own tile, so a missing, wild or foreign selection gets the hint and no
  // command is built.
  if (!tile || !isLocallyOwned(*tile)) {
    target.showStatusBanner("Select one of your tiles first to build or train");
    tick();
    return;
  }
  const bool structure = carriesStructure(*tile);
  // A tile that has its structure but no unit trains even on the buildings tab. On a field with a
  // Market and no unit, slot 2 (index 1) trains the second unit type; once a unit stands there,
  // the same key reports the existing building.
  if (activeQuickSlotTab_ == MacQuickSlotTab::units || (structure && !tile->combatUnit)) {
    trainUnit(index, *tile, target);
    return;
  }
  const auto fail = [&](const std::string& text) {
    target.showErrorBanner(text);
    target.triggerCombatDefeatHaptic();
  };
  if (tile->isHomeBase) {
    if (tile->baseImprovement) {
      target.showStatusBanner("Home Base already hosts " + std::string(displayName(*tile->baseImprovement)));
      return;
    }
    const auto buildings = allCases<HomeBaseImprovement>();
    // The index picks a building by its place in the enum, so reordering the enum changes what the
    // keys build. An index outside it is ignored without a message.
    if (index < 0 || index >= int(buildings.size())) return;
    const HomeBaseImprovement building = buildings[std::size_t(index)];
    // Checked before the construction haptic, so a refused build gives the defeat haptic alone and
    // sends nothing.
    if (const auto refusal =
            slotRefusal(engine, GameAction::BuildBaseImprovement{controlsLocalID(), *selected, building},
                        readiness::baseBuildRefusal(*tile, building))) {
      fail(*refusal);
      return;
    }
    target.triggerConstructionHaptic();
    target.buildBaseImprovement(*selected, building);
    return;
  }
  if (tile->improvement) {
    target.showStatusBanner("Tile already has a " + std::string(displayName(*tile->improvement)));
    return;
  }
  // Field tiles have two slots: slot 3 arrives as index 2 and gets the hint.
  if (index != 0 && index != 1) {
    target.showStatusBanner("Use slots 1 (Market) or 2 (Spring) on field tiles");
    return;
  }
  const RegionalImprovement improvement = index == 0 ? RegionalImprovement::market : RegionalImprovement::spring;
  if (const auto refusal =
          slotRefusal(engine, GameAction::BuildImprovement{controlsLocalID(), *selected, improvement},
                      readiness::improvementBuildRefusal(engine, *tile, improvement, controlsLocalID()))) {
    fail(*refusal);
    return;
  }
  target.triggerConstructionHaptic();
  target.buildImprovement(*selected, improvement);
}

void MacControlsManager::trainUnit(int index, const HexTile& tile, KeyboardControlsTarget& target) {
  const auto units = allCases<CombatUnitType>();
  // The range test comes before the cast to size_t, which would turn a negative index into a huge
  // one.
  if (index < 0 || index >= int(units.size())) return;
  const CombatUnitType unit = units[std::size_t(index)];
  const GameWorldEngine& engine = target.engine();
  // Uses the tile's own coordinate for both check and command, so they agree on the place whatever
  // is selected by then.
  if (const auto refusal =
          slotRefusal(engine, GameAction::TrainUnit{controlsLocalID(), tile.coordinate(), unit},
                      readiness::trainRefusal(engine, tile, unit, reserveLR(engine), controlsLocalID()))) {
    target.showErrorBanner(*refusal);
    target.triggerCombatDefeatHaptic();
    return;
  }
  target.triggerConstructionHaptic();
  target.trainUnit(tile.coordinate(), unit);
}

}  // namespace tilora::app
