#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A map cell that builds a tile: its place and its tile code, '1' to '6'.
struct MapTile {
  int row = 0;
  int col = 0;
  char code = 0;
};

// One level, read from its map, wave and scaling files and checked as a whole. A launch is built
// from this and nothing else, so whatever passed the check is exactly what gets built.
struct LevelDef {
  int level = 0;
  int lines = 0;                              // lines of the map file, a final empty one included
  int fields = 0;                             // fields of the map's first row line
  std::vector<MapTile> tiles;                 // row by row, left to right
  std::vector<int> starts, ends;              // node ids of the road starts and ends, in file order
  int leader = -1;                            // node id of the leader tile
  std::vector<std::vector<int32_t>> waves;    // per round: the enemy ids, in spawn order
  std::vector<std::vector<int32_t>> scaling;  // per round: percentages of attributes 0-3, then unread values
};

// Reads the current level's three files: one leader tile, road starts and ends, rows no longer
// than the first, every start reaching every end; at least one round, every enemy in the
// character table; scaling with four percentages for every round played. Throws DataError naming
// the file, the line (and column where one field is at fault) and what is wrong. The character
// table must have been read.
LevelDef ReadLevel();
