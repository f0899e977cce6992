// Local notifications; see local_notification_service.hpp.
#include "app/services/notifications/local_notification_service.hpp"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "core/base/uuid.hpp"

namespace tilora::app {

// Builds the game's notifications, records each in scheduled_ and passes it to the notification
// centre, which does the waiting and posting. The three public schedule methods only compose an
// identifier, texts and a delay; schedule() does the shared work. Authorisation is the answer to
// the centre's server check, first asked from the event loop after construction. It does not gate
// scheduling: requests are recorded and queued whatever isAuthorized_ says. Listeners learn of
// changes to the list and to the authorisation through the one changed signal.
LocalNotificationService::LocalNotificationService(DesktopNotificationCenter& center, const Clock& clock,
                                                   RandomSource& random, QObject* parent)
    : QObject(parent), center_(center), clock_(clock), random_(random) {
  QMetaObject::invokeMethod(
      this, [this] { refreshAuthorizationStatus(); }, Qt::QueuedConnection);
}

void LocalNotificationService::setAuthorized(bool authorized) {
  if (authorized == isAuthorized_) return;
  isAuthorized_ = authorized;
  Q_EMIT changed();
}

// The centre outlives this service, so its reply can come after the service is gone; the QPointer
// then drops it and done is not called. Otherwise the state is set first, so done can read the new
// value.
void LocalNotificationService::refreshAuthorizationStatus(std::function<void()> done) {
  QPointer<LocalNotificationService> self(this);
  center_.checkServer([self, done = std::move(done)](bool available) {
    if (!self) return;
    self->setAuthorized(available);
    if (done) done();
  });
}

void LocalNotificationService::requestAuthorization(std::function<void(bool granted)> done) {
  QPointer<LocalNotificationService> self(this);
  center_.checkServer([self, done = std::move(done)](bool available) {
    if (!self) return;
    self->setAuthorized(available);
    if (done) done(available);
  });
}

// The random part of an identifier. Without it, a second notification about the same tile would
// replace the first one while that is still pending in the centre.
std::string LocalNotificationService::uuidPrefix(std::size_t length) {
  return UUID::random(random_).uuidString().substr(0, length);
}

std::string LocalNotificationService::scheduleBorderContestNotification(HexCoordinate coordinate,
                                                                        const std::string& rivalFactionName,
                                                                        double delaySeconds) {
  const std::string q = std::to_string(coordinate.q);
  const std::string r = std::to_string(coordinate.r);
  return schedule("border-contest-" + coordinate.id() + "-" + uuidPrefix(6), GameNotificationCategory::borderContest,
                  "Border Contested! \u2694\uFE0F",
                  "Rival faction " + rivalFactionName + " is contesting your hex tile at (" + q + ", " + r +
                      ")! Stack your border to defend territory.",
                  delaySeconds);
}

std::string LocalNotificationService::scheduleTradeOfferNotification(const std::string& partnerFactionName,
                                                                     const std::string& offerSummary,
                                                                     double delaySeconds) {
  return schedule("trade-offer-" + uuidPrefix(8), GameNotificationCategory::tradeOffer, "New Trade Offer! \U0001F91D",
                  partnerFactionName + " sent a diplomatic trade proposal: " + offerSummary +
                      ". Review in the Diplomacy Dashboard.",
                  delaySeconds);
}

std::string LocalNotificationService::scheduleBankCapFullNotification(double hoursUntilFull,
                                                                      std::optional<double> customDelaySeconds) {
  // A custom delay is used as given, even when short, and schedule() applies the minimum to it.
  // Otherwise hours become seconds: 0.5 gives 1800, while 0 or a negative number gives 1.
  const double delay = customDelaySeconds ? *customDelaySeconds : std::max(hoursUntilFull * 3600.0, 1.0);
  return schedule("bank-cap-full-" + uuidPrefix(8), GameNotificationCategory::bankCapFull, "Liro Reserve Full! \u2B21",
                  "Your Liro Power Reserve is full! Claim wild hexes or upgrade structures to keep earning.", delay);
}

std::string LocalNotificationService::schedule(std::string id, GameNotificationCategory category, std::string title,
                                               std::string body, double delaySeconds) {
  // The record copies the texts, so it has to be made before they are moved into the request. It
  // keeps the delay as asked: for 0.2 the record says 0.2 while the centre waits 1 second.
  scheduled_.push_back({id, category, title, body, clock_.now(), delaySeconds});
  Q_EMIT changed();
  // Not a number, zero or negative: the shortest trigger.
  const double trigger =
      std::isnan(delaySeconds) ? minimumTriggerSeconds : std::max(delaySeconds, minimumTriggerSeconds);
  center_.add({id, std::move(title), std::move(body), std::string(identifier(category)), trigger});
  return id;
}

void LocalNotificationService::cancelNotifications(std::optional<GameNotificationCategory> category) {
  if (!category) {
    // Empties the whole centre, including requests that some other user of it may have added.
    center_.removeAllPendingRequests();
    scheduled_.clear();
    Q_EMIT changed();
    return;
  }
  // Records stay after delivery, so some of these identifiers may no longer be pending; the centre
  // skips the ones it does not find. The records of this kind are then erased, delivered or not.
  std::vector<std::string> ids;
  for (const ScheduledNotificationRecord& r : scheduled_) {
    if (r.category == *category) ids.push_back(r.id);
  }
  center_.removePendingRequests(ids);
  std::erase_if(scheduled_, [&](const ScheduledNotificationRecord& r) { return r.category == *category; });
  Q_EMIT changed();
}

}  // namespace tilora::app
