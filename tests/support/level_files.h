#pragma once
#include <string>

#include "support/card_tables.h"
#include "support/temp_dir.h"

// A small data folder for launch tests: one character table and the tables of level 1.
struct LevelFiles {
  std::string moster =
      "id,name,attributes\nheader2\n"
      "1,小兵,100,10,0,0,0,150,100,0,0,0,0,120,100,0,0,0\n"
      "2,弱兵,7,10,0,0,0,150,100,0,0,0,0,120,7,0,0,0\n"
      "3,大兵,200,20,5,0,0,150,100,0,0,0,0,150,200,0,0,0\n"
      "1001,刘备,800,60,20,10,10,150,100,20,20,10,10,250,800,0,0,0\n"
      "1002,曹操,700,70,15,15,10,150,100,20,10,10,10,250,700,0,0,0";
  // Row 0: the start, four roads, the end; row 1: a build tile, the leader tile, walls.
  std::string map = "head,0,1,2,3,4,5\nr0,1,3,3,3,3,2\nr1,5,6,4,4,4,4";
  std::string waves = "head\nlevel1,1|1|1|1|1,2|3";
  std::string scaling = "head\nlevel1,100|100|100|100,150|150|100|100";
  // Two generals, both unlocked on the first run.
  std::string combattr = JoinLines(CombattrLines({}));
  std::string cardchoose = JoinLines(CardchooseLines({{101, 201, "1"}, {102, 202, "1"}}));
};

inline void WriteLevelFiles(const TempDir& dir, const LevelFiles& files) {
  dir.Write("VERSION", "sanguo-td data 1\n");
  dir.Write("moster.csv", files.moster);
  dir.Write("maps/map1.csv", files.map);
  dir.Write("levelmoster.csv", files.waves);
  dir.Write("mosterleaveattr.csv", files.scaling);
  dir.Write("combattr.csv", files.combattr);
  dir.Write("cardchoose.csv", files.cardchoose);
}
