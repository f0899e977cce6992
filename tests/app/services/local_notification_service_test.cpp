// Local notifications against a fake notification server on a private
// session bus (a dbus-daemon started per test): the texts and identifiers of
// each kind, the one-second minimum, cancelling by kind, the authorisation
// check, and bodies that reach a markup-reading server as plain text.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/notifications/local_notification_service.hpp"
#include "tests/support/private_session_bus.hpp"

namespace tilora::app {
namespace {

// What a desktop notification server would receive.
struct Received {
  QString appName;
  QString summary;
  QString body;
  QVariantMap hints;
};

// Plays the desktop's notification daemon. The class info gives the exported slots the interface
// name that clients call, and the slot signatures determine the D-Bus signatures, so changing a
// parameter type would stop calls from matching.
class FakeNotificationServer : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  // Public so that a test can change what the server claims to support between two notifications.
  QStringList capabilities{QStringLiteral("body"), QStringLiteral("body-markup")};
  std::vector<Received> received;

 public Q_SLOTS:
  QStringList GetCapabilities() { return capabilities; }
  uint Notify(const QString& appName, uint, const QString&, const QString& summary, const QString& body,
              const QStringList&, const QVariantMap& hints, int) {
    received.push_back({appName, summary, body, hints});
    // The id is the count after the insertion, so the first notification gets 1 and none gets 0.
    return static_cast<uint>(received.size());
  }
  void CloseNotification(uint) {}
};

// Runs the event loop until the condition holds or five seconds have passed. The fake server lives
// on this same thread and can only answer while events are processed, so a plain sleep would never
// let a call through. The condition is evaluated once more at the end, so the result tells success
// from timeout.
bool waitFor(const std::function<bool()>& condition) {
  const QDeadlineTimer deadline(5000);
  while (!condition() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return condition();
}

class LocalNotificationServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bus.start()) << "dbus-daemon is needed";
    // Two separate connections make calls travel through the daemon as they would between two
    // programs.
    serverBus = bus.connect("server");
    clientBus = bus.connect("client");
    ASSERT_TRUE(serverBus->isConnected() && clientBus->isConnected());
    center = std::make_unique<DesktopNotificationCenter>(*clientBus, clock);
    service = std::make_unique<LocalNotificationService>(*center, clock, random);
  }

  void TearDown() override {
    // The service was built on a reference to the center, so it has to go first. Both go before
    // the bus and its connections, which are destroyed with the fixture.
    service.reset();
    center.reset();
  }

  void startServer() {
    // The object is registered before the name is claimed, so whoever sees the name appear finds
    // an object that answers. SetUp leaves this step to the tests because some of them need a bus
    // without a server.
    ASSERT_TRUE(
        serverBus->registerObject(DesktopNotificationCenter::objectPath, &server, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serverBus->registerService(DesktopNotificationCenter::serviceName));
  }

  // Advances the clock and posts what has come due.
  void pass(double seconds) {
    clock.advance(seconds);
    center->deliverDue();
  }

  std::vector<std::string> pending() const { return center->pendingRequestIdentifiers(); }

  tilora::testing::PrivateSessionBus bus;
  std::unique_ptr<QDBusConnection> serverBus;
  std::unique_ptr<QDBusConnection> clientBus;
  FakeNotificationServer server;
  // Time moves only when a test calls pass, so the due times below are exact and no test waits for
  // real seconds. The start value reappears as the date in the expected records.
  ManualClock clock{Date(800'000'000)};
  SeededRandomSource random{11};
  std::unique_ptr<DesktopNotificationCenter> center;
  std::unique_ptr<LocalNotificationService> service;
};

TEST_F(LocalNotificationServiceTest, EachKindHasItsTextsAndIdentifier) {
  startServer();
  const std::string border = service->scheduleBorderContestNotification({-3, 7}, "Crimson Pact", 1);
  const std::string trade = service->scheduleTradeOfferNotification("Azure League", "5 ore for 3 wood", 1);
  // Zero hours without an explicit delay would be due at once, and is raised to one second. That
  // is why all three requests fall due together further down.
  const std::string bank = service->scheduleBankCapFullNotification(0, std::nullopt);

  // The double dash is a separator followed by the minus sign of -3. The random suffix has six hex
  // digits here, because the tile is already part of the identifier, and eight for the other two
  // kinds.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^border-contest--3,7-[0-9A-F]{6}$"))
                  .match(QString::fromStdString(border))
                  .hasMatch())
      << border;
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^trade-offer-[0-9A-F]{8}$")).match(QString::fromStdString(trade)).hasMatch())
      << trade;
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^bank-cap-full-[0-9A-F]{8}$")).match(QString::fromStdString(bank)).hasMatch())
      << bank;

  const std::vector<ScheduledNotificationRecord> expected = {
      {border, GameNotificationCategory::borderContest, "Border Contested! \u2694\uFE0F",
       "Rival faction Crimson Pact is contesting your hex tile at (-3, 7)! Stack your border to defend territory.",
       Date(800'000'000), 1},
      {trade, GameNotificationCategory::tradeOffer, "New Trade Offer! \U0001F91D",
       "Azure League sent a diplomatic trade proposal: 5 ore for 3 wood. Review in the Diplomacy Dashboard.",
       Date(800'000'000), 1},
      {bank, GameNotificationCategory::bankCapFull, "Liro Reserve Full! \u2B21",
       "Your Liro Power Reserve is full! Claim wild hexes or upgrade structures to keep earning.", Date(800'000'000),
       1},
  };
  EXPECT_EQ(service->scheduledNotifications(), expected);

  // All three are due at one second: at 0.999 none may leave, and the remaining 0.001 releases
  // them all.
  pass(0.999);
  EXPECT_EQ(pending().size(), 3u) << "nothing is due before its second";
  pass(0.001);
  EXPECT_TRUE(pending().empty());
  // Delivery empties the pending list at once, but the calls still have to cross the bus, so their
  // arrival must be waited for.
  ASSERT_TRUE(waitFor([&] { return server.received.size() == 3; }));
  EXPECT_EQ(server.received[0].appName, "Tilora");
  EXPECT_EQ(server.received[0].summary, QString::fromStdString(expected[0].title));
  EXPECT_EQ(server.received[1].body, QString::fromStdString(expected[1].body));
  // The category travels as a hint, which lets a server group or filter by kind.
  EXPECT_EQ(server.received[2].hints.value("category").toString(), "x-tilora.bankCapFull");
  EXPECT_EQ(service->scheduledNotifications().size(), 3u) << "delivered records stay listed";
}

// Each case separates two numbers: the delay kept in the record, exactly as asked, and the delay
// that really applies. Asking for -5 records -5 but fires after 1 second. For the bank, hours are
// converted (2 gives 7200) unless an explicit delay is passed, which wins: 2 hours with 30.0 gives
// 30.
TEST_F(LocalNotificationServiceTest, TriggerDelaysHaveAOneSecondMinimumAndRecordsKeepTheAskedDelay) {
  struct Case {
    std::function<std::string()> schedule;
    double recordedDelay;  // NaN compares unequal, so checked apart
    double triggerSeconds;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {[&] { return service->scheduleTradeOfferNotification("A", "B", 0); }, 0, 1},
      {[&] { return service->scheduleTradeOfferNotification("A", "B", -5); }, -5, 1},
      {[&] { return service->scheduleTradeOfferNotification("A", "B", nan); }, nan, 1},
      {[&] {
         return service->scheduleBorderContestNotification({1, 2}, "A", 42.5);
       },
       42.5, 42.5},
      {[&] { return service->scheduleBankCapFullNotification(2, std::nullopt); }, 7200, 7200},
      {[&] { return service->scheduleBankCapFullNotification(2, 30.0); }, 30, 30},
      {[&] { return service->scheduleBankCapFullNotification(0, std::nullopt); }, 1, 1},
      {[&] { return service->scheduleBankCapFullNotification(5, -3.0); }, -3, 1},
  };
  for (const Case& c : cases) {
    // Clears the previous case's record and request, so that back() and the pending list speak of
    // this case alone. The clock is not reset, since each delay counts from the moment of
    // scheduling.
    service->cancelNotifications(std::nullopt);
    const std::string id = c.schedule();
    const double recorded = service->scheduledNotifications().back().triggerDelaySeconds;
    if (std::isnan(c.recordedDelay)) {
      EXPECT_TRUE(std::isnan(recorded)) << id;
    } else {
      EXPECT_EQ(recorded, c.recordedDelay) << id;
    }
    // Checks both sides of the due time: with 42.5 the request must still be pending at 42.49 and
    // gone at 42.5. No server is running, so this also shows that a due request leaves the list
    // without one.
    pass(c.triggerSeconds - 0.01);
    EXPECT_EQ(pending(), std::vector<std::string>{id}) << id;
    pass(0.01);
    EXPECT_TRUE(pending().empty()) << id;
  }
}

TEST_F(LocalNotificationServiceTest, TwoContestsOfOneTileGetTwoIdentifiers) {
  const std::string first = service->scheduleBorderContestNotification({4, 4}, "A", 1);
  const std::string second = service->scheduleBorderContestNotification({4, 4}, "A", 1);
  // Tile, rival and time are all equal, so only the random suffix can tell the two apart. With
  // equal identifiers, one request could not be told from the other in the pending list.
  EXPECT_NE(first, second);
  EXPECT_EQ(pending(), (std::vector<std::string>{first, second}));
  EXPECT_EQ(service->scheduledNotifications().size(), 2u);
}

TEST_F(LocalNotificationServiceTest, CancellingAKindWithdrawsExactlyItsPendingRequests) {
  startServer();
  // The kinds are interleaved, with a trade offer before and after the bank notice, so the
  // cancellation has to pick by category and keep the order of what remains.
  const std::string border = service->scheduleBorderContestNotification({0, 1}, "A", 5);
  const std::string trade1 = service->scheduleTradeOfferNotification("B", "x", 5);
  // The explicit 5.0 overrides the zero hours, which makes this request due together with the
  // others.
  const std::string bank = service->scheduleBankCapFullNotification(0, 5.0);
  const std::string trade2 = service->scheduleTradeOfferNotification("C", "y", 5);

  service->cancelNotifications(GameNotificationCategory::tradeOffer);
  std::vector<std::string> left;
  for (const auto& r : service->scheduledNotifications()) left.push_back(r.id);
  EXPECT_EQ(left, (std::vector<std::string>{border, bank}));
  EXPECT_EQ(pending(), (std::vector<std::string>{border, bank}));

  pass(5);
  // Four were scheduled and two withdrawn, so just the border and bank notices arrive.
  ASSERT_TRUE(waitFor([&] { return server.received.size() == 2; }));
  // A delivered notification is not withdrawn, and its record goes only
  // with the list.
  service->cancelNotifications(std::nullopt);
  EXPECT_TRUE(service->scheduledNotifications().empty());
  EXPECT_TRUE(pending().empty());
}

TEST_F(LocalNotificationServiceTest, NamesFromOtherPlayersReachTheServerAsPlainText) {
  startServer();
  // The name holds tags, an ampersand and quotes, each of which a server that reads markup would
  // otherwise interpret.
  const std::string name = "<b>Evil</b> & <img src=\"http://x/y.png\">";
  service->scheduleTradeOfferNotification(name, "<a href=\"http://x\">free LR</a>", 1);
  pass(1);
  ASSERT_TRUE(waitFor([&] { return server.received.size() == 1; }));
  const QString body = server.received[0].body;
  EXPECT_FALSE(body.contains('<')) << body.toStdString();
  // Each special character is replaced once: <b> becomes &lt;b&gt; and the lone & becomes &amp;.
  // Escaping twice would give &amp;lt; and fail here.
  EXPECT_TRUE(body.startsWith("&lt;b&gt;Evil&lt;/b&gt; &amp; &lt;img src=&quot;http://x/y.png&quot;&gt; sent"))
      << body.toStdString();
  // The trade text begins with the sender's name, so the first name.size() characters of the
  // stored body must equal the raw name. Escaping therefore belongs to delivery and not to the
  // record.
  EXPECT_EQ(service->scheduledNotifications()[0].body.substr(0, name.size()), name) << "the record keeps the text";

  // A server that reads no markup gets the text as it is.
  server.capabilities = {QStringLiteral("body")};
  // The server had offered body-markup for the first notification, so this passes only if that
  // earlier answer is not kept for good.
  service->scheduleTradeOfferNotification(name, "z", 1);
  pass(1);
  ASSERT_TRUE(waitFor([&] { return server.received.size() == 2; }));
  EXPECT_TRUE(server.received[1].body.startsWith(QString::fromStdString(name)));
}

TEST_F(LocalNotificationServiceTest, AuthorisedExactlyWhileAServerAnswers) {
  // An empty optional means no answer yet, which keeps a refusal apart from a callback that never
  // ran.
  std::optional<bool> granted;
  service->requestAuthorization([&](bool g) { granted = g; });
  ASSERT_TRUE(waitFor([&] { return granted.has_value(); }));
  EXPECT_FALSE(*granted);
  EXPECT_FALSE(service->isAuthorized());

  startServer();
  bool refreshed = false;
  // This callback carries no result, so the flag only signals that the check is finished and
  // isAuthorized can be read.
  service->refreshAuthorizationStatus([&] { refreshed = true; });
  ASSERT_TRUE(waitFor([&] { return refreshed; }));
  EXPECT_TRUE(service->isAuthorized());

  // Scheduling does not look at the state: without a server the request is
  // handed over and dropped.
  serverBus->unregisterService(DesktopNotificationCenter::serviceName);
  // Without this reset the old answer would satisfy waitFor immediately, and the state would be
  // read before the new check had ended.
  granted.reset();
  service->requestAuthorization([&](bool g) { granted = g; });
  ASSERT_TRUE(waitFor([&] { return granted.has_value(); }));
  EXPECT_FALSE(service->isAuthorized());
  service->scheduleBankCapFullNotification(0, std::nullopt);
  pass(1);
  EXPECT_TRUE(pending().empty());
  EXPECT_EQ(service->scheduledNotifications().size(), 1u);
}

}  // namespace
}  // namespace tilora::app

#include "local_notification_service_test.moc"
