#pragma once
// The walk HUD card and the one-line walk strip: the running counters of
// the local player's walk, the camera-follow chip, the line about the tile
// underfoot (auto-claim notice, claim button, or nothing on an owned tile)
// and the four step targets. Empty while no walk runs.
#include <QString>
#include <QStringList>

#include "app/screens/main/hud_card_presenter.hpp"

namespace tilora::app {

class WalkCardPresenter : public HudCardPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasWalk READ hasWalk NOTIFY changed)
  Q_PROPERTY(QString underfootText READ underfootText NOTIFY changed)
  Q_PROPERTY(QString hexesText READ hexesText NOTIFY changed)
  Q_PROPERTY(QString foundText READ foundText NOTIFY changed)
  Q_PROPERTY(QString claimedText READ claimedText NOTIFY changed)
  Q_PROPERTY(QString earnedText READ earnedText NOTIFY changed)
  Q_PROPERTY(bool cameraLocked READ cameraLocked NOTIFY changed)
  Q_PROPERTY(QString cameraText READ cameraText NOTIFY changed)
  Q_PROPERTY(QString cameraSymbol READ cameraSymbol NOTIFY changed)
  Q_PROPERTY(UnderfootRow underfootRow READ underfootRow NOTIFY changed)
  Q_PROPERTY(bool canClaim READ canClaim NOTIFY changed)
  Q_PROPERTY(QString underfootBiome READ underfootBiome NOTIFY changed)
  Q_PROPERTY(QString stripText READ stripText NOTIFY changed)
  Q_PROPERTY(QStringList stepLabels READ stepLabels CONSTANT)

 public:
  enum UnderfootRow { NoUnderfootRow = 0, AutoClaimNotice = 1, ClaimButton = 2 };
  Q_ENUM(UnderfootRow)

  struct Step {
    const char* label;
    std::int64_t dq;
    std::int64_t dr;
  };
  // On the map r grows to the north: the arrow up is r + 1.
  static constexpr Step steps[] = {{"↑ N", 0, 1}, {"↓ S", 0, -1}, {"→ E", 1, 0}, {"← W", -1, 0}};

  explicit WalkCardPresenter(QObject* parent = nullptr) : HudCardPresenter(parent) {}

  bool hasWalk() const { return hasWalk_; }
  QString underfootText() const { return underfootText_; }
  QString hexesText() const { return hexesText_; }
  QString foundText() const { return foundText_; }
  QString claimedText() const { return claimedText_; }
  QString earnedText() const { return earnedText_; }
  bool cameraLocked() const { return cameraLocked_; }
  QString cameraText() const;
  QString cameraSymbol() const;
  UnderfootRow underfootRow() const { return underfootRow_; }
  bool canClaim() const { return canClaim_; }
  QString underfootBiome() const { return underfootBiome_; }
  QString stripText() const { return stripText_; }
  QStringList stepLabels() const;

  // The hex a step button walks into, from the tile underfoot when the card
  // was last built; none without a walk or for an unknown index.
  std::optional<HexCoordinate> stepTarget(int index) const;

  Q_INVOKABLE void endWalk();
  Q_INVOKABLE void toggleCamera();
  Q_INVOKABLE void claimUnderfoot();
  Q_INVOKABLE void step(int index);

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  bool hasWalk_ = false;
  HexCoordinate current_{0, 0};
  QString underfootText_, hexesText_, foundText_, claimedText_, earnedText_, underfootBiome_, stripText_;
  bool cameraLocked_ = false;
  UnderfootRow underfootRow_ = NoUnderfootRow;
  bool canClaim_ = false;
};

}  // namespace tilora::app
