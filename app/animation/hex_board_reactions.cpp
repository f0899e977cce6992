// HexBoardAnimationEngine's reactions to the game: the effect of each
// presentation event, and the comparison of successive boards that animates
// what changed without an event. Event animations mark their tiles for
// 1.2 s and copy them into the known board, so the next board comparison
// does not play the same change twice.
#include <algorithm>
#include <cstdlib>

#include "app/animation/hex_board_animation_engine.hpp"
#include "core/model/resource_node.hpp"
#include "core/model/shop_catalog.hpp"

namespace tilora::app {
namespace {

using Event = GamePresentationEvent;

constexpr const char* kCyan = "#00E5FF";
constexpr const char* kRed = "#E63946";
constexpr const char* kTeal = "#2EC4B6";
constexpr const char* kAmber = "#F59E0B";
constexpr const char* kGrey = "#94A3B8";

// The number keeps its own sign, so a negative value needs no prefix. plusLR and minusLR put
// theirs in front unconditionally and expect a magnitude: minusLR(5) gives "-5 ⬡".
std::string lrLabel(std::int64_t n) { return std::to_string(n) + " ⬡"; }
std::string plusLR(std::int64_t n) { return "+" + lrLabel(n); }
std::string minusLR(std::int64_t n) { return "-" + lrLabel(n); }

std::string unitColor(CombatUnitType unit) {
  switch (unit) {
    case CombatUnitType::vanguard:
      return kCyan;
    case CombatUnitType::archer:
    case CombatUnitType::medic:
      return kTeal;
    case CombatUnitType::siphon:
      return kAmber;
    case CombatUnitType::beam:
      return "#38BDF8";
    case CombatUnitType::artillery:
      return "#EF4444";
  }
  // Reached only by a value outside the cases above. With no default case, a compiler that warns
  // about unhandled enumerators can point here when a unit type is added.
  return kCyan;
}

// A resource's own accent, as the market's tokens show it.
std::string premiumColor(PremiumResourceType resource) {
  // An empty accent falls back to amber, so the effects still receive a colour.
  const std::string_view hex = accentColorHex(resource);
  return hex.empty() ? std::string(kAmber) : std::string(hex);
}

std::string rangedColor(RangedAttackKind kind) {
  switch (kind) {
    case RangedAttackKind::directionalBeam:
      return "#38BDF8";
    case RangedAttackKind::directionalBeamExplode:
      return "#F97316";
    case RangedAttackKind::mortar:
      return "#EF4444";
    case RangedAttackKind::archerVolley:
      return kTeal;
  }
  return kTeal;
}

// Gives no value both for a null board and for a tile the board lacks, so callers can tell
// "unknown" from a real LR of 0 and choose their own fallback.
std::optional<std::int64_t> lrIn(const TileMap* tiles, HexCoordinate at) {
  if (!tiles) return std::nullopt;
  if (const HexTile* tile = tiles->find(at)) return tile->lr;
  return std::nullopt;
}

// A tile's structure: a regional improvement or a home-base building.
struct StructureKey {
  // Keeps the two enums apart: an improvement and a base improvement may share the same integer,
  // and without the family they would compare as the same structure.
  int family = 0;
  int kind = 0;
  bool operator==(const StructureKey&) const = default;
};

// The regional improvement wins if both are set. structureName tests in the same order, so the
// label names the structure that was compared.
std::optional<StructureKey> structureOf(const HexTile& tile) {
  if (tile.improvement) return StructureKey{0, int(*tile.improvement)};
  if (tile.baseImprovement) return StructureKey{1, int(*tile.baseImprovement)};
  return std::nullopt;
}

std::string structureName(const HexTile& tile) {
  if (tile.improvement) return std::string(displayName(*tile.improvement));
  if (tile.baseImprovement) return std::string(displayName(*tile.baseImprovement));
  return {};
}

}  // namespace

// Visitor for one presentation event, with an overload for each event type. It is built for a
// single std::visit call and holds references to the caller's player IDs, so it must not outlive
// that call. Most overloads go through touching, which ties an effect to the marking and copying
// of its tiles; the ones that show something at the home base skip that step.
struct HexBoardAnimationEngine::EventReactions {
  HexBoardAnimationEngine& e;
  const std::string& localID;
  const std::optional<std::string>& remoteID;
  std::optional<HexCoordinate> home;
  // The caller's board, which may be null. The handlers treat it as already holding the event's
  // result and work back to the earlier heights from it.
  const TileMap* current;

  // The remote ID counts as the same player as the local one, because events may name the player
  // by either.
  bool mine(const std::string& playerID) const { return playerID == localID || (remoteID && playerID == *remoteID); }
  const char* mineOr(const std::string& playerID, const char* yes, const char* no) const {
    return mine(playerID) ? yes : no;
  }
  void label(HexCoordinate at, const std::string& text, const std::string& color) {
    e.triggerFloatingYield(at, text, color);
  }
  void labelHome(const std::string& text, const std::string& color) {
    // Without a known home base the label is dropped; shockHome does the same with its shockwave.
    if (home) label(*home, text, color);
  }
  void shockHome(const std::string& color, double duration) {
    if (home) e.addShockwave(*home, color, duration);
  }
  // The tile's LR on the known board, which is the value before the event as long as this is
  // called inside an effect; touching overwrites that board right afterwards.
  std::optional<std::int64_t> baselineLR(HexCoordinate at) const {
    if (const HexTile* tile = e.lastKnownTiles_.find(at)) return tile->lr;
    return std::nullopt;
  }
  // Marks the tiles, plays the effect, then copies the tiles into the known board.
  template <class Effect>
  void touching(const std::vector<HexCoordinate>& tiles, Effect effect) {
    e.markRecentlyAnimated(tiles);
    // The effect must run between the two steps: copying first would make baselineLR return the
    // new LR, and springs that start from it would have no distance to travel.
    effect();
    e.syncSynchronizedTiles(tiles, current);
  }

  void operator()(const Event::TileReinforced& ev) {
    touching({ev.coord}, [&] {
      const char* color = mineOr(ev.playerID, kCyan, kRed);
      // The target is held at 0 or above. An event with a delta of 0 still sets the spring, but
      // gets neither shockwave nor label.
      e.setHeightSpring(ev.coord, double(ev.oldLR), double(std::max<std::int64_t>(ev.newLR, 0)),
                        ev.deltaLR > 0 ? 1.1 : -0.6, true);
      if (ev.deltaLR > 0) {
        e.addShockwave(ev.coord, color, 0.55);
        label(ev.coord, plusLR(ev.deltaLR), color);
      } else if (ev.deltaLR < 0) {
        // lrLabel rather than minusLR, since the delta is already negative: -5 reads "-5 ⬡".
        label(ev.coord, lrLabel(ev.deltaLR), kRed);
      }
    });
  }

  void operator()(const Event::WildTileClaimed& ev) {
    std::vector<HexCoordinate> tiles{ev.target};
    if (ev.source) tiles.push_back(*ev.source);
    touching(tiles, [&] {
      e.triggerClaim(ev.source, ev.target, int(ev.transferredLR), mineOr(ev.playerID, kCyan, kRed));
      if (ev.source) {
        // The board already shows the source after payment, so the start is rebuilt by adding the
        // transfer back: 7 left and 3 transferred animates from 10 down to 7.
        if (auto s = lrIn(current, *ev.source)) e.setHeightSpring(*ev.source, double(*s + ev.transferredLR), double(*s), 0);
      }
    });
  }

  void operator()(const Event::FriendlyLRTransferred& ev) {
    touching({ev.source, ev.target}, [&] {
      const char* color = mineOr(ev.playerID, kTeal, kRed);
      // A transfer onto the same tile has no path to fly, so only the shockwave, height and label
      // play.
      if (ev.source != ev.target) {
        e.addProjectile(ev.source, ev.target, ProjectileKind::transfer, int(std::max<std::int64_t>(ev.movedLR, 1)),
                        color, 0.4);
      }
      e.addShockwave(ev.target, color, 0.48);
      // Without a known tile the old height is derived from the event and held at 1 or more: a new
      // LR of 12 after moving 5 starts at 7, and after moving 12 starts at 1.
      const double from =
          double(baselineLR(ev.target).value_or(std::max<std::int64_t>(ev.newTargetLR - ev.movedLR, 1)));
      // The board's value takes precedence over the event's, as it may already include later
      // changes; the spring then ends where the tile really stands.
      const std::int64_t reached = lrIn(current, ev.target).value_or(ev.newTargetLR);
      e.setHeightSpring(ev.target, from, double(std::max<std::int64_t>(reached, 1)), 1.0, true);
      if (auto s = lrIn(current, ev.source)) {
        e.setHeightSpring(ev.source, double(*s + ev.movedLR), double(std::max<std::int64_t>(*s, 1)), 0);
      } else if (auto l = baselineLR(ev.source)) {
        // With the source absent from the current board, the known board supplies the start and
        // the move is subtracted instead: 9 known and 4 moved animates from 9 to 5.
        e.setHeightSpring(ev.source, double(*l), double(std::max<std::int64_t>(*l - ev.movedLR, 1)), 0);
      }
      if (ev.movedLR >= 1) label(ev.target, plusLR(ev.movedLR), color);
    });
  }

  void operator()(const Event::TacticalAttackResolved& ev) {
    const CombatResolution& r = ev.resolution;
    touching({r.sourceTile, r.targetTile}, [&] {
      e.triggerAttack(r.sourceTile, r.targetTile, r.attackerWon);
      // If the target is not on the known board, the start falls back to the event's new LR, so
      // the spring has no travel when the current board agrees with it.
      const double from = double(baselineLR(r.targetTile).value_or(ev.newTargetLR));
      const std::int64_t reached = lrIn(current, r.targetTile).value_or(ev.newTargetLR);
      e.setHeightSpring(r.targetTile, from, double(std::max<std::int64_t>(reached, 0)), 0);
      // Adds the committed LR back to get the height before the attack: 4 left after committing 6
      // falls from 10 to 4.
      if (auto s = lrIn(current, r.sourceTile)) {
        e.setHeightSpring(r.sourceTile, double(*s + r.committedLR), double(*s), 0);
      }
    });
  }

  void operator()(const Event::StructureBuilt& ev) {
    touching({ev.coord}, [&] {
      e.triggerStructureBuild(ev.coord);
      label(ev.coord, "🏗️ " + std::string(displayName(ev.improvement)), kAmber);
    });
  }

  void operator()(const Event::StructureUpgraded& ev) { upgraded(ev.coord, ev.newTier); }
  void operator()(const Event::BaseStructureUpgraded& ev) { upgraded(ev.coord, ev.newTier); }
  void upgraded(HexCoordinate at, std::int64_t tier) {
    touching({at}, [&] {
      e.triggerStructureBuild(at);
      label(at, "⬆️ Tier " + std::to_string(tier), kAmber);
    });
  }

  void operator()(const Event::StructureDemolished& ev) {
    demolished(ev.coord, "Demolished " + std::string(displayName(ev.previousImprovement)));
  }
  void operator()(const Event::BaseStructureDemolished& ev) {
    demolished(ev.coord, "Demolished " + std::string(displayName(ev.previousImprovement)));
  }
  // Shared by both demolition events and by unit dismissal, which differ only in their text.
  void demolished(HexCoordinate at, const std::string& text) {
    touching({at}, [&] {
      e.addShockwave(at, kGrey, 0.55);
      label(at, text, kGrey);
    });
  }

  void operator()(const Event::BaseStructureBuilt& ev) {
    touching({ev.coord}, [&] {
      e.triggerStructureBuild(ev.coord);
      label(ev.coord, "🏛️ " + std::string(displayName(ev.improvement)), kAmber);
    });
  }

  void operator()(const Event::UnitTrained& ev) {
    touching({ev.coord}, [&] {
      e.triggerStructureBuild(ev.coord);
      e.addShockwave(ev.coord, kTeal, 0.55);
      label(ev.coord, "+" + std::string(displayName(ev.unitType)), kTeal);
    });
  }

  void operator()(const Event::UnitUpgraded& ev) {
    touching({ev.coord}, [&] {
      e.triggerStructureBuild(ev.coord);
      e.addShockwave(ev.coord, kAmber, 0.55);
      label(ev.coord, "⬆️ " + std::string(displayName(ev.unitType)) + " T" + std::to_string(ev.newTier), kAmber);
    });
  }

  void operator()(const Event::UnitDismissed& ev) {
    demolished(ev.coord, "Dismissed " + std::string(displayName(ev.previousUnit)));
  }

  void operator()(const Event::UnitAbilityUsed& ev) {
    std::vector<HexCoordinate> tiles{ev.source};
    if (ev.target) tiles.push_back(*ev.target);
    touching(tiles, [&] {
      const std::string color = unitColor(ev.unitType);
      e.addShockwave(ev.source, color, 0.48);
      if (ev.target) {
        // The projectile needs a positive amount whatever the sign of the change: -7 gives 7, and
        // an ability without an LR change gives 1.
        const int amount = int(std::max<std::int64_t>(std::llabs(ev.lrDelta), 1));
        switch (ev.unitType) {
          case CombatUnitType::siphon:
            // The siphon's projectile flies from the target back to the unit, the reverse of the
            // other units, because it draws LR in.
            e.addProjectile(*ev.target, ev.source, ProjectileKind::siphon, amount, color, 0.46);
            break;
          case CombatUnitType::archer:
            e.addProjectile(ev.source, *ev.target, ProjectileKind::archerVolley, amount, color, 0.36);
            break;
          default:
            e.addProjectile(ev.source, *ev.target, ProjectileKind::reinforce, amount, color, 0.38);
            break;
        }
        e.addShockwave(*ev.target, color, 0.48);
      }
      if (ev.lrDelta != 0) {
        // The change is shown over the target, or over the source when the ability has no target.
        // A change of 0 shows the ability's name over the source instead, if the unit has one.
        label(ev.target.value_or(ev.source), ev.lrDelta > 0 ? plusLR(ev.lrDelta) : lrLabel(ev.lrDelta), color);
      } else if (auto ability = activeAbilityName(ev.unitType)) {
        label(ev.source, "✨ " + std::string(*ability), color);
      }
    });
  }

  void operator()(const Event::LRSent& ev) {
    // The sender is tested first, so a transfer between the player's local and remote IDs shows as
    // a loss. Transfers between other players show nothing.
    if (mine(ev.senderID)) {
      labelHome(minusLR(ev.amount), kAmber);
    } else if (mine(ev.recipientID)) {
      labelHome(plusLR(ev.amount), kTeal);
    }
  }

  void operator()(const Event::SettlerFounded& ev) {
    touching({ev.coord}, [&] {
      e.triggerStructureBuild(ev.coord);
      // The tile rises from 0 to its present LR, at least 1. Without a board to read that LR from,
      // only the build effect and the label play.
      if (auto l = lrIn(current, ev.coord)) e.setHeightSpring(ev.coord, 0, double(std::max<std::int64_t>(*l, 1)), 1.1);
      label(ev.coord, "⛺️ Settled!", kAmber);
    });
  }

  void operator()(const Event::StrideStepRecorded& ev) {
    touching({ev.coord}, [&] {
      // An automatic claim takes precedence: its claim effect replaces the label for earned LR, so
      // a step never plays both.
      if (ev.autoClaimed) {
        e.triggerClaim(std::nullopt, ev.coord, 1, mineOr(ev.playerID, kTeal, kRed));
      } else if (ev.lrEarned > 0) {
        label(ev.coord, plusLR(ev.lrEarned), mineOr(ev.playerID, kTeal, kAmber));
      }
    });
  }

  void operator()(const Event::YieldStreamed& ev) {
    touching({ev.coord}, [&] {
      // LR and resources are tested separately, so a yield carrying both puts two labels on the
      // tile.
      if (ev.lrDelta > 0) label(ev.coord, plusLR(ev.lrDelta), mineOr(ev.playerID, kCyan, kAmber));
      if (!ev.resources.isEmpty()) label(ev.coord, "+" + ev.resources.summaryText(), kTeal);
    });
  }

  void operator()(const Event::SiphonDrained& ev) {
    touching({ev.source, ev.target}, [&] {
      e.addProjectile(ev.target, ev.source, ProjectileKind::siphon, int(ev.amount), kAmber, 0.48);
      e.addShockwave(ev.source, kAmber, 0.55);
      label(ev.target, minusLR(ev.amount), kRed);
      label(ev.source, plusLR(ev.amount), kAmber);
      // The board holds the drained LR, so the amount is added back for the start: 12 left after
      // losing 3 falls from 15 to 12.
      if (auto l = lrIn(current, ev.target)) {
        e.setHeightSpring(ev.target, double(*l + ev.amount), double(std::max<std::int64_t>(*l, 0)), 0);
      }
    });
  }

  void operator()(const Event::SiegeAttritionTicked& ev) {
    touching(ev.coords, [&] {
      // Caps the effects at six tiles so that a large siege does not flood the board. All the
      // tiles are still marked and copied by touching: with ten tiles, six animate and the other
      // four change without a loss label in the next comparison.
      const std::size_t shown = std::min<std::size_t>(ev.coords.size(), 6);
      for (std::size_t i = 0; i < shown; ++i) {
        const HexCoordinate at = ev.coords[i];
        e.addShockwave(at, kRed, 0.55);
        label(at, "-" + std::to_string(ev.damagePerTile) + " 🛡️", kRed);
        if (auto l = lrIn(current, at)) {
          e.setHeightSpring(at, double(*l + ev.damagePerTile), double(std::max<std::int64_t>(*l, 0)), 0);
        }
      }
    });
  }

  void operator()(const Event::QuestCompleted& ev) {
    shockHome(kAmber, 0.55);
    // The shockwave plays for any completed quest, but a reward below 1 gets no label.
    if (ev.rewardLR >= 1) labelHome("🏆 " + plusLR(ev.rewardLR), kAmber);
  }

  void operator()(const Event::RangedAttackFired& ev) {
    std::vector<HexCoordinate> tiles{ev.source};
    // A tile listed twice does no harm, since marking and copying it again leaves the same result.
    tiles.insert(tiles.end(), ev.affectedCoords.begin(), ev.affectedCoords.end());
    touching(tiles, [&] {
      switch (ev.kind) {
        case RangedAttackKind::directionalBeam:
          e.triggerBeamStrike(ev.source, ev.target, ev.rayCoords, false, {}, std::string("#38BDF8"));
          break;
        case RangedAttackKind::directionalBeamExplode: {
          std::vector<HexCoordinate> splash;
          for (const HexCoordinate& c : ev.affectedCoords) {
            // The target is passed to the strike on its own, so it is left out of the splash to
            // keep it from being listed twice.
            if (c != ev.target) splash.push_back(c);
          }
          e.triggerBeamStrike(ev.source, ev.target, ev.rayCoords, true, splash, std::string("#F97316"));
          break;
        }
        case RangedAttackKind::mortar:
          e.triggerMortarStrike(ev.source, ev.target, int(ev.damageDealt), "#EF4444");
          break;
        case RangedAttackKind::archerVolley:
          e.addProjectile(ev.source, ev.target, ProjectileKind::archerVolley, int(ev.damageDealt), kTeal, 0.36);
          e.addShockwave(ev.target, kTeal, 0.44);
          break;
      }
      // Shared by all kinds, so a new kind gets its damage label even before it has an effect of
      // its own in the switch.
      label(ev.target, minusLR(ev.damageDealt), rangedColor(ev.kind));
    });
  }

  void operator()(const Event::AlliedTroopsLoaned& ev) {
    touching({ev.source, ev.target}, [&] {
      e.addProjectile(ev.source, ev.target, ProjectileKind::reinforce, int(ev.lrSent), kCyan, 0.42);
      label(ev.target, "+" + std::to_string(ev.lrSent) + " 🛡️ Loan", kCyan);
    });
  }

  void operator()(const Event::AlliedTroopsRecalled& ev) {
    touching({ev.target}, [&] {
      if (ev.lrReturned >= 1) label(ev.target, "↩️ " + lrLabel(ev.lrReturned), kTeal);
    });
  }

  void operator()(const Event::TileTradeUpdated& ev) {
    // Other statuses leave the tiles unmarked, so the next board comparison treats them as usual.
    if (ev.status != TileTradeOfferStatus::accepted) return;
    std::vector<HexCoordinate> tiles{ev.offeredCoordinate};
    if (ev.requestedCoordinate) tiles.push_back(*ev.requestedCoordinate);
    touching(tiles, [&] {
      for (const HexCoordinate& at : tiles) {
        e.addShockwave(at, kTeal, 0.55);
        label(at, "📜 Traded", kTeal);
      }
    });
  }

  void operator()(const Event::PremiumResourceDiscovered& ev) {
    if (!mine(ev.playerID)) return;
    // Marked but not copied into the known board: if the tile's LR changed too, the next
    // comparison within the window still moves its height, without adding a second label.
    e.markRecentlyAnimated({ev.coord});
    const std::string color = premiumColor(ev.resource);
    e.addShockwave(ev.coord, color, 0.55);
    label(ev.coord, "+" + std::to_string(ev.amount) + " " + std::string(displayName(ev.resource)), color);
  }

  void operator()(const Event::SynthWorkshopConfigured& ev) {
    // The home base is checked here because triggerStructureBuild takes a coordinate and there is
    // no other tile to show this on.
    if (!mine(ev.playerID) || !home) return;
    e.triggerStructureBuild(*home);
    label(*home, "🔧 Tuned", kAmber);
  }

  void operator()(const Event::ShopBoostActivated& ev) {
    if (!mine(ev.playerID)) return;
    // An item the catalog does not know has no title to show, so nothing plays.
    if (auto item = ShopCatalog::item(ev.itemID)) {
      shockHome(kCyan, 0.55);
      labelHome("⚡️ " + item->title, kCyan);
    }
  }

  void operator()(const Event::ShopItemUnlocked& ev) {
    if (!mine(ev.playerID)) return;
    if (auto item = ShopCatalog::item(ev.itemID)) {
      shockHome(kAmber, 0.55);
      labelHome("🛍️ " + item->title, kAmber);
    }
  }

  // Events the board does not show.
  void operator()(const Event::DiplomacyChanged&) {}
  // These empty overloads are required: std::visit does not compile unless the visitor accepts
  // whatever alternative the event can hold.
  void operator()(const Event::HivePulseTriggered&) {}
  void operator()(const Event::MineTriggered&) {}
  void operator()(const Event::TradeRouteCycleExecuted&) {}
  void operator()(const Event::ShopCosmeticEquipped&) {}
};

void HexBoardAnimationEngine::applyPresentationEvent(const GamePresentationEvent& event,
                                                     const std::string& localPlayerID_,
                                                     const std::optional<std::string>& remotePlayerID,
                                                     std::optional<HexCoordinate> homeBaseCoordinate,
                                                     const TileMap* currentTiles) {
  // The visitor is a temporary and the visit is synchronous, so its references to this call's
  // arguments stay valid throughout.
  std::visit(EventReactions{*this, localPlayerID_, remotePlayerID, homeBaseCoordinate, currentTiles}, event.value());
  startActiveLoopIfNeeded();
}

// ---- Board comparison -------------------------------------------------------------

void HexBoardAnimationEngine::syncBoardState(const TileMap& tiles) {
  if (tiles.empty()) {
    resetBaseline(TileMap());
    return;
  }
  // The first board is taken over without animation. Compared with an empty board, each owned tile
  // would look freshly claimed.
  if (!hasBaselineBoard_) {
    lastKnownTiles_ = tiles;
    hasBaselineBoard_ = true;
    return;
  }
  const double now = clock_.nowSeconds();
  // Must come before the two passes, which test only whether a mark is present and not its age. A
  // mark exactly as old as the window is still kept.
  std::erase_if(recentlyAnimatedCoords_,
                [now](const auto& entry) { return now - entry.second > recentAnimationWindow; });

  std::size_t changes = 0;
  for (const HexTile& tile : tiles) {
    const HexTile* before = lastKnownTiles_.find(tile.coordinate());
    // Counts a changed owner, and a tile not known before only if somebody owns it; new wild tiles
    // do not count.
    if (before ? before->ownership.ownerID() != tile.ownership.ownerID() : !tile.ownership.isWild()) ++changes;
  }
  // Up to 20 ownership changes are animated one by one; the 21st makes the whole board switch
  // without effects.
  if (changes > 20) {
    // A whole-board change (a restore, a server reset) shows at once.
    resetBaseline(tiles);
    return;
  }

  // Neighbours already credited with a capture. Each pays for one capture at most, and the second
  // pass does not read their LR drop as a repelled attack.
  std::vector<HexCoordinate> usedSources;
  std::unordered_map<HexCoordinate, bool> handled;
  for (const HexTile& tile : tiles) {
    const HexCoordinate at = tile.coordinate();
    const HexTile* before = lastKnownTiles_.find(at);
    const std::optional<std::string> owner = tile.ownership.ownerID();
    const bool ownerChanged = before && before->ownership.ownerID() != owner;
    const bool newlyOwned = owner && (!before || before->ownership.isWild());
    // This first pass deals only with ownership. Tiles that keep their owner wait for the second
    // pass, when usedSources is complete.
    if (!ownerChanged && !newlyOwned) continue;
    const double oldLR = before ? double(before->lr) : 0;
    if (recentlyAnimatedCoords_.count(at)) {
      // An event has already played this tile's effect, yet its owner still differs from the known
      // board, for example because the event came without a board to copy from. Only the height
      // follows.
      setHeightSpring(at, oldLR, double(std::max<std::int64_t>(tile.lr, 0)), 0);
      handled[at] = true;
      continue;
    }
    if (!owner) {
      if (before) {
        // A tile that turned wild sinks to 0, and the label shows the LR its owner lost: 8 before
        // reads "-8 🍂".
        setHeightSpring(at, double(before->lr), 0, 0);
        triggerFloatingYield(at, "-" + std::to_string(before->lr) + " 🍂", "#F59E0B");
      }
      continue;
    }
    const std::string color = *owner == localPlayerID ? "#00E5FF" : "#E63946";
    // Searches the known board for the neighbour that paid, so that board must stay unchanged
    // until both passes are done.
    const std::optional<HexCoordinate> source = findAdjacentSource(at, *owner, tiles, usedSources);
    if (source) usedSources.push_back(*source);
    if (!before || before->ownership.isWild()) {
      setHeightSpring(at, oldLR, double(std::max<std::int64_t>(tile.lr, 1)), 1.1);
      triggerClaim(source, at, int(tile.lr), color);
    } else {
      // Taken from another player, unlike the claim of a wild or unknown tile above. With a paying
      // neighbour it plays as a won attack; without one, as a plain capture.
      setHeightSpring(at, double(before->lr), double(tile.lr), 1.0);
      if (source) {
        triggerAttack(*source, at, true);
      } else {
        addShockwave(at, color, 0.55);
        triggerFloatingYield(at, "⚔️ Captured!", color);
      }
    }
    handled[at] = true;
  }

  int increases = 0;
  for (const HexTile& tile : tiles) {
    const HexCoordinate at = tile.coordinate();
    const HexTile* before = lastKnownTiles_.find(at);
    if (recentlyAnimatedCoords_.count(at)) {
      // For a marked tile only the height follows the LR; structure, unit and LR labels are
      // skipped, as the event has already shown its effect.
      if (before && before->lr != tile.lr) setHeightSpring(at, double(before->lr), double(tile.lr), 0, true);
      continue;
    }
    if (!before) {
      if (!tile.ownership.isWild() && !handled.count(at) && (structureOf(tile) || tile.isHomeBase)) {
        triggerStructureBuild(at);
      }
      continue;
    }
    // A new or different structure plays as built, and a higher tier counts only when the
    // structure is the same. A removed structure or a lower tier plays nothing here.
    const auto structure = structureOf(tile);
    const auto oldStructure = structureOf(*before);
    if (!structure) {
      if (tile.isHomeBase && !before->isHomeBase) triggerStructureBuild(at);
    } else if (!oldStructure || *oldStructure != *structure) {
      triggerStructureBuild(at);
      triggerFloatingYield(at, "🏗️ " + structureName(tile), "#F59E0B");
    } else if (tile.structureTier > before->structureTier) {
      triggerStructureBuild(at);
      triggerFloatingYield(at, "⬆️ Tier " + std::to_string(tile.structureTier), "#F59E0B");
    }
    // Checked independently of the structure, so a tile can show both changes. Another unit type
    // counts as new whatever its tier; a unit that is gone or has a lower tier plays nothing.
    if (tile.combatUnit) {
      const std::string name(displayName(tile.combatUnit->type));
      if (!before->combatUnit || before->combatUnit->type != tile.combatUnit->type) {
        triggerStructureBuild(at);
        triggerFloatingYield(at, "+" + name, "#2EC4B6");
      } else if (tile.combatUnit->tier > before->combatUnit->tier) {
        triggerStructureBuild(at);
        triggerFloatingYield(at, "⬆️ " + name + " T" + std::to_string(tile.combatUnit->tier), "#2EC4B6");
      }
    }
    const std::optional<std::string> owner = tile.ownership.ownerID();
    // Ownership changes were animated in the first pass, so what remains is an LR change under the
    // same owner.
    if (owner != before->ownership.ownerID() || tile.lr == before->lr) continue;
    setHeightSpring(at, double(before->lr), double(tile.lr), 0, true);
    const std::int64_t d = tile.lr - before->lr;
    if (d > 0) {
      ++increases;
      const std::string color = owner == localPlayerID ? "#00E5FF" : "#E63946";
      // The limits count gains over the whole board: with eight gains, all eight heights move, the
      // first four get a shockwave and the first six a label.
      if (increases <= 4) addShockwave(at, color, 0.55);
      if (increases <= 6) triggerFloatingYield(at, "+" + std::to_string(d) + " ⬡", color);
    } else if (owner && std::find(usedSources.begin(), usedSources.end(), at) == usedSources.end()) {
      // An owned tile that lost LR without paying for a capture may have been attacked. If it fell
      // from 10 to 7 while an enemy neighbour fell from 9 to 4, an attack from that neighbour
      // plays as failed; otherwise the loss is just labelled "-3 ⬡".
      if (auto attacker = findAdjacentEnemyWhoDroppedLR(at, *owner, tiles)) {
        triggerAttack(*attacker, at, false);
      } else {
        triggerFloatingYield(at, std::to_string(d) + " ⬡", "#E63946");
      }
    }
  }

  // Comes last because both passes and both neighbour searches compare against the old board.
  lastKnownTiles_ = tiles;
  if (hasActiveTweens()) startActiveLoopIfNeeded();
}

void HexBoardAnimationEngine::markRecentlyAnimated(const std::vector<HexCoordinate>& coordinates) {
  const double now = clock_.nowSeconds();
  // A tile marked again gets the newer time, so its window starts over.
  for (const HexCoordinate& c : coordinates) recentlyAnimatedCoords_[c] = now;
}

void HexBoardAnimationEngine::syncSynchronizedTiles(const std::vector<HexCoordinate>& coordinates,
                                                    const TileMap* from) {
  // Before the first full board there is nothing to keep in step; syncBoardState will take over
  // that board whole.
  if (!from || !hasBaselineBoard_) return;
  for (const HexCoordinate& c : coordinates) {
    if (const HexTile* tile = from->find(c)) {
      lastKnownTiles_.set(*tile);
    } else {
      // A tile missing from the given board is removed from the known one too, or later
      // comparisons would use an outdated state.
      lastKnownTiles_.erase(c);
    }
  }
}

// Guesses which neighbour paid for a gained tile: one that belonged to the owner on both boards
// and lost the most LR. It returns nothing if no such neighbour lost any.
std::optional<HexCoordinate> HexBoardAnimationEngine::findAdjacentSource(
    HexCoordinate coordinate, const std::string& ownerID, const TileMap& newTiles,
    const std::vector<HexCoordinate>& excluding) const {
  std::optional<HexCoordinate> best;
  std::int64_t bestDrop = 0;
  for (const HexCoordinate& n : coordinate.neighbors()) {
    if (std::find(excluding.begin(), excluding.end(), n) != excluding.end()) continue;
    const HexTile* now = newTiles.find(n);
    const HexTile* before = lastKnownTiles_.find(n);
    if (!now || !before || now->ownership.ownerID() != ownerID || before->ownership.ownerID() != ownerID) continue;
    const std::int64_t drop = before->lr - now->lr;
    // Starting from 0, the strict comparison requires a real loss and keeps the first of equals:
    // drops of 3, 5 and 5 choose the second neighbour.
    if (drop > bestDrop) {
      best = n;
      bestDrop = drop;
    }
  }
  return best;
}

std::optional<HexCoordinate> HexBoardAnimationEngine::findAdjacentEnemyWhoDroppedLR(HexCoordinate coordinate,
                                                                                    const std::string& defenderID,
                                                                                    const TileMap& newTiles) const {
  for (const HexCoordinate& n : coordinate.neighbors()) {
    const HexTile* now = newTiles.find(n);
    const HexTile* before = lastKnownTiles_.find(n);
    if (!now || !before) continue;
    const auto attacker = now->ownership.ownerID();
    // The neighbour must have had the same owner on both boards. A tile that just changed hands
    // may have a lower LR for that reason alone, which says nothing about an attack.
    if (!attacker || *attacker == defenderID || before->ownership.ownerID() != attacker) continue;
    // Takes the first match in neighbour order, not the largest loss as findAdjacentSource does.
    if (now->lr < before->lr) return n;
  }
  return std::nullopt;
}

}  // namespace tilora::app
