#pragma once
// The three basic resources and the bundle that counts them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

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
// only look at counts above 0. The counts sit inline (0 meaning no entry):
// a world holds one bundle per tile, and a node per entry was most of a
// large world's heap.
class ResourceBundle {
 public:
  // A list of counts to build a bundle from.
  using Amounts = std::map<ResourceType, std::int64_t>;
  using Entry = std::pair<ResourceType, std::int64_t>;
  static constexpr std::size_t typeCount = std::size(EnumTraits<ResourceType>::cases);
  using Counts = std::array<std::int64_t, typeCount>;

  // The held entries in the order of the resource cases, read from the
  // bundle as it stands; valid while the bundle lives.
  class Entries {
   public:
    class iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = Entry;
      using difference_type = std::ptrdiff_t;
      using pointer = void;
      using reference = Entry;

      iterator() = default;
      Entry operator*() const { return {static_cast<ResourceType>(index_), (*counts_)[index_]}; }
      iterator& operator++() {
        index_ = nextHeld(*counts_, index_ + 1);
        return *this;
      }
      iterator operator++(int) {
        iterator before = *this;
        ++*this;
        return before;
      }
      bool operator==(const iterator& other) const { return index_ == other.index_; }

     private:
      friend class Entries;
      iterator(const Counts* counts, std::size_t index) : counts_(counts), index_(index) {}
      const Counts* counts_ = nullptr;
      std::size_t index_ = typeCount;
    };

    iterator begin() const { return iterator(counts_, nextHeld(*counts_, 0)); }
    iterator end() const { return iterator(counts_, typeCount); }
    std::size_t size() const;
    bool empty() const { return begin() == end(); }
    // 1 when the type has an entry, else 0.
    std::size_t count(ResourceType type) const { return (*counts_)[static_cast<std::size_t>(type)] != 0 ? 1 : 0; }

   private:
    friend class ResourceBundle;
    explicit Entries(const Counts& counts) : counts_(&counts) {}
    const Counts* counts_;
  };

  ResourceBundle() = default;
  // Keeps every non-zero entry, negative ones included (reads ignore those).
  explicit ResourceBundle(const Amounts& amounts);
  // Counts of 0 or below are left out.
  ResourceBundle(std::int64_t wood, std::int64_t stone, std::int64_t water);

  // The shared empty bundle.
  static const ResourceBundle& zero();

  Entries amounts() const { return Entries(counts_); }

  std::int64_t operator[](ResourceType type) const { return counts_[static_cast<std::size_t>(type)]; }
  // A count of 0 or below removes the entry.
  void set(ResourceType type, std::int64_t count) { counts_[static_cast<std::size_t>(type)] = count > 0 ? count : 0; }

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
  static constexpr std::size_t nextHeld(const Counts& counts, std::size_t from) {
    while (from < typeCount && counts[from] == 0) ++from;
    return from;
  }

  Counts counts_{};
};

}  // namespace tilora

template <>
struct std::hash<tilora::ResourceBundle> {
  std::size_t operator()(const tilora::ResourceBundle& bundle) const noexcept;
};
