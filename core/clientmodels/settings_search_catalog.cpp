/*
 * Answers the settings hub's search bar from a table of rows fixed in the program text. The first
 * listing or search that needs the table builds it into a function-local static, and later calls
 * read that one copy. A search normalises the query, cuts it into terms and looks for each term in
 * a lower-cased string put together from a row's texts and its section title. Rows that pass are
 * copied out in table order. Nothing here reads or changes the settings themselves. The hash at
 * the end lets rows serve as keys in unordered containers.
 */
#include "core/clientmodels/settings_search_catalog.hpp"

#include <cstdint>

#include "core/base/random.hpp"
#include "core/base/text.hpp"

namespace tilora {
namespace GameSettingsCatalog {
namespace {

using C = SettingsCategory;

// The braces fill each row by position, in the member order of the struct, so a swapped title and
// subtitle would still compile. Row order is result order, so a new row belongs beside the others
// of its section. Titles and subtitles are searched as well as shown, and rewording one changes
// which queries find the row. Keywords add words the visible texts lack, as "bell" does for the
// notifications row.
std::vector<SettingsSearchItem> buildItems() {
  return {
      // General
      {"general.walkAutoClaim", C::general, "Auto-Claim Wild Tiles", "Claim unowned hexes underfoot while walking",
       {"walk", "stride", "claim", "gps", "auto"}},
      {"general.walkAutoFollow", C::general, "Follow Camera During Walk", "Keep the map centered on your GPS position",
       {"walk", "stride", "camera", "follow", "gps"}},
      {"general.confirmWar", C::general, "Confirm War Declarations", "Ask before attacking a neutral neighbor",
       {"war", "attack", "confirm", "safety", "prompt"}},
      {"general.privacyHomeBase", C::general, "Privacy-Safe Home Base",
       "Offset exact GPS coordinates around your home", {"privacy", "location", "home", "gps", "offset"}},
      {"general.notifications", C::general, "Gameplay Notifications",
       "Border contests, trade offers, and reserve vault alerts",
       {"alerts", "push", "bell", "notifications", "border", "trade", "vault"}},
      {"general.resetDefaults", C::general, "Reset Settings to Defaults",
       "Restore default options without erasing your realm", {"reset", "default", "restore", "factory"}},
      // Accessibility
      {"accessibility.colorblind", C::accessibility, "Colorblind Palette",
       "High-distinction faction colors for color vision",
       {"colorblind", "deuteranopia", "protanopia", "tritanopia", "vision", "colors"}},
      {"accessibility.reduceMotion", C::accessibility, "Reduce Motion",
       "Calm animations, hover bobbing, and camera inertia", {"motion", "animation", "comfort", "calm", "reduce"}},
      {"accessibility.highContrast", C::accessibility, "High-Contrast Hex Borders",
       "Thicker borders and stronger outlines on the map", {"contrast", "borders", "outlines", "grid", "visibility"}},
      {"accessibility.hudScale", C::accessibility, "HUD Text Size", "Adjust text scale across HUD controls and menus",
       {"text", "font", "size", "scale", "hud", "large"}},
      {"accessibility.largerTileLabels", C::accessibility, "Larger Tile Numbers",
       "Increase LR power number legibility on the board",
       {"numbers", "lr", "labels", "badges", "tile", "readability"}},
      // Interface
      {"interface.mapLayer", C::interface, "Map Layer Mode",
       "Switch between Earth & Tilora, Strategy Grid, and Tilora Realm",
       {"map", "layer", "earth", "grid", "realm", "island", "view"}},
      {"interface.resourceIcons", C::interface, "Map Resource Details",
       "Show natural resource clusters on zoomed-in tiles", {"resources", "icons", "trees", "map", "details"}},
      {"interface.swipeGestures", C::interface, "Tile Card Swipe Gestures",
       "Swipe left or right on the tile card for quick actions", {"swipe", "gesture", "card", "inspector", "controls"}},
      {"interface.inspectorDefault", C::interface, "Default Tile Card State", "Start compact, expanded, or platform auto",
       {"inspector", "drawer", "expand", "compact", "menu"}},
      {"interface.pitchShortcut", C::interface, "2D / 3D Quick Toggle", "Show a quick tilt button on the map control rail",
       {"2d", "3d", "pitch", "camera", "button", "rail", "layout"}},
      {"interface.buildWatermark", C::interface, "Version Pill", "Show or hide the bottom version label in-game",
       {"version", "watermark", "pill", "clean", "hud"}},
      // Online & Profile
      {"online.profile", C::online, "Realm Name & Colors", "Rename your realm and pick territory & avatar colors",
       {"name", "rename", "color", "swatch", "avatar", "profile"}},
      {"online.account", C::online, "Linked Email Account", "Sign in, link email, or manage cross-device sync",
       {"email", "account", "login", "sign out", "sync"}},
      {"online.presence", C::online, "Online Status Visibility", "Choose who sees when you are active online",
       {"online", "offline", "status", "presence", "visibility"}},
      {"online.usernamePrivacy", C::online, "Display Name Privacy", "Public, Allies Only, or Anonymous to nearby rivals",
       {"privacy", "anonymous", "allies", "username", "mask"}},
      {"online.delayWalk", C::online, "Delay Walk Broadcast", "Share claimed walk tiles only after ending your walk",
       {"walk", "delay", "broadcast", "location", "privacy"}},
      {"online.region", C::online, "Preferred Server Region", "Pick automatic routing or a preferred multiplayer region",
       {"server", "region", "matchmaking", "ping", "multiplayer"}},
      {"online.invites", C::online, "Trade & Alliance Invites", "Control incoming trade proposals and alliance requests",
       {"trade", "alliance", "invites", "diplomacy", "crossplay"}},
      {"online.blockedPlayers", C::online, "Blocked Players & Safety",
       "Manage blocklists, location safety, and tile reports", {"block", "safety", "report", "moderation"}},
      // Graphics & Feel
      {"experience.theme", C::experience, "Appearance Theme", "System, Daylight Light, or Tactile Dark styling",
       {"theme", "dark", "light", "system", "appearance"}},
      {"experience.graphicsPreset", C::experience, "Graphics Quality Preset",
       "Battery Saver, Balanced, or High visual detail", {"graphics", "quality", "battery", "performance", "preset"}},
      {"experience.fps", C::experience, "Frame Rate Limit", "Cap board and 3D rendering at 30 or 60 FPS",
       {"fps", "frame rate", "60", "30", "smooth", "battery"}},
      {"experience.shadows", C::experience, "3D Shadows & Anti-Aliasing",
       "Toggle real-time shadows and edge smoothing in 3D view",
       {"shadows", "lighting", "3d", "antialiasing", "island"}},
      {"experience.ambientAnimations", C::experience, "Ambient Board Animations",
       "Caravans, floating clouds, and subtle tile motion", {"ambient", "animations", "clouds", "caravans", "effects"}},
      {"experience.prismHeight", C::experience, "3D Tile Stack Height", "Tune how tall stacked LR tiles rise off the map",
       {"height", "stack", "3d", "extrusion", "tall", "subtle"}},
      {"experience.cameraPitch", C::experience, "3D Camera Tilt Angle",
       "Adjust board tilt from flat 2D (0\u00B0) to steep 3D (70\u00B0)",
       {"camera", "tilt", "pitch", "angle", "2d", "3d"}},
      {"experience.audio", C::experience, "Sound & Volume Mixing", "Master volume, SFX, UI clicks, and combat alerts",
       {"sound", "audio", "volume", "mute", "sfx", "music"}},
      {"experience.haptics", C::experience, "Tactile Haptics & Intensity",
       "Enable vibrations and choose Light, Medium, or Strong feel",
       {"haptics", "vibration", "tactile", "feel", "intensity"}},
  };
}

// Splits at every white-space scalar; runs of separators give no empty terms.
std::vector<std::string> terms(std::string_view query) {
  std::vector<std::string> out;
  std::u32string current;
  // Walking whole scalars instead of bytes means a separator encoded in several bytes is tested as
  // one unit and no character is cut in half.
  for (char32_t scalar : text::toScalars(query)) {
    if (text::isWhitespaceOrNewline(scalar)) {
      // The buffer is empty at a leading separator or at the second of two in a row. An empty term
      // would be useless as a filter, since find() reports it as present in any text.
      if (!current.empty()) out.push_back(text::fromScalars(current));
      current.clear();
    } else {
      current.push_back(scalar);
    }
  }
  // The last term has no separator after it and would be lost without this step: "war attack"
  // pushes "war" at the space and "attack" here.
  if (!current.empty()) out.push_back(text::fromScalars(current));
  return out;
}

std::string searchText(const SettingsSearchItem& item) {
  // The joining spaces keep neighbouring fields apart. Query terms hold no white space, so none
  // can match across a join; without the space "tilesclaim" would hit the first row, whose title
  // ends in "Tiles" and whose subtitle starts with "Claim". The id is left out, so words that
  // occur only there find nothing.
  std::string joined = item.title + " " + item.subtitle + " " + std::string(title(item.category));
  for (const auto& keyword : item.keywords) joined += " " + keyword;
  // Lower-casing comes last so that it covers all the parts. The query goes through the same
  // function, which matters because find() itself is case-sensitive.
  return text::lowercased(joined);
}

}  // namespace

const std::vector<SettingsSearchItem>& allItems() {
  // The language runs this initialiser once even when several threads arrive together, and the
  // vector then lives until the program exits, so callers may keep the reference.
  static const std::vector<SettingsSearchItem> items = buildItems();
  return items;
}

std::vector<SettingsSearchItem> search(std::string_view query) {
  const std::string normalized = text::lowercased(text::trimmed(query));
  // With no terms the loop below would reject nothing and the whole catalog would come back, so a
  // blank query has to stop here.
  if (normalized.empty()) return {};
  const auto queryTerms = terms(normalized);
  std::vector<SettingsSearchItem> matches;
  for (const auto& item : allItems()) {
    const std::string haystack = searchText(item);
    bool all = true;
    // One missing term rules the row out. "gps walk" finds the auto-claim row in either word
    // order, because both words are among its keywords. A keyword with a space, such as "sign
    // out", is not matched as a phrase: the query becomes "sign" and "out", and each is looked up
    // separately, possibly inside longer words.
    for (const auto& term : queryTerms) {
      if (haystack.find(term) == std::string::npos) {
        all = false;
        break;
      }
    }
    // The row is copied, so a caller can change its results without touching the shared table.
    if (all) matches.push_back(item);
  }
  return matches;
}

}  // namespace GameSettingsCatalog
}  // namespace tilora

// Mixes the same fields that the defaulted equality compares, so equal rows hash alike; a field
// left out of equality must stay out of here too. Each step folds the previous value in, which
// makes the order of fields and keywords count. The standard string hash need only be stable
// within one run, so the result is not fit for storing.
std::size_t std::hash<tilora::SettingsSearchItem>::operator()(const tilora::SettingsSearchItem& item) const noexcept {
  std::uint64_t h = 0;
  auto mix = [&h](std::uint64_t part) { h = tilora::splitMix64(h ^ part); };
  const std::hash<std::string> text;
  mix(text(item.id));
  mix(static_cast<std::uint64_t>(item.category));
  mix(text(item.title));
  mix(text(item.subtitle));
  // The list varies in length, so its size goes in ahead of its elements.
  mix(item.keywords.size());
  for (const auto& keyword : item.keywords) mix(text(keyword));
  return static_cast<std::size_t>(h);
}
