#pragma once
// What the selected tile's card holds: its header, every action on the tile
// with the section it sits in, whether it may run now and why not, the two
// swipe actions and the strike card's numbers. Built from the view model's
// reads (GameViewState) without storing a tile; the presenter publishes it
// and runs its actions, the QML only lays it out.
#include <optional>
#include <string>
#include <vector>

#include "app/viewmodel/game_view_state.hpp"
#include "core/clientmodels/inspector_swipe.hpp"
#include "core/dispatch/command_check.hpp"
#include "core/dispatch/command_offer.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_tile.hpp"

namespace tilora::app {

enum class InspectorTileKind { wild, wildWipedOut, own, rival, raider, ally };

// Where an action shows: the bar under the header, or a card of the drawer.
enum class InspectorSection { bar, structure, workshop, unit, abilities, strike, ally, troop, trade, tile };

enum class InspectorOp {
  grow,
  openBuild,
  openUnits,
  claim,
  growSource,
  settle,
  foothold,
  respawn,
  rePickBase,
  attack,
  declareWar,
  diplomacy,
  chooseSource,
  rangedShot,
  growAlly,
  lend,
  lendLess,
  lendMore,
  recall,
  buildImprovement,
  buildBase,
  upgradeStructure,
  demolish,
  train,
  upgradeUnit,
  dismissUnit,
  ability,
  cancelAim,
  siphon,
  hivePulse,
  workshopToggle,
  relocate,
  trade,
  bookmark,
  report,
  block,
};

struct InspectorAction {
  std::string key;  // stable name of the button ("grow", "train-archer")
  std::string title;
  InspectorSection section = InspectorSection::bar;
  InspectorOp op = InspectorOp::grow;
  bool enabled = true;
  // Why it is disabled, or a help line when it is enabled.
  std::string note;
  int arg = 0;                      // a structure, unit, variant or resource value
  std::optional<HexCoordinate> at;  // a source tile
  std::string text;                 // a faction, loan or direction
  bool selected = false;            // the chosen source, an active workshop resource
  // The command the action runs, built for the card's tile (for an aim, the
  // shot at its first target). The rules' check of it gave `enabled`, the
  // refusal and its words in `note`, and `preview`.
  std::optional<GameAction> command;
  // A command the action runs before its own: the declaration of war an
  // attack on a neutral owner opens. Checked together with `command`.
  std::optional<GameAction> firstCommand;
  // For an ask that never travels as a command (the respawn): the rule it
  // runs, checked as `command` is.
  std::optional<LocalRule> rule;
  std::optional<CommandPreview> preview;
  // The rules' refusal of the commands; `note` words it (inspector_reasons.hpp).
  std::optional<GameEngineError> refusal;
  // The structure, unit or shot the action names, for the words of its reason.
  std::string subject;
  bool operator==(const InspectorAction&) const = default;
};

struct InspectorHeader {
  std::string title;
  std::string ownerLine;
  std::string powerReadout;  // "7/10"
  double powerFraction = 0;
  std::string terrainLine;  // biome · resources · node
  std::string landmarkLine;
  std::vector<std::string> badges;
  std::string structureLine;
  std::string unitLine;
  bool operator==(const InspectorHeader&) const = default;
};

struct InspectorStrike {
  bool shown = false;
  std::optional<HexCoordinate> source;
  std::int64_t committedLR = 0;
  std::string oddsText;  // "75%"
  std::int64_t survivingEstimate = 0;
  // Why the rules would not take the attack; shown in place of the odds.
  std::string refusal;
  bool operator==(const InspectorStrike&) const = default;
};

// One side of the swipe: its words and look from the swipe rules, and for a
// side that acts on the world the core's offer, which decides whether the
// swipe runs and what it sends.
struct InspectorSwipeSide {
  TileInspectorSwipeDescriptor descriptor;
  std::optional<CommandOffer> offer;
  bool enabled = true;
  // The card's wording of the offer's refusal.
  std::string note;
  bool operator==(const InspectorSwipeSide&) const = default;
};

struct InspectorSwipe {
  std::optional<InspectorSwipeSide> right;
  std::optional<InspectorSwipeSide> left;
  bool operator==(const InspectorSwipe&) const = default;
};

struct InspectorCard {
  HexCoordinate at;
  InspectorTileKind kind = InspectorTileKind::wild;
  std::optional<std::string> ownerID;
  InspectorHeader header;
  std::vector<InspectorAction> actions;
  InspectorSwipe swipe;
  InspectorStrike strike;
  std::int64_t lendAmount = 0;
  std::string workshopLine;  // "Synth Workshop: Timber + Ore"

  const InspectorAction* action(std::string_view key) const;
  bool operator==(const InspectorCard&) const = default;
};

// What the card remembers between builds: the loan amount the player set.
struct InspectorCardInputs {
  std::optional<std::int64_t> lendAmount;
};

namespace inspector {

InspectorCard buildCard(const GameViewState& vm, HexCoordinate at, const InspectorCardInputs& inputs);

// The parts, one per tile state (inspector_own_actions.cpp,
// inspector_other_actions.cpp).
void addOwnActions(const GameViewState& vm, const HexTile& tile, InspectorCard& card);
void addWildActions(const GameViewState& vm, const HexTile& tile, InspectorCard& card);
void addRivalActions(const GameViewState& vm, const HexTile& tile, InspectorCard& card);
void addAllyActions(const GameViewState& vm, const HexTile& tile, const InspectorCardInputs& inputs, InspectorCard& card);
// Bookmark, report, block: every tile.
void addTileActions(const GameViewState& vm, const HexTile& tile, InspectorCard& card);

// The parts' shared helpers.
const std::string& localID();
InspectorAction makeAction(std::string key, std::string title, InspectorSection section, InspectorOp op);
// Greys the action with the reason.
void refuse(InspectorAction& action, std::string why);
// Gives the action its command and takes enabled, the refusal and the
// preview from the rules' check of it (after `first`, when given); the note
// of a refused one is the card's wording of the refusal.
// The action shows the offer the core worked out: its commands and their check.
void takesOffer(InspectorAction& action, const CommandOffer& offer);
void runsCommand(const GameWorldEngine& engine, InspectorAction& action, GameAction command,
                 std::optional<GameAction> first = std::nullopt);
// The same for a local rule.
void runsRule(const GameWorldEngine& engine, InspectorAction& action, LocalRule rule);

// A name as a button key: "Town Hall" becomes "townHall".
std::string keyName(std::string_view name);

// A raider camp's owner: a raider faction, or an id that names a camp (the
// sandbox's camps keep a rival's record, so the rules fight them as rivals).
bool isRaiderOwner(const GameWorldEngine& engine, const std::string& owner);
// An owner that is neither a computer faction nor a raider.
bool isOtherHuman(const GameWorldEngine& engine, const std::string& owner);

}  // namespace inspector

}  // namespace tilora::app
