/*
 * Loads one table or map file at a time and leaves its cleaned lines for the table readers.
 * InitInfo maps a known type name to a path and InitMap a level number; both end in Read, which
 * loads the text, refuses invalid UTF-8, strips carriage returns and quotes, and splits it. The
 * lines and the path are shared state that the next read replaces.
 */
#include "data/local_data.h"

#include <algorithm>
#include <array>

#include "data/data_error.h"
#include "data/split.h"
#include "engine/context.h"
#include "engine/text.h"

std::string MapFilePath(int32_t level) { return "maps/map" + std::to_string(level) + ".csv"; }

static std::string PathOf(const std::string& type) {
  static const std::array<const char*, 5> kTables = {"moster", "mosterleaveattr", "levelmoster", "cardchoose",
                                                     "combattr"};
  if (std::find(kTables.begin(), kTables.end(), type) == kTables.end())
    throw DataError("", 0, "未知的数据表类型：\"" + type + "\"");
  return type + ".csv";
}

// Names, and everything shown or dumped from the tables, must be UTF-8 text.
static void RefuseInvalidUtf8(const std::string& text, const std::string& path) {
  const size_t bad = InvalidUtf8At(text);
  if (bad == std::string::npos) return;
  const size_t lineStart = text.rfind('\n', bad) == std::string::npos ? 0 : text.rfind('\n', bad) + 1;
  const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(bad), '\n');
  // Commas between the line's start and the bad byte, plus one: a bad byte after one comma is in
  // column 2.
  const auto column = 1 + std::count(text.begin() + static_cast<std::ptrdiff_t>(lineStart),
                                     text.begin() + static_cast<std::ptrdiff_t>(bad), ',');
  throw DataError(path, static_cast<int>(line), static_cast<int>(column),
                  "不是 UTF-8 文本：" + Printable(std::string_view(text).substr(bad, 4)));
}

LocalData& LocalData::_Instance() { return Context::Current().Instance<LocalData>(); }

void LocalData::InitInfo(const std::string& type) { Read(PathOf(type)); }

void LocalData::InitMap(int32_t level) { Read(MapFilePath(level)); }

void LocalData::Read(std::string path) {
  // Cleared before loading, so a failed read leaves no lines of the previous file behind.
  _infoDatas.clear();
  _infoPath = std::move(path);
  std::string text = LoadFile(_infoPath);
  RefuseInvalidUtf8(text, _infoPath);
  // Files saved on Windows read like the others, and quoted fields lose their quotes.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
  // The pieces are views into the local text, so each is copied into its own string.
  for (std::string_view line : SplitFields(text, '\n')) _infoDatas.emplace_back(line);
}

std::string LocalData::LoadFile(const std::string& filePath) {
  std::optional<std::string> text = Context::Current().data().ReadText(filePath);
  if (!text) throw DataError(filePath, 0, "无法读取文件");
  return *std::move(text);
}
