#pragma once
// Field tables for the cases of a keyed enumeration (a variant of structs,
// each coded as one object under its case name): a case lists its members
// with their JSON keys in declaration order, and one pair of functions writes
// and reads them. A `std::optional` member is left out when empty and reads
// as empty when absent or null; any other member must be present.
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "core/base/json.hpp"

namespace tilora::json_case {

// One labelled field of a case: its JSON key and where it lives.
template <class Case, class T>
struct Field {
  std::string_view key;
  T Case::*member;
};

template <class Case, class T>
constexpr Field<Case, T> field(std::string_view key, T Case::*member) {
  return {key, member};
}

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class Case, class T>
void readField(Case& out, const Json& j, const Field<Case, T>& f) {
  if constexpr (IsOptional<T>::value) {
    out.*(f.member) = json::optional<typename T::value_type>(j, f.key);
  } else {
    out.*(f.member) = json::require<T>(j, f.key);
  }
}
}  // namespace detail

template <class Case, class Fields>
Json encodeFields(const Case& value, const Fields& fields) {
  Json out = Json::object();
  std::apply([&](const auto&... f) { (json::put(out, f.key, value.*(f.member)), ...); }, fields);
  return out;
}

// Reads the fields in declaration order; the first bad one fails the case.
// Keys that name no field are ignored.
template <class Case, class Fields>
Case decodeFields(const Json& j, const Fields& fields) {
  json::requireObject(j, Case::caseName);
  Case out{};
  std::apply([&](const auto&... f) { (detail::readField(out, j, f), ...); }, fields);
  return out;
}

}  // namespace tilora::json_case
