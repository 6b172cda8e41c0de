#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/people_data.h"
#include "engine/context.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "progress/gener_data.h"
#include "screens/battle_screens.h"
#include "screens/card_selection.h"
#include "screens/entry_lists.h"
#include "screens/tower_bag.h"
#include "screens/ui_builders.h"
#include "support/card_tables.h"
#include "support/temp_dir.h"
#include "support/text_extent.h"
#include "world/creat_tower.h"

// The draft and the bag on a 1080 x 1920 canvas (one unit a pixel) over three generals, all
// unlocked: 刘备 (刘备势力, 弩兵, skill 1), 曹操 (曹操势力, 长矛兵, skill 2) and 孙坚 (孙坚势力,
// 骑兵, skill 3). The map has no tiles: builds find no tile.
struct BattleScreens : ::testing::Test {
  TempDir dir;
  Context context{Services(dir)};
  ContextScope scope{context};
  Scene scene{context.time()};
  GameObject* canvas = nullptr;
  GameObject* fight = nullptr;
  GameObject* choose = nullptr;
  CreatTower* towers = nullptr;
  TowerBag* bag = nullptr;
  CardSelection* draft = nullptr;

  static ContextServices Services(const TempDir& dir) {
    ContextServices s;
    s.dataRoot = dir.path();
    s.seed = 11;
    return s;
  }

  void SetUp() override {
    dir.Write("moster.csv",
              "id,name,attributes\nheader2\n"
              "1,小兵,120,10,2,1,0,150,150,100,0,20,20,150,30,0,0,0\n"
              "1001,刘备,800,60,20,10,10,150,250,100,0,20,20,300,800,0,0,0\n"
              "1002,曹操,700,70,15,15,10,150,100,105,10,10,10,250,700,0,0,0\n"
              "1003,孙坚,650,65,15,15,10,150,100,20,10,10,10,250,650,0,0,0");
    PeopleData::GetInstance().ReadMosterList();
    LoadCardTables(dir, {}, {{101, 201, "1", 1}, {102, 211, "1", 2}, {103, 205, "1", 3}});
    GenerData::GetInstance().InitAdd();
    scene.Build([&] {
      canvas = &scene.CreateObject("Canvas");
      canvas->AddComponent<Canvas>();
      towers = &scene.CreateObject("map").AddComponent<CreatTower>();
      fight = &UiButton(*canvas, "fightbtn", "开战", {0.5f, 0}, {0, 120}, {360, 120}, [] {});
      choose = &UiButton(*canvas, "choosecardbtn", "下一波", {0.5f, 0}, {0, 120}, {360, 120}, [] {});
      bag = &BuildBagScreen(*canvas, *towers);
      draft = &BuildDraftScreen(*canvas, *fight, *choose, *bag);
    });
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(1.0f / 60.0f);
  }
  // A level's first draft, as the waves open it.
  void OpenFirstDraft() {
    draft->StartNewGame();
    draft->AddChooseNum(1);
    draft->ComeChooseCard();
  }
  static std::string Text(const Ref<Label>& label) { return label->text(); }
  static std::string ChildText(GameObject& object, const char* child) {
    return object.Find(child)->GetComponent<Label>()->text();
  }
  static bool Shown(const Ref<GameObject>& object) { return object->activeInHierarchy(); }
  // Presses a button the way a touch does; false when it is hidden or disabled.
  static bool Press(GameObject& control) { return control.GetComponent<Button>()->Click(); }
  CardItem& CardAt(int num) { return *draft->Card(num)->GetComponent<CardItem>(); }
  GameObject& Entry(int num) { return *LiveChild(*bag->towerlist, std::to_string(num)); }
};
