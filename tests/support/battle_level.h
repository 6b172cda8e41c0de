#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "app/game_scene.h"
#include "core/game_data.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "progress/money_data.h"
#include "support/game_fixture.h"
#include "world/creat_tower.h"
#include "world/game_manage.h"

// A launched level with its draft closed, so the battlefield takes input. Twelve columns and
// six rows on a 1080 x 1920 screen:
//
//   row 0  start, then road to column 11
//   row 1  build tiles in columns 0-10, road
//   row 2  build, leader (column 1), build, walls, road
//   row 3  walls, road
//   row 4  empty cells, road
//   row 5  empty cells, the road end in column 11
struct BattleLevel : ::testing::Test {
  TempDir dir;
  LevelFiles files;
  std::unique_ptr<GameFixture> fx;

  void SetUp() override {
    files.map =
        "head,0,1,2,3,4,5,6,7,8,9,10,11\n"
        "r0,1,3,3,3,3,3,3,3,3,3,3,3\n"
        "r1,5,5,5,5,5,5,5,5,5,5,5,3\n"
        "r2,5,6,5,4,4,4,4,4,4,4,4,3\n"
        "r3,4,4,4,4,4,4,4,4,4,4,4,3\n"
        "r4,0,0,0,0,0,0,0,0,0,0,0,3\n"
        "r5,0,0,0,0,0,0,0,0,0,0,0,2";
    WriteLevelFiles(dir, files);
    fx = std::make_unique<GameFixture>(dir.path().string());
    fx->Start(1080, 1920);
    fx->FillStamina();
    ASSERT_TRUE(fx->game().manage->StartMap());
    GameData::GetInstance().gamechoosecard = false;
    fx->Frames(1);
  }

  CreatTower& towers() { return *fx->game().towers; }
  Input& input() { return fx->scene().input(); }
  Camera& camera() { return *fx->game().camera; }

  Vec2 Screen(Vec3 world) {
    const Vec3 s = camera().WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  Vec2 CellPoint(int row, int col) { return Screen({static_cast<float>(col), 0, -static_cast<float>(row)}); }

  void Tap(Vec2 at) {
    input().PointerDown(at);
    fx->Frames(1);
    input().PointerUp(at);
    fx->Frames(1);
  }
  void TapCell(int row, int col) { Tap(CellPoint(row, col)); }
};
