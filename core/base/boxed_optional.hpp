/*
 * Wraps a std::unique_ptr in the interface of std::optional, with the null pointer standing for no
 * value. Copies and assignments from values or from std::optional go through make_unique or the
 * private assign, while moves between boxes only hand the pointer over. The trait at the top tells
 * optional-like arguments from plain values, so that an empty source empties the box instead of
 * being taken as something to build a T from.
 */
#pragma once
// An optional value kept on the heap: one pointer wide, null when empty. For
// fields that nearly every record leaves empty, where an inline
// std::optional would cost its whole size in every record. Reads like
// std::optional; copies are deep.
#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace tilora {

// Declared ahead because the trait below names it before the class body exists.
template <class T>
class BoxedOptional;

namespace boxed_optional_detail {
template <class U>
struct IsOptionalKind : std::false_type {};
template <class U>
struct IsOptionalKind<std::optional<U>> : std::true_type {};
template <class U>
struct IsOptionalKind<BoxedOptional<U>> : std::true_type {};
template <>
struct IsOptionalKind<std::nullopt_t> : std::true_type {};

// A plain value to hold or compare with, not another optional.
template <class U>
concept Plain = !IsOptionalKind<std::remove_cvref_t<U>>::value && !std::is_same_v<std::remove_cvref_t<U>, std::in_place_t>;
}  // namespace boxed_optional_detail

template <class T>
class BoxedOptional {
 public:
  using value_type = T;

  BoxedOptional() noexcept = default;
  BoxedOptional(std::nullopt_t) noexcept {}
  template <boxed_optional_detail::Plain U = T>
    requires std::constructible_from<T, U&&>
  BoxedOptional(U&& value) : value_(std::make_unique<T>(std::forward<U>(value))) {}
  BoxedOptional(const std::optional<T>& other) : value_(other ? std::make_unique<T>(*other) : nullptr) {}
  // Only the inner value is moved: the source optional still reports a value afterwards, in its
  // moved-from state.
  BoxedOptional(std::optional<T>&& other) : value_(other ? std::make_unique<T>(std::move(*other)) : nullptr) {}
  BoxedOptional(const BoxedOptional& other) : value_(other ? std::make_unique<T>(*other) : nullptr) {}
  // Takes over the pointer, so the source ends up empty, where a moved-from std::optional would
  // still report a value. The T itself does not move, so references to it stay valid.
  BoxedOptional(BoxedOptional&&) noexcept = default;
  ~BoxedOptional() = default;

  BoxedOptional& operator=(std::nullopt_t) noexcept {
    value_.reset();
    return *this;
  }
  BoxedOptional& operator=(const BoxedOptional& other) {
    if (this != &other) other ? assign(*other) : reset();
    return *this;
  }
  BoxedOptional& operator=(BoxedOptional&&) noexcept = default;
  BoxedOptional& operator=(const std::optional<T>& other) {
    other ? assign(*other) : reset();
    return *this;
  }
  BoxedOptional& operator=(std::optional<T>&& other) {
    other ? assign(std::move(*other)) : reset();
    return *this;
  }
  template <boxed_optional_detail::Plain U = T>
    requires std::constructible_from<T, U&&> && std::assignable_from<T&, U&&>
  BoxedOptional& operator=(U&& value) {
    assign(std::forward<U>(value));
    return *this;
  }

  bool has_value() const noexcept { return value_ != nullptr; }
  explicit operator bool() const noexcept { return has_value(); }

  // The caller must know that a value is present: neither this nor the arrow checks for null,
  // while value() throws.
  const T& operator*() const noexcept { return *value_; }
  T& operator*() noexcept { return *value_; }
  const T* operator->() const noexcept { return value_.get(); }
  T* operator->() noexcept { return value_.get(); }

  const T& value() const {
    if (!value_) throw std::bad_optional_access();
    return *value_;
  }
  T& value() {
    if (!value_) throw std::bad_optional_access();
    return *value_;
  }
  template <class U>
  T value_or(U&& fallback) const {
    return value_ ? *value_ : static_cast<T>(std::forward<U>(fallback));
  }

  void reset() noexcept { value_.reset(); }
  template <class... Args>
  T& emplace(Args&&... args) {
    // The new box is complete before the old one is released, so a throwing constructor leaves the
    // old value in place. The address of the value changes even when one was held.
    value_ = std::make_unique<T>(std::forward<Args>(args)...);
    return *value_;
  }

  // For callers that hand the value on as a std::optional.
  operator std::optional<T>() const { return value_ ? std::optional<T>(*value_) : std::nullopt; }

  friend bool operator==(const BoxedOptional& a, const BoxedOptional& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a.has_value() || *a == *b;
  }
  // Compares against the std::optional directly, so no box is allocated for it.
  friend bool operator==(const BoxedOptional& a, const std::optional<T>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a.has_value() || *a == *b;
  }
  friend bool operator==(const BoxedOptional& a, std::nullopt_t) noexcept { return !a.has_value(); }
  template <boxed_optional_detail::Plain U>
    requires requires(const T& t, const U& u) {
      { t == u } -> std::convertible_to<bool>;
    }
  friend bool operator==(const BoxedOptional& a, const U& b) {
    return a.has_value() && *a == b;
  }

 private:
  // Reuses the box when there is one.
  template <class U>
  void assign(U&& value) {
    // Writing into the existing box saves an allocation and keeps the value's address. It needs T
    // to be assignable as well as constructible.
    if (value_) {
      *value_ = std::forward<U>(value);
    } else {
      value_ = std::make_unique<T>(std::forward<U>(value));
    }
  }

  std::unique_ptr<T> value_;
};

}  // namespace tilora
