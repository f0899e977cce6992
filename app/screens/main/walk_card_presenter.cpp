// Texts and actions of the walk card and the walk strip.
#include "app/screens/main/walk_card_presenter.hpp"

#include "app/screens/main/placement_card_presenter.hpp"
#include "app/ui/count_text.hpp"
#include "app/viewmodel/surface/walk_surface.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/dispatch/command_check.hpp"

namespace tilora::app {

// Shows the local player's running walk and passes the card's taps on to the walk surface.
// recompute copies the walk, the tile underfoot and the claim verdict into members, which the
// getters and the tap handlers read until the next recompute. Without a walk it goes through
// clear, so an ended walk leaves no old counters behind.
QString WalkCardPresenter::cameraText() const {
  return cameraLocked_ ? QStringLiteral("Camera: Locked") : QStringLiteral("Camera: Free");
}

QString WalkCardPresenter::cameraSymbol() const {
  return cameraLocked_ ? QStringLiteral("video.fill") : QStringLiteral("video.slash");
}

QStringList WalkCardPresenter::stepLabels() const {
  QStringList labels;
  // The labels hold arrows outside ASCII, hence the UTF-8 decoding. Their order is that of the
  // indexes step takes.
  for (const Step& s : steps) labels << QString::fromUtf8(s.label);
  return labels;
}

// Adds the step's offset to the tile stored by recompute: from (4, 7), index 2 gives (5, 7) and
// index 0 gives (4, 8). The hasWalk_ test matters because clear leaves current_ at its last value.
std::optional<HexCoordinate> WalkCardPresenter::stepTarget(int index) const {
  if (!hasWalk_ || index < 0 || index >= int(std::size(steps))) return std::nullopt;
  return HexCoordinate(current_.q + steps[index].dq, current_.r + steps[index].dr);
}

void WalkCardPresenter::recompute(const GameViewState& vm) {
  const std::optional<StrideSession> walk = vm.localPlayer().activeStride;
  if (!walk) {
    clear();
    return;
  }
  hasWalk_ = true;
  current_ = walk->currentTile;
  const HexTile underfoot = peekTile(vm.engine(), walk->currentTile);
  const qint64 path = qint64(walk->pathCoordinates.size());
  underfootText_ = QStringLiteral("Underfoot: ") + QString::fromStdString(underfoot.displayTitle());
  hexesText_ = QStringLiteral("👣 ") + QString::fromStdString(hexCountText(path));
  foundText_ = QStringLiteral("🧭 +%1 Found").arg(qint64(walk->newlyDiscoveredTilesCount));
  claimedText_ = QStringLiteral("👣 %1 Claimed").arg(qint64(walk->tilesClaimedDuringStride));
  earnedText_ = QStringLiteral("⬡+%1 Earned").arg(qint64(walk->lrEarnedDuringStride));
  stripText_ = QStringLiteral("Walk: %1 • ⬡+%2 LR")
                   .arg(QString::fromStdString(hexCountText(path)))
                   .arg(qint64(walk->lrEarnedDuringStride));
  cameraLocked_ = vm.isCameraFollowingStride();
  // The claim rule's own answer, as the view model's.
  canClaim_ = checkCommand(vm.engine(), GameAction::ClaimUnderfootTile{std::string(GameWorldEngine::localPlayerID)})
                  .accepted();
  underfootBiome_ = PlacementCardPresenter::biomeShortName(underfoot.biome);
  // Auto-claim is tested first, so its notice stands even on an owned tile. The row does not
  // depend on canClaim_: a wild tile shows the claim button even when the rule refuses the claim.
  if (vm.isAutoClaimUnderfootEnabled()) {
    underfootRow_ = AutoClaimNotice;
  } else if (underfoot.ownership.isWild()) {
    underfootRow_ = ClaimButton;
  } else {
    underfootRow_ = NoUnderfootRow;
  }
}

void WalkCardPresenter::clear() {
  hasWalk_ = false;
  underfootText_.clear();
  hexesText_.clear();
  foundText_.clear();
  claimedText_.clear();
  earnedText_.clear();
  underfootBiome_.clear();
  stripText_.clear();
  cameraLocked_ = false;
  underfootRow_ = NoUnderfootRow;
  canClaim_ = false;
}

void WalkCardPresenter::endWalk() {
  if (const GameViewState* vm = viewState()) vm->walk().endStride();
}

void WalkCardPresenter::toggleCamera() {
  if (const GameViewState* vm = viewState()) vm->walk().toggleCameraFollowingStride();
}

// Goes by the verdict of the last recompute, so a tap on a refused claim sends nothing.
void WalkCardPresenter::claimUnderfoot() {
  if (const GameViewState* vm = viewState(); vm && canClaim_) vm->walk().claimTileUnderfoot();
}

// An unknown index or a missing walk gives no target, and the tap is dropped.
void WalkCardPresenter::step(int index) {
  const GameViewState* vm = viewState();
  const std::optional<HexCoordinate> target = stepTarget(index);
  if (vm && target) vm->walk().stepStride(*target);
}

}  // namespace tilora::app
