#include "data/local_data.h"

#include <algorithm>
#include <array>

#include "data/data_error.h"
#include "data/split.h"
#include "engine/context.h"
#include "progress/player_data.h"

std::string MapFilePath(int32_t level) { return "maps/map" + std::to_string(level) + ".csv"; }

static std::string PathOf(const std::string& type) {
  if (type == "map") return MapFilePath(PlayerData::GetInstance().GetNowLevel());
  static const std::array<const char*, 5> kTables = {"moster", "mosterleaveattr", "levelmoster", "cardchoose",
                                                     "combattr"};
  if (std::find(kTables.begin(), kTables.end(), type) == kTables.end())
    throw DataError("", 0, "未知的数据表类型：\"" + type + "\"");
  return type + ".csv";
}

LocalData& LocalData::_Instance() { return Context::Current().Instance<LocalData>(); }

void LocalData::InitInfo(const std::string& type) {
  _infoDatas.clear();
  _infoPath = PathOf(type);
  std::string text = LoadFile(_infoPath);
  // Files saved on Windows read like the others, and quoted fields lose their quotes.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
  for (std::string_view line : SplitFields(text, '\n')) _infoDatas.emplace_back(line);
}

std::string LocalData::LoadFile(const std::string& filePath) {
  std::optional<std::string> text = Context::Current().data().ReadText(filePath);
  if (!text) throw DataError(filePath, 0, "无法读取文件");
  return *std::move(text);
}
