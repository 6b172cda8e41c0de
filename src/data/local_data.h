#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The one loader every table reader goes through: reads a data file by its type name and keeps
// its cleaned lines until the next read.
class LocalData {
 public:
  static LocalData& _Instance();
  static LocalData& GetInstance() { return _Instance(); }

  // The lines of the last file read; the reader takes them apart before any other read.
  std::vector<std::string> _infoDatas;
  // The path of the last file read, relative to the data folder, for naming it in errors.
  std::string _infoPath;

  // Type names: "moster", "mosterleaveattr", "levelmoster", "cardchoose", "combattr". Throws
  // DataError on an unknown name or an unreadable file.
  void InitInfo(const std::string& type);
  // The same for the map file of a level.
  void InitMap(int32_t level);

  // The whole text of a file of the data folder; throws DataError when it cannot be read.
  static std::string LoadFile(const std::string& filePath);

 private:
  void Read(std::string path);
};

// The map file of a level, relative to the data folder ("maps/map3.csv").
std::string MapFilePath(int32_t level);
