/*
 * Fills the tower bag on the shared battle screens, opens its panels, drags its list and builds
 * from it, then checks what is shown and where. OpenList picks the panel by number: 1 is the strip
 * of entries, 3 the enemy panel. Drags and touches go through the scene's input, with frames run
 * in between, so the bag meets them as it would in play. The list's x position is the scroll
 * state: it rests at -360 and falls as later entries come into view.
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
  float Scroll() { return bag->towerlist->localPosition().x; }
  // Down at `from`, one frame at each x of `xs` at the same height, then up.
  void Drag(Vec2 from, std::initializer_list<float> xs) {
    // The bag needs a frame between events to see each position by itself; without them the moves
    // would merge into one long step. The release repeats the last point, so it adds no distance.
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

// Points on the open strip, wherever it docked: entries fill all but its edges from x = 180, and
// its caption covers x 0-180.
struct OnStrip : Bag {
  Rect Strip() {
    // Opening may have docked the strip elsewhere, so the layout is brought up to date before its
    // rectangle is read.
    UiLayout(*canvas->GetComponent<Canvas>());
    return bag->showinter->GetComponent<RectTransform>()->WorldRect();
  }
  // Four units in from the strip's edge lies in the margin the entries leave free, so this press
  // meets the backdrop and not an entry.
  Vec2 OnBackdrop() { return {700, Strip().y + 4}; }
  Vec2 OnEntry() { return {540, Strip().y + Strip().h / 2}; }
  Vec2 OnCaption() { return {90, Strip().y + Strip().h / 2}; }
};
constexpr Vec2 kOffTheBag{540, 1000};

TEST_F(Bag, OnlyEntriesBeyondTheFourthGiveTheListRoomToScroll) {
  struct Case {
    int entries;
    float maxright;
  };
  // Each entry past the fourth adds 230 of travel: five give -360 - 230 = -590, six give -820.
  for (Case c : {Case{0, -360}, Case{4, -360}, Case{5, -590}, Case{6, -820}}) {
    bag->ResetBaglist();
    // The round brackets matter: they make that many copies of 1001, where braces would make a
    // list of two ids.
    Fill(Ids(static_cast<size_t>(c.entries), 1001));
    EXPECT_FLOAT_EQ(bag->maxright, c.maxright) << c.entries;
    EXPECT_FLOAT_EQ(bag->maxleft, -360);
  }
}

TEST_F(OnStrip, ADragScrollsTwiceItsLengthInStepsOfMoreThanTwentyPixelsWithinTheLimits) {
  Fill({1001, 1002, 1003, 1001, 1002});
  bag->OpenList(1, nullptr);
  ASSERT_FLOAT_EQ(Scroll(), -360);
  Drag(OnBackdrop(), {640, 630, 625});
  // -60 moves 120; the next 10 and 5 stay within 20 of where the step ended and wait.
  EXPECT_FLOAT_EQ(Scroll(), -480);
  const Vec3 at = bag->towerlist->localPosition();
  // Only x goes back to the start; y and z are kept because the list's place in the strip is not
  // what is being tested.
  bag->towerlist->SetLocalPosition({-360, at.y, at.z});
  Drag(OnBackdrop(), {640, 630, 615});
  // With the following 10 they make 25, which moves 50.
  EXPECT_FLOAT_EQ(Scroll(), -530);
  EXPECT_FALSE(bag->isdrag);
  // From 540 to 100 is 440, doubled 880, far beyond the 230 that five entries allow, so the list
  // stops at maxright. The drag back overshoots in the same way and stops at maxleft.
  Drag(OnEntry(), {100});
  EXPECT_FLOAT_EQ(Scroll(), -590);
  Drag(OnEntry(), {1000});
  EXPECT_FLOAT_EQ(Scroll(), -360);
}

TEST_F(OnStrip, ADragMustStartOnTheBackdropOrAnEntry) {
  struct Case {
    const char* where;
    Vec2 from;
    bool scrolls;
  };
  Fill({1001, 1002, 1003, 1001, 1002, 1003});
  bag->OpenList(1, nullptr);
  const Case cases[] = {{"backdrop", OnBackdrop(), true},
                        {"entry", OnEntry(), true},
                        {"caption", OnCaption(), false},
                        {"off the bag", kOffTheBag, false}};
  for (const Case& c : cases) {
    const Vec3 at = bag->towerlist->localPosition();
    // Every case starts from rest, so a changed position can only come from its own drag. Doubled,
    // the drag of 100 stays within the limits for six entries.
    bag->towerlist->SetLocalPosition({-360, at.y, at.z});
    Drag(c.from, {c.from.x - 100});
    EXPECT_EQ(Scroll() != -360, c.scrolls) << c.where;
  }
}

TEST_F(OnStrip, RebuildingTheListKeepsItsScrollPosition) {
  Fill({1001, 1002, 1003, 1001, 1002, 1003});
  bag->OpenList(1, nullptr);
  Drag(OnEntry(), {440});
  ASSERT_FLOAT_EQ(Scroll(), -560);
  // A further general and a second opening rebuild the entries; the 200 scrolled by the drag must
  // survive both.
  bag->AddTower(1001);
  bag->OpenList(1, nullptr);
  EXPECT_FLOAT_EQ(Scroll(), -560);
}

TEST_F(Bag, AnEntryNamesItsGeneralAndWhetherOneStandsAlready) {
  // General 1002 is recorded as standing before the bag is filled, so its entry gets the red mark
  // while 1001 stays green.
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
  // The pressed entry is the second 1001, yet the first one leaves the list: copies are alike, so
  // only the general's id counts. Removing the pressed one would leave 1001, 1002.
  ASSERT_TRUE(Press(Entry(2)));
  EXPECT_EQ(bag->baglist, (Ids{1002, 1001}));
  EXPECT_FALSE(Shown(bag->showinter));
}

TEST_F(Bag, EachOpeningShowsOnePanelAndClosingLeavesTheEnemyPanel) {
  GameObject& enemy = scene.CreateObject("moster");
  GameObject& marker = scene.CreateObject("ischoose", &enemy);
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
  // Close puts away the bag's own panels only. The enemy panel goes when the list is opened next,
  // since one opening replaces another.
  bag->Close();
  EXPECT_TRUE(Shown(bag->mosterinter));
  bag->OpenList(1, nullptr);
  EXPECT_FALSE(Shown(bag->mosterinter));
}

}  // namespace

// A touch low on the screen opens the list and the enemy panel at the top, one higher up at the
// bottom; either way they leave the touched point (and a finger's room) in sight and the round's
// controls free.
TEST_F(OnStrip, ThePanelsDockAwayFromTheTouchAndClearOfTheRoundsControls) {
  Fill({1001});
  const Rect controls = fight->GetComponent<RectTransform>()->WorldRect();
  for (float y : {250.0f, 700.0f, 1200.0f, 1650.0f}) {
    const Vec2 touch{540, y};
    // The finger stays down while both panels open, because OpenList is given no position and the
    // touch has to come from the input.
    scene.input().PointerDown(touch);
    bag->OpenList(1, nullptr);
    // Measured before the enemy panel opens, as that hides the strip.
    const Rect list = Strip();
    bag->OpenList(3, nullptr);
    UiLayout(*canvas->GetComponent<Canvas>());
    const Rect enemy = bag->mosterinter->GetComponent<RectTransform>()->WorldRect();
    for (const Rect& panel : {list, enemy}) {
      EXPECT_TRUE(touch.y + 50 < panel.y || touch.y - 50 > panel.yMax()) << y;
      EXPECT_GT(panel.y, controls.yMax()) << y;
    }
    // Lifted so that the next height begins a new press.
    scene.input().PointerUp(touch);
    Frames(1);
  }
}
