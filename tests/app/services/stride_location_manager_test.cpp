// The walk location manager over a scripted positioning source: the
// synthesised permission states and how the source's errors move them, the
// start sequence, the filtering of fixes and the order of the callbacks.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGeoPositionInfoSource>
#include <QIODevice>
#include <QNmeaPositionInfoSource>
#include <memory>
#include <string>
#include <vector>

#include "app/services/location/stride_location_manager.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {
namespace {

// A positioning source that only records what it is asked and emits what the
// test tells it to.
class ScriptedSource : public QGeoPositionInfoSource {
 public:
  ScriptedSource() : QGeoPositionInfoSource(nullptr) {}
  // Empty unless a test sets it. A default QGeoPositionInfo is invalid, which means no cached
  // location.
  QGeoPositionInfo lastKnownPosition(bool = false) const override { return cached; }
  PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
  int minimumUpdateInterval() const override { return 0; }
  Error error() const override { return NoError; }
  // Starts, stops and single requests are counted separately, since the tests tell continuous
  // updates from the one-off request for an immediate fix.
  void startUpdates() override { ++starts; }
  void stopUpdates() override { ++stops; }
  void requestUpdate(int = 0) override { ++requests; }

  void emitFix(const QGeoPositionInfo& info) { Q_EMIT positionUpdated(info); }
  void emitError(Error e) { Q_EMIT errorOccurred(e); }

  QGeoPositionInfo cached;
  int starts = 0;
  int stops = 0;
  int requests = 0;
};

QGeoPositionInfo fixAt(double lat, double lon, double accuracy = 5, double course = -1, int second = 0) {
  QGeoPositionInfo info(QGeoCoordinate(lat, lon), QDateTime(QDate(2026, 6, 14), QTime(9, 30, second), Qt::UTC));
  // A negative accuracy or course leaves the attribute unset, as when a receiver does not report
  // it. Zero is still set, so an accuracy of 0 and a missing accuracy are different inputs.
  if (accuracy >= 0) info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, accuracy);
  if (course >= 0) info.setAttribute(QGeoPositionInfo::Direction, course);
  return info;
}

class StrideLocationManagerTest : public ::testing::Test {
 protected:
  // Also called by hand inside a test to get a fresh manager and source. It replaces both but does
  // not clear the recorded calls or samples.
  void SetUp() override {
    auto owned = std::make_unique<ScriptedSource>();
    source = owned.get();
    manager = std::make_unique<StrideLocationManager>(std::move(owned));
    // Each callback appends its own word to one shared list, so a single comparison checks which
    // callbacks ran, how often and in what order.
    manager->onHeadingUpdated = [this](double h) { calls.push_back("heading " + std::to_string(int(h))); };
    manager->onLocationUpdated = [this](GeoCoordinate) { calls.push_back("updated"); };
    manager->onInitialLocationFix = [this](GeoCoordinate) { calls.push_back("initial"); };
    manager->onLocationEnteredHexSample = [this](const LocationSample& s, const std::optional<LocationSample>& p) {
      samples.push_back({s, p});
      calls.push_back("sample");
    };
    manager->onLocationEnteredHex = [this](GeoCoordinate) { calls.push_back("hex"); };
  }

  // Starts and lets the permission answer arrive.
  void startTracking(bool reset = true) {
    // The request only queues the permission answer; updates begin when the event loop delivers
    // it.
    manager->requestPermissionAndStart(reset);
    QCoreApplication::processEvents();
  }

  ScriptedSource* source = nullptr;
  std::unique_ptr<StrideLocationManager> manager;
  std::vector<std::string> calls;
  // Each sample is stored with the previous one it was reported with, which is empty for the
  // first.
  std::vector<std::pair<LocationSample, std::optional<LocationSample>>> samples;
};

using Status = LocationAuthorizationStatus;

TEST_F(StrideLocationManagerTest, ConstructionReadsThePermissionAndStartsNothing) {
  EXPECT_EQ(manager->authorizationStatus(), Status::notDetermined);
  EXPECT_FALSE(manager->isTrackingRealGPS());
  EXPECT_EQ(manager->distanceFilterMeters(), 10);
  EXPECT_EQ(source->starts + source->requests, 0);

  // Without a source the state is restricted from the start, and asking does not change it. The
  // call must also cope with having nothing to start.
  StrideLocationManager withoutSource(nullptr);
  EXPECT_EQ(withoutSource.authorizationStatus(), Status::restricted);
  withoutSource.requestPermissionAndStart(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(withoutSource.authorizationStatus(), Status::restricted);

  // A log replay needs no permission from anyone, so it is authorised on construction, even before
  // a device is set.
  StrideLocationManager replay(std::make_unique<QNmeaPositionInfoSource>(QNmeaPositionInfoSource::SimulationMode));
  EXPECT_EQ(replay.authorizationStatus(), Status::authorizedAlways);
}

TEST_F(StrideLocationManagerTest, AskingForPermissionStartsUpdatesWithAnImmediateRequest) {
  manager->requestPermissionAndStart(true);
  EXPECT_EQ(source->starts, 0) << "the permission answer comes later";
  QCoreApplication::processEvents();
  EXPECT_EQ(manager->authorizationStatus(), Status::authorizedAlways);
  EXPECT_TRUE(manager->isTrackingRealGPS());
  EXPECT_EQ(source->starts, 1);
  EXPECT_EQ(source->requests, 1);
}

TEST_F(StrideLocationManagerTest, PermissionArrivingWhileNotTrackingIsPublishedButStartsNothing) {
  manager->requestPermissionAndStart(false);
  // Tracking ends between the question and its answer. The answer still updates the status, but it
  // must not start a source that nobody wants any more.
  manager->stopTracking();
  QCoreApplication::processEvents();
  EXPECT_EQ(manager->authorizationStatus(), Status::authorizedAlways);
  EXPECT_EQ(source->starts, 0);
}

TEST_F(StrideLocationManagerTest, TheSourcesErrorsSetThePermissionState) {
  struct Case {
    QGeoPositionInfoSource::Error error;
    Status status;
    bool stillTracking;
  };
  // Only two errors change the state. A refused access denies and also ends tracking; a closed
  // source restricts but leaves the wish to track in place. A timeout or an unknown error counts
  // as passing and alters neither.
  const Case cases[] = {
      {QGeoPositionInfoSource::AccessError, Status::denied, false},
      {QGeoPositionInfoSource::ClosedError, Status::restricted, true},
      {QGeoPositionInfoSource::UpdateTimeoutError, Status::authorizedAlways, true},
      {QGeoPositionInfoSource::UnknownSourceError, Status::authorizedAlways, true},
      {QGeoPositionInfoSource::NoError, Status::authorizedAlways, true},
  };
  for (const Case& c : cases) {
    // Every case needs a new manager, because a denial from the case before would persist. The
    // source pointer changes too, so the start count is read only after this.
    SetUp();
    startTracking();
    const int starts = source->starts;
    source->emitError(c.error);
    QCoreApplication::processEvents();
    EXPECT_EQ(manager->authorizationStatus(), c.status) << c.error;
    EXPECT_EQ(manager->isTrackingRealGPS(), c.stillTracking) << c.error;
    EXPECT_EQ(source->starts, starts) << "nothing is retried";
  }
}

TEST_F(StrideLocationManagerTest, ADeniedManagerStartsAgainOnlyWhenAskedAndStaysDenied) {
  startTracking();
  source->emitError(QGeoPositionInfoSource::AccessError);
  // Asking again records the wish to track, so isTrackingRealGPS turns true, but the status stays
  // denied. The single start counted below is the one from before the error.
  manager->requestPermissionAndStart(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(manager->authorizationStatus(), Status::denied);
  EXPECT_TRUE(manager->isTrackingRealGPS());
  EXPECT_EQ(source->starts, 1) << "a denied permission starts no updates";
}

TEST_F(StrideLocationManagerTest, UnusableFixesAreDroppedAndUsableOnesDelivered) {
  startTracking();
  struct Case {
    double lat, lon, accuracy;
    bool delivered;
  };
  // The null island is dropped only when both coordinates are almost zero: with 0.5 degrees of
  // longitude the same latitude is a real place. A latitude of 95 does not exist. An accuracy of 0
  // is usable, while a missing one is not.
  const Case cases[] = {
      {0.00005, -0.00005, 5, false},                           // the null island
      {0.00005, 0.5, 5, true},       {52.5, 13.4, -1, false},  // no accuracy
      {95, 13.4, 5, false},          {52.6, 13.4, 0, true},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so any entry afterwards means that this fix got through.
    calls.clear();
    // Far apart, so that the distance filter lets each through.
    source->emitFix(fixAt(c.lat, c.lon, c.accuracy));
    EXPECT_EQ(!calls.empty(), c.delivered) << c.lat << "," << c.lon << " accuracy " << c.accuracy;
  }
  ASSERT_TRUE(manager->lastLocation());
  // The last case is a delivered one, so the stored location must be that fix.
  EXPECT_EQ(manager->lastLocation()->coordinate, (GeoCoordinate{52.6, 13.4}));
}

TEST_F(StrideLocationManagerTest, AcceptedFixesCallBackInOrderAndTheInitialFixOncePerReset) {
  startTracking();
  source->emitFix(fixAt(52.5, 13.4, 5, 90, 0));
  // 0.0002 degrees of latitude is about 22 m, which clears the 10 m filter. The fix has no course,
  // so no heading entry comes before its "updated".
  source->emitFix(fixAt(52.5002, 13.4, 5, -1, 10));
  EXPECT_EQ(calls, (std::vector<std::string>{"heading 90", "updated", "initial", "sample", "hex", "updated", "sample",
                                             "hex"}));
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_FALSE(samples[0].second);
  // The second sample is handed over with the first as its predecessor, which lets a receiver
  // judge the movement between them.
  EXPECT_EQ(samples[1].second, samples[0].first);
  EXPECT_DOUBLE_EQ(samples[1].first.latitude, 52.5002);
  EXPECT_EQ(manager->lastHeading(), 90) << "a fix without a course keeps the heading";

  calls.clear();
  // Starting with reset re-arms the initial fix, so the next accepted fix reports "initial" again
  // although the manager already knows a location.
  startTracking(true);
  source->emitFix(fixAt(52.5004, 13.4, 5, -1, 20));
  EXPECT_EQ(calls, (std::vector<std::string>{"updated", "initial", "sample", "hex"}));
}

TEST_F(StrideLocationManagerTest, TheStartAsksForAFixOnlyWhenOneIsNeeded) {
  startTracking();
  source->emitFix(fixAt(52.5, 13.4));
  // A baseline, since the start-up has already made a request. The checks below count only what
  // comes on top of it.
  const int requests = source->requests;

  manager->requestPermissionAndStart(false);
  EXPECT_EQ(source->requests, requests) << "a fix is known and none was asked for";
  // Asking for a reset calls for a fresh fix even though one is known, and nothing is cached yet,
  // so the source gets one more request.
  manager->requestPermissionAndStart(true);
  EXPECT_EQ(source->requests, requests + 1);

  // A usable cached location is delivered at once instead of a request.
  source->cached = fixAt(52.6, 13.4, 8);
  calls.clear();
  manager->requestPermissionAndStart(true);
  // The count has not moved since the previous call: the cached fix took the place of a request.
  // No events are processed here, so its callbacks ran inside the call itself.
  EXPECT_EQ(source->requests, requests + 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"updated", "initial", "sample", "hex"}));
}

TEST_F(StrideLocationManagerTest, AWalkTracksFinerAndItsEndOnlyRestoresTheCoarseFilter) {
  startTracking();
  source->emitFix(fixAt(52.5, 13.4));
  // One degree of latitude is about 111,195 m, so this is roughly 0.000045 degrees. Moving only in
  // latitude keeps the distance independent of the longitude scale.
  const double fiveMetres = 5 / 111'195.0;

  source->emitFix(fixAt(52.5 + fiveMetres, 13.4));
  EXPECT_EQ(samples.size(), 1u) << "5 m is inside the 10 m filter";

  manager->setStrideTrackingActive(true);
  EXPECT_EQ(manager->distanceFilterMeters(), 3);
  // The very fix that was dropped a moment ago now passes. Distance is measured from the last
  // accepted fix, not the last received one, so it is still 5 m, which is more than the walk's 3
  // m.
  source->emitFix(fixAt(52.5 + fiveMetres, 13.4));
  EXPECT_EQ(samples.size(), 2u);

  manager->setStrideTrackingActive(false);
  EXPECT_EQ(manager->distanceFilterMeters(), 10);
  EXPECT_TRUE(manager->isTrackingRealGPS());
  EXPECT_EQ(source->stops, 0);
  // The last accepted fix lies 5 m from the start and this one 20 m, so the step is 15 m and
  // passes the restored 10 m filter.
  source->emitFix(fixAt(52.5 + 4 * fiveMetres, 13.4));
  EXPECT_EQ(samples.size(), 3u) << "updates keep arriving";

  manager->stopTracking();
  EXPECT_FALSE(manager->isTrackingRealGPS());
  // Ending the walk left the source running; only stopTracking stops it.
  EXPECT_EQ(source->stops, 1);
}

TEST(StrideLocationSourceTest, TheVariableOrTheSettingNamesAnNmeaReplay) {
  const std::string log = QT_TESTCASE_SOURCEDIR "/services/data/unter_den_linden_walk.nmea";
  const std::string missing = QT_TESTCASE_SOURCEDIR "/services/data/no_such_walk.nmea";
  struct Case {
    std::string variable;
    std::string setting;
    bool replay;
  };
  // Each row gives the variable, the setting and whether a replay is expected. In the third row
  // both are set, and the replay must come from the variable because the setting names a file that
  // does not exist.
  const Case cases[] = {
      {log, "", true},      {"", log, true}, {log, missing, true},  // the variable comes first
      {missing, "", false},  // an unreadable log falls back to the location service
      {"", "", false},
  };
  for (const Case& c : cases) {
    // An empty string in the table means that the variable is absent, so it is removed rather than
    // set to an empty value.
    if (c.variable.empty()) {
      qunsetenv(StrideLocationManager::nmeaFileVariable);
    } else {
      qputenv(StrideLocationManager::nmeaFileVariable, QByteArray::fromStdString(c.variable));
    }
    // Written for every case, also when empty, so that the setting of the previous row cannot leak
    // into this one.
    sharedPreferences().setString(StrideLocationManager::nmeaFileSetting, c.setting);
    const std::unique_ptr<QGeoPositionInfoSource> source = StrideLocationManager::createPositionSource();
    // The cast gives null both for another kind of source and for no source at all, so the rows
    // without a replay do not depend on the machine having a location service.
    auto* replay = qobject_cast<QNmeaPositionInfoSource*>(source.get());
    EXPECT_EQ(replay != nullptr, c.replay) << c.variable << " | " << c.setting;
    if (!replay) continue;
    // Simulation mode replays at the pace of the log's own timestamps instead of delivering
    // everything at once.
    EXPECT_EQ(replay->updateMode(), QNmeaPositionInfoSource::SimulationMode);
    EXPECT_EQ(replay->userEquivalentRangeError(), StrideLocationManager::nmeaRangeErrorMeters);
    // The reader needs an open device to read from, so the source must arrive with its log already
    // opened.
    ASSERT_NE(replay->device(), nullptr);
    EXPECT_TRUE(replay->device()->isOpen());
  }
  // The environment and the shared preferences belong to the whole process, so both are restored
  // for the tests that run later.
  qunsetenv(StrideLocationManager::nmeaFileVariable);
  sharedPreferences().remove(StrideLocationManager::nmeaFileSetting);
}

TEST(StrideLocationSourceTest, AReplayedLogDeliversItsFirstFixOnStart) {
  qputenv(StrideLocationManager::nmeaFileVariable, QT_TESTCASE_SOURCEDIR "/services/data/unter_den_linden_walk.nmea");
  StrideLocationManager manager;
  // The constructor has already read the variable and chosen the source, so it can be removed
  // before tracking starts. Later tests then do not see it.
  qunsetenv(StrideLocationManager::nmeaFileVariable);
  std::optional<GeoCoordinate> first;
  manager.onInitialLocationFix = [&](GeoCoordinate c) { first = c; };
  manager.requestPermissionAndStart(true);
  const QDeadlineTimer deadline(5000);
  while (!first && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(first);
  // The tolerance of 0.00001 degrees is about 1 m of latitude, enough for rounding in the log's
  // decimal minutes but not for a neighbouring fix several metres away.
  EXPECT_NEAR(first->latitude, 52.51664, 1e-5);
  EXPECT_NEAR(first->longitude, 13.38368, 1e-5);
}

// Four fixes a second apart, replayed at the log's pace.
TEST(StrideLocationSourceTest, AReplayedLogEndsOnceAfterItsLastFix) {
  // Declared before the manager, so it is destroyed after it: the source inside the manager reads
  // from this buffer to the end. Positions are degrees followed by decimal minutes, so 5230.9986
  // is 52 + 30.9986 / 60, or 52.51664 degrees.
  QBuffer log;
  log.setData(
      "$GPGGA,093000.00,5230.9986,N,01323.0209,E,1,09,0.9,38.0,M,39.6,M,,*53\r\n"
      "$GPRMC,093000.00,A,5230.9986,N,01323.0209,E,2.7,84.2,140626,,,A*6A\r\n"
      "$GPGGA,093001.00,5230.9986,N,01323.0221,E,1,09,0.9,38.0,M,39.6,M,,*58\r\n"
      "$GPRMC,093001.00,A,5230.9986,N,01323.0221,E,2.7,84.2,140626,,,A*61\r\n"
      "$GPGGA,093002.00,5230.9986,N,01323.0233,E,1,09,0.9,38.0,M,39.6,M,,*58\r\n"
      "$GPRMC,093002.00,A,5230.9986,N,01323.0233,E,2.7,84.2,140626,,,A*61\r\n"
      "$GPGGA,093003.00,5230.9986,N,01323.0245,E,1,09,0.9,38.0,M,39.6,M,,*58\r\n"
      "$GPRMC,093003.00,A,5230.9986,N,01323.0245,E,2.7,84.2,140626,,,A*61\r\n");
  log.open(QIODevice::ReadOnly);
  auto source = std::make_unique<QNmeaPositionInfoSource>(QNmeaPositionInfoSource::SimulationMode);
  source->setUserEquivalentRangeError(StrideLocationManager::nmeaRangeErrorMeters);
  source->setDevice(&log);
  StrideLocationManager manager(std::move(source));
  int fixes = 0;
  // Starts at -1 so that a callback that never ran cannot be mistaken for an end reached after
  // zero fixes.
  int fixesAtEnd = -1;
  int ends = 0;
  manager.onLocationUpdated = [&](GeoCoordinate) { ++fixes; };
  // The count is copied at the moment of the end, so comparing it with the final count shows
  // whether a fix slipped in afterwards.
  manager.onReplayEnded = [&] {
    ++ends;
    fixesAtEnd = fixes;
  };
  // Switching the walk on is enough to start the replay, with no separate permission request. It
  // also sets the 3 m filter: the fixes are 0.0012 minutes of longitude apart, about 1.4 m at this
  // latitude, so only the fourth lies more than 3 m from the first.
  manager.setStrideTrackingActive(true);
  // The log spans three seconds and is played at its own pace, so the limit leaves ample room for
  // the reader to notice the end.
  const QDeadlineTimer deadline(15'000);
  while (ends == 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(ends, 1);
  EXPECT_TRUE(manager.hasReplayEnded());
  // Fixes a metre or so apart pass the walk's 3 m filter only now and then;
  // whatever came, came before the end.
  EXPECT_GE(fixesAtEnd, 1);
  EXPECT_EQ(fixes, fixesAtEnd);
}

}  // namespace
}  // namespace tilora::app
