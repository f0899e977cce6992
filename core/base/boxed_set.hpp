#pragma once
// A sorted set kept on the heap: one pointer wide, null while empty. For
// records that nearly always hold an empty set, where an inline std::set
// would cost its whole size in every record. Reads like std::set; copies are
// deep.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <set>
#include <utility>

namespace tilora {

template <class T>
class BoxedSet {
 public:
  using Set = std::set<T>;
  using value_type = T;
  using key_type = T;
  using size_type = std::size_t;
  using iterator = typename Set::const_iterator;
  using const_iterator = typename Set::const_iterator;

  BoxedSet() noexcept = default;
  BoxedSet(std::initializer_list<T> values) { insert(values.begin(), values.end()); }
  BoxedSet(const Set& values) : set_(values.empty() ? nullptr : std::make_unique<Set>(values)) {}
  BoxedSet(Set&& values) : set_(values.empty() ? nullptr : std::make_unique<Set>(std::move(values))) {}
  BoxedSet(const BoxedSet& other) : set_(other.set_ ? std::make_unique<Set>(*other.set_) : nullptr) {}
  BoxedSet(BoxedSet&&) noexcept = default;
  ~BoxedSet() = default;

  BoxedSet& operator=(const BoxedSet& other) {
    if (this == &other) return *this;
    if (!other.set_) {
      set_.reset();
    } else if (set_) {
      *set_ = *other.set_;
    } else {
      set_ = std::make_unique<Set>(*other.set_);
    }
    return *this;
  }
  BoxedSet& operator=(BoxedSet&&) noexcept = default;
  BoxedSet& operator=(std::initializer_list<T> values) {
    clear();
    insert(values.begin(), values.end());
    return *this;
  }

  // The set itself, an empty one while none is held.
  const Set& items() const noexcept {
    if (set_) return *set_;
    static const Set none;
    return none;
  }

  // Without a set, both ends are the value-initialised iterator, which marks
  // an empty range.
  const_iterator begin() const noexcept { return set_ ? set_->cbegin() : const_iterator(); }
  const_iterator end() const noexcept { return set_ ? set_->cend() : const_iterator(); }
  bool empty() const noexcept { return !set_ || set_->empty(); }
  size_type size() const noexcept { return set_ ? set_->size() : 0; }

  template <class K>
  bool contains(const K& key) const {
    return set_ && set_->contains(key);
  }
  template <class K>
  size_type count(const K& key) const {
    return set_ ? set_->count(key) : 0;
  }
  template <class K>
  const_iterator find(const K& key) const {
    return set_ ? set_->find(key) : const_iterator();
  }

  template <class U>
  std::pair<const_iterator, bool> insert(U&& value) {
    return held().insert(std::forward<U>(value));
  }
  template <class It>
  void insert(It first, It last) {
    if (first == last) return;
    held().insert(first, last);
  }
  template <class K>
  size_type erase(const K& key) {
    if (!set_) return 0;
    const size_type erased = set_->erase(key);
    if (set_->empty()) set_.reset();
    return erased;
  }
  void clear() noexcept { set_.reset(); }

  friend bool operator==(const BoxedSet& a, const BoxedSet& b) { return a.items() == b.items(); }
  friend bool operator==(const BoxedSet& a, const Set& b) { return a.items() == b; }

 private:
  Set& held() {
    if (!set_) set_ = std::make_unique<Set>();
    return *set_;
  }

  std::unique_ptr<Set> set_;
};

}  // namespace tilora
