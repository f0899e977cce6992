/*
 * Checks the parts that key bindings are made of: compass steps on the hex grid, modifier sets,
 * key codes, and the catalogue of actions. A key event becomes a key code, a key code plus
 * modifiers becomes a binding, and a binding can be shown as text, hashed or turned into JSON.
 * Direction tests cover both the fixed grid neighbour and the one that matches the rotated map on
 * screen. Raw values serve as stored names, so their exact spelling and letter case matter.
 */
#include "core/clientmodels/mac_control_keys.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>

namespace tilora {
namespace {

using D = HexCompassDirection;

TEST(HexCompassDirectionTest, RawValuesAndNeighbours) {
  EXPECT_EQ(rawValue(D::northWest), "NW");
  EXPECT_EQ(enumFromRawValue<D>("SE"), D::southEast);
  EXPECT_EQ(enumFromRawValue<D>("se"), std::nullopt);
  EXPECT_EQ(displayName(D::southWest), "South-West");

  // North grows r; these differ from the names of HexCoordinate::directions().
  const HexCoordinate origin{3, -2};
  // The steps in (q, r) are NW (-1, +1), NE (0, +1), SW (0, -1) and SE (+1, -1), with west and
  // east changing q alone. From (3, -2), north-west therefore gives (2, -1).
  EXPECT_EQ(neighbor(D::northWest, origin), HexCoordinate(2, -1));
  EXPECT_EQ(neighbor(D::northEast, origin), HexCoordinate(3, -1));
  EXPECT_EQ(neighbor(D::southWest, origin), HexCoordinate(3, -3));
  EXPECT_EQ(neighbor(D::southEast, origin), HexCoordinate(4, -3));
  EXPECT_EQ(neighbor(D::west, origin), HexCoordinate(2, -2));
  EXPECT_EQ(neighbor(D::east, origin), HexCoordinate(4, -2));
}

TEST(HexCompassDirectionTest, ResolvedNeighbourWithoutRotationIsThePlainNeighbour) {
  const HexCoordinate origin{0, 0};
  // Headings within half a degree of north leave each step unchanged, also after a full turn, as
  // 360.5 shows.
  for (double heading : {0.0, 0.5, -0.5, 360.5}) {
    for (D d : allCases<D>()) {
      EXPECT_EQ(resolvedNeighbor(d, origin, heading, false), neighbor(d, origin)) << heading << " " << rawValue(d);
    }
  }
  // The rotation path runs at 359.5 and still picks east for east.
  EXPECT_EQ(resolvedNeighbor(D::east, origin, 359.5, false), HexCoordinate(1, 0));
}

TEST(HexCompassDirectionTest, ResolvedNeighbourFollowsTheRotatedScreen) {
  const HexCoordinate origin{10, 20};
  // 60 degrees clockwise of east on a y-up screen.
  EXPECT_EQ(resolvedNeighbor(D::east, origin, 60, false), HexCoordinate(11, 19));
  // Half a turn swaps opposite directions: screen west is grid east, so q grows from 10 to 11.
  EXPECT_EQ(resolvedNeighbor(D::west, origin, 180, false), HexCoordinate(11, 20));
  // On a y-down grid the rotation runs even at heading 0: screen north-east is
  // the neighbour with negative dr.
  EXPECT_EQ(resolvedNeighbor(D::northEast, origin, 0, true), HexCoordinate(11, 19));
  // Flipping the y axis swaps north and south but leaves east and west alone.
  EXPECT_EQ(resolvedNeighbor(D::east, origin, 0, true), HexCoordinate(11, 20));
}

TEST(MacKeyModifiersTest, SetOperationsAndPrefix) {
  // Shift is bit 1 and Option is bit 2, so the pair has the raw value 3, which is also the number
  // written to JSON.
  const MacKeyModifiers both{MacKeyModifiers::shift, MacKeyModifiers::option};
  EXPECT_EQ(both.rawValue, 3);
  EXPECT_TRUE(both.contains(MacKeyModifiers::shift));
  EXPECT_EQ(both.subtracting(MacKeyModifiers::option), MacKeyModifiers::shift);
  EXPECT_EQ(both.intersection(MacKeyModifiers::option), MacKeyModifiers::option);
  EXPECT_TRUE(MacKeyModifiers{}.isEmpty());

  MacKeyModifiers m;
  m.insert(MacKeyModifiers::shift);
  m.insert(MacKeyModifiers(8));  // carried, but without meaning
  // 1 and 8 combine to 9, and removing Shift leaves 8. The unknown bit survives set operations but
  // adds nothing to the prefix.
  EXPECT_EQ(m.rawValue, 9);
  m.remove(MacKeyModifiers::shift);
  EXPECT_EQ(m.rawValue, 8);
  EXPECT_EQ(m.displayPrefix(), "");

  // The prefix has a fixed order, Option before Shift, whatever order the set was built in.
  EXPECT_EQ(both.displayPrefix(), "⌥⇧");
  EXPECT_EQ(MacKeyModifiers::shift.displayPrefix(), "⇧");
}

TEST(MacKeyCodeTest, CasesAndLabels) {
  EXPECT_EQ(allCases<MacKeyCode>().size(), 52U);
  // Raw values can differ from the enumerator names: returnKey is stored as "return" and digit7 as
  // "7".
  EXPECT_EQ(rawValue(MacKeyCode::returnKey), "return");
  EXPECT_EQ(rawValue(MacKeyCode::digit7), "7");
  EXPECT_EQ(displayLabel(MacKeyCode::a), "A");
  EXPECT_EQ(displayLabel(MacKeyCode::z), "Z");
  EXPECT_EQ(displayLabel(MacKeyCode::digit0), "0");
  EXPECT_EQ(displayLabel(MacKeyCode::digit9), "9");
  // The label follows Mac keyboards, where the backspace key is marked Delete.
  EXPECT_EQ(displayLabel(MacKeyCode::backspace), "Delete");
  EXPECT_EQ(displayLabel(MacKeyCode::escape), "Esc");
  EXPECT_EQ(displayLabel(MacKeyCode::leftArrow), "←");
}

TEST(MacKeyCodeTest, FromKeyEvent) {
  // Either input may be missing. An empty expected value means the event maps to no known key.
  struct Case {
    std::optional<std::string> characters;
    std::optional<std::uint16_t> code;
    std::optional<MacKeyCode> expected;
  };
  // Some codes decide the key by themselves: 76 beats the character x, and 126 needs no
  // characters. Code 0 does not, so it gives a key with "A" but none alone. Otherwise the
  // character decides, and shifted characters lead to their base key, such as ? to slash. Text of
  // more than one character gives no key.
  const Case cases[] = {
      {"x", 76, MacKeyCode::returnKey},  // keypad Enter, whatever the characters
      {std::nullopt, 69, MacKeyCode::equal},
      {std::nullopt, 126, MacKeyCode::upArrow},
      {"A", 0, MacKeyCode::a},
      {std::nullopt, 0, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"+", std::nullopt, MacKeyCode::equal},
      {"_", std::nullopt, MacKeyCode::minus},
      {"?", std::nullopt, MacKeyCode::slash},
      {"<", std::nullopt, MacKeyCode::comma},
      {">", std::nullopt, MacKeyCode::period},
      {"]", std::nullopt, MacKeyCode::bracketRight},
      {" ", std::nullopt, MacKeyCode::space},
      {"\r", std::nullopt, MacKeyCode::returnKey},
      {"\n", std::nullopt, MacKeyCode::returnKey},
      {"\x1B", std::nullopt, MacKeyCode::escape},
      {"\t", std::nullopt, MacKeyCode::tab},
      {"\uF701", std::nullopt, MacKeyCode::downArrow},
      {"\uF702", std::nullopt, MacKeyCode::leftArrow},
      {"\uF704", std::nullopt, std::nullopt},
      {"7", 26, MacKeyCode::digit7},
      {"ab", std::nullopt, std::nullopt},
      {"é", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // The view points into the array element, which outlives the call. A missing string stays
    // distinct from an empty one.
    const auto characters = c.characters ? std::optional<std::string_view>(*c.characters) : std::nullopt;
    EXPECT_EQ(macKeyCode::from(characters, c.code), c.expected) << (c.characters ? *c.characters : "<none>");
  }
}

TEST(MacKeyBindingTest, DisplayText) {
  // The text is the modifier prefix followed by the key label, with no separator.
  EXPECT_EQ(MacKeyBinding(MacKeyCode::q, MacKeyModifiers{MacKeyModifiers::shift, MacKeyModifiers::option})
                .displayText(),
            "⌥⇧Q");
  EXPECT_EQ(MacKeyBinding(MacKeyCode::space).displayText(), "Space");
  EXPECT_EQ(MacKeyBinding(MacKeyCode::upArrow).displayText(), "↑");
}

TEST(MacKeyBindingTest, JsonFormIsStrict) {
  const MacKeyBinding binding(MacKeyCode::upArrow, MacKeyModifiers::option);
  EXPECT_EQ(binding.toJson(), Json::parse(R"({"key":"upArrow","modifiers":2})"));
  EXPECT_EQ(MacKeyBinding::fromJson(Json::parse(R"({"key":"upArrow","modifiers":2})")), binding);
  // Nothing is repaired or defaulted: a wrong letter case, missing modifiers and a fractional
  // number each throw. Loading a layout depends on this strictness to notice bad entries and
  // return the defaults.
  EXPECT_THROW(MacKeyBinding::fromJson(Json::parse(R"({"key":"UpArrow","modifiers":0})")), JsonDecodingError);
  EXPECT_THROW(MacKeyBinding::fromJson(Json::parse(R"({"key":"upArrow"})")), JsonDecodingError);
  EXPECT_THROW(MacKeyBinding::fromJson(Json::parse(R"({"key":"a","modifiers":1.5})")), JsonDecodingError);
}

TEST(MacKeyBindingTest, HashFollowsEquality) {
  // Modifiers are part of equality, so the two plain A bindings collapse into one and Shift with A
  // stays separate. Equal bindings must hash alike or the set would keep all three.
  std::unordered_set<MacKeyBinding> set{MacKeyBinding(MacKeyCode::a), MacKeyBinding(MacKeyCode::a),
                                        MacKeyBinding(MacKeyCode::a, MacKeyModifiers::shift)};
  EXPECT_EQ(set.size(), 2U);
}

TEST(MacControlActionTest, Catalogue) {
  const auto actions = allCases<MacControlAction>();
  // The default tables hold the same number of entries, one for each action, so a new action has
  // to be added there as well.
  ASSERT_EQ(actions.size(), 27U);
  for (MacControlAction action : actions) {
    EXPECT_EQ(id(action), rawValue(action));
    EXPECT_FALSE(title(action).empty());
    // Comparing the two conditions checks both ways: a step without a direction fails, and so does
    // a direction on an action outside hex navigation. The quick slot check below works the same
    // way.
    EXPECT_EQ(compassDirection(action).has_value(), category(action) == MacControlCategory::hexNavigation);
    EXPECT_EQ(quickSlotIndex(action).has_value(), category(action) == MacControlCategory::quickSlots);
  }
  EXPECT_EQ(title(MacControlAction::resetNorthAndPitch), "Reset North & 3D Tilt");
  EXPECT_EQ(subtitle(MacControlAction::stepSE), subtitle(MacControlAction::stepNW));
  EXPECT_EQ(systemImage(MacControlAction::primaryAction), "bolt.fill");
  EXPECT_EQ(compassDirection(MacControlAction::stepSW), HexCompassDirection::southWest);
  // Slot names count from 1 but the index counts from 0, so quickSlot6 gives 5.
  EXPECT_EQ(quickSlotIndex(MacControlAction::quickSlot1), 0);
  EXPECT_EQ(quickSlotIndex(MacControlAction::quickSlot6), 5);
  EXPECT_EQ(title(MacControlCategory::quickSlots), "Quick Build & Train (1–6)");

  // cycleMapLayer and nextActionableMove belong to the camera group.
  EXPECT_EQ(macControlAction::actions(MacControlCategory::camera),
            (std::vector<MacControlAction>{MacControlAction::panNorth, MacControlAction::panSouth,
                                           MacControlAction::panWest, MacControlAction::panEast,
                                           MacControlAction::zoomIn, MacControlAction::zoomOut,
                                           MacControlAction::resetNorthAndPitch, MacControlAction::snapHomeBase,
                                           MacControlAction::cycleMapLayer, MacControlAction::nextActionableMove}));
  EXPECT_EQ(macControlAction::actions(MacControlCategory::actions).size(), 5U);
}

}  // namespace
}  // namespace tilora
