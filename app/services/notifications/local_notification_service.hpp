#pragma once
// The program-wide local notifications of the game: a contested border, a
// trade offer and a full power reserve. It hands each to the desktop's
// notification centre, keeps the list of what it scheduled during this run
// (in memory, never pruned), tracks whether a notification server answers,
// and withdraws pending notifications by kind.
#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/services/notifications/desktop_notification_center.hpp"
#include "core/base/date.hpp"
#include "core/base/random.hpp"
#include "core/commands/notification_trigger.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora::app {

struct ScheduledNotificationRecord {
  std::string id;
  GameNotificationCategory category = GameNotificationCategory::borderContest;
  std::string title;
  std::string body;
  Date scheduledAt;
  // As the caller asked, before the one-second minimum.
  double triggerDelaySeconds = 0;

  bool operator==(const ScheduledNotificationRecord&) const = default;
};

class LocalNotificationService : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isAuthorized READ isAuthorized NOTIFY changed)
  Q_PROPERTY(int scheduledCount READ scheduledCount NOTIFY changed)

 public:
  static constexpr double minimumTriggerSeconds = 1;

  // Not owned: each must outlive the service.
  LocalNotificationService(DesktopNotificationCenter& center, const Clock& clock, RandomSource& random,
                           QObject* parent = nullptr);

  bool isAuthorized() const { return isAuthorized_; }
  const std::vector<ScheduledNotificationRecord>& scheduledNotifications() const { return scheduled_; }
  int scheduledCount() const { return static_cast<int>(scheduled_.size()); }
  DesktopNotificationCenter& notificationCenter() const { return center_; }

  // Asynchronous: `done` runs once isAuthorized holds the answer.
  void refreshAuthorizationStatus(std::function<void()> done = {});
  // The desktop asks nobody: allowed exactly when a server answers.
  void requestAuthorization(std::function<void(bool granted)> done = {});

  // Each returns the request identifier it used.
  std::string scheduleBorderContestNotification(HexCoordinate coordinate, const std::string& rivalFactionName,
                                                double delaySeconds);
  std::string scheduleTradeOfferNotification(const std::string& partnerFactionName, const std::string& offerSummary,
                                             double delaySeconds);
  std::string scheduleBankCapFullNotification(double hoursUntilFull, std::optional<double> customDelaySeconds);

  // No category: every pending one. Delivered notifications stay.
  void cancelNotifications(std::optional<GameNotificationCategory> category);

 Q_SIGNALS:
  void changed();

 private:
  std::string schedule(std::string id, GameNotificationCategory category, std::string title, std::string body,
                       double delaySeconds);
  std::string uuidPrefix(std::size_t length);
  void setAuthorized(bool authorized);

  DesktopNotificationCenter& center_;
  const Clock& clock_;
  RandomSource& random_;
  bool isAuthorized_ = false;
  std::vector<ScheduledNotificationRecord> scheduled_;
};

}  // namespace tilora::app
