// The type scale; see typography.hpp.
#include "app/ui/typography.hpp"

#include <algorithm>

namespace tilora::app {

// Maps each font role to a size, weight and design, then to a QFont. fontFor looks up the role's
// style and hands it to customFont, which asks fontFamily for the face. The QML singleton's font
// method enters at customFont directly, while scaled starts from a finished font.
FontRoleStyle fontRoleStyle(FontRole role) {
  switch (role) {
    case FontRole::microBadge: return {11, 700, FontDesign::rounded, true};
    case FontRole::caption: return {12, 500, FontDesign::standard, false};
    case FontRole::captionBold: return {12, 700, FontDesign::standard, false};
    case FontRole::captionMono: return {12, 600, FontDesign::monospaced, true};
    case FontRole::body: return {14, 400, FontDesign::standard, false};
    case FontRole::bodyBold: return {14, 600, FontDesign::standard, false};
    case FontRole::title: return {16, 700, FontDesign::rounded, false};
    case FontRole::heroMetric: return {20, 800, FontDesign::rounded, true};
  }
  return {};
}

QString fontFamily(FontDesign design, bool monospacedDigits) {
  // Fixed-width digits override the design: microBadge asks for rounded but gets DejaVu Sans,
  // while captionMono keeps JetBrains Mono.
  if (monospacedDigits && design != FontDesign::monospaced) return QStringLiteral("DejaVu Sans");
  switch (design) {
    case FontDesign::standard: return QStringLiteral("Inter");
    case FontDesign::rounded: return QStringLiteral("Comfortaa");
    case FontDesign::monospaced: return QStringLiteral("JetBrains Mono");
  }
  return QStringLiteral("Inter");
}

QFont customFont(double pixelSize, int weight, FontDesign design, bool monospacedDigits) {
  QFont font(fontFamily(design, monospacedDigits));
  // QFont takes whole pixels, so 12.5 becomes 13.
  font.setPixelSize(qRound(pixelSize));
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QFont fontFor(FontRole role) {
  const FontRoleStyle style = fontRoleStyle(role);
  return customFont(style.pixelSize, style.weight, style.design, style.monospacedDigits);
}

QFont TiloraTypography::font(double pixelSize, int weight, Design design, double letterSpacing) const {
  // The cast goes by number, so Design and FontDesign must keep the same order.
  QFont f = customFont(pixelSize, weight, static_cast<FontDesign>(design));
  if (letterSpacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return f;
}

QFont TiloraTypography::scaled(const QFont& font, double factor) const {
  QFont f = font;
  // pixelSize() is -1 for a font sized in points, hence the fallback.
  const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
  // Written as negations so that NaN is caught too; the font then comes back unchanged.
  if (!(factor > 0) || !(size > 0)) return f;
  // 14 at 1.25 gives 18; tiny factors stop at 1, as QFont needs a positive pixel size.
  f.setPixelSize(std::max(1, qRound(size * factor)));
  return f;
}

}  // namespace tilora::app
