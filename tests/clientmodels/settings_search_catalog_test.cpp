/*
 * Checks the settings list that the search runs over, then the search itself. The first test walks
 * the list once and holds it to section order, unique ids and lower-case keywords. The other two
 * run queries and compare the ids found, in order, or the section the hits belong to.
 */
#include "core/clientmodels/settings_search_catalog.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/base/text.hpp"

namespace tilora {
namespace {

std::vector<std::string> ids(const std::vector<SettingsSearchItem>& items) {
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(item.id);
  return out;
}

TEST(SettingsSearchCatalogTest, CatalogIsGroupedBySectionWithUniqueIds) {
  const auto& items = GameSettingsCatalog::allItems();
  ASSERT_EQ(items.size(), 34U);
  // Compares addresses, not contents: both calls must hand out the same list object.
  EXPECT_EQ(&items, &GameSettingsCatalog::allItems());

  std::set<std::string> seen;
  // This index moves forward and never back. An item whose section was already passed therefore
  // runs it to the end, and the assertion below stops the test.
  std::size_t section = 0;
  const auto sections = allCases<SettingsCategory>();
  for (const auto& item : items) {
    EXPECT_TRUE(seen.insert(item.id).second) << item.id;
    while (section < sections.size() && sections[section] != item.category) ++section;
    ASSERT_LT(section, sections.size()) << item.id << " is out of section order";
    EXPECT_EQ(item.id.substr(0, item.id.find('.')), rawValue(item.category)) << item.id;
    for (const auto& keyword : item.keywords) EXPECT_EQ(keyword, text::lowercased(keyword)) << item.id;
  }
}

TEST(SettingsSearchCatalogTest, SearchFindsItemsHoldingEveryTerm) {
  struct Case {
    std::string query;
    std::vector<std::string> expected;
  };
  // Terms are split at whitespace, ignore case and must all match, in whatever order: "dark theme"
  // and "THEME Dark" find the same item. A blank query finds nothing rather than the whole list,
  // and an item's id is not searched.
  const Case cases[] = {
      {"HUD", {"accessibility.hudScale", "interface.buildWatermark"}},
      {"dark theme", {"experience.theme"}},
      {"  THEME \t  Dark\n", {"experience.theme"}},
      {"walk", {"general.walkAutoClaim", "general.walkAutoFollow", "online.delayWalk"}},
      {"reset", {"general.resetDefaults", "experience.graphicsPreset"}},
      {"3d",
       {"interface.pitchShortcut", "experience.fps", "experience.shadows", "experience.prismHeight",
        "experience.cameraPitch"}},
      {"70", {"experience.cameraPitch"}},
      {"\u00B0", {"experience.cameraPitch"}},
      {"privacy", {"general.privacyHomeBase", "online.usernamePrivacy", "online.delayWalk"}},
      {"general.walkAutoClaim", {}},
      {"dark walk", {}},
      {"", {}},
      {" \t\n\r ", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ids(GameSettingsCatalog::search(c.query)), c.expected) << "query: \"" << c.query << "\"";
  }
}

TEST(SettingsSearchCatalogTest, SectionTitlesAreSearched) {
  const auto general = GameSettingsCatalog::search("general");
  // Besides fixing the number of hits, the count keeps the loop below from passing on an empty
  // result.
  ASSERT_EQ(general.size(), 6U);
  for (const auto& item : general) EXPECT_EQ(item.category, SettingsCategory::general);

  const auto feel = GameSettingsCatalog::search("feel");
  ASSERT_EQ(feel.size(), 9U);
  for (const auto& item : feel) EXPECT_EQ(item.category, SettingsCategory::experience);
}

}  // namespace
}  // namespace tilora
