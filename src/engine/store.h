#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class Log;

// The persistent key-value store: 32-bit integers and strings under text keys. An absent
// integer reads 0 and an absent string reads empty. Every write is durable when it returns.
class Store {
 public:
  virtual ~Store() = default;
  virtual int32_t GetInt(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual std::string GetString(std::string_view key) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // A message for the player when the store had to start over (empty otherwise).
  const std::string& RecoveryNotice() const { return recoveryNotice_; }

 protected:
  std::string recoveryNotice_;
};

// For tests and for runs that must leave no trace.
class MemoryStore final : public Store {
 public:
  int32_t GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int32_t value) override;
  std::string GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;

 private:
  std::map<std::string, int32_t, std::less<>> ints_;
  std::map<std::string, std::string, std::less<>> strings_;
};

// Opens (or creates) the SQLite store at `file`. A file that is not a readable store is moved
// aside next to itself, the log says where, RecoveryNotice() tells the player, and a fresh
// store starts. Throws std::runtime_error only when no store can be made at all.
std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& file, Log& log);
