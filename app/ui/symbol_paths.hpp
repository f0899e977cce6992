#pragma once
// Our symbol set as painter paths, for the symbol item and the board's
// sprite rasterisers: the SVG files in app/resources/symbols/ hold plain path
// data in a 24×24 box, which is parsed here once per name and kept.
#include <QPainterPath>
#include <QString>

namespace tilora::app {

// The path of an SVG path-data string (M L H V C Q A Z, absolute or
// relative). Malformed data ends the path where it stops making sense.
QPainterPath parseSvgPathData(const QString& data);

// The symbol `name` in its 24×24 box with the even-odd rule; empty for an
// unknown name.
QPainterPath symbolPainterPath(const QString& name);

}  // namespace tilora::app
