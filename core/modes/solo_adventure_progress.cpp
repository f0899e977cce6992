/*
 * Maps each chapter to its fixed texts, island size and starting reserve, and keeps the record of
 * a player's campaign. The record stores chapters by number, so its set and map hold plain
 * integers; fromRawValue is the range-checked way back to an enum value, and nextChapter and the
 * JSON decoder both go through it. recordCompletion updates the cleared set, the best turns and
 * the unlock mark together. Chapter numbers must stay consecutive, since unlocking and nextChapter
 * both step by adding one.
 */
#include "core/modes/solo_adventure_progress.hpp"

#include <algorithm>
#include <string>

namespace tilora {

namespace {

using C = SoloAdventureChapter;

}  // namespace

std::int64_t number(SoloAdventureChapter chapter) { return static_cast<std::int64_t>(chapter); }

std::int64_t id(SoloAdventureChapter chapter) { return number(chapter); }

std::string_view title(SoloAdventureChapter chapter) {
  switch (chapter) {
    case C::sunlitOutskirts: return "Sunlit Outskirts";
    case C::twinCrossings: return "Twin Crossings";
    case C::timberRidge: return "Timber & Ore Ridge";
    case C::threeFrontiers: return "Three Frontiers";
    case C::crownOfTheIsles: return "Crown of the Isles";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so compilers can
  // warn when a new chapter lacks a case.
  return {};
}

// The figures in these texts are typed in, not derived: 37 hexes follows from arenaRadius 3 (1 + 3
// * 3 * 4), while the 12 tiles and 55% repeat the limits the scenario builder gives the session.
// Change them together.
std::string_view subtitle(SoloAdventureChapter chapter) {
  switch (chapter) {
    case C::sunlitOutskirts: return "Clear the nearby Raider Camp on a cozy 37-hex isle.";
    case C::twinCrossings: return "Claim the Historic Plaza and clear two Raider Camps.";
    case C::timberRidge: return "Control 12 tiles and clear out the fortified ridge camps.";
    case C::threeFrontiers: return "Hold back three Raider clans with Timber, Hides, and Ore.";
    case C::crownOfTheIsles: return "Defeat Solaris Guild and two Raider Camps or hold 55% of the isles.";
  }
  return {};
}

std::string_view objectiveSummary(SoloAdventureChapter chapter) {
  switch (chapter) {
    case C::sunlitOutskirts: return "Clear the Raider Camp";
    case C::twinCrossings: return "Clear 2 Raider Camps & claim Historic Plaza";
    case C::timberRidge: return "Clear 2 Raider Camps & control 12 hexes";
    case C::threeFrontiers: return "Clear all 3 Raider Camps";
    case C::crownOfTheIsles: return "Clear every enemy Home Base or hold 55%";
  }
  return {};
}

std::int64_t arenaRadius(SoloAdventureChapter chapter) {
  switch (chapter) {
    case C::sunlitOutskirts: return 3;
    case C::twinCrossings:
    case C::timberRidge: return 4;
    case C::threeFrontiers:
    case C::crownOfTheIsles: return 5;
  }
  return 3;
}

std::int64_t startingReserveLR(SoloAdventureChapter chapter) {
  return chapter == C::sunlitOutskirts || chapter == C::crownOfTheIsles ? 14 : 12;
}

std::optional<SoloAdventureChapter> nextChapter(SoloAdventureChapter chapter) {
  // The last chapter has no successor: 5 + 1 = 6 is out of range and gives nullopt.
  return soloAdventureChapter::fromRawValue(number(chapter) + 1);
}

namespace soloAdventureChapter {

const std::vector<SoloAdventureChapter>& allCases() {
  static const std::vector<SoloAdventureChapter> cases = {C::sunlitOutskirts, C::twinCrossings, C::timberRidge,
                                                          C::threeFrontiers, C::crownOfTheIsles};
  return cases;
}

std::optional<SoloAdventureChapter> fromRawValue(std::int64_t number) {
  // The test comes before the cast because the enum is int-based: with a 32-bit int, 4294967297
  // would narrow to 1 and pass as the first chapter.
  if (number < 1 || number > 5) return std::nullopt;
  return static_cast<SoloAdventureChapter>(number);
}

}  // namespace soloAdventureChapter

SoloAdventureChapter JsonCodec<SoloAdventureChapter>::decode(const Json& j) {
  const auto raw = JsonCodec<std::int64_t>::decode(j);
  const auto chapter = soloAdventureChapter::fromRawValue(raw);
  if (!chapter) {
    std::string reason = "no SoloAdventureChapter with number ";
    reason.append(std::to_string(raw));
    throw JsonDecodingError(std::move(reason));
  }
  return *chapter;
}

// ---------------------------------------------------------------------------

SoloAdventureProgress::SoloAdventureProgress(std::set<std::int64_t> completedChapterNumbers_,
                                             std::map<std::int64_t, std::int64_t> bestTurnsByChapter_,
                                             std::int64_t highestUnlockedChapter_)
    : completedChapterNumbers(std::move(completedChapterNumbers_)),
      bestTurnsByChapter(std::move(bestTurnsByChapter_)),
      highestUnlockedChapter(std::clamp<std::int64_t>(highestUnlockedChapter_, 1, 5)) {}

bool SoloAdventureProgress::isUnlocked(SoloAdventureChapter chapter) const {
  // One mark covers the chapters up to it: with 3 stored, chapters 1 to 3 are open, cleared or
  // not.
  return number(chapter) <= highestUnlockedChapter;
}

bool SoloAdventureProgress::isCompleted(SoloAdventureChapter chapter) const {
  return completedChapterNumbers.contains(number(chapter));
}

std::optional<std::int64_t> SoloAdventureProgress::bestTurns(SoloAdventureChapter forChapter) const {
  const auto it = bestTurnsByChapter.find(number(forChapter));
  if (it == bestTurnsByChapter.end()) return std::nullopt;
  return it->second;
}

void SoloAdventureProgress::recordCompletion(SoloAdventureChapter of, std::int64_t turns) {
  const std::int64_t n = number(of);
  completedChapterNumbers.insert(n);
  // Zero or negative turns count as 1. With 8 stored, a run of 11 leaves 8 and a run of 6 replaces
  // it.
  std::int64_t best = std::max<std::int64_t>(1, turns);
  if (const auto it = bestTurnsByChapter.find(n); it != bestTurnsByChapter.end()) best = std::min(it->second, best);
  bestTurnsByChapter.insert_or_assign(n, best);
  // Taking the maximum keeps a replay from closing later chapters: clearing chapter 1 with 4 open
  // leaves 4. Chapter 5 has nothing after it, so it leaves the mark alone.
  if (n < 5) highestUnlockedChapter = std::max(highestUnlockedChapter, n + 1);
}

Json SoloAdventureProgress::toJson() const {
  Json j = Json::object();
  json::put(j, "completedChapterNumbers", completedChapterNumbers);
  json::put(j, "bestTurnsByChapter", bestTurnsByChapter);
  json::put(j, "highestUnlockedChapter", highestUnlockedChapter);
  return j;
}

SoloAdventureProgress SoloAdventureProgress::fromJson(const Json& j) {
  json::requireObject(j, "SoloAdventureProgress");
  // Fields are assigned one by one on a default record, as the three-argument constructor would
  // alter an out-of-range mark.
  SoloAdventureProgress progress;
  progress.completedChapterNumbers = json::require<std::set<std::int64_t>>(j, "completedChapterNumbers");
  progress.bestTurnsByChapter = json::require<std::map<std::int64_t, std::int64_t>>(j, "bestTurnsByChapter");
  progress.highestUnlockedChapter = json::require<std::int64_t>(j, "highestUnlockedChapter");
  return progress;
}

}  // namespace tilora
