// The tile status card's texts and actions.
#include "app/screens/main/tile_status_presenter.hpp"

#include <QVariantMap>
#include <algorithm>

#include "app/screens/main/placement_card_presenter.hpp"
#include "core/model/combat_unit.hpp"

namespace tilora::app {

namespace {

// Describes the selected tile and runs the buttons offered on it. recompute derives the owner, the
// texts and the action list from one tile, and setActions publishes the list only if it changed.
// perform accepts an id only if that list holds it enabled, then calls the matching view model
// command and refreshes. Tiers are clamped to 1 to 3 for display, so 0 reads T1 and 5 reads T3.
QString tierText(std::int64_t tier) { return QStringLiteral(" T%1").arg(qint64(std::clamp<std::int64_t>(tier, 1, 3))); }

}  // namespace

QVariantList TileStatusPresenter::actions() const {
  QVariantList list;
  for (const ActionEntry& entry : actions_) {
    QVariantMap map;
    // The id is the enum's number, claim being 0 and attack 7, and perform compares against the
    // same number.
    map["id"] = static_cast<int>(entry.action);
    map["title"] = entry.title;
    map["enabled"] = entry.enabled;
    list.push_back(map);
  }
  return list;
}

void TileStatusPresenter::recompute(GameViewModel& vm) {
  const std::optional<HexCoordinate> selected = vm.selectedCoordinate();
  // Without a selection the card is emptied, so no text or button of the previous tile stays
  // behind.
  if (!selected) {
    clear();
    return;
  }
  const GameWorldEngine& engine = vm.engine();
  // All texts and buttons below come from this one local tile, so they agree with each other.
  const HexTile tile = peekTile(engine, *selected);
  const std::string local(GameWorldEngine::localPlayerID);
  const std::optional<std::string> ownerID = tile.ownership.ownerID();
  const std::int64_t reserve = vm.localPlayer().lrBalance;
  hasTile_ = true;
  title_ = QString::fromStdString(tile.displayTitle());
  std::vector<ActionEntry> actions;

  if (!ownerID) {
    owner_ = Wild;
    ownerText_ = QStringLiteral("Wild");
  } else if (*ownerID == local) {
    owner_ = Mine;
    ownerText_ = tile.isHomeBase ? QStringLiteral("Your Home Base") : QStringLiteral("Your tile");
  } else {
    owner_ = Rival;
    // Another player's chosen name: shown as plain text by the card.
    ownerText_ = QString::fromStdString(vm.effectiveDisplayName(*ownerID));
  }

  // Only an own tile shows its capacity: 7 of 20 reads "⬡ 7 / 20 LR", while a wild or rival tile
  // reads "⬡ 7 LR".
  if (owner_ == Mine) {
    const std::int64_t cap = engine.maxTileLRCapacity(tile.coordinate(), local);
    powerText_ = QStringLiteral("⬡ %1 / %2 LR").arg(qint64(tile.lr)).arg(qint64(cap));
  } else {
    powerText_ = QStringLiteral("⬡ %1 LR").arg(qint64(tile.lr));
  }

  // The parts go from structure to unit to terrain. The biome is added unconditionally, so a bare
  // beach tile reads just "Beach".
  QStringList details;
  if (tile.isHomeBase && tile.baseImprovement) {
    details << QString::fromUtf8(rawValue(*tile.baseImprovement).data());
  }
  if (tile.improvement) {
    details << QString::fromUtf8(rawValue(*tile.improvement).data()) + tierText(tile.structureTier);
  }
  if (tile.combatUnit) {
    details << QString::fromStdString(std::string(displayName(tile.combatUnit->type))) +
                   tierText(tile.combatUnit->tier);
  }
  details << PlacementCardPresenter::biomeShortName(tile.biome);
  detailText_ = details.join(QStringLiteral(" · "));

  switch (owner_) {
    case Wild: actions.push_back({Action::claim, QStringLiteral("Claim (-1 ⬡)"), vm.canClaimSelectedTile()}); break;
    case Mine: {
      // Reinforcing needs both a reserve and room below the capacity. At 20 of 20 the button stays
      // listed but disabled.
      const bool hasRoom = tile.lr < engine.maxTileLRCapacity(tile.coordinate(), local);
      actions.push_back({Action::reinforce, QStringLiteral("Reinforce +1"), reserve > 0 && hasRoom});
      // A home base is offered the Town Hall only, and never a Market or Spring, even once its
      // base improvement exists. Units are judged separately below, so a bare own tile that is not
      // the home base gets five actions: reinforce, two buildings and two units.
      if (tile.isHomeBase) {
        if (!tile.baseImprovement) actions.push_back({Action::buildTownHall, QStringLiteral("Build Town Hall"), true});
      } else if (!tile.improvement) {
        actions.push_back({Action::buildMarket, QStringLiteral("Build Market"), true});
        actions.push_back({Action::buildSpring, QStringLiteral("Build Spring"), true});
      }
      if (!tile.combatUnit) {
        actions.push_back({Action::trainVanguard, QStringLiteral("Train Vanguard"), true});
        actions.push_back({Action::trainArcher, QStringLiteral("Train Archer"), true});
      }
      break;
    }
    case Rival:
      // The attack is listed on every rival tile but enabled only when the view model finds a tile
      // to attack from.
      actions.push_back(
          {Action::attack, QStringLiteral("Attack"), vm.activeAttackSourceForSelectedTarget().has_value()});
      break;
  }
  setActions(std::move(actions));
}

void TileStatusPresenter::setActions(std::vector<ActionEntry> actions) {
  // Entries compare by id, title and enabled state, so a button that merely becomes enabled still
  // counts as a change.
  if (actions == actions_) return;
  actions_ = std::move(actions);
  Q_EMIT actionsChanged();
}

void TileStatusPresenter::clear() {
  hasTile_ = false;
  title_.clear();
  ownerText_.clear();
  powerText_.clear();
  detailText_.clear();
  // Wild doubles as the resting value, so hasTile is what tells an empty card from a wild tile.
  owner_ = Wild;
  setActions({});
}

void TileStatusPresenter::perform(int action) {
  GameViewModel* vm = viewModel();
  if (!vm) return;
  // The number is looked up rather than cast, so an unknown id or an action no longer offered does
  // nothing. The entry points into actions_, which setActions may replace, so it must not be used
  // once the command has run.
  const auto entry = std::find_if(actions_.begin(), actions_.end(),
                                  [&](const ActionEntry& e) { return static_cast<int>(e.action) == action; });
  // Only what the card offers, and only while it is enabled.
  if (entry == actions_.end() || !entry->enabled) return;
  switch (entry->action) {
    case Action::claim: vm->claimSelectedWildTile(); break;
    case Action::reinforce: vm->reinforceSelectedTile(1); break;
    case Action::buildMarket: vm->buildImprovementOnSelectedTile(static_cast<int>(RegionalImprovement::market)); break;
    case Action::buildSpring: vm->buildImprovementOnSelectedTile(static_cast<int>(RegionalImprovement::spring)); break;
    case Action::buildTownHall:
      vm->buildBaseImprovementOnSelectedTile(static_cast<int>(HomeBaseImprovement::townHall));
      break;
    case Action::trainVanguard: vm->trainUnitOnSelectedTile(static_cast<int>(CombatUnitType::vanguard)); break;
    case Action::trainArcher: vm->trainUnitOnSelectedTile(static_cast<int>(CombatUnitType::archer)); break;
    case Action::attack: vm->launchTacticalAttackOnSelectedTile(); break;
  }
  refresh();
}

void TileStatusPresenter::close() {
  // Clears the selection and not the card itself; recompute empties the card when it finds nothing
  // selected.
  if (GameViewModel* vm = viewModel()) vm->clearSelection();
}

}  // namespace tilora::app
