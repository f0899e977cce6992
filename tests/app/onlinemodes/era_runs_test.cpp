// Era runs on this device alone (no server): the start banner with the
// era's first three twist badges, which stored run a start or the hub's
// continue action resumes, and leaving, which keeps the run's slot.
#include "tests/app/modes/modes_fixture.hpp"

namespace tilora::app::testing {
namespace {

// Drives the game's own modes through the view model, with no presenter or recording port. The
// eras made here share one title and differ in ID, twists or status, so whether a run is resumed
// or replaced hangs on the ID.
struct EraRuns : ModesTest {
  SeasonalEraDefinition era(std::string id, std::vector<SeasonalRuleTwistKind> twists,
                            SeasonalEraStatus status = SeasonalEraStatus::active) {
    // The built-in season supplies dates that fit the harness clock; the fields a test cares about
    // are then overwritten.
    SeasonalEraDefinition made = SeasonalEraDefinition::defaultSeasonOne(harness.clock.now());
    made.id = std::move(id);
    made.title = "Trial";
    made.twists = std::move(twists);
    made.status = status;
    return made;
  }
};

TEST_F(EraRuns, TheStartBannerNamesTheEraAndAtMostThreeTwists) {
  using T = SeasonalRuleTwistKind;
  struct Case {
    std::vector<T> twists;
    std::string banner;
  };
  // With no twists the separator after the title remains. Five twists are cut to the first three,
  // in the era's own order.
  const std::vector<Case> cases = {
      {{}, "Trial · "},
      {{T::lrSurge, T::raiderBountyRush}, "Trial · 1.5× LR · 2× Raiders"},
      {{T::lrSurge, T::raiderBountyRush, T::expandedUnitCap, T::landmarkFortune, T::coastalFrontier},
       "Trial · 1.5× LR · 2× Raiders · +2 Units"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banner);
    // Each case needs its own ID: a repeated one would resume the slot left by the case before,
    // and the banner would begin with "Resumed".
    vm->modes().enterSeasonalEra(era("era-trial-" + std::to_string(n++), c.twists));
    ASSERT_TRUE(vm->isSeasonalEraActive());
    EXPECT_EQ(status(), c.banner);
    vm->modes().exitSeasonalEra(false);
  }
}

TEST_F(EraRuns, EnteringTheStoredErasRunResumesItWhateverItsStatus) {
  const SeasonalEraDefinition archived = era("era-archived", {}, SeasonalEraStatus::completed);
  vm->modes().enterSeasonalEra(archived);
  // One turn is played so that a resumed run can be told from a fresh one by its turn count.
  vm->modes().advanceSeasonalEraTurn();
  // Copied now, because leaving clears the session it is read from.
  const std::int64_t turns = vm->seasonalEraSession()->turnsPlayed;
  vm->modes().exitSeasonalEra(false);

  // The hub's continue action resumes only a run of a live era.
  vm->modes().resumeOrOpenSeasonalEra();
  EXPECT_FALSE(vm->isSeasonalEraActive());
  EXPECT_TRUE(vm->isShowingSeasonalEraHubSheet());
  // The slot is still stored, as the resume below proves, yet no summary line is offered for it
  // because its era is not live.
  EXPECT_FALSE(vm->modes().savedSeasonalEraSummaryLine().has_value());

  // Naming the era explicitly bypasses the live check, so the completed era's run comes back with
  // its turns and the hub is lowered.
  vm->modes().enterSeasonalEra(archived);
  ASSERT_TRUE(vm->isSeasonalEraActive());
  EXPECT_EQ(vm->seasonalEraSession()->turnsPlayed, turns);
  EXPECT_TRUE(status().starts_with("Resumed Trial · "));
  EXPECT_FALSE(vm->isShowingSeasonalEraHubSheet());
}

TEST_F(EraRuns, AnotherEraStartsANewRunThatReplacesTheSlot) {
  vm->modes().enterSeasonalEra(era("era-first", {}));
  vm->modes().advanceSeasonalEraTurn();
  vm->modes().exitSeasonalEra(false);

  // There is one slot for all eras. Starting a second era overwrites the first era's run, which
  // cannot be resumed afterwards.
  vm->modes().enterSeasonalEra(era("era-second", {}));

  ASSERT_TRUE(vm->isSeasonalEraActive());
  EXPECT_EQ(vm->seasonalEraSession()->era.id, "era-second");
  ASSERT_TRUE(vm->modes().loadSavedSeasonalEraSlot().has_value());
  EXPECT_EQ(vm->modes().loadSavedSeasonalEraSlot()->session.era.id, "era-second");
  // The rules in force must belong to the run on screen, so the engine is checked as well as the
  // session.
  EXPECT_EQ(vm->engine().seasonalRuleModifiers(), vm->seasonalEraSession()->era.modifiers);
}

}  // namespace
}  // namespace tilora::app::testing
