// Colour text parsing: the lenient rules of data colours, as a table.
#include "app/ui/hex_color.hpp"

#include <gtest/gtest.h>

namespace tilora::app {
namespace {

struct HexCase {
  const char16_t* text;
  Rgba8 expected;
};

constexpr Rgba8 fallbackCyan{0, 229, 255, 255};

class HexColorTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexColorTest, ParsesAsTheTableSays) {
  const HexCase& c = GetParam();
  EXPECT_EQ(parseHexColor(QString::fromUtf16(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, HexColorTest,
    ::testing::Values(HexCase{u"#FF8800", {255, 136, 0, 255}}, HexCase{u"80FF8800", {255, 136, 0, 128}},
                      HexCase{u"#abc", {170, 187, 204, 255}}, HexCase{u"  #ff8800;", {255, 136, 0, 255}},
                      HexCase{u"FF 8800", fallbackCyan},     // inner space: seven characters
                      HexCase{u"", fallbackCyan}, HexCase{u"F", fallbackCyan}, HexCase{u"FF", fallbackCyan},
                      HexCase{u"FFFF", fallbackCyan}, HexCase{u"FFFFF", fallbackCyan},
                      HexCase{u"FFFFFFF", fallbackCyan}, HexCase{u"FFFFFFFFF", fallbackCyan},
                      HexCase{u"GGGGGG", {0, 0, 0, 255}},     // no digit read: black
                      HexCase{u"12ZZ56", {0, 0, 18, 255}},    // reads only the prefix 0x12
                      HexCase{u"0xFF8800", {255, 136, 0, 0}},  // eight characters, alpha 0
                      HexCase{u"0XFF8800", {255, 136, 0, 0}},
                      HexCase{u"éABCDE", {0, 0, 0, 255}},      // a letter is kept, so six characters, no digits first
                      HexCase{u"ABC\u00a0", {170, 187, 204, 255}},  // no-break space trimmed
                      HexCase{u"e\u0301BCDEF", {0, 0, 14, 255}},  // e and its accent are one character: six in all
                      HexCase{u"\U0001F600ABC", {170, 187, 204, 255}}));  // the emoji is not a letter: trimmed

TEST(HexColorTest, ColourCarriesComponentsOverTwoFiftyFive) {
  const QColor c = colorFromHex(QStringLiteral("80FF8800"));
  EXPECT_EQ(c.red(), 255);
  EXPECT_EQ(c.green(), 136);
  EXPECT_EQ(c.blue(), 0);
  EXPECT_EQ(c.alpha(), 128);
}

}  // namespace
}  // namespace tilora::app
