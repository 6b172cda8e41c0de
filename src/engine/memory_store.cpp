/*
 * Keeps integers and strings in memory by key, and nests transactions by stacking full copies of
 * the contents, so each Commit or Rollback needs an open Begin.
 */
#include <utility>

#include "engine/store.h"

MemoryStore::MemoryStore(StoreContents contents, std::string recoveryNotice) : contents_(std::move(contents)) {
  recoveryNotice_ = std::move(recoveryNotice);
}

std::optional<int32_t> MemoryStore::FindInt(std::string_view key) const {
  auto it = contents_.ints.find(key);
  if (it == contents_.ints.end()) return std::nullopt;
  return it->second;
}

void MemoryStore::SetInt(std::string_view key, int32_t value) {
  // A key set here holds one kind of value: without this, GetString would still find the old
  // string.
  contents_.strings.erase(std::string(key));
  contents_.ints.insert_or_assign(std::string(key), value);
}

std::string MemoryStore::GetString(std::string_view key) const {
  auto it = contents_.strings.find(key);
  return it == contents_.strings.end() ? std::string() : it->second;
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
  contents_.ints.erase(std::string(key));
  contents_.strings.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) const {
  return contents_.ints.count(key) || contents_.strings.count(key);
}

void MemoryStore::Begin() { savepoints_.push_back(contents_); }

// The changes are already in place; an enclosing Begin's copy stays, so its Rollback undoes them
// too.
void MemoryStore::Commit() { savepoints_.pop_back(); }

void MemoryStore::Rollback() {
  contents_ = std::move(savepoints_.back());
  savepoints_.pop_back();
}
