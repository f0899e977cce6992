// The tile card's header, its kind, its swipe actions and the strike card's
// numbers; the actions come from the parts per tile state.
#include "app/screens/inspector/inspector_card.hpp"

#include <cctype>

#include "app/screens/inspector/inspector_reasons.hpp"
#include "app/screens/main/hud_card_presenter.hpp"
#include "app/ui/count_text.hpp"
#include "app/ui/tilora_layout.hpp"
#include "app/viewmodel/surface/tile_surface.hpp"
#include "core/engine/local_relation.hpp"
#include "core/model/player_state.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora::app {

// The first action with the key wins, so keys should be unique on a card. The pointer goes into
// `actions` and is lost once another action is added; null means the card has no such button.
const InspectorAction* InspectorCard::action(std::string_view key) const {
  for (const InspectorAction& a : actions) {
    if (a.key == key) return &a;
  }
  return nullptr;
}

namespace inspector {
namespace {

// The order of the tests decides the card: no owner, then the player, then raiders, then the
// relation. What none of them claims is a rival, so a neutral owner gets the rival card too.
InspectorTileKind kindOf(const GameViewState& vm, const HexTile& tile) {
  const std::optional<std::string> owner = tile.ownership.ownerID();
  if (!owner) return vm.tile().isPlayerWipedOut() ? InspectorTileKind::wildWipedOut : InspectorTileKind::wild;
  if (*owner == localID()) return InspectorTileKind::own;
  const GameWorldEngine& engine = std::as_const(vm).engine();
  // Raiders are sorted out before the relation is read, so a camp keeps the raider card whatever
  // relation is on record for it.
  if (isRaiderOwner(engine, *owner)) return InspectorTileKind::raider;
  // Allied cards go to those the rules keep from attacking: a pact, a trade
  // partner or a coalition.
  if (hasNonAggression(localRelationToward(engine, *owner))) return InspectorTileKind::ally;
  return InspectorTileKind::rival;
}

InspectorHeader headerOf(const GameViewState& vm, const HexTile& tile, InspectorTileKind kind) {
  InspectorHeader h;
  h.title = tile.displayTitle();
  switch (kind) {
    case InspectorTileKind::wild:
    case InspectorTileKind::wildWipedOut: h.ownerLine = "Wild"; break;
    case InspectorTileKind::own: h.ownerLine = tile.isHomeBase ? "Your Home Base" : "Your tile"; break;
    // The kinds left here all come from a tile with an owner, so the owner's id can be read
    // without a test. The kind passed in must therefore be the one kindOf() gave for this same
    // tile.
    default: h.ownerLine = vm.effectiveDisplayName(*tile.ownership.ownerID()); break;
  }
  // The owner's cap as the rules count it (its limit, its buildings).
  const std::int64_t cap =
      std::as_const(vm).engine().maxTileLRCapacity(tile.coordinate(), tile.ownership.ownerID());
  h.powerReadout = layout::capacityReadout(tile.lr, cap);
  h.powerFraction = layout::capacityFraction(tile.lr, cap);
  std::string terrain(shortName(tile.biome));
  const std::string resources = tile.naturalResources.summaryText();
  terrain += " · " + resources;
  if (tile.resourceNode) terrain += " · " + std::string(tile.resourceNode->displayName());
  h.terrainLine = terrain;
  if (tile.landmark) h.landmarkLine = tile.landmark->name + " · " + tile.landmark->bonusDescription;
  if (auto siege = tile.siegeBadgeText()) h.badges.push_back(*siege);
  if (auto neglect = tile.neglectBadgeText()) h.badges.push_back(*neglect);
  if (tile.starterShieldTurns > 0) h.badges.push_back("🛡️ Shielded: " + turnCountText(tile.starterShieldTurns));
  const bool allied = kind == InspectorTileKind::ally;
  if (tile.hasVisibleTrap(localID(), allied)) h.badges.push_back("🪤 Trap");
  // A home base with a base improvement shows that one, with its tier's effect. Any other tile,
  // and a home base without one, falls through to the ordinary improvement, which shows name and
  // tier only.
  if (tile.isHomeBase && tile.baseImprovement) {
    h.structureLine = std::string(displayName(*tile.baseImprovement)) + " T" + std::to_string(tile.structureTier) +
                      " · " + tierEffectSummary(*tile.baseImprovement, tile.structureTier);
  } else if (tile.improvement) {
    h.structureLine = std::string(displayName(*tile.improvement)) + " T" + std::to_string(tile.structureTier);
  }
  if (tile.combatUnit) {
    h.unitLine = std::string(displayName(tile.combatUnit->type)) + " T" + std::to_string(tile.combatUnit->tier) +
                 " · " + tierEffectSummary(tile.combatUnit->type, tile.combatUnit->tier);
  }
  return h;
}

TileInspectorSwipeContext swipeContextOf(const GameViewState& vm, const HexTile& tile, InspectorTileKind kind,
                                         const std::optional<HexTile>& source) {
  const GameWorldEngine& engine = std::as_const(vm).engine();
  const std::optional<std::string> owner = tile.ownership.ownerID();
  TileInspectorSwipeContext c;
  c.tileCoordinate = tile.coordinate();
  c.isOwnedByPlayer = kind == InspectorTileKind::own;
  c.isWild = !owner;
  // Rival here means any owner other than the player, so allies and raiders count as well; the
  // relation and the raider flag tell them apart.
  c.isRivalOwned = owner && *owner != localID();
  c.isRaiderFaction = kind == InspectorTileKind::raider;
  c.ownerID = c.isRivalOwned ? owner : std::nullopt;
  if (c.isRivalOwned) c.relation = localRelationToward(engine, *owner);
  c.distanceToOwned = vm.distanceToOwnedRegion(tile.coordinate());
  c.tileLR = tile.lr;
  c.maxTileLRCapacity = engine.maxTileLRCapacity(tile.coordinate(), owner);
  c.playerReserveLR = vm.localPlayer().lrBalance;
  // Any structure, home-base buildings included.
  c.hasImprovement = tile.hasAnyStructure();
  c.structureTier = tile.structureTier;
  c.isPlayerWipedOut = kind == InspectorTileKind::wildWipedOut;
  // The view model's answer is about the selected tile, not the `tile` passed in, so the card has
  // to be built for the selection.
  c.canClaimSelectedTile = c.isWild && vm.canClaimSelectedTile();
  // Without a source, as on the player's own tiles, both source fields stay empty.
  if (source) {
    c.activeAttackSourceCoordinate = source->coordinate();
    c.activeAttackSourceAvailableLR = attackCommitFrom(engine, source->coordinate());
  }
  c.isBookmarked = vm.bookmark(tile.coordinate()).has_value();
  c.canBookmark = vm.tile().canBookmark(tile.coordinate());
  return c;
}

// The side with the core's offer behind it, where it acts on the world.
std::optional<InspectorSwipeSide> swipeSideOf(const GameWorldEngine& engine,
                                              const std::optional<TileInspectorSwipeDescriptor>& descriptor) {
  // A side without a descriptor stays absent rather than becoming a disabled one.
  if (!descriptor) return std::nullopt;
  namespace K = tileInspectorSwipeActionKind;
  // A side starts enabled and without an offer. One that sends nothing to the world, whose kind
  // matches none of the branches below, leaves the function that way.
  InspectorSwipeSide side{*descriptor, std::nullopt, true, {}};
  // The button of the bar that runs the same, for the words of a refusal.
  InspectorOp op = InspectorOp::attack;
  if (const auto* attack = std::get_if<K::Attack>(&descriptor->kind)) {
    side.offer = attackOffer(engine, localID(), attack->source, attack->target);
    // The amount on the label is the one the attack commits.
    if (const auto* sent = side.offer->command ? side.offer->command->as<GameAction::LaunchTacticalAttack>() : nullptr) {
      side.descriptor.title = "Attack (" + std::to_string(sent->committedLR) + ")";
    }
  } else if (const auto* war = std::get_if<K::DeclareWar>(&descriptor->kind)) {
    // Declaring war by swipe uses the same offer as an attack, but keeps its own title, without an
    // amount.
    side.offer = attackOffer(engine, localID(), war->source, war->target);
  } else if (const auto* claim = std::get_if<K::ClaimWild>(&descriptor->kind)) {
    side.offer = claimOffer(engine, localID(), claim->source, claim->target);
    op = InspectorOp::claim;
  } else if (const auto* pour = std::get_if<K::PourOneLR>(&descriptor->kind)) {
    side.offer = reinforceOffer(engine, localID(), pour->tile, 1);
    op = InspectorOp::grow;
  }
  // A side that was not accepted is disabled even when the check names no refusal; it then has no
  // note.
  if (side.offer && !side.offer->accepted()) {
    side.enabled = false;
    if (side.offer->check.refusal) {
      // reasonFor() words a refusal for an action, and a swipe side is none, so a throwaway one
      // carries the title and the op. It never reaches the card.
      const InspectorAction probe = makeAction("swipe", descriptor->title, InspectorSection::bar, op);
      side.note = reasonFor(*side.offer->check.refusal, probe);
    }
  }
  return side;
}

}  // namespace

// The string is built once, on the first call, so the reference stays good and comparisons with
// owner ids need no new string each time.
const std::string& localID() {
  static const std::string id(GameWorldEngine::localPlayerID);
  return id;
}

// Fields not given here keep their defaults, so a new action is enabled until refuse() or a check
// says otherwise.
InspectorAction makeAction(std::string key, std::string title, InspectorSection section, InspectorOp op) {
  InspectorAction a;
  a.key = std::move(key);
  a.title = std::move(title);
  a.section = section;
  a.op = op;
  return a;
}

// This replaces any help line already in the note. It leaves `refusal` alone, so callers that have
// one from the rules store it themselves.
void refuse(InspectorAction& action, std::string why) {
  action.enabled = false;
  action.note = std::move(why);
}

std::string keyName(std::string_view name) {
  std::string out;
  bool upper = false;
  for (char c : name) {
    if (c == ' ') {
      // A space only marks the next letter for a capital, and only once something was written.
      // Leading spaces vanish and a run of them counts as one: " Town  hall" becomes "townHall".
      upper = !out.empty();
      continue;
    }
    // The cast is needed because tolower and toupper are undefined for negative values, which a
    // plain char can hold outside ASCII.
    const auto u = static_cast<unsigned char>(c);
    // The first letter is lowered, one after a space is raised, and the rest keep their case.
    out.push_back(static_cast<char>(out.empty() ? std::tolower(u) : upper ? std::toupper(u) : c));
    upper = false;
  }
  return out;
}

namespace {

// Enabled, the refusal and its words, or the preview, from the rules' check.
void takesCheck(InspectorAction& action, const CommandCheck& check) {
  // An accepted check leaves the note as it was, so a caller sets its help line first and loses it
  // only to a refusal. Whatever the refusal's words need from the action, such as its subject,
  // must also be set before.
  if (check.refusal) {
    refuse(action, reasonFor(*check.refusal, action));
    action.refusal = check.refusal;
  } else {
    action.preview = check.preview;
  }
}

}  // namespace

void runsCommand(const GameWorldEngine& engine, InspectorAction& action, GameAction command,
                 std::optional<GameAction> first) {
  // The check runs before the commands are moved into the action, as they are empty shells
  // afterwards. With a `first`, the two are checked as a sequence, so an attack can be judged with
  // its war declared.
  const CommandCheck check = first ? checkCommand(engine, *first, command) : checkCommand(engine, command);
  action.command = std::move(command);
  action.firstCommand = std::move(first);
  takesCheck(action, check);
}

void runsRule(const GameWorldEngine& engine, InspectorAction& action, LocalRule rule) {
  const CommandCheck check = checkLocalRule(engine, rule);
  action.rule = std::move(rule);
  takesCheck(action, check);
}

// The check comes ready with the offer, so the rules are not asked again. Both commands may be
// empty here.
void takesOffer(InspectorAction& action, const CommandOffer& offer) {
  action.command = offer.command;
  action.firstCommand = offer.firstCommand;
  takesCheck(action, offer.check);
}

// Either sign is enough: the engine's own record or the form of the id.
bool isRaiderOwner(const GameWorldEngine& engine, const std::string& owner) {
  return engine.isRaiderFaction(owner) || GameWorldEngine::hasRaiderFactionID(owner);
}

bool isOtherHuman(const GameWorldEngine& engine, const std::string& owner) {
  return owner != localID() && !isRaiderOwner(engine, owner) && !engine.aiFactions().contains(owner);
}

InspectorCard buildCard(const GameViewState& vm, HexCoordinate at, const InspectorCardInputs& inputs) {
  // The card works on its own copy of the tile, and every part below reads that copy. The kind
  // comes next because the header, the swipe and the choice of parts depend on it.
  const HexTile tile = HudCardPresenter::peekTile(std::as_const(vm).engine(), at);
  InspectorCard card;
  card.at = at;
  card.kind = kindOf(vm, tile);
  card.ownerID = tile.ownership.ownerID();
  card.header = headerOf(vm, tile, card.kind);
  // The source a claim, an attack or a loan starts from: only for tiles
  // that are not one's own.
  std::optional<HexTile> source;
  if (card.kind != InspectorTileKind::own) source = vm.tile().activeAttackSourceForSelectedTarget();
  const TileInspectorSwipeActions swipe =
      TileInspectorSwipeResolver::resolve(swipeContextOf(vm, tile, card.kind, source));
  // The order follows the fields of InspectorSwipe, right before left.
  card.swipe = {swipeSideOf(std::as_const(vm).engine(), swipe.right),
                swipeSideOf(std::as_const(vm).engine(), swipe.left)};
  switch (card.kind) {
    case InspectorTileKind::own: addOwnActions(vm, tile, card); break;
    case InspectorTileKind::wild:
    case InspectorTileKind::wildWipedOut: addWildActions(vm, tile, card); break;
    case InspectorTileKind::rival:
    case InspectorTileKind::raider: addRivalActions(vm, tile, card); break;
    case InspectorTileKind::ally: addAllyActions(vm, tile, inputs, card); break;
  }
  // These come last, so they close the list of actions on every kind of tile.
  addTileActions(vm, tile, card);
  return card;
}

}  // namespace inspector
}  // namespace tilora::app
