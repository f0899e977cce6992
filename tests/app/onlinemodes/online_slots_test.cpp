// The stored slots of a match and of an era run: their JSON form key by key,
// the optional selected hex, strict reading, and a slot that no longer reads,
// which is reported and kept rather than silently replaced. Also the online
// modes without any server: they say so, send nothing and play locally.
#include <QTest>

#include "app/viewmodel/sync/online_sync.hpp"
#include "tests/app/modes/modes_fixture.hpp"

namespace tilora::app::testing {
namespace {

// Checks what the online modes save to preferences for a match and an era, what they accept back,
// and how they act with no server. The tests drive the view model's modes, then read or overwrite
// the stored bytes through storedJson and store. Where a test edits a saved slot, launching or
// entering the mode comes first, because that writes the document being edited. Loading is awaited
// through slotsWaitFor, which keeps the Qt event loop running for up to 180000 ms, three minutes,
// and returns false if the condition never holds.
bool slotsWaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 180000); }

struct OnlineSlots : ModesTest {
  // A missing key fails the test through EXPECT, yet a null document is returned, so the caller
  // runs on without reading an empty optional.
  Json storedJson(const char* key) {
    const auto bytes = harness.prefs->data(key);
    EXPECT_TRUE(bytes.has_value());
    return bytes ? json::parse(*bytes) : Json();
  }
  void store(const char* key, const Json& document) { harness.prefs->setData(key, json::dump(document)); }
  void launchDuel() { vm->modes().launchMatchmakingRoomWithAIFill(std::nullopt, MatchmakingFormat::duel1v1); }
};

TEST_F(OnlineSlots, TheMatchSlotHoldsItsSixFieldsUnderTheirOwnNames) {
  launchDuel();
  ASSERT_TRUE(vm->isOnlineMatchmakingActive());
  const Json slot = storedJson(online_slots::matchmakingKey);

  // Comparing whole sets makes an extra key fail as well as a missing one, whatever the order of
  // the keys.
  std::set<std::string> keys;
  for (auto it = slot.begin(); it != slot.end(); ++it) keys.insert(it.key());
  EXPECT_EQ(keys, (std::set<std::string>{"session", "snapshot", "aiFactions", "mapLayerMode", "selectedCoordinate",
                                         "savedAt"}));
  {
    // The live session is encoded again for the comparison, so its dates have to be written in the
    // same coding as the slot's. The block ends that setting before the later checks.
    const json::ScopedDateCoding referenceDates(JsonDateCoding::referenceSeconds);
    EXPECT_EQ(slot["session"], vm->onlineMatchmakingSession()->toJson());
  }
  EXPECT_EQ(slot["mapLayerMode"], "myRegion");
  EXPECT_EQ(slot["selectedCoordinate"], vm->selectedCoordinate()->toJson());
  // Seconds since 2001, as a number.
  ASSERT_TRUE(slot["savedAt"].is_number());
  // Holds as long as the harness clock has not moved since the launch saved the slot.
  EXPECT_DOUBLE_EQ(slot["savedAt"].get<double>(), harness.clock.now().secondsSinceReferenceDate);
  ASSERT_TRUE(slot["aiFactions"].is_object());
  // Equal sizes here and every engine id found below together prove that the two sets of ids are
  // the same.
  EXPECT_EQ(slot["aiFactions"].size(), vm->engine().aiFactions().size());
  for (const auto& [id, faction] : vm->engine().aiFactions()) EXPECT_TRUE(slot["aiFactions"].contains(id)) << id;
  // Stored as a data value, not as text.
  EXPECT_FALSE(harness.prefs->string(online_slots::matchmakingKey).has_value());
}

TEST_F(OnlineSlots, ASlotSavedWithNothingSelectedHasNoSelectionKey) {
  launchDuel();
  vm->tile().clearSelection();
  // The launch saved a slot with a selection, so the slot is saved again to replace it with one
  // taken after the clearing.
  vm->modes().persistMatchmakingSlot();
  EXPECT_FALSE(storedJson(online_slots::matchmakingKey).contains("selectedCoordinate"));
}

TEST_F(OnlineSlots, TheSelectionMayBeMissingOrNullButEveryOtherKeyIsRequired) {
  vm->modes().enterSeasonalEra(std::optional<SeasonalEraDefinition>());
  ASSERT_TRUE(vm->isSeasonalEraActive());
  const Json good = storedJson(online_slots::seasonalEraKey);

  struct Case {
    const char* change;
    std::function<void(Json&)> edit;
    bool reads;
  };
  const std::vector<Case> cases = {
      {"no selection", [](Json& j) { j.erase("selectedCoordinate"); }, true},
      {"null selection", [](Json& j) { j["selectedCoordinate"] = nullptr; }, true},
      {"no savedAt", [](Json& j) { j.erase("savedAt"); }, false},
      {"no aiFactions", [](Json& j) { j.erase("aiFactions"); }, false},
      {"text savedAt", [](Json& j) { j["savedAt"] = "yesterday"; }, false},
      {"numeric layer", [](Json& j) { j["mapLayerMode"] = 2; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Starting from a fresh copy keeps the changes from adding up, so a refusal is due to this
    // case's edit alone.
    Json edited = good;
    c.edit(edited);
    store(online_slots::seasonalEraKey, edited);
    const auto slot = vm->modes().loadSavedSeasonalEraSlot();
    EXPECT_EQ(slot.has_value(), c.reads);
    if (slot) {
      // In the cases that read, the selection was erased or set to null, and both must come back
      // as an empty optional.
      EXPECT_FALSE(slot->selectedCoordinate.has_value());
    }
    // Reading never touches the stored bytes.
    EXPECT_EQ(harness.prefs->data(online_slots::seasonalEraKey), json::dump(edited));
  }
}

TEST_F(OnlineSlots, AnUnreadableMatchSlotIsReportedKeptAndSetAsideBeforeANewMatchReplacesIt) {
  // This is valid JSON with a number where the session belongs, so it gets through parsing and
  // fails in decoding.
  const std::string garbage = R"({"session": 7})";
  harness.prefs->setData(online_slots::matchmakingKey, garbage);

  vm->modes().resumeOrOpenMatchmaking();

  EXPECT_FALSE(vm->isOnlineMatchmakingActive());
  EXPECT_TRUE(vm->isShowingMatchmakingLobbySheet());
  EXPECT_NE(vm->errorBanner().value_or("").find("could not be read"), std::string::npos);
  EXPECT_EQ(harness.prefs->data(online_slots::matchmakingKey), garbage);
  EXPECT_FALSE(vm->modes().savedMatchmakingSummaryLine().has_value());

  launchDuel();

  // The launch saves under the same key, so the old bytes can survive only in the copy. The next
  // check shows that the new slot did take the key.
  EXPECT_EQ(harness.prefs->data(online_slots::unreadableCopyKey(online_slots::matchmakingKey)), garbage);
  EXPECT_TRUE(vm->modes().loadSavedMatchmakingSlot().has_value());
}

TEST_F(OnlineSlots, AFinishedSlotOpensTheLobbyInsteadOfTheMatch) {
  launchDuel();
  Json slot = storedJson(online_slots::matchmakingKey);
  vm->modes().exitOnlineMatchmaking(false);
  slot["session"]["outcome"] = MatchmakingOutcome::victory("Held the arena.", 4, 300).toJson();
  // Written after the exit, so whatever the exit does to this key, the edited document is the one
  // the resume reads.
  store(online_slots::matchmakingKey, slot);

  vm->modes().resumeOrOpenMatchmaking();

  EXPECT_FALSE(vm->isOnlineMatchmakingActive());
  EXPECT_TRUE(vm->isShowingMatchmakingLobbySheet());
  EXPECT_FALSE(vm->modes().savedMatchmakingSummaryLine().has_value());
}

TEST_F(OnlineSlots, WithoutAServerTheModesSaySoAndPlayOnThisDeviceOnly) {
  ASSERT_TRUE(vm->onlineModesNotice().has_value());
  vm->modes().openMatchmakingLobby();
  // The list and the error are checked after the loading flag falls; earlier, an empty list could
  // simply mean that nothing had arrived yet.
  ASSERT_TRUE(slotsWaitFor([&] { return !vm->isLoadingOnlineModes(); }));
  EXPECT_TRUE(vm->openMatchmakingMatches().empty());
  // The dereference in the message runs only when the check fails, which is when the optional
  // holds a value.
  EXPECT_FALSE(vm->onlineModesError().has_value()) << *vm->onlineModesError();

  launchDuel();
  ASSERT_TRUE(vm->isOnlineMatchmakingActive());
  EXPECT_FALSE(vm->onlineMatchmakingSession()->isSyncedToServer);
  // Both the turn and the forfeit run before the queue is counted, so the one zero below covers
  // the two.
  vm->modes().advanceOnlineMatchmakingTurn();
  vm->modes().forfeitOnlineMatchmaking();
  // An unsynced match hands nothing to the backend road.
  EXPECT_EQ(vm->onlineSync().tasks().pending(), 0);
  vm->modes().exitOnlineMatchmaking(false);

  vm->modes().openSeasonalEraHub();
  ASSERT_TRUE(slotsWaitFor([&] { return !vm->isLoadingOnlineModes(); }));
  ASSERT_FALSE(vm->availableSeasonalEras().empty());
  EXPECT_TRUE(vm->activeEraStandings().empty());
  EXPECT_TRUE(vm->localEraAwards().empty());
  vm->modes().enterSeasonalEra(std::optional<SeasonalEraDefinition>());
  ASSERT_TRUE(vm->isSeasonalEraActive());
  EXPECT_FALSE(vm->seasonalEraSession()->isSyncedToServer);
  vm->modes().advanceSeasonalEraTurn();
  EXPECT_EQ(vm->onlineSync().tasks().pending(), 0);
}

}  // namespace
}  // namespace tilora::app::testing
