#pragma once
// One diplomatic command with its arguments, as a plain value of the model
// vocabulary. The rules do not consume it: diplomacy reaches them as
// GameAction cases.
//
// JSON form: an object with a single member keyed by the case name, whose
// value holds the case's fields under their own names. Note the spellings:
// "targetFactionId" and "tradeRouteId", but "loanID".
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/base/json.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/resources.hpp"

namespace tilora {

class DiplomaticAction {
 public:
  struct DeclareWar {
    static constexpr std::string_view caseName = "declareWar";
    std::string targetFactionId;
    Json toJson() const;
    static DeclareWar fromJson(const Json& j);
    bool operator==(const DeclareWar&) const = default;
  };
  struct ProposePact {
    static constexpr std::string_view caseName = "proposePact";
    std::string targetFactionId;
    Json toJson() const;
    static ProposePact fromJson(const Json& j);
    bool operator==(const ProposePact&) const = default;
  };
  struct BreakPact {
    static constexpr std::string_view caseName = "breakPact";
    std::string targetFactionId;
    Json toJson() const;
    static BreakPact fromJson(const Json& j);
    bool operator==(const BreakPact&) const = default;
  };
  struct OpenTradeRoute {
    static constexpr std::string_view caseName = "openTradeRoute";
    std::string targetFactionId;
    HexCoordinate sourceCoordinate;
    HexCoordinate destinationCoordinate;
    Json toJson() const;
    static OpenTradeRoute fromJson(const Json& j);
    bool operator==(const OpenTradeRoute&) const = default;
  };
  struct CloseTradeRoute {
    static constexpr std::string_view caseName = "closeTradeRoute";
    std::string tradeRouteId;
    Json toJson() const;
    static CloseTradeRoute fromJson(const Json& j);
    bool operator==(const CloseTradeRoute&) const = default;
  };
  struct ResourceSwap {
    static constexpr std::string_view caseName = "resourceSwap";
    std::string targetFactionId;
    ResourceType offered = ResourceType::wood;
    std::int64_t offeredCount = 0;
    ResourceType requested = ResourceType::wood;
    std::int64_t requestedCount = 0;
    Json toJson() const;
    static ResourceSwap fromJson(const Json& j);
    bool operator==(const ResourceSwap&) const = default;
  };
  struct SendLR {
    static constexpr std::string_view caseName = "sendLR";
    std::string targetFactionId;
    std::int64_t amount = 0;
    Json toJson() const;
    static SendLR fromJson(const Json& j);
    bool operator==(const SendLR&) const = default;
  };
  struct FormCoalition {
    static constexpr std::string_view caseName = "formCoalition";
    std::string targetFactionId;
    Json toJson() const;
    static FormCoalition fromJson(const Json& j);
    bool operator==(const FormCoalition&) const = default;
  };
  struct ReinforceAlly {
    static constexpr std::string_view caseName = "reinforceAlly";
    HexCoordinate targetCoordinate;
    std::int64_t lrSent = 0;
    std::optional<HexCoordinate> sourceCoordinate;
    Json toJson() const;
    static ReinforceAlly fromJson(const Json& j);
    bool operator==(const ReinforceAlly&) const = default;
  };
  struct LendAlliedTroops {
    static constexpr std::string_view caseName = "lendAlliedTroops";
    HexCoordinate sourceCoordinate;
    HexCoordinate targetCoordinate;
    std::int64_t lrSent = 0;
    Json toJson() const;
    static LendAlliedTroops fromJson(const Json& j);
    bool operator==(const LendAlliedTroops&) const = default;
  };
  struct RecallAlliedTroops {
    static constexpr std::string_view caseName = "recallAlliedTroops";
    std::string loanID;
    Json toJson() const;
    static RecallAlliedTroops fromJson(const Json& j);
    bool operator==(const RecallAlliedTroops&) const = default;
  };
  struct ProposeTileTrade {
    static constexpr std::string_view caseName = "proposeTileTrade";
    std::string targetFactionId;
    HexCoordinate offeredCoordinate;
    std::optional<HexCoordinate> requestedCoordinate;
    Json toJson() const;
    static ProposeTileTrade fromJson(const Json& j);
    bool operator==(const ProposeTileTrade&) const = default;
  };

  // The twelve cases in their fixed order; the index is fed to the hash.
  using Variant = std::variant<DeclareWar, ProposePact, BreakPact, OpenTradeRoute, CloseTradeRoute, ResourceSwap,
                               SendLR, FormCoalition, ReinforceAlly, LendAlliedTroops, RecallAlliedTroops,
                               ProposeTileTrade>;

  // DiplomaticAction itself is ruled out first: copying must not ask whether
  // the variant holds a DiplomaticAction, a constraint clang refuses.
  template <class Case>
    requires(!std::is_same_v<std::decay_t<Case>, DiplomaticAction> &&
             std::is_constructible_v<Variant, std::in_place_type_t<std::decay_t<Case>>, Case &&>)
  DiplomaticAction(Case&& value) : value_(std::in_place_type<std::decay_t<Case>>, std::forward<Case>(value)) {}

  const Variant& value() const { return value_; }
  // The case's fields when this action is that case.
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value_);
  }
  std::string_view caseName() const { return json::caseName(value_); }

  Json toJson() const;
  // Keys that name no case are ignored; anything but exactly one case key
  // fails with "Invalid number of keys found, expected one.".
  static DiplomaticAction fromJson(const Json& j);

  bool operator==(const DiplomaticAction&) const = default;

 private:
  Variant value_;
};

}  // namespace tilora

template <>
struct std::hash<tilora::DiplomaticAction> {
  std::size_t operator()(const tilora::DiplomaticAction& action) const noexcept;
};
