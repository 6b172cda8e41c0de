#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

// A running 64-bit FNV-1a hash of values, for telling whether two frames would look the same.
class Digest {
 public:
  void Add(const std::string& text) {
    Bytes(text.data(), text.size());
    Add(text.size());
  }
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    Bytes(bytes, sizeof(T));
  }
  uint64_t value() const { return hash_; }

 private:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
  }
  uint64_t hash_ = 14695981039346656037ull;
};
