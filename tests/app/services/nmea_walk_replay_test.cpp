// A recorded walk replayed end to end: an NMEA log of a real route (east
// along Unter den Linden in Berlin from Glinkastraße to Friedrichstraße, then
// north up Friedrichstraße, about 560 m at walking pace, one fix every 10 s)
// goes through Qt's NMEA reader and the location manager, and each sample
// through the walk checks and walk steps the game applies, which claim the
// wild hexes walked through.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QNmeaPositionInfoSource>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/location/stride_location_manager.hpp"
#include "core/location/gps_spoof_detector.hpp"
#include "core/location/walk_gps_filter.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora::app {
namespace {

using namespace rules_test;
using A = GameAction;
using Decision = StrideGPSFilterDecision;

QByteArray walkLog() {
  QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/services/data/unter_den_linden_walk.nmea"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

class NmeaWalkReplayTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld({});
    addPlayer(player(local, 0));
    // Live, so the source reads what is written to the buffer at once; the
    // program replays a file at the log's own pace instead.
    buffer.open(QIODevice::ReadWrite);
    auto source = std::make_unique<QNmeaPositionInfoSource>(QNmeaPositionInfoSource::RealTimeMode);
    source->setUserEquivalentRangeError(StrideLocationManager::nmeaRangeErrorMeters);
    source->setDevice(&buffer);
    manager = std::make_unique<StrideLocationManager>(std::move(source));
    manager->onInitialLocationFix = [this](GeoCoordinate c) { startWalkAt(c); };
    manager->onLocationEnteredHexSample = [this](const LocationSample& s, const std::optional<LocationSample>&) {
      ++samplesSeen;
      walkSample(s);
    };
  }

  // As the first fix places a player: the grid is anchored at the centre of
  // the fix's hex on its latitude band, and the walk starts there.
  void startWalkAt(GeoCoordinate c) {
    const GeoCoordinate band{HexCoordinate::gridBandLatitude(c.latitude), 0};
    anchor = HexCoordinate::from(c, band).centerCoordinate(band);
    const HexCoordinate origin = HexCoordinate::from(c, anchor);
    filter.reset();
    engine.dispatch(GameAction(A::StartStride{local, origin}));
  }

  // The game's walk-sample handling: the walk filter and spoof checks, then a
  // step into every hex between the walk's tile and the sample's.
  void walkSample(const LocationSample& sample) {
    if (!firstTimestamp) firstTimestamp = sample.timestamp;
    const std::optional<StrideSession>& walk = engine.players().at(local).activeStride;
    if (!walk) return;
    const HexCoordinate current = walk->currentTile;
    const Decision decision = filter.evaluate(sample, detector, std::nullopt, true);
    std::optional<GeoCoordinate> target;
    if (const auto* accepted = decision.as<Decision::Accepted>()) {
      target = GeoCoordinate{accepted->latitude, accepted->longitude};
    } else if (const auto* jitter = decision.as<Decision::ToleratedJitter>()) {
      const bool moving = sample.rawSpeed.value_or(-1) >= 0.5 || jitter->validation.distanceMeters >= 8;
      if (sample.horizontalAccuracy <= 22 && moving && HexCoordinate::from(sample.coordinate(), anchor) != current) {
        filter.acceptConfirmedStep(sample);
        target = sample.coordinate();
      }
    } else {
      ++rejected;
    }
    if (!target) return;
    const HexCoordinate hex = HexCoordinate::from(*target, anchor);
    const std::int64_t distance = current.distance(hex);
    if (distance == 0 || distance > 12) return;
    const std::vector<HexCoordinate> line = current.line(hex);
    for (std::size_t i = 1; i < line.size(); ++i) engine.dispatch(GameAction(A::StepStride{local, line[i]}));
  }

  QBuffer buffer;
  std::unique_ptr<StrideLocationManager> manager;
  GPSSpoofDetector detector;
  StrideGPSFilter filter{0.28};
  GeoCoordinate anchor;
  std::optional<Date> firstTimestamp;
  int samplesSeen = 0;
  int rejected = 0;
};

TEST_F(NmeaWalkReplayTest, TheReplayedWalkClaimsTheHexesAlongTheRoute) {
  manager->setStrideTrackingActive(true);
  EXPECT_TRUE(manager->isUpdatingLocation());
  const QByteArray log = walkLog();
  const qint64 at = buffer.pos();
  buffer.write(log);
  buffer.seek(at);

  // The reader holds each fix until the next one's time is read, so the
  // last of the 40 stays pending.
  const QDeadlineTimer deadline(10'000);
  while (samplesSeen < 39 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_EQ(samplesSeen, 39);
  EXPECT_EQ(rejected, 0);

  // The log's two-digit year 26 is 2026.
  ASSERT_TRUE(firstTimestamp);
  EXPECT_EQ(firstTimestamp->unixTime(), QDateTime(QDate(2026, 6, 14), QTime(9, 30), Qt::UTC).toSecsSinceEpoch());

  const StrideSession walk = *playerOf(local).activeStride;
  const std::vector<HexCoordinate>& path = walk.pathCoordinates;
  // 560 m over hexes about 52 m across.
  EXPECT_GE(path.size(), 10u);
  for (std::size_t i = 1; i < path.size(); ++i) EXPECT_TRUE(path[i - 1].isAdjacent(path[i])) << i;
  for (HexCoordinate c : path) EXPECT_EQ(stored(c).ownership, TileOwnership::owned(local)) << c.description();
  EXPECT_EQ(path.back(), HexCoordinate::from(manager->lastLocation()->coordinate, anchor));
  // East first, then north.
  EXPECT_GT(path.back().r, path.front().r);

  engine.dispatch(GameAction(A::EndStride{local}));
  EXPECT_FALSE(playerOf(local).activeStride);
  // Every hex walked through was claimed; all but the origin were new.
  const std::string claimed = std::to_string(path.size());
  const std::string discovered = std::to_string(path.size() - 1);
  EXPECT_EQ(lastEvent().rfind("\U0001F3C1 Completed Walk! Discovered " + discovered + " new tiles", 0), 0u)
      << lastEvent();
  EXPECT_TRUE(lastEvent().ends_with("claimed " + claimed + " tiles.")) << lastEvent();
}

}  // namespace
}  // namespace tilora::app
