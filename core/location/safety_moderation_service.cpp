/*
 * Keeps tile reports, one hazard zone per hex and a set of blocked players in memory, and masks
 * prohibited words in free text. Filing a report appends it to the list and, for three of the
 * reasons, goes on through flag(), where direct flagging ends up too; the zone queries read the
 * map that flag() writes. The word functions are static and touch none of this state. Masking
 * splits the text into UTF-8 characters, folds them to ASCII letters, marks the matches and
 * rebuilds the text from the original bytes.
 */
#include "core/location/safety_moderation_service.hpp"

#include <cstdint>

#include "core/base/text.hpp"

namespace tilora {

SafetyModerationService::SafetyModerationService(std::vector<TileReport> tileReports,
                                                 std::map<HexCoordinate, UnsafePhysicalZoneReport> unsafeZones,
                                                 std::set<std::string> blockedPlayerIDs, const Clock& clock,
                                                 RandomSource& random)
    : tileReports_(std::move(tileReports)),
      unsafeZones_(std::move(unsafeZones)),
      blockedPlayerIDs_(std::move(blockedPlayerIDs)),
      clock_(clock),
      random_(random) {}

// The report's id is drawn before the zone's, so with a seeded source the order of these steps
// decides which value each one gets. A report and the zone it raises have separate ids and
// separate clock readings.
TileReport SafetyModerationService::submitTileReport(HexCoordinate coordinate, const std::string& reporterID,
                                                     const std::optional<std::string>& reportedOwnerID,
                                                     TileReportReason reason, const std::string& details) {
  TileReport report(UUID::random(random_), coordinate, reporterID, reportedOwnerID, reason, details, clock_.now(),
                    TileReportStatus::pending);
  // The list holds its own copy; changing `status` on the returned report does not reach it.
  tileReports_.push_back(report);

  // For an unsafe-area report this gives "Flagged Hazard: Unsafe Physical Area".
  const auto flaggedHazard = [&] {
    std::string name("Flagged Hazard: ");
    name.append(displayName(reason));
    return name;
  };
  switch (reason) {
    case TileReportReason::unsafePhysicalZone:
      flag(coordinate, flaggedHazard(), PhysicalHazardType::other, HazardSeverity::warning, reporterID);
      break;
    case TileReportReason::inaccessibleTerrain:
      flag(coordinate, flaggedHazard(), PhysicalHazardType::steepCliff, HazardSeverity::warning, reporterID);
      break;
    case TileReportReason::trespassingPrivateProperty:
      // The one reason that raises a `restricted` zone, after which
      // isTileRestrictedFromInteraction returns true for the hex; the two cases above stop at a
      // warning.
      flag(coordinate, "Private Property", PhysicalHazardType::restrictedAccess, HazardSeverity::restricted,
           reporterID);
      break;
    case TileReportReason::offensiveContent:
    case TileReportReason::harassment:
    case TileReportReason::other:
      break;
  }
  return report;
}

UnsafePhysicalZoneReport SafetyModerationService::flagUnsafePhysicalZone(HexCoordinate coordinate,
                                                                         const std::string& name,
                                                                         PhysicalHazardType hazardType,
                                                                         HazardSeverity severity,
                                                                         const std::string& reportedBy) {
  flag(coordinate, name, hazardType, severity, reportedBy);
  // flag() has just stored this key, so at() cannot throw here. The caller gets a copy of the
  // record.
  return unsafeZones_.at(coordinate);
}

void SafetyModerationService::flag(HexCoordinate coordinate, std::string name, PhysicalHazardType hazardType,
                                   HazardSeverity severity, const std::string& reportedBy) {
  UnsafePhysicalZoneReport zone(UUID::random(random_), coordinate, std::move(name), hazardType, severity, reportedBy,
                                clock_.now(), false);
  // operator[] would need a default constructor, which the record lacks; this call handles both a
  // new hex and one already flagged.
  unsafeZones_.insert_or_assign(coordinate, std::move(zone));
}

std::vector<TileReport> SafetyModerationService::reports(HexCoordinate coordinate) const {
  std::vector<TileReport> out;
  for (const auto& report : tileReports_) {
    if (report.tileCoordinate() == coordinate) out.push_back(report);
  }
  return out;
}

std::optional<UnsafePhysicalZoneReport> SafetyModerationService::unsafeZone(HexCoordinate coordinate) const {
  auto it = unsafeZones_.find(coordinate);
  if (it == unsafeZones_.end()) return std::nullopt;
  return it->second;
}

bool SafetyModerationService::isCoordinateFlaggedUnsafe(HexCoordinate coordinate) const {
  return unsafeZones_.contains(coordinate);
}

// A hex without a record counts as unrestricted, and so does one with an advisory or warning zone,
// although isCoordinateFlaggedUnsafe returns true for the latter.
bool SafetyModerationService::isTileRestrictedFromInteraction(HexCoordinate coordinate) const {
  auto it = unsafeZones_.find(coordinate);
  return it != unsafeZones_.end() && it->second.severity() == HazardSeverity::restricted;
}

void SafetyModerationService::blockPlayer(const std::string& id) { blockedPlayerIDs_.insert(id); }

// Erasing an id that is not in the set does nothing, just as blocking one twice leaves a single
// entry.
void SafetyModerationService::unblockPlayer(const std::string& id) { blockedPlayerIDs_.erase(id); }

bool SafetyModerationService::isPlayerBlocked(const std::string& id) const { return blockedPlayerIDs_.contains(id); }

// ---------------------------------------------------------------------------
// Prohibited language

const std::set<std::string>& SafetyModerationService::prohibitedKeywords() {
  // A function-local static is initialised exactly once, also under
  // concurrent first use.
  static const std::set<std::string> keywords = {"bitch", "cunt", "fuck", "nazi", "shit"};
  return keywords;
}

bool SafetyModerationService::containsProhibitedLanguage(std::string_view text) {
  const std::string lowered = text::lowercased(text);
  for (const auto& word : prohibitedKeywords()) {
    if (lowered.find(word) != std::string::npos) return true;
  }
  return false;
}

namespace {

// One scalar of a UTF-8 text: its bytes and the ASCII letter it matches
// case-insensitively (0 when none).
struct FoldedScalar {
  std::size_t begin = 0;
  // One past the last byte, so `end - begin` is the character's length in bytes.
  std::size_t end = 0;
  char letter = 0;
};

// Reads the length from the lead byte: 0xC3 gives 2, because 0xC3 >> 5 is 6. A stray, cut-off or
// badly continued sequence counts as one byte, so the caller's loop still advances. `at` must be
// below text.size().
std::size_t sequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  // Has to come before the loop, which reads text[at + i] without a bounds check.
  if (at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

// The entries cover the text without gaps, each beginning where the one before ended. `letters`
// limits the candidates for non-ASCII characters only; an ASCII letter is folded whether listed or
// not.
std::vector<FoldedScalar> foldToLetters(std::string_view text, std::string_view letters) {
  std::vector<FoldedScalar> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = sequenceLength(text, at);
    FoldedScalar scalar{at, at + length, 0};
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      if (lead >= 'A' && lead <= 'Z') {
        scalar.letter = static_cast<char>(lead - 'A' + 'a');
      } else if (lead >= 'a' && lead <= 'z') {
        scalar.letter = static_cast<char>(lead);
      }
    } else if (length > 1) {
      // A few non-ASCII characters fold to an ASCII letter (the Kelvin sign
      // to "k", the long s to "s").
      const std::string_view character = text.substr(at, length);
      for (char letter : letters) {
        if (text::caseInsensitiveEquals(character, std::string_view(&letter, 1))) {
          scalar.letter = letter;
          break;
        }
      }
    }
    out.push_back(scalar);
    at += length;
  }
  return out;
}

}  // namespace

std::string SafetyModerationService::sanitizedText(std::string_view text) {
  // The distinct letters of the words, here "bitchunfkazs", so a non-ASCII character is compared
  // with at most twelve candidates.
  std::string letters;
  for (const auto& word : prohibitedKeywords()) {
    for (char c : word) {
      if (letters.find(c) == std::string::npos) letters.push_back(c);
    }
  }
  const std::vector<FoldedScalar> scalars = foldToLetters(text, letters);
  std::vector<bool> masked(scalars.size(), false);
  for (const auto& word : prohibitedKeywords()) {
    if (word.size() > scalars.size()) continue;
    for (std::size_t start = 0; start + word.size() <= scalars.size(); ++start) {
      bool match = true;
      // A letter of 0 equals no character of a word, so a space, digit or punctuation mark between
      // the letters breaks the match.
      for (std::size_t i = 0; i < word.size() && match; ++i) match = scalars[start + i].letter == word[i];
      if (!match) continue;
      for (std::size_t i = 0; i < word.size(); ++i) masked[start + i] = true;
      // The loop's ++start adds the last step: a four-letter match at 3 sets start to 6, and the
      // search resumes at 7.
      start += word.size() - 1;
    }
  }
  std::string out;
  // Enough for the whole result, since a masked character shrinks to one byte (a three-byte Kelvin
  // sign becomes one "*") and the others keep their length.
  out.reserve(text.size());
  for (std::size_t i = 0; i < scalars.size(); ++i) {
    if (masked[i]) {
      out.push_back('*');
    } else {
      // Folding serves the matching alone; copying the source bytes keeps upper case and malformed
      // bytes as they came.
      out.append(text.substr(scalars[i].begin, scalars[i].end - scalars[i].begin));
    }
  }
  return out;
}

}  // namespace tilora
