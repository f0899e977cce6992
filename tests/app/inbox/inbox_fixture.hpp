/*
 * Lets an inbox test hand items to the view model and read the feed's answer back. SetUp finishes
 * the world before it attaches the presenter, so the feed starts on an empty inbox. The builders
 * stamp items with the harness clock and a random id, and the readers go through the model's
 * roles, as a view would.
 */
#pragma once
// A live world for the inbox's tests: the home base at (0, 0), a rival
// beside it, a feed presenter on the view model and small item builders.
#include <QVariantMap>
#include <gtest/gtest.h>

#include "app/screens/inbox/inbox_feed_presenter.hpp"
#include "tests/app/commands/world_loop_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app::testing {

inline const std::string rivalID = "faction-verdant";

// The constructor takes wood first and stone second.
inline ResourceBundle wood(std::int64_t n) { return ResourceBundle(n, 0, 0); }
inline ResourceBundle stone(std::int64_t n) { return ResourceBundle(0, n, 0); }

struct InboxTest : WorldLoopTest {
  std::unique_ptr<InboxFeedPresenter> feed;

  void SetUp() override {
    WorldLoopTest::SetUp();
    placeHome();
    writableEngine(*vm).registerPlayer(PlayerState({.id = rivalID, .displayName = "Verdant Dominion"}));
    own(HexCoordinate(3, 0), rivalID);
    writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::neutral, std::string(GameWorldEngine::localPlayerID), rivalID);
    vm->setInboxItems({});
    feed = std::make_unique<InboxFeedPresenter>();
    feed->setViewModel(vm.get());
  }

  // Replaces whatever tile is stored there with a freshly generated wild one, changing only its
  // owner.
  void own(HexCoordinate at, const std::string& owner) {
    HexTile tile = HexTile::generateWildTile(at);
    tile.ownership = TileOwnership::owned(owner);
    writableEngine(*vm).setTile(tile);
  }
  InboxItem item(InboxCategory category, bool read = false, std::optional<InboxPayload> payload = std::nullopt,
                 std::optional<HexCoordinate> target = std::nullopt, InboxSeverity severity = InboxSeverity::info) {
    return InboxItem(UUID::random(), harness.clock.now(), "Title", "Subtitle", category, severity, read, target,
                     std::move(payload));
  }
  // The expiry is in seconds from the harness clock's present; zero gives an offer that has
  // already expired.
  InboxItem tradeOffer(ResourceBundle offered, ResourceBundle requested, double expiresIn = 3600) {
    return item(InboxCategory::trade, false,
                inboxPayload::TradeProposal{"route-1", rivalID, std::move(offered), std::move(requested),
                                            harness.clock.now().addingSeconds(expiresIn)});
  }
  void grant(const ResourceBundle& bundle) {
    writableEngine(*vm).grantResources(bundle, std::string(GameWorldEngine::localPlayerID));
  }
  // Throws when no item has the id, which fails the test at once.
  const InboxItem& stored(const UUID& id) const {
    for (const InboxItem& i : vm->inboxItems()) {
      if (i.id() == id) return i;
    }
    throw std::runtime_error("item gone");
  }
  // Rows count within the active filter, not the whole inbox.
  QVariantMap payloadAt(int row) const {
    return feed->model().data(feed->model().index(row), InboxItemListModel::PayloadRole).toMap();
  }
  QVariantMap cardAt(int row) const {
    return feed->model().data(feed->model().index(row), InboxItemListModel::CardRole).toMap();
  }
};

}  // namespace tilora::app::testing
