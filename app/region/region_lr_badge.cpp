// Content, rasterising and scene node of the region tiles' power badges.
#include "app/region/region_lr_badge.hpp"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "app/region/region_asset_registry.hpp"
#include "app/region/region_color.hpp"
#include "app/region/region_mesh_cache.hpp"

namespace tilora::app {
namespace {

const char* boolText(bool value) { return value ? "true" : "false"; }

QColor qcolor(Rgba c) { return QColor::fromRgbF(c.r, c.g, c.b, c.a); }

}  // namespace

// Covers each input that `lrBadgeContent` reads, so badges that look different get different keys.
// A home base with lr 12 starts "12-true-false-false-"; a new input that affects the drawing
// belongs here too.
std::string LRBadgeInputs::cacheKey() const {
  return std::to_string(lr) + "-" + boolText(isHomeBase) + "-" + boolText(isUnderSiege) + "-" + boolText(isTactical) +
         "-" + std::string(rawValue(affiliation));
}

LRBadgeContent lrBadgeContent(const LRBadgeInputs& in) {
  using A = MyRegionTileAffiliation;
  // Symbol and colours are chosen separately. A raider tile under siege shows the warning sign,
  // since siege outranks home base and hostility, but keeps the raider colours from the switch
  // below.
  const bool hostile = in.affiliation == A::raider || in.affiliation == A::rivalAtWar;
  // The warning sign and the crossed swords carry the text-style selector.
  const char* symbol = in.isUnderSiege ? "\u26A0\uFE0E" : in.isHomeBase ? "\u2605" : hostile ? "\u2694\uFE0E" : "\u2B21";
  LRBadgeContent c;
  c.label = std::string(symbol) + " " + std::to_string(in.lr);
  const auto col = [](const char* hex, float alpha) { return MyRegionColorHelper::color(hex, alpha); };
  // Siege, home base and the tactical flag change colours only for owned and wild tiles; the other
  // affiliations have one fixed set each. Siege is tested before home base, matching the symbol's
  // order.
  switch (in.affiliation) {
    case A::owned:
    case A::wild:
      if (in.isUnderSiege) {
        c.fill = col("#58131A", 0.94f);
        c.stroke = col("#F87171", 0.95f);
        c.text = col("#FECACA", 1);
      } else if (in.isHomeBase) {
        // The tactical flag swaps the fill alone; stroke and text stay the same.
        c.fill = col(in.isTactical ? "#1C2438" : "#241D15", 0.94f);
        c.stroke = col("#FBBF24", 0.95f);
        c.text = col("#FDE68A", 1);
      } else {
        c.fill = col(in.isTactical ? "#0D1729" : "#1B2434", 0.9f);
        c.stroke = col("#6AD7FE", 0.85f);
        c.text = col("#F8FAFC", 1);
      }
      break;
    case A::raider:
    case A::rivalAtWar:
      c.fill = col("#4C1018", 0.94f);
      c.stroke = col("#F87171", 0.96f);
      c.text = col("#FEE2E2", 1);
      break;
    case A::rivalNeutral:
      c.fill = col("#3B2010", 0.94f);
      c.stroke = col("#FB923C", 0.95f);
      c.text = col("#FFEDD5", 1);
      break;
    case A::ally:
      c.fill = col("#0F3130", 0.94f);
      c.stroke = col("#2EC4B6", 0.95f);
      c.text = col("#CCFBF1", 1);
      break;
  }
  return c;
}

QImage rasterizeLRBadge(const LRBadgeContent& content, double pixelsPerPoint) {
  const QSize pixels(qRound(kLRBadgeWidth * pixelsPerPoint), qRound(kLRBadgeHeight * pixelsPerPoint));
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and the area outside the capsule is never painted.
  image.fill(Qt::transparent);
  // Must come before the painter is opened: from here on drawing is in points, so the sizes below
  // hold at any `pixelsPerPoint`. At 2, a one-point line covers two pixels.
  image.setDevicePixelRatio(pixelsPerPoint);
  QPainter painter(&image);
  // Painting cannot begin on a null image, for instance when the rounded size is zero.
  if (!painter.isActive()) return image;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The stroke is centred on the path, so 1.2 of its 2.4 points lie outside; the inset of 3 keeps
  // that and its smoothed edge within the image.
  const QRectF capsule(3, 3, kLRBadgeWidth - 6, kLRBadgeHeight - 6);
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  path.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
  painter.fillPath(path, qcolor(content.fill));
  painter.strokePath(path, QPen(qcolor(content.stroke), 2.4));

  QFont font;
  font.setPixelSize(22);
  font.setWeight(QFont::ExtraBold);
  font.setStyleHint(QFont::SansSerif);
  painter.setFont(font);
  painter.setPen(qcolor(content.text));
  const QString label = QString::fromStdString(content.label);
  // Passing the image measures the font for this device, so the width used for centring fits what
  // is drawn.
  const QFontMetricsF metrics(font, &image);
  const double w = metrics.horizontalAdvance(label), h = metrics.height();
  // One point below the middle.
  const QRectF textRect((kLRBadgeWidth - w) / 2, (kLRBadgeHeight - h) / 2 + 1, w, h);
  painter.drawText(textRect, Qt::AlignCenter, label);
  return image;
}

namespace MyRegionNodeBuilders {

RegionNode buildLRBadgeNode(const MyRegionTileSnapshot& tile, float y, bool isTactical) {
  const LRBadgeInputs inputs{tile.lr, tile.isHomeBase, tile.isUnderSiege, isTactical, tile.affiliation};
  // Drawn now so the texture is ready when the node is shown.
  MyRegionAssetRegistry::shared().lrBadgeImage(inputs);
  RegionMaterial material;
  material.lighting = RegionLighting::constant;
  // Built from the same inputs as the image requested above, so the key and the picture belong
  // together.
  material.textureKey = MyRegionAssetRegistry::badgeTextureKey(inputs);
  material.doubleSided = true;
  // Without depth tests terrain in front cannot hide the badge, and overlaps are settled by
  // drawing order, hence the high `renderingOrder` below.
  material.readsDepth = false;
  material.writesDepth = false;
  RegionNode node;
  node.name = "LRBadge";
  // The whole picture is stretched over this plane, so its proportions need to follow
  // `kLRBadgeWidth` and `kLRBadgeHeight` or the text looks squashed.
  node.mesh = meshes::plane(0.52f, 0.21f);
  node.materials = {regionMaterial(material)};
  node.position = {0, y, 0};
  node.renderingOrder = 5000;
  node.billboard = true;
  node.categoryMask = kRegionDecorativeCategory;
  return node;
}

}  // namespace MyRegionNodeBuilders
}  // namespace tilora::app
