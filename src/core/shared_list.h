#pragma once
#include <cstddef>
#include <memory>
#include <vector>

// A read-only list whose copies share one storage: thousands of units can hold the same long
// list (an enemy its road) without each keeping and reading its own copy of it.
template <class T>
class SharedList {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;
  using iterator = const_iterator;

  SharedList() = default;
  explicit SharedList(std::shared_ptr<const std::vector<T>> items) : items_(std::move(items)) {}

  const std::vector<T>& list() const { return items_ ? *items_ : Empty(); }
  operator const std::vector<T>&() const { return list(); }
  size_t size() const { return list().size(); }
  bool empty() const { return list().empty(); }
  const T& operator[](size_t i) const { return (*items_)[i]; }
  const T& front() const { return list().front(); }
  const T& back() const { return list().back(); }
  const_iterator begin() const { return list().begin(); }
  const_iterator end() const { return list().end(); }

  friend bool operator==(const SharedList& a, const std::vector<T>& b) { return a.list() == b; }

 private:
  static const std::vector<T>& Empty() {
    static const std::vector<T> empty;
    return empty;
  }
  std::shared_ptr<const std::vector<T>> items_;
};
