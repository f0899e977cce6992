// The palette's rows, the type scale, the button colour rules and the
// continuous-corner outline, checked as tables against the design values.
#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QFontMetricsF>
#include <QMetaProperty>
#include <QPainterPath>
#include <gtest/gtest.h>

#include "app/ui/appearance.hpp"
#include "app/ui/button_colors.hpp"
#include "app/ui/palette.hpp"
#include "app/ui/shapes.hpp"
#include "app/ui/typography.hpp"

namespace tilora::app {
namespace {

// Holds colours, fonts, button looks, corner outlines and symbol data to expected values, mostly
// as tables run through one loop. The literal palette rows come first and anchor the rest: later
// tests take their expected colours from the same palette functions, so a wrong component shows up
// here and not there. Theme choice is checked both as a plain function and through a live
// Appearance that reacts to the application's palette. That palette is shared by the whole
// process, so the test that changes it puts it back.
struct PaletteCase {
  PaletteRole role;
  RgbaF dark;
  RgbaF light;
};

class PaletteTest : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteTest, DarkAndLightRows) {
  const PaletteCase& c = GetParam();
  EXPECT_EQ(paletteComponents(c.role, true), c.dark);
  EXPECT_EQ(paletteComponents(c.role, false), c.light);
}

// Each row gives the dark components first, then the light ones. The last two roles have the same
// colour in both appearances.
INSTANTIATE_TEST_SUITE_P(
    Roles, PaletteTest,
    ::testing::Values(
        PaletteCase{PaletteRole::obsidianSurface, {0.06, 0.09, 0.16, 0.94}, {0.96, 0.97, 0.99, 0.94}},
        PaletteCase{PaletteRole::obsidianElevated, {0.10, 0.14, 0.23, 0.96}, {1.00, 1.00, 1.00, 0.98}},
        PaletteCase{PaletteRole::canvasBackground, {0.04, 0.06, 0.11, 1.00}, {0.93, 0.95, 0.98, 1.00}},
        PaletteCase{PaletteRole::electricCyan, {0.00, 0.90, 1.00, 1.00}, {0.00, 0.78, 0.92, 1.00}},
        PaletteCase{PaletteRole::electricCyanText, {0.12, 0.91, 1.00, 1.00}, {0.00, 0.48, 0.65, 1.00}},
        PaletteCase{PaletteRole::hostileCrimson, {0.92, 0.24, 0.30, 1.00}, {0.82, 0.15, 0.22, 1.00}},
        PaletteCase{PaletteRole::sovereignGold, {1.00, 0.74, 0.10, 1.00}, {0.76, 0.45, 0.02, 1.00}},
        PaletteCase{PaletteRole::strideEmerald, {0.15, 0.84, 0.48, 1.00}, {0.05, 0.58, 0.37, 1.00}},
        PaletteCase{PaletteRole::diplomaticTeal, {0.18, 0.80, 0.74, 1.00}, {0.06, 0.56, 0.53, 1.00}},
        PaletteCase{PaletteRole::settlerIndigo, {0.45, 0.46, 0.98, 1.00}, {0.31, 0.27, 0.90, 1.00}},
        PaletteCase{PaletteRole::subtleBorder, {1.00, 1.00, 1.00, 0.14}, {0.06, 0.09, 0.16, 0.12}},
        PaletteCase{PaletteRole::textPrimary, {0.97, 0.98, 1.00, 1.00}, {0.06, 0.09, 0.16, 1.00}},
        PaletteCase{PaletteRole::textSecondary, {0.71, 0.78, 0.89, 1.00}, {0.24, 0.31, 0.42, 1.00}},
        PaletteCase{PaletteRole::textMuted, {0.55, 0.63, 0.75, 1.00}, {0.42, 0.48, 0.58, 1.00}},
        PaletteCase{PaletteRole::subtleFill, {1.00, 1.00, 1.00, 0.08}, {0.06, 0.09, 0.16, 0.06}},
        PaletteCase{PaletteRole::cardShadow, {0.00, 0.00, 0.00, 0.42}, {0.04, 0.08, 0.16, 0.12}},
        PaletteCase{PaletteRole::onCyanFill, {0.03, 0.07, 0.12, 1.00}, {0.03, 0.07, 0.12, 1.00}},
        PaletteCase{PaletteRole::onDarkAccentFill, {1, 1, 1, 1}, {1, 1, 1, 1}}));

// QML names each role by its property; a fixed role by that name must be
// the colour the property gives in that appearance.
TEST(PaletteHelpersTest, EveryRoleNameResolvesToItsPropertyInBothAppearances) {
  // Declared before the palette that is built on it, so it is destroyed after it.
  Appearance appearance;
  TiloraPalette palette(appearance);
  const QMetaObject* meta = palette.metaObject();
  for (const bool dark : {false, true}) {
    appearance.setThemeMode(dark ? Appearance::Dark : Appearance::Light);
    int roles = 0;
    // Starting at `propertyOffset()` skips inherited properties such as QObject's `objectName`.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
      const QMetaProperty property = meta->property(i);
      // Properties of another type are neither checked nor counted, so the total below is of
      // colours alone.
      if (property.metaType() != QMetaType::fromType<QColor>()) continue;
      ++roles;
      const QString name = QString::fromLatin1(property.name());
      const QColor expected = property.read(&palette).value<QColor>();
      ASSERT_TRUE(paletteRoleNamed(name).has_value()) << name.toStdString();
      EXPECT_EQ(palette.fixed(name, dark), expected) << name.toStdString();
      // The opposite appearance is asked for while the current one stays put, so a `fixed` that
      // followed the live theme would fail here.
      EXPECT_EQ(palette.fixed(name, !dark), paletteColor(*paletteRoleNamed(name), !dark)) << name.toStdString();
    }
    // The loop goes from properties to roles and cannot notice a role that has no property; the
    // count catches that.
    EXPECT_EQ(roles, paletteRoleCount);
  }
}

TEST(PaletteHelpersTest, TintedAndFixed) {
  Appearance appearance;
  TiloraPalette palette(appearance);
  // With light in force, asking `fixed` for the dark cyan below really tests that the current
  // appearance is ignored.
  appearance.setThemeMode(Appearance::Light);
  const QColor border = paletteColor(PaletteRole::subtleBorder, false);  // alpha 0.12
  const QColor cyanDark = paletteColor(PaletteRole::electricCyan, true);
  struct Case {
    const char* what;
    QColor got;
    QColor expected;
  };
  // The border's alpha of 0.12 tells the two readings of an opacity apart: setting it gives 0.5,
  // scaling it would give 0.06. An unknown name must give the invalid QColor, which does not
  // compare equal to a valid black.
  const Case cases[] = {
      {"tinted sets the opacity, not scales it", palette.tinted(border, 0.5), [&] {
         QColor c = border;
         c.setAlphaF(0.5f);
         return c;
       }()},
      {"fixed ignores the current appearance", palette.fixed("electricCyan", true), cyanDark},
      {"fixed of an unknown name", palette.fixed("nonesuch", true), QColor()},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

// One row of inputs to the theme decision. `portal` is empty when there was no answer; in the
// table 1 means dark, 2 means light, and other values leave the choice to `lightness`.
struct AppearanceCase {
  ThemeMode mode;
  std::optional<unsigned> portal;
  int lightness;
  bool dark;
};

TEST(AppearanceTest, ForcedThemeThenPortalThenPaletteLightness) {
  // In the first four rows the lower-ranked inputs pull the other way, so each passes only if the
  // order of precedence holds: dark mode wins over portal 2 and lightness 255, and portal 1 wins
  // over lightness 255. The row with 128 expects light, so the change from dark to light lies
  // above 30 and no higher than 128.
  const AppearanceCase cases[] = {
      {ThemeMode::dark, 2u, 255, true},         {ThemeMode::light, 1u, 0, false},
      {ThemeMode::system, 1u, 255, true},       {ThemeMode::system, 2u, 0, false},
      {ThemeMode::system, 0u, 30, true},        {ThemeMode::system, 0u, 230, false},
      {ThemeMode::system, std::nullopt, 30, true}, {ThemeMode::system, std::nullopt, 128, false},
      {ThemeMode::system, 7u, 240, false},  // an unknown answer counts as none
  };
  for (const auto& c : cases) {
    // The 99 only marks an absent portal answer in the failure message.
    EXPECT_EQ(resolveDarkAppearance(c.mode, c.portal, c.lightness), c.dark)
        << static_cast<int>(c.mode) << " portal " << c.portal.value_or(99) << " lightness " << c.lightness;
  }
}

// Without a portal answer, the system theme follows the platform palette,
// also when it changes while the program runs.
TEST(AppearanceTest, SystemThemeFollowsAPaletteChange) {
  Appearance appearance;
  // Kept so the last line can restore it; a palette left changed would reach later tests in the
  // same process.
  const QPalette original = QGuiApplication::palette();
  QPalette darkPalette = original;
  // Only the Window colour differs from the original palette, so that is the colour the theme has
  // to follow. Its lightness is 25, the mean of its largest and smallest channels, 30 and 20.
  darkPalette.setColor(QPalette::Window, QColor(20, 22, 30));
  QGuiApplication::setPalette(darkPalette);
  // Read straight after the change with no waiting, so the new palette must take effect within
  // `setPalette`.
  EXPECT_TRUE(appearance.dark());
  QPalette lightPalette = original;
  lightPalette.setColor(QPalette::Window, QColor(240, 240, 240));
  QGuiApplication::setPalette(lightPalette);
  EXPECT_FALSE(appearance.dark());
  // The palette is still light here, so dark can come only from the forced mode.
  appearance.setThemeMode(Appearance::Dark);
  EXPECT_TRUE(appearance.dark());
  appearance.setThemeMode(Appearance::System);
  QGuiApplication::setPalette(original);
}

TEST(TypographyTest, ScaleTable) {
  struct Row {
    FontRole role;
    FontRoleStyle style;
  };
  // Each style lists pixel size, weight, design and whether the digits must share one width. The
  // three roles with that last flag set are the ones whose digit advances are measured in the next
  // test.
  const Row rows[] = {
      {FontRole::microBadge, {11, 700, FontDesign::rounded, true}},
      {FontRole::caption, {12, 500, FontDesign::standard, false}},
      {FontRole::captionBold, {12, 700, FontDesign::standard, false}},
      {FontRole::captionMono, {12, 600, FontDesign::monospaced, true}},
      {FontRole::body, {14, 400, FontDesign::standard, false}},
      {FontRole::bodyBold, {14, 600, FontDesign::standard, false}},
      {FontRole::title, {16, 700, FontDesign::rounded, false}},
      {FontRole::heroMetric, {20, 800, FontDesign::rounded, true}},
  };
  for (const Row& r : rows) EXPECT_EQ(fontRoleStyle(r.role), r.style) << static_cast<int>(r.role);
  // Ties the minimum to the smallest size in the table, 11, so lowering the badge size alone fails
  // here.
  EXPECT_EQ(minimumPointSize, fontRoleStyle(FontRole::microBadge).pixelSize);
}

// The roles that promise fixed-width digits must get a face whose digits
// really share one advance; Qt 6.4 cannot switch the feature on.
TEST(TypographyTest, MonospacedDigitRolesHaveEqualDigitAdvances) {
  for (FontRole role : {FontRole::microBadge, FontRole::captionMono, FontRole::heroMetric}) {
    const QFontMetricsF metrics(fontFor(role));
    // The digit 1 is the yardstick because proportional faces commonly draw it narrower than the
    // others, which makes a wrong face show up.
    const double one = metrics.horizontalAdvance(QLatin1Char('1'));
    for (char d = '0'; d <= '9'; ++d) {
      EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QLatin1Char(d)), one)
          << "role " << static_cast<int>(role) << " digit " << d << " in " << fontFor(role).family().toStdString();
    }
  }
}

TEST(TypographyTest, FacesAreInstalled) {
  for (FontDesign design : {FontDesign::standard, FontDesign::rounded, FontDesign::monospaced}) {
    for (bool tabular : {false, true}) {
      const QFont font = customFont(12, 400, design, tabular);
      // `QFont::family()` would return the requested name even if no such font existed. QFontInfo
      // reports the face that was actually matched, so a silent substitution fails.
      EXPECT_EQ(QFontInfo(font).family(), fontFamily(design, tabular))
          << "missing face " << fontFamily(design, tabular).toStdString();
    }
  }
}

// The HUD scale resizes a role's font and keeps its face, weight and tracking;
// a factor that is not positive leaves the font alone.
TEST(TypographyTest, ScaledFontKeepsEverythingButTheSize) {
  const TiloraTypography typography;
  // Made with a tracking of 0.4, so that losing it while scaling can be noticed.
  const QFont tracked = typography.font(12, 700, TiloraTypography::Rounded, 0.4);
  struct Row {
    double factor;
    int pixelSize;
  };
  // Sizes are rounded, not cut: 12 × 1.24 is 14.88 and gives 15, and 12 × 0.88 is 10.56 and gives
  // 11. Factors 0 and -2 return the original 12.
  for (const Row& r : {Row{1.24, 15}, Row{0.88, 11}, Row{1.0, 12}, Row{0, 12}, Row{-2, 12}}) {
    const QFont f = typography.scaled(tracked, r.factor);
    EXPECT_EQ(f.pixelSize(), r.pixelSize) << r.factor;
    EXPECT_EQ(f.family(), tracked.family());
    EXPECT_EQ(f.weight(), tracked.weight());
    EXPECT_DOUBLE_EQ(f.letterSpacing(), tracked.letterSpacing());
    // Keeps the comparison above from passing on two fonts that both have no tracking.
    EXPECT_GT(f.letterSpacing(), 0);
  }
}

// ---- Buttons ------------------------------------------------------------------

QColor role(PaletteRole r, bool dark) { return paletteColor(r, dark); }

// The state is written as variant, tint, foreground override, enabled, pressed and dark, in that
// order. The expected colours are background, border and foreground.
struct ButtonCase {
  const char* name;
  ButtonState state;
  ButtonColors expected;
};

class ButtonColorsTest : public ::testing::TestWithParam<bool> {};

TEST_P(ButtonColorsTest, VariantsAndStates) {
  const bool dark = GetParam();
  const QColor gold = role(PaletteRole::sovereignGold, dark);
  const QColor green = role(PaletteRole::strideEmerald, dark);
  const QColor override_ = QColor(10, 20, 30);
  // The factor multiplies the colour's own alpha, unlike `tinted`, which replaces it. That is why
  // the pressed ghost can use 1.8 on a fill that is nearly transparent.
  auto at = [](QColor c, double f) { return withOpacity(c, f); };
  const QColor cyan = role(PaletteRole::electricCyan, dark);
  const QColor cyanText = role(PaletteRole::electricCyanText, dark);
  const QColor crimson = role(PaletteRole::hostileCrimson, dark);
  const QColor fill = role(PaletteRole::subtleFill, dark);
  const QColor border = role(PaletteRole::subtleBorder, dark);
  // One look for a disabled button of whatever variant. The rows that use it also set tints, an
  // override or the pressed flag, and none of these may show.
  const ButtonColors disabled{fill, border, role(PaletteRole::textMuted, dark)};
  using V = ButtonVariant;
  // A tint replaces cyan on primary and secondary buttons, and on a primary it also turns the
  // label white. Destructive and ghost buttons ignore it. An override changes the foreground
  // alone. Pressing changes only the background: secondary goes from 0.14 to 0.22 and destructive
  // from 0.15 to 0.23, while their borders stay at 0.45.
  const ButtonCase cases[] = {
      {"primary rest", {V::primary, {}, {}, true, false, dark}, {cyan, Qt::transparent, role(PaletteRole::onCyanFill, dark)}},
      {"primary pressed", {V::primary, {}, {}, true, true, dark}, {at(cyan, 0.88), Qt::transparent, role(PaletteRole::onCyanFill, dark)}},
      {"primary gold", {V::primary, gold, {}, true, false, dark}, {gold, Qt::transparent, QColor(Qt::white)}},
      {"primary green", {V::primary, green, {}, true, false, dark}, {green, Qt::transparent, QColor(Qt::white)}},
      {"primary override", {V::primary, {}, override_, true, false, dark}, {cyan, Qt::transparent, override_}},
      {"secondary rest", {V::secondary, {}, {}, true, false, dark}, {at(cyanText, 0.14), at(cyanText, 0.45), cyanText}},
      {"secondary pressed", {V::secondary, {}, {}, true, true, dark}, {at(cyanText, 0.22), at(cyanText, 0.45), cyanText}},
      {"secondary gold", {V::secondary, gold, {}, true, false, dark}, {at(gold, 0.14), at(gold, 0.45), gold}},
      {"destructive tinted", {V::destructive, gold, {}, true, false, dark}, {at(crimson, 0.15), at(crimson, 0.45), crimson}},
      {"destructive pressed", {V::destructive, {}, {}, true, true, dark}, {at(crimson, 0.23), at(crimson, 0.45), crimson}},
      {"ghost rest", {V::ghost, gold, {}, true, false, dark}, {fill, border, role(PaletteRole::textPrimary, dark)}},
      {"ghost pressed", {V::ghost, {}, {}, true, true, dark}, {at(fill, 1.8), border, role(PaletteRole::textPrimary, dark)}},
      {"ghost override", {V::ghost, {}, override_, true, false, dark}, {fill, border, override_}},
      {"disabled primary", {V::primary, gold, override_, false, false, dark}, disabled},
      {"disabled secondary pressed", {V::secondary, {}, override_, false, true, dark}, disabled},
      {"disabled destructive", {V::destructive, {}, {}, false, true, dark}, disabled},
      {"disabled ghost", {V::ghost, {}, {}, false, false, dark}, disabled},
  };
  for (const ButtonCase& c : cases) {
    const ButtonColors got = buttonColors(c.state);
    // Compared as 8-bit channels, so tiny differences left by the opacity arithmetic do not count.
    EXPECT_EQ(got.background.rgba(), c.expected.background.rgba()) << c.name;
    EXPECT_EQ(got.border.rgba(), c.expected.border.rgba()) << c.name;
    EXPECT_EQ(got.foreground.rgba(), c.expected.foreground.rgba()) << c.name;
  }
}

TEST_P(ButtonColorsTest, PressedGhostFillIsOnePointEightTimesTheSubtleFill) {
  const bool dark = GetParam();
  const ButtonColors c = buttonColors({ButtonVariant::ghost, {}, {}, true, true, dark});
  // Plain numbers, independent of the `withOpacity` helper the table relies on: 0.08 × 1.8 is
  // 0.144 in dark and 0.06 × 1.8 is 0.108 in light. The tolerance is about one 8-bit step, 1/255.
  EXPECT_NEAR(c.background.alphaF(), dark ? 0.144 : 0.108, 0.004);
}

// The parameter is the dark flag, so both button tests run once for each appearance.
INSTANTIATE_TEST_SUITE_P(Appearances, ButtonColorsTest, ::testing::Values(true, false));

// ---- Continuous corners -----------------------------------------------------

TEST(ContinuousCornersTest, OutlineStaysInsideItsRectangleAndInset) {
  for (double inset : {0.0, 0.5, 2.0}) {
    // The inset moves all four sides inward: at 2 the outline must span 2 to 198 across and 2 to
    // 78 down.
    const QRectF bounds = continuousRoundedRect(200, 80, 18, inset).boundingRect();
    EXPECT_NEAR(bounds.left(), inset, 1e-9);
    EXPECT_NEAR(bounds.top(), inset, 1e-9);
    EXPECT_NEAR(bounds.right(), 200 - inset, 1e-9);
    EXPECT_NEAR(bounds.bottom(), 80 - inset, 1e-9);
  }
}

TEST(ContinuousCornersTest, CornerIsCutAndEdgesAreStraight) {
  const QPainterPath path = continuousRoundedRect(200, 80, 18);
  // A plain arc of radius 18 gives a feel for the probes: its centre is (18, 18), this point lies
  // about 24.7 from it and so outside, while (10, 10) lies about 11.3 away and inside.
  EXPECT_FALSE(path.contains(QPointF(0.5, 0.5)));       // the corner is cut
  EXPECT_TRUE(path.contains(QPointF(100, 0.5)));        // mid-edge is straight
  EXPECT_TRUE(path.contains(QPointF(0.5, 40)));
  EXPECT_TRUE(path.contains(QPointF(10, 10)));          // inside the curve
}

TEST(ContinuousCornersTest, LargeRadiusGivesRoundEndsAndZeroGivesSquareCorners) {
  // A radius of 999 is far more than fits, so the ends become half circles of 17, half the height.
  // The point (2, 2) is about 21.2 from the centre (17, 17) and falls outside.
  const QPainterPath capsule = continuousRoundedRect(120, 34, 999);
  EXPECT_TRUE(capsule.contains(QPointF(17, 17)));
  EXPECT_FALSE(capsule.contains(QPointF(2, 2)));
  EXPECT_TRUE(capsule.contains(QPointF(60, 1)));
  const QPainterPath square = continuousRoundedRect(40, 40, 0);
  EXPECT_TRUE(square.contains(QPointF(0.2, 0.2)));
  // A rectangle without width gives an empty path, even with a radius set.
  EXPECT_TRUE(continuousRoundedRect(0, 40, 8).isEmpty());
}

TEST(SymbolsTest, EveryNamedSymbolHasPathData) {
  for (const char* name : {"hexagon.fill", "play.fill", "arrow.right.circle.fill", "globe.americas.fill", "person.fill",
                           "graduationcap.fill", "chevron.right", "person.crop.circle.fill",
                           "wrench.and.screwdriver.fill", "gearshape.fill", "arrow.clockwise", "person.2.fill",
                           "trophy.fill", "map.fill", "shield.lefthalf.filled", "cube.transparent.fill",
                           "arrow.counterclockwise", "pencil"}) {
    // Path data opens with a move command, M. An empty string fails this too, so a name missing
    // from the symbols is caught by the same check.
    EXPECT_TRUE(symbolPathData(QString::fromLatin1(name)).startsWith(u'M')) << name;
  }
  // An unknown name yields an empty string and no substitute symbol.
  EXPECT_TRUE(symbolPathData(QStringLiteral("no.such.symbol")).isEmpty());
}

}  // namespace
}  // namespace tilora::app
