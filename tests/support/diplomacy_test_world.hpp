#pragma once
// The rules world with the diplomacy state in view: relations, karma, and a
// refusal check that also covers trade routes, troop loans and tile offers.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "tests/support/rules_test_world.hpp"

namespace tilora::diplomacy_test {

class DiplomacyWorld : public rules_test::RulesWorld {
 protected:
  std::int64_t karmaOf(const std::string& id) const { return playerOf(id).diplomacyKarma; }
  void setKarma(const std::string& id, std::int64_t karma) {
    updatePlayer(id, [&](PlayerState& p) { p.diplomacyKarma = karma; });
  }
  DiplomaticRelation relation(const std::string& a, const std::string& b) const {
    return engine.diplomaticRelation(a, b);
  }
  void relate(DiplomaticRelation r, const std::string& a, const std::string& b) {
    engine.setDiplomaticRelation(r, a, b);
  }
  void change(HexCoordinate c, const std::function<void(HexTile&)>& edit) { engine.withMutableTile(c, edit); }

  // The fixture's refusal check, plus the diplomacy lists and relations.
  void expectRefused(const std::function<void()>& attempt, const std::string& message) {
    const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
    expectRefusedUnchanged(attempt, message);
    const GameWorldSnapshot after = engine.exportSnapshot(0, 0);
    EXPECT_EQ(after.tradeRoutes, before.tradeRoutes);
    EXPECT_EQ(after.alliedTroopLoans, before.alliedTroopLoans);
    EXPECT_EQ(after.tileTradeOffers, before.tileTradeOffers);
    EXPECT_EQ(after.pairwiseDiplomaticRelations, before.pairwiseDiplomaticRelations);
    EXPECT_EQ(after.diplomaticRelations, before.diplomaticRelations);
    EXPECT_EQ(after.filteredOutOfShardEventsCount, before.filteredOutOfShardEventsCount);
  }

  // Texts are joined by append: chains that start with a literal trip a
  // false -Wrestrict warning at higher optimisation levels.
  static std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text.append(part);
    return text;
  }
  static std::string missingResources(const ResourceBundle& bundle) {
    return joined({"Missing required regional resources (", bundle.summaryText(),
                   "). Capture tiles with those resources first!"});
  }

  static bool isUpperCaseUUID(const std::string& text) {
    const auto parsed = UUID::parse(text);
    return parsed && parsed->uuidString() == text;
  }
};

}  // namespace tilora::diplomacy_test
