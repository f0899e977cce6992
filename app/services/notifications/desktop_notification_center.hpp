#pragma once
// The desktop's notification centre as the game needs it: requests wait for
// their trigger time here and are then posted to the freedesktop
// notification server (org.freedesktop.Notifications) on a D-Bus
// connection. Time comes from a Clock; a QTimer only wakes the centre at the
// next trigger time, so tests step the clock and call deliverDue().
//
// Bodies are plain text. A server that announces "body-markup" would read
// them as markup, so they are escaped for such a server only (others show
// the text as it is); the names and messages of other players in them never
// become markup, links or images.
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "core/base/date.hpp"

namespace tilora::app {

struct NotificationRequest {
  std::string identifier;
  std::string title;
  std::string body;
  std::string categoryIdentifier;
  // Seconds from the add until the notification is posted.
  double triggerSeconds = 1;
};

class DesktopNotificationCenter : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* serviceName = "org.freedesktop.Notifications";
  static constexpr const char* objectPath = "/org/freedesktop/Notifications";
  static constexpr const char* applicationName = "Tilora";

  DesktopNotificationCenter(QDBusConnection bus, const Clock& clock, QObject* parent = nullptr);

  // Waits `triggerSeconds` (from now) before posting; the same identifier
  // replaces a pending request.
  void add(NotificationRequest request);
  void removePendingRequests(const std::vector<std::string>& identifiers);
  void removeAllPendingRequests();
  std::vector<std::string> pendingRequestIdentifiers() const;

  // Whether a notification server answers on the bus; `done` runs on this
  // object's thread once it is known.
  void checkServer(std::function<void(bool available)> done);

  // Posts, oldest trigger first, every pending request whose time has come.
  void deliverDue();

  // The body as the server must receive it.
  static QString bodyForServer(const std::string& body, const QStringList& serverCapabilities);

 private:
  struct Pending {
    NotificationRequest request;
    Date due;
  };
  void post(const NotificationRequest& request);
  void rearm();

  QDBusConnection bus_;
  const Clock& clock_;
  std::vector<Pending> pending_;
  QTimer wake_;
};

}  // namespace tilora::app
