#pragma once
// Turns a colour text that came with data (a faction colour, an avatar
// colour) into a colour. Lenient on purpose: any text yields a defined colour,
// so a bad record never breaks a screen.
#include <QColor>
#include <QString>

namespace tilora::app {

struct Rgba8 {
  int red = 0;
  int green = 0;
  int blue = 0;
  int alpha = 255;
  bool operator==(const Rgba8&) const = default;
};

// Trims every non-letter/non-digit from both ends, reads a hex prefix (an
// optional 0x) and picks the form by the trimmed text's length in
// user-perceived characters: 8 = AARRGGBB, 6 = RRGGBB, 3 = RGB; anything else
// is opaque cyan (0, 229, 255).
Rgba8 parseHexColor(const QString& text);
QColor colorFromHex(const QString& text);

}  // namespace tilora::app
