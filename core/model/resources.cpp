#include "core/model/resources.hpp"

#include <algorithm>
#include <array>

#include "core/base/checked_int.hpp"
#include "core/base/json_fields.hpp"
#include "core/base/random.hpp"
#include "core/base/stored_value_repairs.hpp"
#include "core/base/text.hpp"

namespace tilora {

std::string_view id(ResourceType type) { return rawValue(type); }

std::string_view emoji(ResourceType type) {
  switch (type) {
    case ResourceType::wood:
      return "\U0001FAB5";
    case ResourceType::water:
      return "\U0001F4A7";
    case ResourceType::stone:
      return "\U0001FAA8";
  }
  return {};
}

std::string_view symbolName(ResourceType type) {
  switch (type) {
    case ResourceType::wood:
      return "tree.fill";
    case ResourceType::water:
      return "drop.fill";
    case ResourceType::stone:
      return "mountain.2.fill";
  }
  return {};
}

// A count's slot is its case's value.
static_assert([] {
  std::size_t index = 0;
  for (const auto& c : EnumTraits<ResourceType>::cases) {
    if (static_cast<std::size_t>(c.value) != index++) return false;
  }
  return true;
}());
// A tile holds one bundle: it stays three counts, with no heap behind them.
static_assert(sizeof(ResourceBundle) == ResourceBundle::typeCount * sizeof(std::int64_t));

std::size_t ResourceBundle::Entries::size() const {
  return static_cast<std::size_t>(std::count_if(counts_->begin(), counts_->end(), [](std::int64_t c) { return c != 0; }));
}

ResourceBundle::ResourceBundle(const Amounts& amounts) {
  for (const auto& [type, count] : amounts) counts_[static_cast<std::size_t>(type)] = count;
}

ResourceBundle::ResourceBundle(std::int64_t wood, std::int64_t stone, std::int64_t water) {
  set(ResourceType::wood, wood);
  set(ResourceType::stone, stone);
  set(ResourceType::water, water);
}

const ResourceBundle& ResourceBundle::zero() {
  static const ResourceBundle empty;
  return empty;
}

std::int64_t ResourceBundle::totalCount() const {
  std::int64_t total = 0;
  for (std::int64_t count : counts_) {
    // Saturates: a bundle taken from a command may hold counts near the limit.
    if (count > 0) total = saturatingAdd(total, count);
  }
  return total;
}

bool ResourceBundle::isEmpty() const {
  for (std::int64_t count : counts_) {
    if (count > 0) return false;
  }
  return true;
}

std::string ResourceBundle::summaryText() const {
  std::string out;
  for (ResourceType type : {ResourceType::wood, ResourceType::water, ResourceType::stone}) {
    const std::int64_t count = (*this)[type];
    if (count <= 0) continue;
    if (!out.empty()) out += ' ';
    out += emoji(type);
    out += std::to_string(count);
  }
  return out.empty() ? "None" : out;
}

void ResourceBundle::add(const ResourceBundle& other) {
  for (const auto& [type, count] : other.amounts()) {
    // A stock at the 64-bit limit stays there; transfers that must not lose
    // anything check the room first.
    if (count > 0) set(type, saturatingAdd((*this)[type], count));
  }
}

void ResourceBundle::subtract(const ResourceBundle& other) {
  for (const auto& [type, count] : other.amounts()) {
    if (count <= 0) continue;
    const std::int64_t held = (*this)[type];
    set(type, held > count ? held - count : 0);
  }
}

bool ResourceBundle::canAfford(const ResourceBundle& cost) const {
  for (const auto& [type, count] : cost.amounts()) {
    if (count > 0 && (*this)[type] < count) return false;
  }
  return true;
}

Json ResourceBundle::toJson() const {
  Json amounts = Json::object();
  for (const auto& [type, count] : this->amounts()) {
    if (count > 0) amounts[std::string(rawValue(type))] = count;
  }
  return Json{{"amounts", std::move(amounts)}};
}

namespace {

// First letter upper case, the rest lower case: "wOOD" reads as "Wood".
// Keys with more than one word can never match a resource, so treating the
// whole key as one word is enough here.
std::string capitalizedKey(const std::string& key) {
  const std::u32string scalars = text::toScalars(key);
  if (scalars.empty()) return {};
  return text::uppercased(text::fromScalars(scalars.substr(0, 1))) +
         text::lowercased(text::fromScalars(std::u32string_view(scalars).substr(1)));
}

}  // namespace

namespace {

// A stored count under a mending scope: a negative one is dropped, one past
// the ceiling cut to it, each noted.
std::int64_t storedCount(ScopedStoredValueRepairs& repairs, std::string_view name, std::int64_t count) {
  if (count < 0) {
    repairs.note("resources: " + std::string(name) + " " + std::to_string(count) + " is below 0; dropped");
    return 0;
  }
  return repairs.clamped(count, 0, StoredValueRepairs::amountCeiling, "resources: " + std::string(name));
}

}  // namespace

ResourceBundle ResourceBundle::fromJson(const Json& j) {
  json::requireObject(j, "ResourceBundle");
  ResourceBundle out;
  if (auto it = j.find("amounts"); it != j.end()) {
    if (!it->is_object()) {
      try {
        json_detail::typeMismatch("an object", *it);
      } catch (const JsonDecodingError& e) {
        throw e.prefixed("amounts");
      }
    }
    for (const auto& c : EnumTraits<ResourceType>::cases) {
      auto entry = it->find(c.raw);
      if (entry == it->end()) continue;
      std::int64_t count;
      if (StoredValueRepairs::active() && entry->is_number() && !StoredValueRepairs::wholeNumber(*entry)) {
        StoredValueRepairs::note("resources: " + std::string(c.raw) + " " + json::dump(*entry) +
                                 " is not a whole number in range; dropped");
        continue;
      }
      try {
        count = json::decode<std::int64_t>(*entry);
      } catch (const JsonDecodingError& e) {
        throw e.prefixed(c.raw).prefixed("amounts");
      }
      if (ScopedStoredValueRepairs* repairs = StoredValueRepairs::current()) count = storedCount(*repairs, c.raw, count);
      if (count >= 1) out.set(c.value, count);
    }
    return out;
  }
  // Older flat form: the resources themselves are the keys.
  for (auto entry = j.begin(); entry != j.end(); ++entry) {
    auto type = enumFromRawValue<ResourceType>(capitalizedKey(entry.key()));
    if (!type) continue;
    std::int64_t count;
    try {
      count = json::decode<std::int64_t>(entry.value());
    } catch (const JsonDecodingError&) {
      continue;
    }
    if (count >= 1) out.set(*type, count);
  }
  return out;
}

namespace {

// The resource cases in the byte order of their names: the order of the keys
// in a written document.
constexpr auto casesByName() {
  constexpr std::size_t n = std::size(EnumTraits<ResourceType>::cases);
  std::array<RawValueCase<ResourceType>, n> cases{};
  std::copy(std::begin(EnumTraits<ResourceType>::cases), std::end(EnumTraits<ResourceType>::cases), cases.begin());
  std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return a.raw < b.raw; });
  return cases;
}

}  // namespace

void ResourceBundle::writeJson(JsonWriter& out) const {
  static constexpr auto cases = casesByName();
  out.beginObject();
  out.key("amounts");
  out.beginObject();
  for (const auto& c : cases) {
    if (const std::int64_t count = (*this)[c.value]; count > 0) {
      out.key(c.raw);
      out.integer(count);
    }
  }
  out.endObject();
  out.endObject();
}

// The current form only; the older flat form goes to the document path.
ResourceBundle ResourceBundle::readJson(JsonReader& in) {
  ResourceBundle out;
  bool sawAmounts = false;
  in.beginObject();
  std::string_view key;
  while (in.nextKey(key, "amounts")) {
    if (key != "amounts") {
      in.skipValue();
      continue;
    }
    if (sawAmounts) JsonReader::fail();
    sawAmounts = true;
    in.beginObject();
    unsigned named = 0;  // a bit per resource case
    std::string_view name;
    while (in.nextKey(name)) {
      // Only the exact names count here, not the older aliases.
      const auto* c = std::find_if(std::begin(EnumTraits<ResourceType>::cases), std::end(EnumTraits<ResourceType>::cases),
                                   [&](const auto& candidate) { return candidate.raw == name; });
      if (c == std::end(EnumTraits<ResourceType>::cases)) {
        in.skipValue();
        continue;
      }
      const unsigned bit = 1u << static_cast<unsigned>(c->value);
      if (named & bit) JsonReader::fail();
      named |= bit;
      auto count = in.readInteger<std::int64_t>();
      if (in.repairs() && (count < 0 || count > StoredValueRepairs::amountCeiling)) {
        count = storedCount(*in.repairs(), c->raw, count);
      }
      if (count >= 1) out.set(c->value, count);
    }
  }
  if (!sawAmounts) JsonReader::fail();
  return out;
}

}  // namespace tilora

std::size_t std::hash<tilora::ResourceBundle>::operator()(const tilora::ResourceBundle& bundle) const noexcept {
  std::uint64_t h = 0x5EED;
  for (const auto& [type, count] : bundle.amounts()) {
    h = tilora::splitMix64(h ^ (static_cast<std::uint64_t>(type) << 56) ^ static_cast<std::uint64_t>(count));
  }
  return static_cast<std::size_t>(h);
}
