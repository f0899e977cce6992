// The walker's avatar and the trade caravan: when they draw, their size and
// pitch limits, the heading arrow, the cargo order and the paused look.
#include <gtest/gtest.h>

#include "app/board/tactile_figures.hpp"
#include "tests/app/board/board_fixture_helper.hpp"

namespace tilora::app {
namespace {

RecordingSink avatar(std::optional<double> heading, double pitch, double radius, bool active = true) {
  RecordingSink sink;
  VectorPen pen(sink);
  TactileFigures::drawLowPoly3DAvatar(pen, {200, 200}, heading, 0, pitch, radius, active, 0, 0, "#22C55E");
  EXPECT_EQ(pen.depth(), 0u);
  return sink;
}

TEST(Avatar, DrawsOnlyDuringAWalkAndClampsSizeAndPitch) {
  EXPECT_TRUE(avatar(0.0, 30, 34, false).empty());
  struct Case {
    double radius, size;
  };
  for (const Case& c : {Case{20, 0.84}, Case{34, 1}, Case{60, 1.36}}) {
    EXPECT_DOUBLE_EQ(TactileFigures::avatarSize(c.radius), c.size);
    // The largest ground shadow is 12.2 s across each way (bob 0).
    const auto sink = avatar(std::nullopt, 0, c.radius);
    EXPECT_NEAR(sink.fills[0].path.boundingRect().width(), 2 * 12.2 * c.size, 1e-6);
  }
  EXPECT_DOUBLE_EQ(TactileFigures::avatarPitchDegrees(80), 75);
  EXPECT_DOUBLE_EQ(TactileFigures::avatarPitchDegrees(-10), 0);
  // Straight from above the ground ellipses are circles.
  const auto top = avatar(std::nullopt, 0, 34);
  EXPECT_NEAR(top.fills[0].path.boundingRect().height(), top.fills[0].path.boundingRect().width(), 1e-6);
  const auto pitched = avatar(std::nullopt, 60, 34);
  EXPECT_LT(pitched.fills[0].path.boundingRect().height(), pitched.fills[0].path.boundingRect().width() * 0.95);
  EXPECT_EQ(avatar(std::nullopt, 80, 34).fills[0].path, avatar(std::nullopt, 75, 34).fills[0].path);
}

TEST(Avatar, HeadingAddsTheArcAndArrowheadOnly) {
  const auto plain = avatar(std::nullopt, 30, 34), arrow = avatar(0.0, 30, 34);
  EXPECT_EQ(arrow.strokes.size(), plain.strokes.size() + 3);  // arc twice, arrowhead outline
  EXPECT_EQ(arrow.fills.size(), plain.fills.size() + 1);
  // Heading 0 with the camera at 0 points up the screen: the tip lies above.
  bool tipAbove = false;
  for (const auto& f : arrow.fills) {
    const QRectF b = f.path.boundingRect();
    if (std::abs(b.center().x() - 200) < 0.01 && b.bottom() < 200 && b.width() < 10 && f.color.green > 0.98) tipAbove = true;
  }
  EXPECT_TRUE(tipAbove);
  // Eight crystal faces, each filled and outlined.
  EXPECT_EQ(plain.fills.size(), 3u + 1 + 2 + 8 + 1);  // shadows, base, glows, faces, sparkle dot
}

TEST(Caravan, CargoSequenceOrder) {
  struct Case {
    ResourceBundle bundle;
    std::vector<ResourceType> cargo;
  };
  const Case cases[] = {
      {ResourceBundle(5, 0, 2), {ResourceType::wood, ResourceType::water}},
      {ResourceBundle(), {}},
      {ResourceBundle(1, 3, 1), {ResourceType::wood, ResourceType::stone, ResourceType::water}},
      {ResourceBundle(0, 1, 0), {ResourceType::stone}},
  };
  for (const Case& c : cases) EXPECT_EQ(TactileFigures::cargoSequence(c.bundle), c.cargo);
}

// Wagons draw four fills (shadow, undercarriage, body, load); the engine
// six unpaused (shadow, chassis, body, cab, lamp, steam), five paused.
TEST(Caravan, WhatIsDrawnByDistanceCargoProgressAndPause) {
  const std::vector<ResourceType> four{ResourceType::wood, ResourceType::stone, ResourceType::water, ResourceType::wood};
  struct Case {
    double distance;
    std::vector<ResourceType> cargo;
    double progress;
    bool reversed, paused;
    std::size_t fills;
  };
  const Case cases[] = {
      {18, four, 0.5, false, false, 0},
      {200, four, 0.5, false, false, 3 * 4 + 6},
      {200, {ResourceType::water}, 0.5, false, false, 4 + 6},
      {200, {ResourceType::water}, 0, false, false, 0},  // engine and wagon off the track ends
      {200, {ResourceType::water}, 0.5, false, true, 4 + 5},
      {200, {ResourceType::water}, 0.2, true, false, 4 + 6},
  };
  for (const Case& c : cases) {
    RecordingSink sink;
    VectorPen pen(sink);
    TactileFigures::drawTradeCaravanTrain(pen, {100, 300}, {100 + c.distance, 300}, c.cargo, c.progress, c.reversed,
                                          c.paused, 1);
    EXPECT_EQ(sink.fills.size(), c.fills) << c.distance << " " << c.progress;
    EXPECT_EQ(pen.depth(), 0u);
    if (c.paused && !sink.fills.empty()) {
      EXPECT_NEAR(sink.fills[1].color.alpha, 0.96 * 0.7, 1e-9);     // wagon at 70 %
      EXPECT_NEAR(sink.fills.back().color.alpha, 0.45, 1e-9);       // dimmed lamp, no steam after it
      EXPECT_NEAR(sink.fills[4 + 2].color.red, 0.42, 1e-9);         // warm engine body, not faded
      EXPECT_NEAR(sink.fills[4 + 2].color.alpha, 0.98, 1e-9);
    }
  }
}

TEST(Caravan, ReversedTrainRunsBackFromTheFarEnd) {
  RecordingSink forward, back;
  VectorPen a(forward), b(back);
  TactileFigures::drawTradeCaravanTrain(a, {100, 300}, {300, 300}, {}, 0.2, false, false, 1);
  TactileFigures::drawTradeCaravanTrain(b, {100, 300}, {300, 300}, {}, 0.2, true, false, 1);
  // The engine's shadow (first fill) sits at parameter 0.2 and 0.8 respectively.
  const double fx = forward.fills[0].path.boundingRect().center().x(), bx = back.fills[0].path.boundingRect().center().x();
  EXPECT_NEAR(fx + bx, 400, 1e-6);
  EXPECT_LT(fx, 200);
}

}  // namespace
}  // namespace tilora::app
