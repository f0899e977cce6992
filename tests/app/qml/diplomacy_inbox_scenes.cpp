// Worlds for the diplomacy and inbox window tests; see diplomacy_inbox_scenes.hpp.
#include "tests/app/qml/diplomacy_inbox_scenes.hpp"

#include "app/viewmodel/game_view_model.hpp"
#include "core/modes/solo_battle_scenario_builder.hpp"
#include "core/modes/solo_sandbox_scenario_builder.hpp"
#include "tests/app/qml/hostile_rows.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace {

using namespace tilora;
// Fills the view model's world and inbox with fixed content for the window tests. The entry points
// take the view model as a plain QObject and do nothing when it is null or of another type. Most
// scenes write straight into the engine through writableEngine or publish a finished list with
// setInboxItems, while the solo battle is played through the modes and commands. Some steps lean
// on others: seedInbox runs seedDiplomacy first because one message carries its first tile offer,
// and loseOfferedTradeTile takes away the hex which that offer gives.
const std::string inboxLocal(GameWorldEngine::localPlayerID);

// Replaces whatever stood at the hex with a freshly generated tile and then sets its owner. `home`
// marks the tile alone; the player's own homeBaseCoordinate is set at registration, and the two
// have to name the same hex.
void own(GameWorldEngine& engine, HexCoordinate at, const std::string& owner, std::int64_t lr, bool home = false) {
  HexTile tile = HexTile::generateWildTile(at);
  tile.ownership = TileOwnership::owned(owner);
  tile.lr = lr;
  tile.isHomeBase = home;
  engine.setTile(std::move(tile));
}

}  // namespace

// Players are registered first, then relations, land, routes and offers, so that a name or hex is
// in place before something refers to it.
void DiplomacyInboxScenes::seedDiplomacy(QObject* viewModel) {
  auto* vm = qobject_cast<app::GameViewModel*>(viewModel);
  if (!vm) return;
  GameWorldEngine& engine = writableEngine(*vm);
  // The home base given here, (0, 0), is the hex that gets the home mark further down.
  engine.registerPlayer(PlayerState({.id = inboxLocal, .displayName = "Captain Nova", .factionColorHex = "#00E5FF",
                                     .lrBalance = 25, .homeBaseCoordinate = HexCoordinate(0, 0), .diplomacyKarma = 12}));
  engine.registerPlayer(PlayerState({.id = "ai-merchant-verdant", .displayName = "Verdant Merchant Guild",
                                     .factionColorHex = "#2EC4B6", .lrBalance = 4, .diplomacyKarma = 20}));
  engine.registerPlayer(PlayerState({.id = "raider-horde-1", .displayName = "Crimson Raiders",
                                     .factionColorHex = "#E63946", .diplomacyKarma = -30}));
  engine.registerPlayer(PlayerState({.id = "ai-citadel-azure", .displayName = "Azure Citadel",
                                     .factionColorHex = "#5B6CFF", .lrBalance = 10, .diplomacyKarma = 45}));
  // The three neighbours get three different relations, neutral, hostile and allied, so one screen
  // shows a case of each.
  engine.setDiplomaticRelation(DiplomaticRelation::neutral, std::string(GameWorldEngine::localPlayerID), "ai-merchant-verdant");
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, std::string(GameWorldEngine::localPlayerID), "raider-horde-1");
  engine.setDiplomaticRelation(DiplomaticRelation::coalitionAlly, std::string(GameWorldEngine::localPlayerID), "ai-citadel-azure");

  // The routes and offers below use these hexes again: (1, 0) touches (2, 0), (0, 1) touches (-1,
  // 2), and (1, -1) touches (2, -1). Moving a tile means changing its route or offer as well.
  own(engine, HexCoordinate(0, 0), inboxLocal, 5, true);
  own(engine, HexCoordinate(1, 0), inboxLocal, 3);
  own(engine, HexCoordinate(1, -1), inboxLocal, 2);
  own(engine, HexCoordinate(0, 1), inboxLocal, 1);
  own(engine, HexCoordinate(2, 0), "ai-merchant-verdant", 4);
  own(engine, HexCoordinate(2, -1), "ai-merchant-verdant", 2);
  own(engine, HexCoordinate(3, -1), "ai-merchant-verdant", 1);
  own(engine, HexCoordinate(-2, 1), "raider-horde-1", 6);
  own(engine, HexCoordinate(-1, 2), "ai-citadel-azure", 3);
  own(engine, HexCoordinate(-1, 3), "ai-citadel-azure", 3);

  // One route is active and the other paused for missing goods, so both states appear in the list.
  // They are appended, so calling this again on the same world adds them a second time.
  engine.tradeRoutes().emplace_back("route-azure", inboxLocal, "ai-citadel-azure", HexCoordinate(0, 1),
                                    HexCoordinate(-1, 2), 4, 1, 1, ResourceBundle::zero(), ResourceBundle::zero(),
                                    TradeRouteStatus::active, 0, 3);
  engine.tradeRoutes().emplace_back("route-verdant", inboxLocal, "ai-merchant-verdant", HexCoordinate(1, 0),
                                    HexCoordinate(2, 0), 2, 1, 3, ResourceBundle(4, 0, 0), ResourceBundle(0, 2, 0),
                                    TradeRouteStatus::pausedMissingInventory, 0, 1);
  // This offer has to stay the first in the list, since seedInbox takes front() for its swap
  // message. It gives (2, -1), the merchant's hex that loseOfferedTradeTile later turns wild.
  engine.tileTradeOffers().push_back(TileTradeOffer{.id = "offer-in",
                                                    .proposerID = "ai-merchant-verdant",
                                                    .recipientID = inboxLocal,
                                                    .offeredCoordinate = HexCoordinate(2, -1),
                                                    .requestedCoordinate = HexCoordinate(1, -1),
                                                    .offeredResources = {},
                                                    .requestedResources = {},
                                                    .createdAt = vm->clock().now()});
  // The player's own offer asks for no hex in return, which covers the case of an empty
  // requestedCoordinate.
  engine.tileTradeOffers().push_back(TileTradeOffer{.id = "offer-out",
                                                    .proposerID = inboxLocal,
                                                    .recipientID = "ai-citadel-azure",
                                                    .offeredCoordinate = HexCoordinate(0, 1),
                                                    .requestedCoordinate = std::nullopt,
                                                    .offeredResources = {},
                                                    .requestedResources = {},
                                                    .createdAt = vm->clock().now()});
}

// Starting the battle comes first, since the commands after it act on that battle's world and name
// one of its rivals.
void DiplomacyInboxScenes::playSoloBattleWar(QObject* viewModel) {
  auto* vm = qobject_cast<app::GameViewModel*>(viewModel);
  if (!vm) return;
  vm->modes().startSoloBattle(SoloBattleDifficulty::standard, true);
  vm->commands().diplomacy().declareWar("solo-rival-solaris");
  // The second claim begins with the hex that this one ends with, (-1, 0), so the two form a chain
  // and must keep their order.
  vm->commands().tiles().claimWildTileFromSource(HexCoordinate(-2, 1), HexCoordinate(-1, 0));
  vm->commands().tiles().claimWildTileFromSource(HexCoordinate(-1, 0), HexCoordinate(0, 0));
  // Both turns run after the war and the claims, so those are already in force when the rivals
  // move.
  vm->modes().advanceSoloBattleTurn();
  vm->modes().advanceSoloBattleTurn();
}

void DiplomacyInboxScenes::seedSandboxWithRaiders(QObject* viewModel) {
  auto* vm = qobject_cast<app::GameViewModel*>(viewModel);
  if (!vm) return;
  vm->modes().startSoloSandbox(SoloSandboxPreset::tacticalRing, true);
  // Taken after the sandbox has started, so the reference cannot be left over from a world that
  // the start replaces.
  GameWorldEngine& engine = writableEngine(*vm);
  // The player's stock is emptied while the trader below gets 3 of the second resource, so what is
  // missing for a swap is on the player's side.
  engine.setPlayerResources(inboxLocal, ResourceBundle::zero());
  // at() throws if the local player is not registered. The coordinate is copied, so it stays good
  // when more players are added below.
  const HexCoordinate home = engine.players().at(inboxLocal).homeBaseCoordinate;
  (void)engine.spawnRaiderFactionNearby(home, 4, 2, vm->clock().now());
  // Neither raider takes diplomacy; a neighbour at peace to trade with, so
  // the swap drawer's reason is the stock's.
  engine.registerPlayer(PlayerState({.id = "ai-merchant-sandbox", .displayName = "Island Traders",
                                     .factionColorHex = "#2EC4B6", .isAI = true, .lrBalance = 4}));
  // Two hexes from home along its row: a home at (0, 0) puts the trader at (-2, 0). Coming after
  // the raiders, this takes the hex even if one of them was placed there.
  own(engine, HexCoordinate(home.q - 2, home.r), "ai-merchant-sandbox", 2);
  engine.setDiplomaticRelation(DiplomaticRelation::neutral, inboxLocal, "ai-merchant-sandbox");
  engine.setPlayerResources("ai-merchant-sandbox", ResourceBundle(0, 3, 0));
}

void DiplomacyInboxScenes::loseOfferedTradeTile(QObject* viewModel) {
  auto* vm = qobject_cast<app::GameViewModel*>(viewModel);
  if (!vm) return;
  // The offered hex goes back to unowned land while the offer itself stays in the engine's list,
  // so the message now speaks of a tile its proposer no longer holds.
  writableEngine(*vm).setTile(HexTile::generateWildTile(HexCoordinate(2, -1)));
  // The feed redraws when its list is published again.
  vm->setInboxItems(vm->inboxItems());
}

void DiplomacyInboxScenes::seedInbox(QObject* viewModel) {
  auto* vm = qobject_cast<app::GameViewModel*>(viewModel);
  if (!vm) return;
  // Has to run before the list is built: the swap message reads tileTradeOffers().front(), which
  // is undefined on an empty list.
  seedDiplomacy(viewModel);
  // The clock is read once, so all ages and the offer's expiry count from the same moment.
  const Date now = vm->clock().now();
  // `age` is in seconds before now: 400 puts a message six minutes and forty seconds back. Each
  // item also gets a fresh random id.
  const auto item = [&](double age, std::string title, std::string subtitle, InboxCategory category,
                        InboxSeverity severity, bool read, std::optional<HexCoordinate> target,
                        std::optional<InboxPayload> payload) {
    return InboxItem(UUID::random(), now.addingSeconds(-age), std::move(title), std::move(subtitle), category,
                     severity, read, target, std::move(payload));
  };
  // The raiders' hex (-2, 1) and the home base (0, 0) are tiles from seedDiplomacy, so the report
  // points at land that exists in this world.
  const CombatResolution battle("raider-horde-1", inboxLocal, HexCoordinate(-2, 1), HexCoordinate(0, 0), 4, 7, 9, false,
                                std::nullopt, std::nullopt, ResourceBundle(0, 2, 0), "");
  // Listed newest first, from 30 seconds to two hours old, with a different payload for each item;
  // the first two are unread. The trade proposal runs out after 5 * 3600 + 120 = 18120 seconds, so
  // the two spare minutes keep the time left above five hours while a test runs.
  std::vector<InboxItem> items{
      item(30, "Border Attack Repelled", "Crimson Raiders struck your Home Base.", InboxCategory::alert,
           InboxSeverity::critical, false, HexCoordinate(0, 0), inboxPayload::Combat{battle}),
      item(400, "Trade Offer from Verdant Merchant Guild", "Offered: 🪵3 · Requested: 🪨2", InboxCategory::trade,
           InboxSeverity::info, false, std::nullopt,
           inboxPayload::TradeProposal{"route-new", "ai-merchant-verdant", ResourceBundle(3, 0, 0),
                                       ResourceBundle(0, 2, 0), now.addingSeconds(5 * 3600 + 120)}),
      item(900, "Border Tile Swap Proposed", "Verdant Merchant Guild offers a border hex.", InboxCategory::trade,
           InboxSeverity::warning, true, HexCoordinate(2, -1),
           inboxPayload::TileTradeProposal{vm->engine().tileTradeOffers().front()}),
      item(3000, "Pact Proposal", "Azure Citadel proposes a non-aggression pact.", InboxCategory::diplomacy,
           InboxSeverity::info, true, std::nullopt, inboxPayload::PactProposal{"ai-citadel-azure"}),
      item(7200, "While You Were Away", "Your territory kept producing.", InboxCategory::turnSummary,
           InboxSeverity::info, true, std::nullopt, inboxPayload::OfflineTurnSummary{3, 12, 4}),
  };
  vm->setInboxItems(std::move(items));
}

// Makes a list long enough to scroll; a count of zero or less publishes an empty inbox.
void DiplomacyInboxScenes::seedLongInbox(QObject* viewModel, int count) {
  auto* vm = qobject_cast<app::GameViewModel*>(viewModel);
  if (!vm) return;
  const Date now = vm->clock().now();
  std::vector<InboxItem> items;
  // Everything follows from the index, so a test can work out any row. Item 6 is 360 seconds old,
  // a warning, already read, and points at (6, -1). Severity repeats every three rows, the read
  // mark every two and the hexes every 35.
  for (int i = 0; i < count; ++i) {
    items.emplace_back(UUID::random(), now.addingSeconds(-60.0 * i), "Alert " + std::to_string(i),
                       "Something happened near your border.", InboxCategory::alert,
                       i % 3 == 0 ? InboxSeverity::warning : InboxSeverity::info, i % 2 == 0,
                       HexCoordinate(i % 7, -(i % 5)), std::nullopt);
  }
  vm->setInboxItems(std::move(items));
}

void DiplomacyInboxScenes::seedHostileInbox(QObject* viewModel) {
  auto* vm = qobject_cast<app::GameViewModel*>(viewModel);
  if (!vm) return;
  const PlayerState rival = app::testing::hostileRival(*vm);
  // The rival is registered before the relation and the offer use its id.
  writableEngine(*vm).registerPlayer(rival);
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::neutral, std::string(GameWorldEngine::localPlayerID), rival.id());
  std::vector<InboxItem> items;
  // This offer travels in the message's payload alone; unlike those of seedDiplomacy it is not
  // added to the engine's list.
  const TileTradeOffer offer{.id = "offer-hostile",
                             .proposerID = rival.id(),
                             .recipientID = inboxLocal,
                             .offeredCoordinate = HexCoordinate(4, -2),
                             .requestedCoordinate = std::nullopt,
                             .offeredResources = {},
                             .requestedResources = {},
                             .status = TileTradeOfferStatus::pending,
                             .createdAt = vm->clock().now()};
  // The live sync's own texts for these two kinds.
  items.emplace_back(UUID::random(), vm->clock().now(), "Border Hex Trade from " + rival.displayName,
                     rival.displayName + " offers hex " + offer.offeredCoordinate.description() + ".",
                     InboxCategory::trade, InboxSeverity::info, false, offer.offeredCoordinate,
                     inboxPayload::TileTradeProposal{offer});
  // The event texts go into the rows unchanged, so the feed has to display them exactly as the
  // fixture made them. These rows have no target hex and no payload.
  for (const RegionShardEvent& event : app::testing::hostileEvents(*vm, 19)) {
    items.emplace_back(UUID::random(), event.timestamp, "Live Shard Event", event.message, InboxCategory::alert,
                       InboxSeverity::info, false, std::nullopt, std::nullopt);
  }
  // The list is published once, when complete, so the feed does not redraw for every row.
  vm->setInboxItems(std::move(items));
}

// Opens the sheet without adding content, so the inbox shows whatever was seeded beforehand.
void DiplomacyInboxScenes::showInbox(QObject* viewModel) {
  if (auto* vm = qobject_cast<app::GameViewModel*>(viewModel)) vm->setShowingInboxSheet(true);
}
