// The computer rivals' turn driver, the archetype an id gives, and the
// frontier measure and placement of a new rival.
#include "core/factions/ai_rival_engine.hpp"

#include <string_view>
#include <vector>

#include "core/engine/game_world_engine.hpp"
#include "core/model/raider_records.hpp"

namespace tilora {

namespace {

bool startsWith(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace

void AIRivalEngine::processAITurn(GameWorldEngine& engine, const std::set<std::string>& excludingPlayerIDs) {
  // The players map is ordered by id, so this list is already in ascending
  // text order; it is taken once, before anyone moves.
  std::vector<std::string> factions;
  for (const auto& [id, player] : engine.players()) {
    if (player.isAI) factions.push_back(id);
  }

  for (const std::string& id : factions) {
    if (excludingPlayerIDs.contains(id)) continue;
    // Checked when its turn comes: an earlier faction may have taken its
    // last tile.
    const std::vector<HexCoordinate>* owned = engine.tiles_.coordinatesOwnedBy(id);
    if (!owned || owned->empty()) continue;
    const AIArchetype archetype = archetypeOf(id, engine);
    if (engine.currentTurn() > 2 && archetype != AIArchetype::raiderHorde) evaluateUnderdogCoalition(id, engine);
    evaluateDiplomacy(id, archetype, engine);
    executeFortification(id, archetype, engine);
    executeTacticalCombatAndExpansion(id, archetype, engine);
  }
}

AIArchetype AIRivalEngine::defaultArchetype(const std::string& forFaction) {
  if (startsWith(forFaction, RaiderTuning::raiderFactionIDPrefix) ||
      startsWith(forFaction, RaiderTuning::authoritativeRaiderFactionIDPrefix)) {
    return AIArchetype::raiderHorde;
  }
  if (contains(forFaction, "solaris")) return AIArchetype::ambitiousConqueror;
  if (contains(forFaction, "vanguard")) return AIArchetype::defensiveHermit;
  return AIArchetype::pragmaticMerchant;
}

AIArchetype AIRivalEngine::archetypeOf(const std::string& forFaction, const GameWorldEngine& in) {
  const auto it = in.aiFactions().find(forFaction);
  return it != in.aiFactions().end() ? it->second.archetype : defaultArchetype(forFaction);
}

// World set-up places rivals through the engine's members; both names reach
// the one implementation there.
std::int64_t AIRivalEngine::calculatePlayerFrontierPower(GameWorldEngine& in, HexCoordinate near,
                                                         const std::string& playerID) {
  return in.calculatePlayerFrontierPower(near, playerID);
}

AIFaction AIRivalEngine::spawnAsymmetricRival(GameWorldEngine& in, const std::string& id,
                                              const std::string& displayName, const std::string& colorHex,
                                              AIArchetype archetype, std::optional<HexCoordinate> relativeTo,
                                              double powerMultiplier) {
  return in.spawnAsymmetricRival(id, displayName, colorHex, archetype, relativeTo, powerMultiplier);
}

}  // namespace tilora
