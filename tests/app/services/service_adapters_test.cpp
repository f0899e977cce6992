// The view model's service interfaces over the real services: the location
// adapter's first-fix gate and walk tracking over a scripted positioning
// source, and the haptic and audio adapters reaching their services.
#include <QCoreApplication>
#include <QGeoPositionInfoSource>
#include <gtest/gtest.h>

#include "app/viewmodel/service_adapters.hpp"
#include "tests/app/support/fake_audio_output.hpp"

namespace tilora::app {
namespace {

// A positioning source that does nothing by itself: fixes come only from emitFix, and the one
// thing it counts is starts.
class QuietSource : public QGeoPositionInfoSource {
 public:
  QuietSource() : QGeoPositionInfoSource(nullptr) {}
  // An invalid position means there is no cached location, so the first fix can only be one the
  // test emits.
  QGeoPositionInfo lastKnownPosition(bool = false) const override { return {}; }
  PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
  int minimumUpdateInterval() const override { return 0; }
  Error error() const override { return NoError; }
  void startUpdates() override { ++starts; }
  void stopUpdates() override {}
  void requestUpdate(int = 0) override {}
  void emitFix(double lat, double lon) {
    QGeoPositionInfo info(QGeoCoordinate(lat, lon), QDateTime(QDate(2026, 6, 14), QTime(9, 30), Qt::UTC));
    // The accuracy is required, because the location manager drops fixes that carry none.
    info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 5);
    Q_EMIT positionUpdated(info);
  }
  int starts = 0;
};

TEST(StrideLocationAdapterTest, TheStartUpSequenceStartsTheFeedAndTheFirstFixIsReportedOnce) {
  auto owned = std::make_unique<QuietSource>();
  // Kept to drive the source after its ownership has passed through the manager into the adapter.
  // It is valid as long as the adapter lives.
  QuietSource* source = owned.get();
  StrideLocationAdapter adapter(std::make_unique<StrideLocationManager>(std::move(owned)));
  std::vector<std::string> calls;
  adapter.onInitialLocationFix = [&](const LocationFix& fix) {
    calls.push_back("initial " + std::to_string(int(fix.coordinate.latitude)));
  };
  adapter.onLocationEnteredHexSample = [&](const LocationSample&) { calls.push_back("sample"); };
  EXPECT_EQ(adapter.authorizationStatus(), LocationAuthorization::notDetermined);

  // What the view model's start-up asks while the home base is being placed.
  adapter.setHasDeliveredInitialFix(false);
  // Tracking is switched on before permission is asked for. The permission answer arrives through
  // the event loop, so the status changes only after processEvents.
  adapter.setTrackingRealGPS(true);
  adapter.requestWhenInUseAuthorization();
  QCoreApplication::processEvents();
  EXPECT_EQ(adapter.authorizationStatus(), LocationAuthorization::authorizedAlways);
  EXPECT_GT(source->starts, 0);

  // The first fix reports itself as initial and then as a sample, the second only as a sample. The
  // two lie kilometres apart, so the distance filter cannot swallow the second.
  source->emitFix(48.1, 11.5);
  source->emitFix(48.2, 11.6);
  EXPECT_EQ(calls, (std::vector<std::string>{"initial 48", "sample", "sample"}));
  EXPECT_TRUE(adapter.hasDeliveredInitialFix());
  ASSERT_TRUE(adapter.lastLocation());
  EXPECT_DOUBLE_EQ(adapter.lastLocation()->coordinate.latitude, 48.2);

  adapter.setStrideTrackingActive(true);
  EXPECT_EQ(adapter.manager().distanceFilterMeters(), StrideLocationManager::walkDistanceFilterMeters);
  adapter.setStrideTrackingActive(false);
  EXPECT_EQ(adapter.manager().distanceFilterMeters(), StrideLocationManager::idleDistanceFilterMeters);

  // A reset asks for a new first fix.
  adapter.requestPermissionAndStart(true);
  // The re-armed gate makes this fix produce two entries, "initial 50" and then "sample", which is
  // why the last two elements are checked.
  source->emitFix(50.0, 11.6);
  EXPECT_EQ(calls.back(), "sample");
  EXPECT_EQ(calls[calls.size() - 2], "initial 50");
}

TEST(ServiceAdaptersTest, HapticAndAudioCallsReachTheirServices) {
  testing::AudioFixture audioFixture;
  std::unique_ptr<AudioService> audio = audioFixture.makeService();
  RecordingHapticPerformer performer;
  // The performer records patterns instead of playing them, and the empty callback discards what
  // the service passes to it.
  TactileFeedbackService haptics(audioFixture.preferences, performer, *audio, [](auto, auto) {});
  TactileFeedbackAdapter hapticsPort(haptics);
  AudioServiceAdapter audioPort(*audio);

  hapticsPort.performGeneric();
  hapticsPort.performAlignment();
  hapticsPort.setHapticsEnabled(false);
  EXPECT_FALSE(haptics.hapticsEnabled());
  // Runs with haptics disabled and must leave no trace: three calls were made after construction,
  // but only the two made while enabled are recorded.
  hapticsPort.performGeneric();
  EXPECT_EQ(performer.recent(), (std::vector<HapticPattern>{HapticPattern::generic, HapticPattern::alignment}));

  audioPort.playStrideTrailheadStart();
  // The label proves that the call went through the adapter and the service as far as the mixer.
  EXPECT_EQ(audio->mixer().lastStartedLabel(), "strideTrailheadStart");
  audioPort.setMuted(true);
  EXPECT_TRUE(audio->isMuted());
}

}  // namespace
}  // namespace tilora::app
