#pragma once
// The objectives overlay on the game screen: the regional quests with their
// rewards and claims, the streaming tile yields with the time to the next
// one, and the playstyle mastery with its tier, XP bar, perks and the switch
// between playstyles. A collapsed pill or an expanded card; which one, and
// whether every quest is listed, is the overlay's own state. Claims and
// playstyle switches go through the view model's progression commands.
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/screens/main/hud_presenter.hpp"
#include "app/ui/hex_color.hpp"
#include "core/model/playstyle.hpp"

namespace tilora::app {

// The overlay's own look of a playstyle.
struct PlaystyleLook {
  const char* emoji;
  const char* name;
  const char* masteryTitle;
  const char* colorHex;
};
const PlaystyleLook& playstyleLook(Playstyle style);

// The quest met on a landmark's tile.
inline constexpr const char* landmarkQuestID = "quest-exp-2";

// Seconds to "m:ss": the ceiling, minutes not capped ("12:34", "0:01").
QString formattedObjectivesDuration(double seconds);
// The overlay's colour text reading: both ends trimmed of all but letters
// and digits, the leading hex digits read, the form chosen by the trimmed
// length (8: AARRGGBB, 6: RRGGBB), anything else opaque cyan.
Rgba8 objectivesHexColor(const QString& text);

class ObjectivesPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isExpanded READ isExpanded WRITE setExpanded NOTIFY changed)
  Q_PROPERTY(bool showAllQuests READ showAllQuests NOTIFY changed)
  Q_PROPERTY(QString emoji READ emoji NOTIFY changed)
  Q_PROPERTY(QString masteryName READ masteryName NOTIFY changed)
  Q_PROPERTY(QColor accent READ accent NOTIFY changed)
  Q_PROPERTY(QString tierBadge READ tierBadge NOTIFY changed)
  Q_PROPERTY(QString tierCapsule READ tierCapsule NOTIFY changed)
  Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
  Q_PROPERTY(QString xpText READ xpText NOTIFY changed)
  Q_PROPERTY(QString thresholdText READ thresholdText NOTIFY changed)
  Q_PROPERTY(bool isMaxTier READ isMaxTier NOTIFY changed)
  Q_PROPERTY(double masteryProgress READ masteryProgress NOTIFY changed)
  // Each: style, emoji, name, color, active.
  Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
  // Each: tierText, title, unlocked.
  Q_PROPERTY(QVariantList perks READ perks NOTIFY changed)
  Q_PROPERTY(QString ratePer10mText READ ratePer10mText NOTIFY changed)
  Q_PROPERTY(QString hourlyText READ hourlyText NOTIFY changed)
  Q_PROPERTY(bool hasNextCycle READ hasNextCycle NOTIFY changed)
  Q_PROPERTY(double nextCycleProgress READ nextCycleProgress NOTIFY changed)
  Q_PROPERTY(QString nextCycleText READ nextCycleText NOTIFY changed)
  // The listed quests (the first two unless every one is shown). Each: id,
  // emoji, title, objective, rewardText, color, fraction, completed,
  // claimed, ready, progressText.
  Q_PROPERTY(QVariantList quests READ quests NOTIFY changed)
  Q_PROPERTY(int questCount READ questCount NOTIFY changed)
  // What the card says while it lists no quest.
  Q_PROPERTY(QString noQuestsText READ noQuestsText NOTIFY changed)
  Q_PROPERTY(bool showsShowAllButton READ showsShowAllButton NOTIFY changed)
  Q_PROPERTY(QString showAllButtonText READ showAllButtonText NOTIFY changed)
  Q_PROPERTY(int readyToClaimCount READ readyToClaimCount NOTIFY changed)
  Q_PROPERTY(bool hasTopQuest READ hasTopQuest NOTIFY changed)
  Q_PROPERTY(QString pillText READ pillText NOTIFY changed)
  Q_PROPERTY(QString pillProgress READ pillProgress NOTIFY changed)
  Q_PROPERTY(bool pillOffersClaim READ pillOffersClaim NOTIFY changed)
  Q_PROPERTY(QString topQuestId READ topQuestId NOTIFY changed)
  Q_PROPERTY(QString topQuestTitle READ topQuestTitle NOTIFY changed)

 public:
  explicit ObjectivesPresenter(QObject* parent = nullptr);

  bool isExpanded() const { return expanded_; }
  void setExpanded(bool expanded);
  bool showAllQuests() const { return showAll_; }
  QString emoji() const { return emoji_; }
  QString masteryName() const { return masteryName_; }
  QColor accent() const { return accent_; }
  QString tierBadge() const { return tierBadge_; }
  QString tierCapsule() const { return tierCapsule_; }
  QString subtitle() const { return subtitle_; }
  QString xpText() const { return xpText_; }
  QString thresholdText() const { return thresholdText_; }
  bool isMaxTier() const { return isMaxTier_; }
  double masteryProgress() const { return masteryProgress_; }
  QVariantList chips() const { return chips_; }
  QVariantList perks() const { return perks_; }
  QString ratePer10mText() const { return rate10m_; }
  QString hourlyText() const { return hourly_; }
  bool hasNextCycle() const { return hasNextCycle_; }
  double nextCycleProgress() const { return nextCycleProgress_; }
  QString nextCycleText() const { return nextCycleText_; }
  QVariantList quests() const;
  int questCount() const { return static_cast<int>(allQuests_.size()); }
  bool showsShowAllButton() const { return questCount() >= 3; }
  QString noQuestsText() const { return noQuestsText_; }
  QString showAllButtonText() const;
  int readyToClaimCount() const { return readyCount_; }
  bool hasTopQuest() const { return !topQuestId_.isEmpty(); }
  QString pillText() const { return pillText_; }
  QString pillProgress() const { return pillProgress_; }
  bool pillOffersClaim() const { return pillOffersClaim_; }
  QString topQuestId() const { return topQuestId_; }
  QString topQuestTitle() const { return topQuestTitle_; }

  // The pill's expand and the card's collapse button: haptic, then the form.
  Q_INVOKABLE void expand();
  Q_INVOKABLE void collapse();
  Q_INVOKABLE void toggleShowAllQuests();
  Q_INVOKABLE void claimQuest(const QString& questID);
  // Also for the active playstyle: chosen again, announced and saved.
  Q_INVOKABLE void activatePlaystyle(int style);

 protected:
  void recompute(const GameViewState& state) override;

 private:
  void genericHaptic();

  bool expanded_ = false;
  bool showAll_ = false;
  QString emoji_, masteryName_, tierBadge_, tierCapsule_, subtitle_, xpText_, thresholdText_;
  QColor accent_;
  bool isMaxTier_ = false;
  double masteryProgress_ = 0;
  QVariantList chips_, perks_, allQuests_;
  QString rate10m_, hourly_, nextCycleText_;
  bool hasNextCycle_ = false;
  double nextCycleProgress_ = 0;
  int readyCount_ = 0;
  QString pillText_, pillProgress_, topQuestId_, topQuestTitle_, noQuestsText_;
  bool pillOffersClaim_ = false;
};

}  // namespace tilora::app
