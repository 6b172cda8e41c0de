/*
 * Reads whole files below a root folder, giving nothing when a path is not a readable regular
 * file.
 */
#include "engine/files.h"

#include <fstream>
#include <sstream>

std::optional<std::string> DataFolder::ReadText(std::string_view relativePath) const {
  if (!Exists(relativePath)) return std::nullopt;  // a folder would read as empty text
  std::ifstream in(root_ / std::filesystem::path(relativePath), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

bool DataFolder::Exists(std::string_view relativePath) const {
  std::error_code ec;
  // With an error code, a failed lookup counts as absent instead of throwing.
  return std::filesystem::is_regular_file(root_ / std::filesystem::path(relativePath), ec);
}
