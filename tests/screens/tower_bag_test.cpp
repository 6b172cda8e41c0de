/*
 * Drives the bag of buildable generals through real pointer input and checks its scrolling, its
 * entries and which panel is open. Fill puts general ids in the bag, OpenList shows a panel, and
 * Drag or Press then acts on what is on screen. Scroll positions are the list's local x, which
 * starts at -360 and falls as the list moves left.
 */
#include "screens/tower_bag.h"

#include <gtest/gtest.h>

#include "battle_screens_fixture.h"
#include "combat/moster_script.h"
#include "data/card_data.h"
#include "screens/unit_panels.h"

namespace {

using Ids = std::vector<int32_t>;

struct Bag : BattleScreens {
  void Fill(const Ids& ids) {
    for (int32_t id : ids) bag->AddTower(id);
  }
  float Scroll() { return bag->towerlist->localPosition.x; }
  // Down at `from`, one frame at each x of `xs` at the same height, then up.
  void Drag(Vec2 from, std::initializer_list<float> xs) {
    // A frame follows each event so that the press, every position and the release are handled
    // separately. Merged moves would hide the scroll threshold, which depends on the size of
    // single steps.
    Input& input = scene.input();
    input.PointerDown(from);
    Frames(1);
    Vec2 at = from;
    for (float x : xs) {
      at.x = x;
      input.PointerMove(at);
      Frames(1);
    }
    input.PointerUp(at);
    Frames(1);
  }
};

// The strip's centre is at (540, 330); entries fill 215-445 in height from x = 180, and the
// strip's caption covers x 0-180.
constexpr Vec2 kOnBackdrop{700, 205};
constexpr Vec2 kOnEntry{540, 330};
// Inside the caption's 0-180 span, at the same height as the entries.
constexpr Vec2 kOnCaption{90, 330};
constexpr Vec2 kOffTheBag{540, 1000};

TEST_F(Bag, OnlyEntriesBeyondTheFourthGiveTheListRoomToScroll) {
  struct Case {
    int entries;
    float maxright;
  };
  // Four entries fit, and each further one lowers the right limit by 230: five give -360 - 230 =
  // -590 and six give -820. The left limit stays the same.
  for (Case c : {Case{0, -360}, Case{4, -360}, Case{5, -590}, Case{6, -820}}) {
    bag->ResetBaglist();
    // The parentheses matter: they make that many copies of 1001, while braces would make a list
    // of two numbers.
    Fill(Ids(static_cast<size_t>(c.entries), 1001));
    EXPECT_FLOAT_EQ(bag->maxright, c.maxright) << c.entries;
    EXPECT_FLOAT_EQ(bag->maxleft, -360);
  }
}

TEST_F(Bag, ADragScrollsTwiceItsLengthInStepsOfMoreThanTwentyPixelsWithinTheLimits) {
  Fill({1001, 1002, 1003, 1001, 1002});
  bag->OpenList(1, nullptr);
  ASSERT_FLOAT_EQ(Scroll(), -360);
  Drag(kOnBackdrop, {640, 630, 625});
  // -60 moves 120; the next 10 and 5 stay within 20 of where the step ended and wait.
  EXPECT_FLOAT_EQ(Scroll(), -480);
  // Puts the list back at its left limit, so the next drag is measured from a known position.
  bag->towerlist->localPosition.x = -360;
  Drag(kOnBackdrop, {640, 630, 615});
  // With the following 10 they make 25, which moves 50.
  EXPECT_FLOAT_EQ(Scroll(), -530);
  EXPECT_FALSE(bag->isdrag);
  // From 540 to 100 is -440, doubled to -880, which would pass the five-entry limit of -590 and is
  // cut there. The drag back by 460 is cut at -360 in the same way.
  Drag(kOnEntry, {100});
  EXPECT_FLOAT_EQ(Scroll(), -590);
  Drag(kOnEntry, {1000});
  EXPECT_FLOAT_EQ(Scroll(), -360);
}

TEST_F(Bag, ADragMustStartOnTheBackdropOrAnEntry) {
  struct Case {
    const char* where;
    Vec2 from;
    bool scrolls;
  };
  const Case cases[] = {{"backdrop", kOnBackdrop, true},
                        {"entry", kOnEntry, true},
                        {"caption", kOnCaption, false},
                        {"off the bag", kOffTheBag, false}};
  // Six entries allow scrolling down to -820, so the 100-pixel drags below, worth 200, are not
  // stopped by a limit.
  Fill({1001, 1002, 1003, 1001, 1002, 1003});
  bag->OpenList(1, nullptr);
  for (const Case& c : cases) {
    bag->towerlist->localPosition.x = -360;
    Drag(c.from, {c.from.x - 100});
    EXPECT_EQ(Scroll() != -360, c.scrolls) << c.where;
  }
}

TEST_F(Bag, RebuildingTheListKeepsItsScrollPosition) {
  Fill({1001, 1002, 1003, 1001, 1002, 1003});
  bag->OpenList(1, nullptr);
  // 100 pixels to the left move the list by 200, from -360 to -560.
  Drag(kOnEntry, {440});
  ASSERT_FLOAT_EQ(Scroll(), -560);
  bag->AddTower(1001);
  bag->OpenList(1, nullptr);
  EXPECT_FLOAT_EQ(Scroll(), -560);
}

TEST_F(Bag, AnEntryNamesItsGeneralAndWhetherOneStandsAlready) {
  // Marks 1002 as already standing, so the two entries must differ in both text and colour.
  CardData::GetInstance().AddGener(1002);
  Fill({1001, 1002});
  EXPECT_EQ(ChildText(Entry(0), "Text"), "刘备");
  EXPECT_EQ(ChildText(Entry(0), "ishave"), "未建造");
  EXPECT_EQ(Entry(0).Find("ishave")->GetComponent<Label>()->color, MarkGreen());
  EXPECT_EQ(ChildText(Entry(1), "Text"), "曹操");
  EXPECT_EQ(ChildText(Entry(1), "ishave"), "已建造");
  EXPECT_EQ(Entry(1).Find("ishave")->GetComponent<Label>()->color, MarkRed());
  EXPECT_EQ(Entry(1).tag, "BagTower");
}

TEST_F(Bag, BuildingAnEntryTakesTheFirstCopyOfItsGeneral) {
  Fill({1001, 1002, 1001});
  bag->OpenList(1, nullptr);
  // The pressed entry is the third, but the first 1001 is the one removed. Removing the pressed
  // copy would leave 1001, 1002 instead, so the order tells the two apart.
  ASSERT_TRUE(Press(Entry(2)));
  EXPECT_EQ(bag->baglist, (Ids{1002, 1001}));
  EXPECT_FALSE(Shown(bag->showinter));
}

TEST_F(Bag, EachOpeningShowsOnePanelAndClosingLeavesTheEnemyPanel) {
  GameObject& enemy = scene.CreateObject("moster");
  GameObject& marker = scene.CreateObject("ischoose", &enemy);
  // Starts hidden, so finding it active later proves that opening the enemy panel marked the
  // chosen enemy.
  marker.SetActive(false);
  auto& moster = enemy.AddComponent<MosterScript>();
  moster.ischooseinter = marker.ref();
  moster.mosterid = 1;
  moster.mosterattribute = PeopleData::GetInstance().GetPeopleAttr(1);
  bag->OpenList(1, nullptr);
  EXPECT_TRUE(Shown(bag->showinter));
  EXPECT_FALSE(Shown(bag->actioninter));
  EXPECT_FALSE(Shown(bag->mosterinter));
  bag->OpenList(3, &enemy);
  EXPECT_FALSE(Shown(bag->showinter));
  EXPECT_FALSE(Shown(bag->actioninter));
  EXPECT_TRUE(Shown(bag->mosterinter));
  EXPECT_TRUE(marker.activeSelf());
  EXPECT_EQ(Text(bag->mosterinter->GetComponent<ShowMosterMes>()->mostermestext[0]), "小兵");
  bag->Close();
  EXPECT_TRUE(Shown(bag->mosterinter));
  bag->OpenList(1, nullptr);
  EXPECT_FALSE(Shown(bag->mosterinter));
}

}  // namespace
