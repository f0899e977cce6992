#pragma once
// What the board previews of the selection and of an open aim, as the core
// offers it: the arc from the source of the move the core takes onto the
// selected tile, and what each aimed shot would strike. Worked out once per
// change of the world, the selection, the source or the aim (each answer is
// a trial run of the rules, too dear for every frame); the painters only
// read it. Header-only: the frame context and its tests take it as it is.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

#include "app/viewmodel/view_state_records.hpp"
#include "core/dispatch/command_offer.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora::app {

// One aimed shot as the rules would resolve it.
struct BoardShotPreview {
  // LR struck off the target.
  std::int64_t damage = 0;
  // The target leaves its owner's hands.
  bool capture = false;

  bool operator==(const BoardShotPreview&) const = default;
};

struct BoardOfferPreview {
  // The source of the move onto the selected tile that the core takes; none
  // draws no arc.
  std::optional<HexCoordinate> arcSource;
  // Per target of the aim the rules would take the shot at.
  std::unordered_map<HexCoordinate, BoardShotPreview> shots;
  // Hexes some shot of the aim strikes besides its own target (a beam's
  // path, a splash), the aim's targets left out.
  std::set<HexCoordinate> alsoStruck;

  bool operator==(const BoardOfferPreview&) const = default;
};

inline BoardOfferPreview boardOfferPreview(const GameWorldEngine& world, std::optional<HexCoordinate> selected,
                                           std::optional<HexCoordinate> source,
                                           const std::optional<RangedTargetingSession>& aim) {
  const std::string local(GameWorldEngine::localPlayerID);
  BoardOfferPreview preview;
  if (selected && source) {
    // The arc shows the tile's own move from the source: a claim, an attack
    // (with its declaration), help for an ally. Growing the source is no
    // move onto the tile.
    const CommandOffer move = primaryTileOffer(world, local, source, *selected);
    if (move.accepted() && move.command->sourceCoordinate() == source &&
        move.command->targetCoordinate() == selected) {
      preview.arcSource = source;
    }
  }
  if (aim) {
    for (const HexCoordinate target : aim->validTargets) {
      const CommandOffer shot = aimedShotOffer(world, local, aim->source, target, aim->kind, aim->committedLR);
      if (!shot.accepted()) continue;
      const CommandPreview& p = shot.check.preview;
      preview.shots[target] = {-p.targetLRChange, p.targetChangesHands};
      for (const HexCoordinate c : p.alsoStruck) {
        if (!aim->validTargets.contains(c)) preview.alsoStruck.insert(c);
      }
    }
  }
  return preview;
}

// The move the core takes from `source` onto each of its neighbours (a claim,
// a transfer, help for an ally, an attack with the declaration it waits
// for); a neighbour it takes none onto is left out. The neighbour markers
// read it, worked out once per rebuild of the board's entries.
inline std::unordered_map<HexCoordinate, CommandOffer> boardNeighbourMoves(const GameWorldEngine& world,
                                                                           HexCoordinate source) {
  const std::string local(GameWorldEngine::localPlayerID);
  std::unordered_map<HexCoordinate, CommandOffer> moves;
  for (const HexCoordinate c : source.neighbors()) {
    CommandOffer move = dropOffer(world, local, source, c, std::nullopt);
    if (move.accepted()) moves.emplace(c, std::move(move));
  }
  return moves;
}

// The last preview, worked out again only when the world's revision, the
// selection, the source or the aim moved.
class BoardOfferPreviewCache {
 public:
  std::shared_ptr<const BoardOfferPreview> read(const GameWorldEngine& world, std::optional<HexCoordinate> selected,
                                                std::optional<HexCoordinate> source,
                                                const std::optional<RangedTargetingSession>& aim);
  // How many times a preview was worked out.
  int computations() const { return computations_; }

 private:
  struct Key {
    const GameWorldEngine* world = nullptr;
    std::uint64_t revision = 0;
    std::optional<HexCoordinate> selected;
    std::optional<HexCoordinate> source;
    std::optional<RangedTargetingSession> aim;
    bool operator==(const Key&) const = default;
  };
  std::optional<Key> key_;
  std::shared_ptr<const BoardOfferPreview> preview_;
  int computations_ = 0;
};

inline std::shared_ptr<const BoardOfferPreview> BoardOfferPreviewCache::read(
    const GameWorldEngine& world, std::optional<HexCoordinate> selected, std::optional<HexCoordinate> source,
    const std::optional<RangedTargetingSession>& aim) {
  Key key{&world, world.revision(), selected, source, aim};
  if (!preview_ || key_ != key) {
    preview_ = std::make_shared<const BoardOfferPreview>(boardOfferPreview(world, selected, source, aim));
    key_ = std::move(key);
    ++computations_;
  }
  return preview_;
}

}  // namespace tilora::app
