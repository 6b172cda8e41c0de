#include "engine/store.h"

int32_t MemoryStore::GetInt(std::string_view key) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? 0 : it->second;
}

void MemoryStore::SetInt(std::string_view key, int32_t value) {
  strings_.erase(std::string(key));
  ints_.insert_or_assign(std::string(key), value);
}

std::string MemoryStore::GetString(std::string_view key) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? std::string() : it->second;
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
  ints_.erase(std::string(key));
  strings_.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) const { return ints_.count(key) || strings_.count(key); }
