#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Log;

// Everything a store holds, as a copy.
struct StoreContents {
  std::map<std::string, int32_t, std::less<>> ints;
  std::map<std::string, std::string, std::less<>> strings;
  friend bool operator==(const StoreContents&, const StoreContents&) = default;
};

// The persistent key-value store: 32-bit integers and strings under text keys. An absent
// integer reads 0 and an absent string reads empty. Every write is durable when it returns,
// or, inside a transaction, when the outermost transaction returns.
class Store {
 public:
  virtual ~Store() = default;
  // The integer under `key`: nothing when the key is absent or holds something else (text put
  // there by hand). A wider integer written by another program reads cut to the int32 bounds.
  virtual std::optional<int32_t> FindInt(std::string_view key) const = 0;
  int32_t GetInt(std::string_view key) const { return FindInt(key).value_or(0); }
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual std::string GetString(std::string_view key) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // Every entry, e.g. for a replay to start from the same save.
  virtual StoreContents Contents() const = 0;

  // Runs `change` as one transaction: all of its writes land together, or none do when it
  // throws (the exception goes on) or the process dies first. Transactions nest.
  void Transaction(const std::function<void()>& change);

  // A message for the player when the store had to start over (empty otherwise).
  const std::string& RecoveryNotice() const { return recoveryNotice_; }

 protected:
  // Transactions as savepoints: each Begin is ended by exactly one Commit or Rollback.
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;

  std::string recoveryNotice_;
};

// For tests and for runs that must leave no trace.
class MemoryStore final : public Store {
 public:
  MemoryStore() = default;
  // Starts from `contents`, telling the player `recoveryNotice` as the store it copies did.
  explicit MemoryStore(StoreContents contents, std::string recoveryNotice = {});
  std::optional<int32_t> FindInt(std::string_view key) const override;
  void SetInt(std::string_view key, int32_t value) override;
  std::string GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  StoreContents Contents() const override { return contents_; }

 protected:
  void Begin() override;
  void Commit() override;
  void Rollback() override;

 private:
  StoreContents contents_;
  std::vector<StoreContents> savepoints_;  // the contents as each open transaction found them
};

// Opens (or creates) the SQLite store at `file`. A file that cannot be used (not a store of ours,
// damaged, empty, of a format this SQLite cannot use, or one that takes no writes) is moved aside
// next to itself, the log says where, RecoveryNotice() tells the player, and a fresh store
// starts; a store that only could not be written is carried over into it. Throws
// std::runtime_error only when no store can be made at all (or the file cannot be reached now).
std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& file, Log& log);
