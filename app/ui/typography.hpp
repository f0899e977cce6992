#pragma once
// The type scale: eight font roles at fixed sizes (they do not follow a text
// size setting). Sizes are logical pixels. The faces are Debian fonts chosen
// per design: Inter (default), Comfortaa (rounded), JetBrains Mono
// (monospaced). Qt 6.4 cannot switch on tabular figures, and neither Inter
// nor Comfortaa draws them by default, so the roles that need fixed-width
// digits take DejaVu Sans, whose digits share one advance.
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

enum class FontRole { microBadge, caption, captionBold, captionMono, body, bodyBold, title, heroMetric };
enum class FontDesign { standard, rounded, monospaced };

struct FontRoleStyle {
  double pixelSize = 12;
  int weight = 400;  // CSS/OpenType scale, as QFont::Weight
  FontDesign design = FontDesign::standard;
  bool monospacedDigits = false;
  bool operator==(const FontRoleStyle&) const = default;
};

inline constexpr double minimumPointSize = 11;

FontRoleStyle fontRoleStyle(FontRole role);
QString fontFamily(FontDesign design, bool monospacedDigits = false);
QFont fontFor(FontRole role);
// A face of the given design at a size and weight outside the scale (titles
// and symbols that name their own size).
QFont customFont(double pixelSize, int weight, FontDesign design, bool monospacedDigits = false);

class TiloraTypography : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QFont microBadge READ microBadge CONSTANT)
  Q_PROPERTY(QFont caption READ caption CONSTANT)
  Q_PROPERTY(QFont captionBold READ captionBold CONSTANT)
  Q_PROPERTY(QFont captionMono READ captionMono CONSTANT)
  Q_PROPERTY(QFont body READ body CONSTANT)
  Q_PROPERTY(QFont bodyBold READ bodyBold CONSTANT)
  Q_PROPERTY(QFont title READ title CONSTANT)
  Q_PROPERTY(QFont heroMetric READ heroMetric CONSTANT)
  Q_PROPERTY(double minimumPointSize READ minimumSize CONSTANT)

 public:
  enum Design { Standard = 0, Rounded = 1, Monospaced = 2 };
  Q_ENUM(Design)

  using QObject::QObject;
  QFont microBadge() const { return fontFor(FontRole::microBadge); }
  QFont caption() const { return fontFor(FontRole::caption); }
  QFont captionBold() const { return fontFor(FontRole::captionBold); }
  QFont captionMono() const { return fontFor(FontRole::captionMono); }
  QFont body() const { return fontFor(FontRole::body); }
  QFont bodyBold() const { return fontFor(FontRole::bodyBold); }
  QFont title() const { return fontFor(FontRole::title); }
  QFont heroMetric() const { return fontFor(FontRole::heroMetric); }
  double minimumSize() const { return minimumPointSize; }

  // `letterSpacing` is the tracking in pixels.
  Q_INVOKABLE QFont font(double pixelSize, int weight, Design design, double letterSpacing = 0) const;
  // `font` at `factor` times its size, all else kept: the HUD scale's text
  // size for roles of the scale above.
  Q_INVOKABLE QFont scaled(const QFont& font, double factor) const;
};

}  // namespace tilora::app
