// Diplomacy karma, and the four relation changes a faction decides alone:
// pacts, coalitions, breaking off and war.
#include <algorithm>
#include <utility>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// Relations whose end counts as breaking one's word.
bool isTreaty(DiplomaticRelation relation) {
  return relation == DiplomaticRelation::pact || relation == DiplomaticRelation::tradePartner ||
         relation == DiplomaticRelation::coalitionAlly;
}

// Drops, unsettled, every route whose partner is either faction, whoever
// owns it; routes the two own with a third partner stay.
void removeRoutesWithPartnerEither(std::vector<TradeRoute>& routes, const std::string& a, const std::string& b) {
  std::erase_if(routes, [&](const TradeRoute& route) {
    return route.partnerFactionId() == a || route.partnerFactionId() == b;
  });
}

// The lent power stays where it was lent: only the records go.
void removeLoansBetween(std::vector<AlliedTroopLoan>& loans, const std::string& a, const std::string& b) {
  std::erase_if(loans, [&](const AlliedTroopLoan& loan) {
    return (loan.lenderID() == a && loan.borrowerID() == b) || (loan.lenderID() == b && loan.borrowerID() == a);
  });
}

// The line goes to the actor's home base, or to shard (0, 0) without a place
// when the actor has no record.
void logAtActorHome(GameWorldEngine& engine, const std::string& actorID, std::string message) {
  const auto it = engine.players().find(actorID);
  if (it == engine.players().end()) {
    engine.emitShardEvent(HexShardID(0, 0), std::nullopt, std::move(message));
    return;
  }
  const HexCoordinate home = it->second.homeBaseCoordinate;
  engine.emitShardEvent(home.shardID(), home, std::move(message));
}

std::string withClosing(std::string_view prefix, const std::string& name, std::string_view suffix) {
  std::string line(prefix);
  line.append(name);
  line.append(suffix);
  return line;
}

}  // namespace

// ---- Karma and standing ------------------------------------------------------

std::int64_t GameWorldEngine::adjustDiplomacyKarma(const std::string& forPlayer, std::int64_t delta,
                                                   const std::optional<std::string>& reason) {
  noteChange();
  (void)reason;
  const auto it = players_.find(forPlayer);
  if (it == players_.end()) return 0;
  if (delta == 0) return it->second.diplomacyKarma;
  std::int64_t bonus = 0;
  if (delta > 0) {
    const auto building = activeBaseImprovement(forPlayer);
    if (building && building->first == HomeBaseImprovement::civicChapter) bonus = 1;
  }
  it->second.diplomacyKarma = diplomacy_karma::clamp(it->second.diplomacyKarma + delta + bonus);
  return it->second.diplomacyKarma;
}

bool GameWorldEngine::isAllied(const std::string& a, const std::string& with) const {
  if (a == with) return true;
  const DiplomaticRelation relation = diplomaticRelation(a, with);
  return relation == DiplomaticRelation::pact || relation == DiplomaticRelation::coalitionAlly;
}

std::string GameWorldEngine::playerDisplayName(const std::string& forPlayer) const {
  const auto it = players_.find(forPlayer);
  return it == players_.end() ? forPlayer : it->second.displayName;
}

// ---- Pacts, coalitions and war -----------------------------------------------

void GameWorldEngine::proposePact(const std::string& with, const std::string& playerID) {
  noteChange();
  const auto target = players_.find(with);
  if (target == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  if (with == playerID) {
    throw GameEngineError(GameEngineError::InvalidDiplomaticAction{"Cannot propose a pact with yourself."});
  }
  const std::string targetName = target->second.displayName;
  const DiplomaticRelation before = diplomaticRelation(playerID, with);
  setDiplomaticRelation(DiplomaticRelation::pact, playerID, with);
  if (before == DiplomaticRelation::neutral || before == DiplomaticRelation::hostile) {
    adjustDiplomacyKarma(playerID, 2, "pact proposed");
  }
  logAtActorHome(*this, playerID, withClosing("\U0001F54A\uFE0F Non-aggression Pact formed with ", targetName, "."));
}

void GameWorldEngine::formCoalition(const std::string& with, const std::string& playerID) {
  noteChange();
  const auto target = players_.find(with);
  if (target == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  if (with == playerID) {
    throw GameEngineError(GameEngineError::InvalidDiplomaticAction{"Cannot form a coalition with yourself."});
  }
  const std::string targetName = target->second.displayName;
  const DiplomaticRelation before = diplomaticRelation(playerID, with);
  setDiplomaticRelation(DiplomaticRelation::coalitionAlly, playerID, with);
  if (before != DiplomaticRelation::coalitionAlly) adjustDiplomacyKarma(playerID, 3, "coalition formed");
  logAtActorHome(*this, playerID,
                 withClosing("\U0001F6E1\uFE0F Formed Coalition Alliance with ", targetName,
                             "! Shared vision and defense active."));
}

void GameWorldEngine::breakPact(const std::string& with, const std::string& playerID) {
  noteChange();
  // Refuses nothing: from war this makes peace, and a target without a
  // record is stored all the same.
  const DiplomaticRelation before = diplomaticRelation(playerID, with);
  setDiplomaticRelation(DiplomaticRelation::neutral, playerID, with);
  removeRoutesWithPartnerEither(tradeRoutes_, playerID, with);
  if (isTreaty(before)) adjustDiplomacyKarma(playerID, -10, "pact broken");
  logAtActorHome(*this, playerID,
                 withClosing("\u2696\uFE0F Non-aggression pact with ", playerDisplayName(with),
                             " dissolved; standing is now Neutral."));
}

void GameWorldEngine::declareWar(const std::string& against, const std::string& playerID) {
  noteChange();
  const DiplomaticRelation before = diplomaticRelation(playerID, against);
  setDiplomaticRelation(DiplomaticRelation::hostile, playerID, against);
  removeRoutesWithPartnerEither(tradeRoutes_, playerID, against);
  // Pending tile offers between the two are left for their recipient.
  removeLoansBetween(alliedTroopLoans_, playerID, against);
  if (isTreaty(before)) {
    adjustDiplomacyKarma(playerID, -20, "treaty betrayed by war");
  } else if (before == DiplomaticRelation::neutral) {
    adjustDiplomacyKarma(playerID, -3, "war declared");
  }
  std::string line("\u2694\uFE0F War declared between ");
  line.append(playerDisplayName(playerID));
  line.append(" and ");
  line.append(playerDisplayName(against));
  line.append("!");
  logAtActorHome(*this, playerID, std::move(line));
}

}  // namespace tilora
