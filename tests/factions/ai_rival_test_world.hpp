#pragma once
// The rules test world with computer rivals: a rival is a player record with
// the computer flag and a profile of its archetype.
#include <string>

#include "core/factions/ai_rival_engine.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora::rules_test {

class RivalWorld : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
  }

  // A computer faction with a profile (none when `archetype` is absent).
  void addRival(const std::string& id, std::optional<AIArchetype> archetype, std::int64_t reserve = 0,
                HexCoordinate home = {0, 0}) {
    addPlayer(player(id, reserve, 10, true, home));
    if (archetype) engine.aiFactions().insert_or_assign(id, AIFaction(id, "Name of " + id, *archetype, "#123456", home));
  }

  void setKarma(const std::string& id, std::int64_t karma) {
    updatePlayer(id, [karma](PlayerState& p) { p.diplomacyKarma = karma; });
  }

  void setTurn(std::int64_t turn) {
    GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
    snapshot.currentTurn = turn;
    engine.restore(snapshot);
  }

  DiplomaticRelation relation(const std::string& a, const std::string& b) const {
    return engine.diplomaticRelation(a, b);
  }

  bool logContains(const std::string& part) const {
    for (const RegionShardEvent& e : engine.shardEventLog()) {
      if (e.message.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

}  // namespace tilora::rules_test
