/*
 * Writes a quest claim result as a JSON object and reads it back under the same seven keys, so the
 * two functions must change together. The outcome of tierUpTo is not stored, since it follows from
 * the two tiers.
 */
#include "core/engine/regional_quest_claim_result.hpp"

namespace tilora {

Json RegionalQuestClaimResult::toJson() const {
  Json j = Json::object();
  json::put(j, "questID", questID);
  json::put(j, "title", title);
  json::put(j, "lrAwarded", lrAwarded);
  json::put(j, "xpAwarded", xpAwarded);
  json::put(j, "resourcesAwarded", resourcesAwarded);
  json::put(j, "previousTier", previousTier);
  json::put(j, "newTier", newTier);
  return j;
}

RegionalQuestClaimResult RegionalQuestClaimResult::fromJson(const Json& j) {
  json::requireObject(j, "RegionalQuestClaimResult");
  RegionalQuestClaimResult result;
  // Values are taken as read: a newTier below previousTier is not refused here, and tierUpTo then
  // gives nothing.
  result.questID = json::require<std::string>(j, "questID");
  result.title = json::require<std::string>(j, "title");
  result.lrAwarded = json::require<std::int64_t>(j, "lrAwarded");
  result.xpAwarded = json::require<std::int64_t>(j, "xpAwarded");
  result.resourcesAwarded = json::require<ResourceBundle>(j, "resourcesAwarded");
  result.previousTier = json::require<std::int64_t>(j, "previousTier");
  result.newTier = json::require<std::int64_t>(j, "newTier");
  return result;
}

}  // namespace tilora
