#pragma once
// A live world for the diplomacy dashboard's tests: the player's home base at
// (0, 0), a presenter on the view model, and helpers that hand out tiles and
// register neighbours directly on the engine.
#include <QVariantMap>
#include <gtest/gtest.h>

#include "app/screens/diplomacy/diplomacy_dashboard_presenter.hpp"
#include "tests/app/commands/world_loop_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app::testing {

inline const std::string localID(GameWorldEngine::localPlayerID);

struct DashboardTest : WorldLoopTest {
  std::unique_ptr<DiplomacyDashboardPresenter> presenter;

  void SetUp() override {
    WorldLoopTest::SetUp();
    placeHome();
    presenter = std::make_unique<DiplomacyDashboardPresenter>();
    presenter->setViewModel(vm.get());
  }

  void own(HexCoordinate at, const std::string& owner, std::int64_t lr = 1) {
    HexTile tile = HexTile::generateWildTile(at);
    tile.ownership = TileOwnership::owned(owner);
    tile.lr = lr;
    writableEngine(*vm).setTile(tile);
  }
  void addFaction(const std::string& id, const std::string& name,
                  DiplomaticRelation relation = DiplomaticRelation::neutral, std::int64_t karma = 0,
                  bool isAI = false) {
    writableEngine(*vm).registerPlayer(
        PlayerState({.id = id, .displayName = name, .factionColorHex = "#336699", .isAI = isAI,
                     .diplomacyKarma = karma}));
    writableEngine(*vm).setDiplomaticRelation(relation, std::string(GameWorldEngine::localPlayerID), id);
  }
  // The presenter sees the engine's direct edits on the next revision.
  void redraw() { presenter->refresh(); }

  QVariantMap card(const std::string& id) const {
    for (const QVariant& c : presenter->factionCards()) {
      if (c.toMap()["id"].toString().toStdString() == id) return c.toMap();
    }
    ADD_FAILURE() << "no card for " << id;
    return {};
  }
  std::vector<std::string> cardIDs() const {
    std::vector<std::string> out;
    for (const QVariant& c : presenter->factionCards()) out.push_back(c.toMap()["id"].toString().toStdString());
    return out;
  }
  std::string feedback() const { return presenter->feedback().value_or(""); }
};

}  // namespace tilora::app::testing
