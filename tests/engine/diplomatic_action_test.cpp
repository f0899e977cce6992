/*
 * Pins the JSON form of diplomatic actions and their equality and hashing. An action holds one of
 * several cases, and its JSON is an object whose single recognised key names the case and holds
 * that case's fields. The tests send values through writing and reading, then feed malformed input
 * to a shared helper that expects a decoding error with a given text. The last test checks that
 * the case and its fields all take part in comparison and hash.
 */
#include "core/engine/diplomatic_action.hpp"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace tilora {
namespace {

using D = DiplomaticAction;

Json parsed(const char* text) { return json::parse(text); }

// Decoding must fail with a message containing `fragment`.
void expectDecodeFails(const Json& j, const std::string& fragment) {
  // Reaching the failure line means decoding succeeded. It records the failure without throwing,
  // so a loop over several inputs carries on; an exception of another type is not caught here.
  try {
    (void)D::fromJson(j);
    ADD_FAILURE() << "decoded " << json::dump(j);
  } catch (const JsonDecodingError& e) {
    // The path is joined to the message so that a fragment can match either one, such as a field's
    // name or the error's wording.
    const std::string full = std::string(e.what()) + " @" + e.path();
    EXPECT_NE(full.find(fragment), std::string::npos) << full;
  }
}

// Field spellings are part of the format and are not uniform: "loanID" stands beside
// "tradeRouteId", and resources are capitalised as in "Stone". Cases with an optional coordinate
// appear twice, with and without it. The count of -1 shows that decoding does not check ranges.
TEST(DiplomaticActionTest, EveryCaseWritesItsFieldsUnderTheirSpellingsAndReadsBack) {
  struct Case {
    D action;
    const char* json;
  };
  const std::vector<Case> cases = {
      {D::DeclareWar{"ai-1"}, R"({"declareWar":{"targetFactionId":"ai-1"}})"},
      {D::ProposePact{"ai-2"}, R"({"proposePact":{"targetFactionId":"ai-2"}})"},
      {D::BreakPact{"ai-3"}, R"({"breakPact":{"targetFactionId":"ai-3"}})"},
      {D::OpenTradeRoute{"ai-4", {1, -2}, {3, 4}},
       R"({"openTradeRoute":{"targetFactionId":"ai-4","sourceCoordinate":{"q":1,"r":-2},
           "destinationCoordinate":{"q":3,"r":4}}})"},
      {D::CloseTradeRoute{"route-9"}, R"({"closeTradeRoute":{"tradeRouteId":"route-9"}})"},
      {D::ResourceSwap{"ai-5", ResourceType::stone, 3, ResourceType::water, -1},
       R"({"resourceSwap":{"targetFactionId":"ai-5","offered":"Stone","offeredCount":3,
           "requested":"Water","requestedCount":-1}})"},
      {D::SendLR{"ai-6", 7}, R"({"sendLR":{"targetFactionId":"ai-6","amount":7}})"},
      {D::FormCoalition{"ai-7"}, R"({"formCoalition":{"targetFactionId":"ai-7"}})"},
      {D::ReinforceAlly{{5, 5}, 2, std::nullopt}, R"({"reinforceAlly":{"targetCoordinate":{"q":5,"r":5},"lrSent":2}})"},
      {D::ReinforceAlly{{5, 5}, 2, HexCoordinate(4, 5)},
       R"({"reinforceAlly":{"targetCoordinate":{"q":5,"r":5},"lrSent":2,"sourceCoordinate":{"q":4,"r":5}}})"},
      {D::LendAlliedTroops{{0, 0}, {1, 0}, 4},
       R"({"lendAlliedTroops":{"sourceCoordinate":{"q":0,"r":0},"targetCoordinate":{"q":1,"r":0},"lrSent":4}})"},
      {D::RecallAlliedTroops{"loan-1"}, R"({"recallAlliedTroops":{"loanID":"loan-1"}})"},
      {D::ProposeTileTrade{"ai-8", {2, 2}, std::nullopt},
       R"({"proposeTileTrade":{"targetFactionId":"ai-8","offeredCoordinate":{"q":2,"r":2}}})"},
      {D::ProposeTileTrade{"ai-8", {2, 2}, HexCoordinate(-3, 1)},
       R"({"proposeTileTrade":{"targetFactionId":"ai-8","offeredCoordinate":{"q":2,"r":2},
           "requestedCoordinate":{"q":-3,"r":1}}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Comparing parsed values rather than text makes the line breaks inside the raw strings
    // irrelevant.
    EXPECT_EQ(c.action.toJson(), parsed(c.json));
    EXPECT_EQ(D::fromJson(parsed(c.json)), c.action);
  }
}

// An unknown key beside the case key is skipped before keys are counted, so "note" does not make
// two.
TEST(DiplomaticActionTest, UnrecognisedMembersOutsideAndInsideAreIgnored) {
  const D action = D::fromJson(parsed(R"({"note":1,"formCoalition":{"targetFactionId":"ai-7","extra":true}})"));
  // The typed accessor gives null when the action holds another case, so this has to pass before
  // the pointer is used.
  ASSERT_NE(action.as<D::FormCoalition>(), nullptr);
  EXPECT_EQ(action.as<D::FormCoalition>()->targetFactionId, "ai-7");
  EXPECT_EQ(action.caseName(), "formCoalition");
}

// Two case keys and none fail alike. An unknown name or a wrong capital, as in "DeclareWar", is
// not recognised and so counts as none.
TEST(DiplomaticActionTest, AnythingButExactlyOneCaseKeyFails) {
  for (const char* text : {R"({"declareWar":{"targetFactionId":"a"},"breakPact":{"targetFactionId":"b"}})", R"({})",
                           R"({"surrender":{"targetFactionId":"a"}})", R"({"DeclareWar":{"targetFactionId":"a"}})"}) {
    SCOPED_TRACE(text);
    expectDecodeFails(parsed(text), "Invalid number of keys found, expected one.");
  }
}

// Reading is strict about type and spelling: the text "7" is not converted to a number, "loanId"
// does not stand in for "loanID", and lower-case "wood" is rejected. A valid action wrapped in an
// array fails too.
TEST(DiplomaticActionTest, MalformedValuesFail) {
  struct Case {
    const char* json;
    const char* fragment;
  };
  const std::vector<Case> cases = {
      {R"([{"declareWar":{"targetFactionId":"a"}}])", "expected an object"},
      {R"({"declareWar":"a"})", "expected an object"},
      {R"({"proposeTileTrade":{"targetFactionId":"a","requestedCoordinate":{"q":1,"r":1}}})", "offeredCoordinate"},
      {R"({"recallAlliedTroops":{"loanId":"loan-1"}})", "loanID"},
      {R"({"sendLR":{"targetFactionId":"a","amount":"7"}})", "amount"},
      {R"({"lendAlliedTroops":{"sourceCoordinate":{"q":0,"r":0},"lrSent":1}})", "targetCoordinate"},
      {R"({"resourceSwap":{"targetFactionId":"a","offered":"wood","offeredCount":1,"requested":"Stone",
           "requestedCount":1}})",
       "invalid value \"wood\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    expectDecodeFails(parsed(c.json), c.fragment);
  }
}

// Null and a missing key read the same, but writing drops the key, so a null does not survive a
// round trip.
TEST(DiplomaticActionTest, NullOptionalReadsAsEmpty) {
  const D action = D::fromJson(
      parsed(R"({"reinforceAlly":{"targetCoordinate":{"q":1,"r":1},"lrSent":3,"sourceCoordinate":null}})"));
  EXPECT_EQ(action, D(D::ReinforceAlly{{1, 1}, 3, std::nullopt}));
  EXPECT_FALSE(action.toJson()["reinforceAlly"].contains("sourceCoordinate"));
}

// Neighbouring entries differ in one respect: the case with the same id, the id, the optional
// coordinate, or two fields swapped. An equality or hash that ignored the case, a field or the
// field order would confuse some pair.
TEST(DiplomaticActionTest, EqualityAndHashFollowCaseAndEveryField) {
  const std::vector<D> distinct = {
      D::DeclareWar{"a"},
      D::ProposePact{"a"},
      D::BreakPact{"a"},
      D::FormCoalition{"a"},
      D::DeclareWar{"b"},
      D::ReinforceAlly{{1, 1}, 2, std::nullopt},
      D::ReinforceAlly{{1, 1}, 2, HexCoordinate(0, 0)},
      D::ReinforceAlly{{1, 1}, 2, HexCoordinate(0, 1)},
      D::ResourceSwap{"a", ResourceType::wood, 1, ResourceType::stone, 1},
      D::ResourceSwap{"a", ResourceType::stone, 1, ResourceType::wood, 1},
      D::LendAlliedTroops{{0, 0}, {1, 0}, 1},
      D::LendAlliedTroops{{1, 0}, {0, 0}, 1},
  };
  std::unordered_set<std::size_t> hashes;
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    hashes.insert(std::hash<D>{}(distinct[i]));
    for (std::size_t k = 0; k < distinct.size(); ++k) EXPECT_EQ(distinct[i] == distinct[k], i == k) << i << "," << k;
  }
  // Hashes may collide in general, so this holds for these particular values; a newly added entry
  // could clash without equality being wrong.
  EXPECT_EQ(hashes.size(), distinct.size());

  // Entry 6 has its optional coordinate filled, so the copy must carry that too and still hash the
  // same.
  const D copy = distinct[6];
  EXPECT_EQ(copy, distinct[6]);
  EXPECT_EQ(std::hash<D>{}(copy), std::hash<D>{}(distinct[6]));
}

}  // namespace
}  // namespace tilora
