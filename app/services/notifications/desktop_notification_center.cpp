// Desktop notifications over D-Bus; see desktop_notification_center.hpp.
#include "app/services/notifications/desktop_notification_center.hpp"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tilora::app {

namespace {

// Holds requests in pending_ until they are due, then shows each through two D-Bus calls, one for
// the server's capabilities and one to notify. Each change to pending_ ends in rearm(), which sets
// the single timer to the earliest due time; the timer runs deliverDue(), which takes out what is
// due, posts it and rearms. Replies arrive through the event loop, so nothing here blocks on the
// bus. A request leaves pending_ before the server is asked, so a failed one is not tried again.
QDBusMessage notificationsCall(const char* method) {
  return QDBusMessage::createMethodCall(DesktopNotificationCenter::serviceName, DesktopNotificationCenter::objectPath,
                                        DesktopNotificationCenter::serviceName, method);
}

}  // namespace

DesktopNotificationCenter::DesktopNotificationCenter(QDBusConnection bus, const Clock& clock, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), clock_(clock) {
  wake_.setSingleShot(true);
  connect(&wake_, &QTimer::timeout, this, &DesktopNotificationCenter::deliverDue);
}

void DesktopNotificationCenter::add(NotificationRequest request) {
  // Keeps at most one entry per identifier. It must come before the request is moved from below.
  removePendingRequests({request.identifier});
  const Date due = clock_.now().addingSeconds(request.triggerSeconds);
  pending_.push_back({std::move(request), due});
  rearm();
}

void DesktopNotificationCenter::removePendingRequests(const std::vector<std::string>& identifiers) {
  std::erase_if(pending_, [&](const Pending& p) {
    return std::find(identifiers.begin(), identifiers.end(), p.request.identifier) != identifiers.end();
  });
  rearm();
}

void DesktopNotificationCenter::removeAllPendingRequests() {
  pending_.clear();
  rearm();
}

std::vector<std::string> DesktopNotificationCenter::pendingRequestIdentifiers() const {
  std::vector<std::string> out;
  for (const Pending& p : pending_) out.push_back(p.request.identifier);
  return out;
}

void DesktopNotificationCenter::deliverDue() {
  const Date now = clock_.now();
  std::vector<Pending> due;
  std::erase_if(pending_, [&](const Pending& p) {
    if (p.due > now) return false;
    due.push_back(p);
    return true;
  });
  // pending_ is in order of adding; the stable sort keeps that order among requests due at the
  // same moment.
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
  for (const Pending& p : due) post(p.request);
  rearm();
}

void DesktopNotificationCenter::rearm() {
  wake_.stop();
  if (pending_.empty()) return;
  Date next = pending_.front().due;
  for (const Pending& p : pending_) next = std::min(next, p.due);
  // Rounded up, since a timer that fires early finds the request not yet due: 2.0004 s gives 2001
  // ms. A past due time is negative and becomes 0. Waits beyond the largest int, about 24.8 days,
  // wake there, deliver nothing new and rearm for the rest.
  const double ms = std::ceil(next.secondsSince(clock_.now()) * 1000.0);
  constexpr double longest = std::numeric_limits<int>::max();
  wake_.start(static_cast<int>(std::clamp(ms, 0.0, longest)));
}

// With "body-markup", "a < b" is sent as "a &lt; b"; another server would show those escapes
// literally, so it gets the text unchanged.
QString DesktopNotificationCenter::bodyForServer(const std::string& body, const QStringList& serverCapabilities) {
  const QString text = QString::fromStdString(body);
  return serverCapabilities.contains(QStringLiteral("body-markup")) ? text.toHtmlEscaped() : text;
}

void DesktopNotificationCenter::post(const NotificationRequest& request) {
  // The body's form depends on the server, so ask it first; no server, no
  // notification, as when the user does not allow them.
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(notificationsCall("GetCapabilities")), this);
  // Captures the request by value, because the list in deliverDue() is gone by the time the reply
  // arrives.
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, request](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    const QDBusPendingReply<QStringList> capabilities = *w;
    if (capabilities.isError()) return;
    QDBusMessage notify = notificationsCall("Notify");
    const QVariantMap hints{
        {QStringLiteral("category"), QStringLiteral("x-tilora.") + QString::fromStdString(request.categoryIdentifier)}};
    // The C++ types make up the D-Bus signature, so 0u has to stay unsigned. Zero replaces no
    // earlier notification, and -1 leaves the expiry to the server.
    notify << QString::fromLatin1(applicationName) << 0u << QString() << QString::fromStdString(request.title)
           << bodyForServer(request.body, capabilities.value()) << QStringList() << hints << -1;
    bus_.asyncCall(notify);
  });
}

// Uses the capabilities call purely as a probe: the list is ignored, and an error reply counts as
// no server.
void DesktopNotificationCenter::checkServer(std::function<void(bool available)> done) {
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(notificationsCall("GetCapabilities")), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [done = std::move(done)](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    const QDBusPendingReply<QStringList> reply = *w;
    if (done) done(!reply.isError());
  });
}

}  // namespace tilora::app
