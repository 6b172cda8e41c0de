#pragma once
#include <filesystem>
#include <string>
#include <vector>

// What the art is drawn from: the game's own data tables and maps.

struct GeneralRow {
  int id = 0;
  std::string name;
  int faction = 0;  // faction combo, 101-110
  int troop = 0;    // troop combo, 201-213
};

struct EnemyRow {
  int id = 0;
  std::string name;
};

// Cell codes of a map file, as the game reads them: the code before the first ':'.
enum MapCode { kNothing = 0, kStart = 1, kEnd = 2, kRoad = 3, kWall = 4, kBuild = 5, kLeader = 6 };

struct LevelMap {
  int level = 0;
  std::string title;                    // the free header label, e.g. "第1图 黄巾初起"
  std::vector<std::vector<int>> cells;  // rows top to bottom
};

struct ArtTables {
  std::vector<GeneralRow> generals;  // in id order
  std::vector<EnemyRow> enemies;     // ids below 1000, in id order
  std::vector<int> comboIds;         // in table order
  std::vector<LevelMap> maps;        // levels 1, 2, ... while map files exist
};

// Reads cardchoose.csv, moster.csv, combattr.csv and maps/map<N>.csv of a data folder.
// Throws std::runtime_error naming the file and line of anything it cannot use.
ArtTables ReadArtTables(const std::filesystem::path& dataDir);
