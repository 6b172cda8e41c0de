/*
 * Stands towers on a small grid, feeds their fight counters and checks the statistics list built
 * from them: its order, figures, scrolling, text fit and closing. The list finds towers through
 * the grid and reads each one's counters for the chosen scope, the current round or the whole
 * level. Changes to the counters show after Refresh, a tapped header or tab, or some frames. The
 * level must count as started, or the list closes itself on the next frame.
 */
#include "screens/tower_stats_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_screens_fixture.h"
#include "combat/tower_script.h"
#include "core/game_data.h"

namespace {

using Scope = TowerStatsList::Scope;

// The list over the battle screens' canvas, with towers standing on a grid of tiles. The view's
// middle is at (540, 910) on the screen; the rows start at its top, y 1390.
struct StatsList : BattleScreens {
  TowerStatsList* list = nullptr;
  static constexpr Vec2 kOnView{540, 910};

  void SetUp() override {
    // The base goes first: it makes the canvas and the tower grid that the list is built on.
    BattleScreens::SetUp();
    scene.Build([&] { list = &BuildStatsList(*canvas, *towers); });
    towers->ResetSize(6, 6);
    // Without this the list would close in the first frame that a test runs.
    GameData::GetInstance().gameisstart = true;
  }

  // Puts a tower on a new tile and enters it in the grid, which is where the list looks. Rows run
  // towards negative z, and tile order means by row, then by column.
  TowerScript& Standing(int row, int col, const std::string& name, int32_t general = 1001) {
    GameObject& tile = scene.CreateObject(std::to_string(row * 100 + col));
    tile.SetLocalPosition({static_cast<float>(col), 0, -static_cast<float>(row)});
    auto& tower = tile.AddComponent<TowerScript>();
    tower.nowpeopletower = general;
    tower.towername = name;
    towers->AddBuildWall(row, col, tile);
    return tower;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& tile : list->order) names.push_back(tile->GetComponent<TowerScript>()->towername);
    return names;
  }
  GameObject& Row(int k) { return *LiveChild(*list->rowlist, std::to_string(k)); }
  GameObject& Control(const char* name) { return *list->showinter->Find(std::string("statsinter/") + name); }
  static bool IsUnder(const GameObject& object, const GameObject& top) {
    for (const GameObject* up = &object; up; up = up->parent())
      if (up == &top) return true;
    return false;
  }
  // Distance scrolled from the top: 0 with the first row in place, growing as the rows move up.
  float Scroll() const { return list->rowlist->localPosition().y - list->scrolltop; }
  void Drag(Vec2 from, float dy) {
    Input& input = scene.input();
    input.PointerDown(from);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
      // Ten equal moves, one a frame: a drag of 600 goes in steps of 60, one of -100 in steps of
      // 10 that have to add up before the list follows.
      input.PointerMove({from.x, from.y + dy * static_cast<float>(i) / 10});
      Frames(1);
    }
    input.PointerUp({from.x, from.y + dy});
    Frames(1);
  }
};

TEST(FigureText, StaysWithinFourDigitsAndAUnit) {
  // Digits are cut off, not rounded: 999999 reads 99.9万 and not 100万, and 1520000000 reads 15亿.
  // Units begin at 100000 and change at 100000000.
  const std::pair<int64_t, const char*> cases[] = {{0, "0"},          {99999, "99999"},       {100000, "10.0万"},
                                                   {123456, "12.3万"}, {999999, "99.9万"},    {1000000, "100万"},
                                                   {99999999, "9999万"}, {100000000, "1.0亿"}, {1520000000, "15亿"}};
  for (auto [value, text] : cases) EXPECT_EQ(FigureText(value), text) << value;
}

TEST_F(StatsList, SortsMostFirstByTheTappedHeaderTiesInTileOrder) {
  TowerScript& liu = Standing(0, 0, "刘备");
  TowerScript& cao = Standing(0, 1, "曹操", 1002);
  TowerScript& sun = Standing(1, 0, "孙坚", 1003);
  liu.stats.Count(Feat::Dealt, 50);
  liu.stats.Count(Feat::Kills, 1);
  cao.stats.Count(Feat::Dealt, 80);
  cao.stats.Count(Feat::Kills, 1);
  sun.stats.Count(Feat::Dealt, 80);
  sun.stats.Count(Feat::Kills, 3);
  list->Open(Scope::Round);
  // The list opens sorted by damage dealt. 曹操 and 孙坚 tie at 80, and tile (0, 1) comes before (1,
  // 0).
  EXPECT_EQ(Names(), (std::vector<std::string>{"曹操", "孙坚", "刘备"}));
  ASSERT_TRUE(Press(Control("sortkills")));
  EXPECT_EQ(Names(), (std::vector<std::string>{"孙坚", "刘备", "曹操"}));
  EXPECT_EQ(ChildText(Row(0), "name"), "孙坚 1级");
  EXPECT_EQ(ChildText(Row(0), "0"), "80");
  EXPECT_EQ(ChildText(Row(0), "1"), "3");
  for (size_t k = 0; k < kFeatCount; ++k)
    EXPECT_EQ(list->headers[k]->color == Color::White(), k == static_cast<size_t>(Feat::Kills)) << k;

  // A new round's fight: the round shows only what came after, the level everything.
  for (TowerScript* t : {&liu, &cao, &sun}) t->ResetRound();
  // Kills are now 2, 0, 0 for the round but 1 + 2 = 3, 1 and 3 for the level. That puts 孙坚 behind
  // 刘备 by tile order only, and the chosen column stays in force through the refresh and the change
  // of tab.
  liu.stats.Count(Feat::Kills, 2);
  list->Refresh();
  EXPECT_EQ(Names(), (std::vector<std::string>{"刘备", "曹操", "孙坚"}));
  EXPECT_EQ(ChildText(Row(0), "1"), "2");
  ASSERT_TRUE(Press(Control("leveltab")));
  EXPECT_EQ(list->scope, Scope::Level);
  EXPECT_EQ(Names(), (std::vector<std::string>{"刘备", "孙坚", "曹操"}));
  EXPECT_EQ(ChildText(Row(0), "1"), "3");
}

TEST_F(StatsList, ManyRowsScrollUpAndDownWithinThemAndNoneSaySo) {
  list->Open(Scope::Round);
  EXPECT_TRUE(list->emptytext->gameObject().activeSelf());
  for (int i = 0; i < 20; ++i) Standing(i / 5, i % 5, "将" + std::to_string(i));
  list->Refresh();
  EXPECT_FALSE(list->emptytext->gameObject().activeSelf());
  // 20 rows of 64 in a view of 960: 320 to scroll.
  Drag(kOnView, 600);
  // Doubled, the drag of 600 would be 1200, so it ends at the limit.
  EXPECT_FLOAT_EQ(Scroll(), 320);
  // Forty frames are two thirds of a second.
  Frames(40);  // refreshed meanwhile: the rows stay where they were scrolled
  EXPECT_FLOAT_EQ(Scroll(), 320);
  // From a row: three steps of 30 move it 180; the last 10 wait for more.
  Drag({540, 1358}, -100);
  EXPECT_FLOAT_EQ(Scroll(), 140);
  Drag(kOnView, -600);
  EXPECT_FLOAT_EQ(Scroll(), 0);
}

TEST_F(StatsList, EveryTextFitsItsBoxAndIsLargeEnoughToRead) {
  for (int i = 0; i < 20; ++i) {
    TowerScript& t = Standing(i / 5, i % 5, "诸葛孔明");
    t.nowlevel = 3;
    t.isleader = i == 0;
    t.isdeath = i == 1;
    // 98765432 reads 9876万, four digits and a unit, so every column holds a figure of full length.
    // The leader and the fallen tower bring in whatever their rows show differently.
    for (size_t k = 0; k < kFeatCount; ++k) t.stats.Count(static_cast<Feat>(k), 98765432);
  }
  list->Open(Scope::Level);
  Frames(1);
  const Rect screen = canvas->GetComponent<Canvas>()->LocalRect();
  int labels = 0;
  ForEachVisible(*canvas->GetComponent<Canvas>(), [&](GameObject& object, const Rect& r) {
    // The battle screens draw on the same canvas, and their labels are not under test.
    if (!IsUnder(object, list->gameObject())) return;
    EXPECT_GE(r.x, screen.x - 0.5f) << object.name;
    EXPECT_LE(r.xMax(), screen.xMax() + 0.5f) << object.name;
    if (auto* label = object.GetComponent<Label>()) {
      ++labels;
      EXPECT_LE(TextWidth(*label), r.w) << object.name << ": " << label->text();
      EXPECT_GE(label->fontSize, 32) << object.name;
    }
  });
  // The checks above would also pass with nothing drawn. A view of 960 holds 15 rows of 64, and
  // each must bring its texts.
  EXPECT_GT(labels, 15 * 7) << "the rows in view are drawn";
  // Between the round caption at the top and the bottom band of controls (up to 360).
  const Rect panel = Control("statsview").parent()->GetComponent<RectTransform>()->WorldRect();
  EXPECT_GE(panel.y, 360);
  EXPECT_LE(panel.yMax(), 1800);
}

TEST_F(StatsList, LeavingTheLevelClosesItUnlessAResultScreenShowsIt) {
  GameObject& result = scene.CreateObject("wininter");
  // The list stays open after the level only while one of these screens is active, so the result
  // object, active from its creation, is registered first.
  list->resultscreens = {result.ref()};
  list->Open(Scope::Level);
  GameData::GetInstance().gameisstart = false;
  Frames(1);
  EXPECT_TRUE(list->IsOpen()) << "over the victory screen";
  // With the level over and no result screen left, the next frame closes the list.
  result.SetActive(false);
  Frames(1);
  EXPECT_FALSE(list->IsOpen());
}

}  // namespace
