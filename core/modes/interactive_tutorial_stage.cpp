/*
 * Gives the tutorial's stages their order, wording and reserve floor, and reads them back from
 * stored numbers. The enum's consecutive numbers carry the order: one range-checked conversion
 * turns a number into a stage, and both the step to the next stage and the JSON decoder go through
 * it. The text, icon and reserve lookups are plain switches that keep no state. A new stage needs
 * a number in play order, a wider range check, an entry in the case list and a branch in every
 * switch.
 */
#include "core/modes/interactive_tutorial_stage.hpp"

#include <string>

namespace tilora {

using Stage = InteractiveTutorialStage;

namespace interactiveTutorialStage {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<InteractiveTutorialStage>& allCases() {
  static const std::vector<Stage> cases = {Stage::placeHomeBase,      Stage::stackHomeBase,
                                           Stage::claimWildTile,      Stage::buildEconomyToy,
                                           Stage::defeatBorderRaider, Stage::rangedStrikeRaider,
                                           Stage::completed};
  return cases;
}

std::optional<InteractiveTutorialStage> fromRawValue(std::int64_t rawValue) {
  // The check has to come before the cast: the enum type can hold any int, so 0 or 8 would
  // otherwise become a stage that no switch handles.
  if (rawValue < 1 || rawValue > 7) return std::nullopt;
  return static_cast<Stage>(rawValue);
}

}  // namespace interactiveTutorialStage

std::int64_t rawValue(InteractiveTutorialStage stage) { return static_cast<std::int64_t>(stage); }

std::int64_t id(InteractiveTutorialStage stage) { return rawValue(stage); }

std::optional<InteractiveTutorialStage> nextStage(InteractiveTutorialStage stage) {
  // Stage 6 still leads to 7, `completed`, and the chain ends there.
  if (stage == Stage::completed) return std::nullopt;
  return interactiveTutorialStage::fromRawValue(rawValue(stage) + 1);
}

std::string_view shortTitle(InteractiveTutorialStage stage) {
  switch (stage) {
    case Stage::placeHomeBase: return "Place your Home Base";
    case Stage::stackHomeBase: return "Grow your base";
    case Stage::claimWildTile: return "Claim a Wild Tile";
    case Stage::buildEconomyToy: return "Build a Structure";
    case Stage::defeatBorderRaider: return "Capture the Raider Tile";
    case Stage::rangedStrikeRaider: return "Train & Strike";
    case Stage::completed: return "Ready for Tilora!";
  }
  // Reached only by a value outside the enum. Leaving out a default branch lets compilers that
  // check enum switches warn when a new stage has no text.
  return {};
}

std::string_view systemIcon(InteractiveTutorialStage stage) {
  switch (stage) {
    case Stage::placeHomeBase: return "house.fill";
    case Stage::stackHomeBase: return "square.stack.3d.up.fill";
    case Stage::claimWildTile: return "arrow.up.right.circle.fill";
    case Stage::buildEconomyToy: return "hammer.fill";
    case Stage::defeatBorderRaider: return "flame.fill";
    case Stage::rangedStrikeRaider: return "scope";
    case Stage::completed: return "checkmark.seal.fill";
  }
  return {};
}

// The amounts in these texts and in the hints, such as 4 LR or 6+ LR, are typed out, so a change
// to the game's numbers has to be carried into them by hand.
std::string_view oneLinePrompt(InteractiveTutorialStage stage) {
  switch (stage) {
    case Stage::placeHomeBase: return "Tap any hex on the map to pick a spot, then press \"Build Base Here\".";
    case Stage::stackHomeBase: return "Tap your Home Base tile and press \"Grow\" until it reaches 4 LR.";
    case Stage::claimWildTile:
      return "Drag from your Home Base to the highlighted Wild tile, or select it and tap \"Claim\".";
    case Stage::buildEconomyToy: return "Grow an owned tile to 6+ LR, tap \"Build\", and place a Market or Spring.";
    case Stage::defeatBorderRaider:
      return "Grow your border tile high, then drag onto the red Raider tile or tap \"Attack\".";
    case Stage::rangedStrikeRaider:
      return "Select your captured tile, switch to Units, train an Archer, Beam, or Artillery, and strike the "
             "distant Raider.";
    case Stage::completed:
      return "You've mastered placing your base, growing, claiming, building, combat units, and ranged strikes.";
  }
  return {};
}

std::string_view optionalHint(InteractiveTutorialStage stage) {
  switch (stage) {
    case Stage::placeHomeBase:
      return "Pan the map or tap a nearby hex to move the golden preview before confirming your Home Base.";
    case Stage::stackHomeBase:
      return "Tap or hold \"Grow\" to pour +1 LR from your Reserve bar at the top until your Home Base reaches 4 LR.";
    case Stage::claimWildTile: return "Expanding sends your stack forward and leaves 1 LR behind to hold your Home Base.";
    case Stage::buildEconomyToy:
      return "Building uses 5 LR from a 6+ LR stack (leaving 1 LR) and boosts your Reserve LR income.";
    case Stage::defeatBorderRaider: return "More LR than the 2 LR Raider raises your win odds up to 100%.";
    case Stage::rangedStrikeRaider:
      return "Units train with Reserve LR! Archer fires a Volley using 1 Reserve LR; Beam and Artillery fire using "
             "your tile stack (2+ LR).";
    case Stage::completed:
      return "Jump into the live world anytime\u2014you can replay this tutorial from the Home Menu.";
  }
  return {};
}

// A floor, not a grant: on claimWildTile a reserve of 3 is topped up by 2 to reach 5, while a
// reserve of 9 stays as it is.
std::int64_t minimumSafeReserveLR(InteractiveTutorialStage stage) {
  switch (stage) {
    case Stage::placeHomeBase: return 6;
    case Stage::stackHomeBase: return 6;
    case Stage::claimWildTile: return 5;
    case Stage::buildEconomyToy: return 12;
    case Stage::defeatBorderRaider: return 12;
    case Stage::rangedStrikeRaider: return 16;
    // Zero means that no top-up is due once the tutorial is done.
    case Stage::completed: return 0;
  }
  return 0;
}

InteractiveTutorialStage JsonCodec<InteractiveTutorialStage>::decode(const Json& j) {
  const auto raw = JsonCodec<std::int64_t>::decode(j);
  const auto stage = interactiveTutorialStage::fromRawValue(raw);
  // A stored 8 is a valid integer but no stage, so reading fails with an error that names the 8
  // instead of falling back to some default stage.
  if (!stage) {
    std::string reason = "no InteractiveTutorialStage with raw value ";
    reason.append(std::to_string(raw));
    throw JsonDecodingError(std::move(reason));
  }
  return *stage;
}

}  // namespace tilora
