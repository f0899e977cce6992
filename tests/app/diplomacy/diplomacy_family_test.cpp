// The diplomacy family's own dealings: a refusal comes back as the rules'
// text and changes nothing, shown in the error banner unless the caller
// keeps quiet; a taken dealing comes back empty; offering a tile marks it
// for the dashboard's drawer and opens the dashboard on the faction.
#include <functional>

#include "tests/app/diplomacy/dashboard_fixture.hpp"

namespace tilora::app {
namespace {

using testing::DashboardTest;
using testing::localID;

struct DiplomacyFamily : DashboardTest {
  DiplomacySurface& family() { return vm->diplomacy(); }
};

TEST_F(DiplomacyFamily, ARefusalIsTheRulesTextShownOnlyWhenAskedAndChangesNothing) {
  addFaction("f-calm", "Calm", DiplomaticRelation::neutral);
  own(HexCoordinate(1, 0), localID, 6);
  own(HexCoordinate(2, 0), "f-calm", 2);
  using Dealing = std::function<DiplomacySurface::Refusal(DiplomacySurface&, RefusalShown)>;
  struct Case {
    const char* label;
    Dealing dealing;
    const char* refusal;
  };
  const Case cases[] = {
      {"coalition with oneself", [](DiplomacySurface& d, RefusalShown s) { return d.formCoalition(localID, s); },
       "Cannot form a coalition with yourself."},
      {"loan to a neutral faction",
       [](DiplomacySurface& d, RefusalShown s) { return d.lendAlliedTroops({1, 0}, {2, 0}, 1, s); },
       "Troop lending requires a Coalition Alliance"},
      {"recall of no loan", [](DiplomacySurface& d, RefusalShown s) { return d.recallAlliedTroops("loan-none", s); },
       "Allied troop loan not found."},
  };
  for (const Case& c : cases) {
    for (const RefusalShown shown : {RefusalShown::inBanner, RefusalShown::quietly}) {
      vm->setErrorBanner(std::nullopt);
      const TileMap tiles = vm->engine().tiles();
      const auto relations = vm->engine().diplomaticRelations();
      const DiplomacySurface::Refusal refusal = c.dealing(family(), shown);
      ASSERT_TRUE(refusal.has_value()) << c.label;
      EXPECT_NE(refusal->find(c.refusal), std::string::npos) << c.label << ": " << *refusal;
      EXPECT_EQ(error(), shown == RefusalShown::inBanner ? *refusal : "") << c.label;
      EXPECT_EQ(vm->engine().tiles(), tiles) << c.label;
      EXPECT_EQ(vm->engine().diplomaticRelations(), relations) << c.label;
      EXPECT_TRUE(vm->engine().alliedTroopLoans().empty()) << c.label;
    }
  }
}

TEST_F(DiplomacyFamily, ATakenDealingComesBackEmptyWithTheCommandsBanner) {
  addFaction("f-calm", "Calm", DiplomaticRelation::neutral);
  EXPECT_EQ(family().formCoalition("f-calm"), std::nullopt);
  EXPECT_EQ(vm->engine().diplomaticRelations().at("f-calm"), DiplomaticRelation::coalitionAlly);
  EXPECT_NE(status().find("Coalition Alliance formed with Calm"), std::string::npos) << status();
  EXPECT_EQ(error(), "");
}

TEST_F(DiplomacyFamily, OfferingATileMarksItForTheDrawerAndOpensTheDashboardOnTheFaction) {
  addFaction("f-calm", "Calm", DiplomaticRelation::neutral);
  own(HexCoordinate(1, 0), localID, 2);
  family().offerTileInTrade(HexCoordinate(1, 0), "f-calm");
  EXPECT_TRUE(vm->isShowingDiplomacySheet());
  EXPECT_EQ(vm->focusedDiplomacyFactionID(), std::optional<std::string>("f-calm"));
  EXPECT_EQ(vm->preselectedTileForTrade(), std::optional<HexCoordinate>(HexCoordinate(1, 0)));
}

}  // namespace
}  // namespace tilora::app
