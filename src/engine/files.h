#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The read-only data folder that comes with the game.
class DataFolder {
 public:
  DataFolder() = default;
  explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}
  const std::filesystem::path& Root() const { return root_; }
  // The whole file at `relativePath`, or nothing when it cannot be read.
  std::optional<std::string> ReadText(std::string_view relativePath) const;
  bool Exists(std::string_view relativePath) const;

 private:
  std::filesystem::path root_;
};
