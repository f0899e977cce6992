// The map layer switcher: its button look over layer and panel, the rows
// and which is current, a choice that switches and closes, the refusal while
// the home base is placed, and the panel closing when placement starts.
#include <gtest/gtest.h>

#include "app/screens/main/layer_switcher_presenter.hpp"
#include "tests/app/main/hud_world_fixture.hpp"

namespace tilora::app {
namespace {

using testing::HudWorldTest;

struct LayerSwitcherTest : HudWorldTest {
  LayerSwitcherPresenter switcher;
  int haptics = 0;
  void SetUp() override {
    HudWorldTest::SetUp();
    switcher.setGenericHaptic([this] { ++haptics; });
    switcher.setViewModel(vm.get());
  }
  std::vector<bool> selectedRows() const {
    std::vector<bool> out;
    for (const QVariant& row : switcher.rows()) out.push_back(row.toMap()["selected"].toBool());
    return out;
  }
};

TEST_F(LayerSwitcherTest, ButtonLookAndRowsFollowTheLayer) {
  placeHome();
  struct Case {
    MapLayerMode layer;
    bool expanded;
    bool active;
    std::vector<bool> selected;
    const char* label;
  };
  const Case cases[] = {
      {MapLayerMode::hybrid, false, false, {true, false, false}, "Map Layer Mode: Earth & Tilora"},
      {MapLayerMode::hybrid, true, true, {true, false, false}, "Map Layer Mode: Earth & Tilora"},
      {MapLayerMode::tactical, false, true, {false, true, false}, "Map Layer Mode: Strategy Grid"},
      {MapLayerMode::myRegion, false, true, {false, false, true}, "Map Layer Mode: Tilora Realm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    vm->settings().setMapLayerMode(c.layer);
    if (switcher.isExpanded() != c.expanded) switcher.tapButton();
    EXPECT_EQ(switcher.isActive(), c.active);
    EXPECT_EQ(switcher.buttonSymbol(), c.active ? "square.3.layers.3d.top.filled" : "square.3.layers.3d");
    EXPECT_EQ(selectedRows(), c.selected);
    EXPECT_EQ(switcher.accessibilityLabel(), c.label);
    switcher.collapse();
  }
  const QVariantMap realm = switcher.rows().at(2).toMap();
  EXPECT_EQ(realm["title"].toString(), "Tilora Realm");
  EXPECT_EQ(realm["symbol"].toString(), "mountain.2.fill");
  EXPECT_EQ(realm["accessibilityLabel"].toString(), "Tilora Realm, Cozy 3D floating island");
}

TEST_F(LayerSwitcherTest, ChoosingALayerSwitchesAndCloses) {
  placeHome();
  switcher.tapButton();
  EXPECT_TRUE(switcher.isExpanded());
  EXPECT_EQ(haptics, 1);
  switcher.chooseLayer(static_cast<int>(MapLayerMode::tactical));
  EXPECT_EQ(vm->mapLayerMode(), MapLayerMode::tactical);
  EXPECT_FALSE(switcher.isExpanded());
  // The current layer again still closes the panel.
  switcher.tapButton();
  switcher.chooseLayer(static_cast<int>(MapLayerMode::tactical));
  EXPECT_FALSE(switcher.isExpanded());
  EXPECT_EQ(vm->mapLayerMode(), MapLayerMode::tactical);
  // An unknown layer changes nothing.
  switcher.chooseLayer(42);
  EXPECT_EQ(vm->mapLayerMode(), MapLayerMode::tactical);
}

TEST_F(LayerSwitcherTest, WhilePlacingTheHomeBaseTheButtonExplainsInstead) {
  ASSERT_TRUE(vm->isPlacingHomeBase());
  switcher.tapButton();
  EXPECT_FALSE(switcher.isExpanded());
  EXPECT_EQ(status(), LayerSwitcherPresenter::placingBanner);
  EXPECT_EQ(haptics, 1);
  EXPECT_EQ(vm->mapLayerMode(), MapLayerMode::hybrid);
}

TEST_F(LayerSwitcherTest, StartingPlacementClosesAnOpenPanel) {
  placeHome();
  switcher.tapButton();
  ASSERT_TRUE(switcher.isExpanded());
  // A reset to a fresh install puts the player back into placement.
  vm->resetLocalDeviceToFreshInstall("reset", true);
  ASSERT_TRUE(vm->isPlacingHomeBase());
  EXPECT_FALSE(switcher.isExpanded());
}

}  // namespace
}  // namespace tilora::app
