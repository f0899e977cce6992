#pragma once
// The three basic resources and the bundle that counts them.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/base/json.hpp"
#include "core/base/json_stream.hpp"

namespace tilora {

enum class ResourceType { wood, water, stone };

template <>
struct EnumTraits<ResourceType> {
  static constexpr std::string_view typeName = "ResourceType";
  static constexpr RawValueCase<ResourceType> cases[] = {
      {ResourceType::wood, "Wood"},
      {ResourceType::water, "Water"},
      {ResourceType::stone, "Stone"},
  };
};

std::string_view id(ResourceType type);
std::string_view emoji(ResourceType type);
std::string_view symbolName(ResourceType type);

// A count of each resource. No entry ever holds 0, and reading operations
// only look at counts above 0.
class ResourceBundle {
 public:
  using Amounts = std::map<ResourceType, std::int64_t>;

  ResourceBundle() = default;
  // Keeps every non-zero entry, negative ones included (reads ignore those).
  explicit ResourceBundle(const Amounts& amounts);
  // Counts of 0 or below are left out.
  ResourceBundle(std::int64_t wood, std::int64_t stone, std::int64_t water);

  // The shared empty bundle.
  static const ResourceBundle& zero();

  const Amounts& amounts() const { return amounts_; }

  std::int64_t operator[](ResourceType type) const;
  // A count of 0 or below removes the entry.
  void set(ResourceType type, std::int64_t count);

  std::int64_t totalCount() const;
  bool isEmpty() const;
  // "🪵2 🪨3", or "None" when nothing is held.
  std::string summaryText() const;

  void add(const ResourceBundle& other);
  // Stops at zero; callers that must not overspend check canAfford first.
  void subtract(const ResourceBundle& other);
  bool canAfford(const ResourceBundle& cost) const;

  Json toJson() const;
  // Tolerant: reads the "amounts" form and the older flat form.
  static ResourceBundle fromJson(const Json& j);
  void writeJson(JsonWriter& out) const;
  static ResourceBundle readJson(JsonReader& in);

  bool operator==(const ResourceBundle&) const = default;

 private:
  Amounts amounts_;
};

}  // namespace tilora

template <>
struct std::hash<tilora::ResourceBundle> {
  std::size_t operator()(const tilora::ResourceBundle& bundle) const noexcept;
};
