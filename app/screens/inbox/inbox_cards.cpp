// The inbox's filters and cards; see inbox_cards.hpp.
#include "app/screens/inbox/inbox_cards.hpp"

#include <cmath>

#include "app/screens/diplomacy/diplomacy_rules.hpp"
#include "app/ui/count_text.hpp"
#include "app/viewmodel/surface/inbox_surface.hpp"
#include "core/dispatch/dealing_offer.hpp"

namespace tilora::app {
namespace {

// Builds the maps QML draws for inbox items and the filter logic around them. itemCard gives the
// frame shared by all items, and payloadCard picks one of the card builders by the payload's case.
// For trades, tile trades and pacts the builder asks the engine's dealing rules what accepting
// would give now, so the button state follows the current world and not the moment the offer was
// sent. Nothing is stored between calls: the item, engine, time and counter-offer editor all come
// in as arguments.
QString inboxText(const std::string& s) { return QString::fromStdString(s); }
// The size is passed along because a string_view need not end in a zero byte.
QString inboxText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// "Market · ⬡4", or the biome when the tile has no improvement.
std::string tileLine(const HexTile& tile) { return tileCardTitle(tile) + " · ⬡" + std::to_string(tile.lr); }
// Names the biome even when the tile has an improvement, unlike tileLine, which uses the card
// title.
std::string biomePower(const HexTile& tile) {
  return std::string(shortName(tile.biome)) + " ⬡" + std::to_string(tile.lr);
}

// A combat without captured resources gets an empty loot list, since resourceEntries leaves out
// amounts below 1.
QVariantMap combatCard(const CombatResolution& r) {
  return {
      {"kind", "combat"},
      {"attackText", inboxText("⚔️ " + std::to_string(r.attackScore))},
      {"defenseText", inboxText("🛡️ " + std::to_string(r.defenseScore))},
      {"outcome", r.attackerWon ? inboxText(std::string("VICTORY 🏆")) : inboxText(std::string("DEFENDED 🛡️"))},
      {"outcomeTint", r.attackerWon ? "strideEmerald" : "electricCyanText"},
      {"loot", resourceEntries(r.resourcesCaptured)},
  };
}

QVariantMap statBox(const char* title, const std::string& value, const char* tint) {
  return {{"title", title}, {"value", inboxText(value)}, {"tint", tint}};
}

// Only exactly one turn takes the singular, so 0 reads "0 Turns". The plus before the reserve is
// fixed text, not a sign worked out from the number.
QVariantMap turnsCard(const inboxPayload::OfflineTurnSummary& s) {
  return {
      {"kind", "turns"},
      {"boxes",
       QVariantList{
           statBox("Processed", "⏳ " + std::to_string(s.turnsPassed) + (s.turnsPassed == 1 ? " Turn" : " Turns"),
                   "textPrimary"),
           statBox("Reserve", "⚡️ +" + std::to_string(s.reserveLRGained) + " LR", "electricCyanText"),
           statBox("Harvested", "⬡ " + hexCountText(s.affectedTilesCount), "strideEmerald"),
       }},
  };
}

// True only when the dealing was refused for this very error case; an accepted dealing and one
// refused for another reason both give false.
template <class Case>
bool refusedFor(const DealingOffer& offer) {
  return offer.check.refusal && std::holds_alternative<Case>(offer.check.refusal->value());
}

// `now` only words the time left. Whether the offer counts as expired comes from the engine's
// refusal, which also decides the icon, the shortfall and the counter button.
QVariantMap tradeCard(const InboxItem& item, const inboxPayload::TradeProposal& trade, const GameWorldEngine& engine,
                      Date now, const CounterOfferEditor& editor) {
  // Accept offers what the rules would take now, the value the button sends;
  // they refuse an expired offer first, and an unaffordable one after that.
  const DealingOffer acceptance = resourceTradeAcceptanceDealing(engine, tradeAcceptance(trade));
  const bool expired = refusedFor<GameEngineError::TradeOfferExpired>(acceptance);
  // Means only that the refusal was not about resources. An expired offer the player cannot pay
  // for is refused as expired and so counts as affordable here; acceptEnabled therefore reads the
  // whole dealing and not these two flags.
  const bool affordable = !refusedFor<GameEngineError::InsufficientResources>(acceptance);
  // With nothing on either side the trade is shown as a caravan route, as two empty summaries
  // would leave the headline with no content.
  const bool caravan = trade.offered.isEmpty() && trade.requested.isEmpty();
  // The shortfall needs a refusal for resources, and countering depends on expiry alone: an offer
  // the player cannot afford has Accept disabled but can still be countered. editorOpen is false
  // on every card while `countering` is empty, because an empty optional equals no id.
  QVariantMap card{
      {"kind", "trade"},
      {"headline", caravan ? inboxText(std::string("Caravan Trade Route (+1 LR/m)"))
                           : inboxText(trade.offered.summaryText() + " ⇄ " + trade.requested.summaryText())},
      {"theyOffer", resourceEntries(trade.offered)},
      {"theyRequest", resourceEntries(trade.requested)},
      {"expired", expired},
      {"statusIcon", expired ? "exclamationmark.circle.fill" : "clock.fill"},
      {"statusText", expired ? QString("Offer Expired") : inboxText(expirationText(trade.expiresAt, now))},
      {"shortfall", !affordable && !expired ? inboxText("⚠️ Need " + trade.requested.summaryText()) : QString()},
      {"editorOpen", editor.countering == item.id()},
      // An offer taken already takes no further answer; a counter the
      // player sent waits for the partner, so it has no Accept.
      {"showsAnswers", item.answer != InboxAnswer::accepted},
      {"showsAccept", item.answer == InboxAnswer::none},
      {"acceptEnabled", acceptance.accepted()},
      {"counterEnabled", !expired},
  };
  return card;
}

QVariantMap tileTradeCard(const InboxItem& item, const TileTradeOffer& offer, const GameWorldEngine& engine) {
  // The payload holds the status from when the item was made. The engine's live offer with the
  // same id overrides it, so an offer settled elsewhere stops showing answers; if the engine no
  // longer lists the offer, the payload's status stands.
  TileTradeOfferStatus status = offer.status;
  for (const TileTradeOffer& live : engine.tileTradeOffers()) {
    if (live.id == offer.id) {
      status = live.status;
      break;
    }
  }
  const DealingOffer acceptance =
      tileTradeAnswerDealing(engine, std::string(GameWorldEngine::localPlayerID), offer.id, true);
  const HexTile offered = tileOrWild(engine, offer.offeredCoordinate);
  // The coordinate is read only when there is one; without it `requested` stays empty and the card
  // becomes a gift.
  const std::optional<HexTile> requested =
      offer.requestedCoordinate ? std::optional<HexTile>(tileOrWild(engine, *offer.requestedCoordinate)) : std::nullopt;
  // Depends on the requested tile alone. An offer that asks for 2 wood but no tile still has the
  // gift pill, with showsTransfer true, an empty transferLine and the wood in transferResources.
  const bool gift = !requested;

  // `*requested` and `offer.requestedCoordinate` are dereferenced only in branches where a tile
  // was requested, so those conditions must stay in step with `gift`. The answers need both a
  // pending offer and an item not yet accepted.
  QVariantMap card{
      {"kind", "tileTrade"},
      {"icon", gift ? "hexagon.fill" : "arrow.left.arrow.right.square.fill"},
      {"headline", gift ? inboxText("Receive " + biomePower(offered)) : inboxText(biomePower(offered) + " ⇄ " + biomePower(*requested))},
      {"pill", gift ? "Tile Gift" : "Tile Swap"},
      {"receiveLine", inboxText(tileLine(offered))},
      {"receiveCoordinate", inboxText(offer.offeredCoordinate.description())},
      {"receiveResources",
       offer.offeredResources.isEmpty() ? QString() : inboxText("+ " + offer.offeredResources.summaryText())},
      {"showsTransfer", requested.has_value() || !offer.requestedResources.isEmpty()},
      {"transferLine", requested ? inboxText(tileLine(*requested)) : QString()},
      {"transferCoordinate", requested ? inboxText(offer.requestedCoordinate->description()) : QString()},
      {"transferResources", offer.requestedResources.isEmpty() ? QString() : inboxText(offer.requestedResources.summaryText())},
      {"showsAnswers", status == TileTradeOfferStatus::pending && item.answer != InboxAnswer::accepted},
      {"acceptEnabled", acceptance.accepted()},
      {"acceptReason", inboxText(acceptance.refusalText())},
  };
  return card;
}

}  // namespace

// inboxFeedFilterNamed looks filters up by these exact texts, emoji included, so changing one also
// changes the name it is found by.
std::string label(InboxFeedFilter filter) {
  switch (filter) {
    case InboxFeedFilter::all: return "All";
    case InboxFeedFilter::alerts: return "Alerts \u2694\uFE0F";
    case InboxFeedFilter::diplomacyAndTrade: return "Diplomacy & Trade \u2696\uFE0F";
    case InboxFeedFilter::turns: return "Turns \u23F3";
  }
  return "All";
}

// The comparison is exact: "Turns" without its emoji finds nothing.
std::optional<InboxFeedFilter> inboxFeedFilterNamed(const std::string& name) {
  for (InboxFeedFilter filter : allInboxFeedFilters) {
    if (label(filter) == name) return filter;
  }
  return std::nullopt;
}

// Filters may overlap: an unread trade item matches both All and Diplomacy & Trade, so unreadCount
// counts it for each and the counts do not add up to a total.
bool matches(InboxFeedFilter filter, const InboxItem& item) {
  switch (filter) {
    case InboxFeedFilter::all: return true;
    case InboxFeedFilter::alerts: return item.category == InboxCategory::alert;
    case InboxFeedFilter::diplomacyAndTrade:
      return item.category == InboxCategory::diplomacy || item.category == InboxCategory::trade;
    case InboxFeedFilter::turns: return item.category == InboxCategory::turnSummary;
  }
  return false;
}

std::vector<InboxFeedFilter> visibleFilters(const std::vector<InboxItem>& items) {
  // These three are present even for an empty inbox, and the turns filter can only follow them,
  // which keeps the order of allInboxFeedFilters.
  std::vector<InboxFeedFilter> out{InboxFeedFilter::all, InboxFeedFilter::alerts, InboxFeedFilter::diplomacyAndTrade};
  if (std::any_of(items.begin(), items.end(),
                  [](const InboxItem& i) { return i.category == InboxCategory::turnSummary; })) {
    out.push_back(InboxFeedFilter::turns);
  }
  return out;
}

int unreadCount(InboxFeedFilter filter, const std::vector<InboxItem>& items) {
  return static_cast<int>(
      std::count_if(items.begin(), items.end(), [&](const InboxItem& i) { return !i.isRead && matches(filter, i); }));
}

std::string expirationText(Date expiresAt, Date now) {
  const double remaining = expiresAt.secondsSince(now);
  // Written as a negated test so that a NaN difference also reads as expired, along with exactly
  // zero.
  if (!(remaining > 0)) return "Expired";
  // Both casts drop the fraction. With 11100 seconds left, 11100 / 3600 gives 3 hours and the
  // remaining 300 seconds give 5 minutes: "Expires in 3h 5m".
  const auto hours = static_cast<std::int64_t>(remaining / 3600);
  const auto minutes = static_cast<std::int64_t>(std::fmod(remaining, 3600) / 60);
  // The last minute reads "Expires in 0m" until the time is up.
  if (hours <= 0) return "Expires in " + std::to_string(minutes) + "m";
  return "Expires in " + std::to_string(hours) + "h " + std::to_string(minutes) + "m";
}

QVariantList resourceEntries(const ResourceBundle& bundle) {
  QVariantList out;
  for (ResourceType type : {ResourceType::wood, ResourceType::water, ResourceType::stone}) {
    // Zero and negative amounts are left out, so an empty bundle gives an empty list.
    if (bundle[type] >= 1) out.push_back(QVariantMap{{"emoji", inboxText(emoji(type))}, {"amount", QString::number(bundle[type])}});
  }
  return out;
}

QVariantMap itemCard(const InboxItem& item, Date now) {
  const bool unread = !item.isRead;
  const QString accent = inboxText(colorHex(item.severity));
  // The accent is in the map for read items too; only the border switches to the palette role once
  // the item is read.
  QVariantMap card{
      {"badgeText", inboxText(displayName(item.category)).toUpper()},
      {"badgeEmoji", inboxText(emoji(item.category))},
      {"accentHex", accent},
      {"borderColor", unread ? accent : QString("subtleBorder")},
      {"borderOpacity", unread ? 0.45 : 1.0},
      {"borderWidth", unread ? 1.4 : 1.0},
      {"isElevated", unread},
      {"contentOpacity", unread ? 1.0 : 0.85},
      {"relativeTime", inboxText(item.relativeTimeText(now))},
      {"hasTarget", item.targetCoordinate.has_value()},
  };
  // flyLabel exists only when hasTarget is true.
  if (item.targetCoordinate) {
    card["flyLabel"] = inboxText("Fly to Hex 📍 (" + std::to_string(item.targetCoordinate->q) + ", " +
                            std::to_string(item.targetCoordinate->r) + ")");
  }
  return card;
}

std::optional<std::string> offerSenderID(const InboxItem& item) {
  if (!item.payload) return std::nullopt;
  std::string sender;
  // A payload holds one case at a time, so at most one of these three look-ups assigns the sender;
  // for other payloads it stays empty and the test below returns none.
  if (const auto* trade = std::get_if<inboxPayload::TradeProposal>(&*item.payload)) sender = trade->senderFaction;
  if (const auto* tile = std::get_if<inboxPayload::TileTradeProposal>(&*item.payload)) sender = tile->offer.proposerID;
  if (const auto* pact = std::get_if<inboxPayload::PactProposal>(&*item.payload)) sender = pact->senderFaction;
  if (sender.empty() || sender == GameWorldEngine::localPlayerID) return std::nullopt;
  return sender;
}

QVariantMap payloadCard(const InboxItem& item, const GameWorldEngine& engine, Date now,
                        const CounterOfferEditor& editor) {
  if (!item.payload) return {};
  return std::visit(
      [&](const auto& payload) -> QVariantMap {
        using P = std::decay_t<decltype(payload)>;
        if constexpr (std::is_same_v<P, inboxPayload::Combat>) {
          return combatCard(payload.resolution);
        } else if constexpr (std::is_same_v<P, inboxPayload::OfflineTurnSummary>) {
          return turnsCard(payload);
        } else if constexpr (std::is_same_v<P, inboxPayload::TradeProposal>) {
          return tradeCard(item, payload, engine, now, editor);
        } else if constexpr (std::is_same_v<P, inboxPayload::TileTradeProposal>) {
          return tileTradeCard(item, payload.offer, engine);
        } else {
          // A payload type added to the variant without its own branch stops the build here
          // instead of being drawn as a pact.
          static_assert(std::is_same_v<P, inboxPayload::PactProposal>);
          const DealingOffer signing =
              pactSigningDealing(engine, std::string(GameWorldEngine::localPlayerID), payload.senderFaction);
          return {{"kind", "pact"},
                  {"showsAnswers", item.answer != InboxAnswer::accepted},
                  {"acceptEnabled", signing.accepted()},
                  {"acceptReason", inboxText(signing.refusalText())}};
        }
      },
      *item.payload);
}

}  // namespace tilora::app
