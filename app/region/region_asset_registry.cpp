// Model look-up with its missing-file memo, the studio pass over loaded
// models, and the scene's drawn images.
#include "app/region/region_asset_registry.hpp"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <vector>

#include "app/region/region_color.hpp"
#include "app/region/region_geometry_helper.hpp"
#include "app/region/region_mesh_cache.hpp"

namespace tilora::app {
namespace {

std::string lowercased(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool containsAny(const std::string& text, std::initializer_list<const char*> words) {
  // Matches anywhere in the text, not on whole words, so "ring" is also found inside
  // "outer_ring_02". Callers pass text that is already lower case, as the search itself is
  // case-sensitive.
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return text.find(w) != std::string::npos; });
}

RegionMotion loop(RegionMotion::Channel channel, Vec3 first, float d1, Vec3 second, float d2, RegionEasing easing) {
  return {channel, first, d1, second, d2, easing};
}

}  // namespace

RegionModelBundle RegionModelBundle::application() {
  // The exists path is the Qt resource prefix plus the bundle-relative path. Since load returns
  // none for any path, a slug whose file is found still ends up in the registry's missing set.
  return {[](const std::string& path) { return QFile::exists(QStringLiteral(":/tilora/models/") + QString::fromStdString(path)); },
          [](const std::string&) { return std::optional<RegionNode>{}; }};
}

MyRegionAssetRegistry::MyRegionAssetRegistry(RegionModelBundle bundle) : bundle_(std::move(bundle)) {}

MyRegionAssetRegistry& MyRegionAssetRegistry::shared() {
  static MyRegionAssetRegistry registry(RegionModelBundle::application());
  return registry;
}

// Looks in the template cache first, then in the missing set, and only then asks the bundle, so a
// slug reaches the bundle at most once whether it loads or not. Templates are stored unthemed;
// palette and faction colour are applied to the returned copy, so one template serves every
// palette.
std::optional<RegionNode> MyRegionAssetRegistry::loadBundledUSDZIfAvailable(
    const std::string& slug, const std::optional<MyRegionThemePalette>& palette,
    const std::optional<std::string>& factionColorHex) {
  std::optional<RegionNode> clone;
  if (const auto it = usdzTemplateCache_.find(slug); it != usdzTemplateCache_.end()) {
    clone = it->second;
  } else {
    if (missingUSDZSlugs_.count(slug)) return std::nullopt;
    // The StudioModels folder wins over the bundle's top level when both hold the slug.
    std::string path = "StudioModels/" + slug + ".usdz";
    if (!bundle_.exists(path)) path = slug + ".usdz";
    if (!bundle_.exists(path)) {
      missingUSDZSlugs_.insert(slug);
      return std::nullopt;
    }
    auto scene = bundle_.load(path);
    if (!scene) {
      missingUSDZSlugs_.insert(slug);
      return std::nullopt;
    }
    // The template gets a new root named after the slug and takes over only the loaded root's
    // children.
    RegionNode root;
    root.name = "usdz:" + slug;
    root.children = std::move(scene->children);
    normalizeUSDZSubtree(root);
    // The emplace copies the root into the cache, so the move on the next line hands out a
    // separate node tree. Moving first would cache an empty template.
    usdzTemplateCache_.emplace(slug, root);
    clone = std::move(root);
  }
  if (palette) applyStudioEdgeAndThemePass(*clone, *palette, factionColorHex);
  return clone;
}

// Works in place on the node and all its descendants. It runs once per template, before caching,
// so later copies need no second pass.
void MyRegionAssetRegistry::normalizeUSDZSubtree(RegionNode& node) {
  if (node.mesh) {
    node.mesh = meshes::flatShaded(node.mesh);
    for (auto& material : node.materials) {
      // Materials are shared values, so the change is made on a copy and the slot is pointed at
      // the new material.
      RegionMaterial lit = *material;
      lit.lighting = RegionLighting::physicallyBased;
      material = regionMaterial(lit);
    }
    node.castsShadow = true;
  }
  for (auto& child : node.children) normalizeUSDZSubtree(child);
}

void MyRegionAssetRegistry::applyStudioEdgeAndThemePass(RegionNode& root, const MyRegionThemePalette& palette,
                                                        const std::optional<std::string>& factionColorHex) {
  using Channel = RegionMotion::Channel;
  // Walks the tree with an explicit stack instead of recursion. The pointers refer to elements of
  // the children vectors, so a node's vector must not grow once its children are on the stack.
  std::vector<RegionNode*> stack{&root};
  while (!stack.empty()) {
    RegionNode* node = stack.back();
    stack.pop_back();
    // Decorative nodes get no crease lines. The line node is added as a child, so it follows its
    // parent's motion.
    if (node->mesh && node->categoryMask != kRegionDecorativeCategory) {
      if (auto edges = MyRegionGeometryHelper::crispEdgesNode(node->mesh, 24, palette.edgeAccentHex,
                                                              palette.isTactical() ? 0.24 : 0.16))
        node->children.push_back(std::move(*edges));
    }
    const std::string name = lowercased(node->name);
    // The branches are exclusive and the first match wins: "banner_ring" spins and is not
    // recoloured. Each motion ends where it can start again without a jump.
    if (containsAny(name, {"hexanim_spin", "ring", "halo"})) {
      // One full turn at constant speed, with the second step unused; it ends in the starting
      // pose.
      node->motion = loop(Channel::rotateBy, {0, 2 * kPi, 0}, 3.4f, {}, 0, RegionEasing::linear);
    } else if (containsAny(name, {"hexanim_bob", "crystal", "beacon", "prism", "orb"})) {
      // The two moves are relative and cancel out, 0.032 up and 0.032 down, so the node does not
      // drift.
      node->motion = loop(Channel::moveBy, {0, 0.032f, 0}, 1.45f, {0, -0.032f, 0}, 1.45f, RegionEasing::easeInEaseOut);
    } else if (containsAny(name, {"hexanim_pulse"})) {
      node->motion = loop(Channel::scaleTo, {1.08f, 1.08f, 1.08f}, 0.9f, {0.96f, 0.96f, 0.96f}, 0.9f,
                          RegionEasing::easeInEaseOut);
    } else if (factionColorHex && containsAny(name, {"flag", "banner"}) && node->mesh && !node->materials.empty()) {
      // Materials are shared values: recolouring swaps in a new one, so
      // other copies of the template keep theirs.
      RegionMaterial recoloured = *node->materials[0];
      // Only the first material slot takes the faction colour; further slots keep theirs.
      recoloured.diffuse = MyRegionColorHelper::color(*factionColorHex, 1);
      node->materials[0] = regionMaterial(recoloured);
    }
    for (auto& child : node->children) stack.push_back(&child);
  }
}

const QImage& MyRegionAssetRegistry::studioEnvironmentImage(MyRegionThemeStyle style) {
  if (const auto it = environmentImageCache_.find(style); it != environmentImageCache_.end()) return it->second;
  QImage image(256, 128, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so the fill gives defined content even when the
  // painter does not become active.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  if (painter.isActive()) {
    const bool tactical = style == MyRegionThemeStyle::tactical;
    const char* stops[4] = {tactical ? "#162744" : "#FFFDF6", tactical ? "#24476E" : "#D9EFFB",
                            tactical ? "#1A3252" : "#E8DEC8", tactical ? "#09111F" : "#9D917A"};
    const double at[4] = {0, 0.45, 0.56, 1};
    // Stop 0 is at the bottom edge (the drawing space grows upwards).
    QLinearGradient gradient(0, 128, 0, 0);
    // Positions are fractions of the height from the bottom: 0.45 lands at y 70.4 and 0.56 at y
    // 56.3, which leaves a narrow band between the two middle colours.
    for (int i = 0; i < 4; ++i) {
      const Rgba c = MyRegionColorHelper::color(stops[i], 1);
      gradient.setColorAt(at[i], QColor::fromRgbF(c.r, c.g, c.b, c.a));
    }
    painter.fillRect(image.rect(), gradient);
  }
  // Map entries stay at their address when others are added, so the returned reference remains
  // valid as the cache grows.
  return environmentImageCache_.emplace(style, std::move(image)).first->second;
}

const QImage& MyRegionAssetRegistry::lrBadgeImage(const LRBadgeInputs& inputs) {
  const std::string key = inputs.cacheKey();
  if (const auto it = lrBadgeImageCache_.find(key); it != lrBadgeImageCache_.end()) return it->second;
  return lrBadgeImageCache_.emplace(key, rasterizeLRBadge(lrBadgeContent(inputs))).first->second;
}

const QImage& MyRegionAssetRegistry::lrBadgeImage(std::int64_t lr, bool isHomeBase, bool isUnderSiege,
                                                  bool isTactical, MyRegionTileAffiliation affiliation) {
  return lrBadgeImage(LRBadgeInputs{lr, isHomeBase, isUnderSiege, isTactical, affiliation});
}

std::string MyRegionAssetRegistry::badgeTextureKey(const LRBadgeInputs& inputs) { return "badge:" + inputs.cacheKey(); }

std::string MyRegionAssetRegistry::environmentTextureKey(MyRegionThemeStyle style) {
  return "environment:" + std::string(rawValue(style));
}

// Environment images are drawn here on demand. A badge key cannot be turned back into its inputs,
// so a badge is found only after lrBadgeImage has drawn it.
const QImage* MyRegionAssetRegistry::textureImage(const std::string& key) {
  for (const auto style : {MyRegionThemeStyle::sunlit, MyRegionThemeStyle::tactical})
    if (key == environmentTextureKey(style)) return &studioEnvironmentImage(style);
  if (key.rfind("badge:", 0) != 0) return nullptr;
  // The six characters of "badge:" are cut off to get back the cache key that badgeTextureKey put
  // behind them.
  const auto it = lrBadgeImageCache_.find(key.substr(6));
  return it == lrBadgeImageCache_.end() ? nullptr : &it->second;
}

}  // namespace tilora::app
