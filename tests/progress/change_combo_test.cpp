/*
 * Drives the strip of combos and its description panel through towers added and removed, taps and
 * drags. AddTower and DelTower update two parallel lists, idlist and levellist, and the strip's
 * child objects are rebuilt from them, named by their index. The tests then read the lists, the
 * child objects or the panel's ComboMes. A replaced entry can stay among the children, marked as
 * destroyed, until a frame has run, and pointer input is likewise followed by a Frame before its
 * effect is read.
 */
#include "progress/change_combo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/card_data.h"
#include "engine/context.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "progress/combo_mes.h"
#include "screens/progress_screens.h"
#include "support/card_tables.h"
#include "support/temp_dir.h"

namespace {

using Order = std::vector<std::pair<int32_t, int32_t>>;

// 101 has three levels (1, 2, 3 generals), 102 two (1, 3), 103 one (1), 104 three (2, 3, 4); every
// troop combo is out of reach.
enum : int32_t {
  // The ids run on from 1001 to 1006 in the order of the general rows passed to LoadCardTables, so
  // a row and its name here have to move together.
  kShu = 1001,  // 101, 201
  kWei,         // 102, 202
  kWu,          // 103, 203
  kYuanA,       // 104, 204
  kYuanB,       // 104, 205
  kShuDancer,   // 101, 206
};

// The combo strip and its description panel on a 1080 x 1920 canvas, where a canvas unit is a
// screen pixel.
struct ComboStrip : ::testing::Test {
  // Members are built in this order and torn down in reverse: the scene takes its time from the
  // context, so it has to come after it and go before it.
  TempDir dir;
  Context context;
  ContextScope scope{context};
  Scene scene{context.time()};
  ChangeCombo* combo = nullptr;

  ComboStrip() {
    context.SetDataRoot(dir.path());
    // A combo row holds its number of levels, the generals each level needs and the effect values.
    // Combo 102 has two levels, so its third need, 9, does not appear in the texts, which read
    // 1|3.
    LoadCardTables(dir,
                   {{101, {3, {1, 2, 3}, {10, 20, 30}}},
                    {102, {2, {1, 3, 9}, {10, 20, 30}}},
                    {103, {1, {1, 9, 9}, {10, 20, 30}}},
                    {104, {3, {2, 3, 4}, {150, 250, 350}}}},
                   {{101, 201}, {102, 202}, {103, 203}, {104, 204}, {104, 205}, {101, 206}});
    scene.Build([&] {
      GameObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      combo = &BuildComboStrip(canvas);
      BuildComboDescription(canvas, *combo);
    });
  }

  Order Strip() const {
    Order order;
    for (size_t i = 0; i < combo->idlist.size(); ++i) order.emplace_back(combo->idlist[i], combo->levellist[i]);
    return order;
  }
  // Entry i of the strip: the one a rebuild in this frame made, not the one it replaced.
  GameObject* Entry(size_t i) const {
    for (auto& child : combo->combolist->children())
      if (!child->IsDestroyed() && child->name == std::to_string(i)) return child.get();
    return nullptr;
  }
  // Looks up the position in idlist and takes the entry of that index, so the strip must have been
  // rebuilt since the list last changed. It returns a reference and therefore throws when the
  // combo is absent.
  ComboMessage& EntryOf(int32_t comboid) const {
    for (size_t i = 0; i < combo->idlist.size(); ++i)
      if (combo->idlist[i] == comboid) return *Entry(i)->GetComponent<ComboMessage>();
    throw std::runtime_error("combo " + std::to_string(comboid) + " is not in the strip");
  }
  size_t LiveEntries() const {
    size_t n = 0;
    for (auto& child : combo->combolist->children()) n += child->IsDestroyed() ? 0 : 1;
    return n;
  }
  void Frame() { scene.Step(1.0f / 60.0f); }
  ComboMes& Mes() const { return *combo->combomesinter->GetComponent<ComboMes>(); }
};

// An empty reference counts as not shown. Only the object's own switch is read, so something
// inside a hidden parent can still count as shown.
template <class T>
bool Shown(const Ref<T>& ref) {
  return ref && ref->gameObject().activeSelf();
}
bool Shown(const Ref<GameObject>& ref) { return ref && ref->activeSelf(); }

Color Red() { return Color::FromBytes(230, 40, 30); }

}  // namespace

TEST_F(ComboStrip, BuildsKeepTheStripInDescendingOrderOfLevelNewestChangeFirst) {
  // Within one level the latest change stands in front. kYuanA brings 104 to one general of the
  // two it needs, so it enters at level 0 among the troop combos; kYuanB raises it to level 1,
  // which moves it past them to the very front.
  const struct {
    int32_t general;
    bool changed;
    Order order;
  } steps[] = {
      {kShu, true, {{101, 1}, {201, 0}}},
      {kShu, false, {{101, 1}, {201, 0}}},
      {kWei, true, {{102, 1}, {101, 1}, {202, 0}, {201, 0}}},
      {kWu, true, {{103, 1}, {102, 1}, {101, 1}, {203, 0}, {202, 0}, {201, 0}}},
      {kYuanA, true, {{103, 1}, {102, 1}, {101, 1}, {204, 0}, {104, 0}, {203, 0}, {202, 0}, {201, 0}}},
      {kYuanB, true, {{104, 1}, {103, 1}, {102, 1}, {101, 1}, {205, 0}, {204, 0}, {203, 0}, {202, 0}, {201, 0}}},
  };
  EXPECT_FALSE(Shown(combo->showinter));
  for (const auto& step : steps) {
    EXPECT_EQ(combo->AddTower(step.general), step.changed) << step.general;
    EXPECT_EQ(Strip(), step.order) << "after " << step.general;
    // Checked before the frame runs, so the replaced entries must already be marked as destroyed
    // by now.
    EXPECT_EQ(LiveEntries(), step.order.size());
    EXPECT_TRUE(Shown(combo->showinter));
    Frame();
  }
}

TEST_F(ComboStrip, ASecondTowerOfAGeneralInPlayLeavesTheStripAsItWas) {
  combo->AddTower(kShu);
  Frame();
  GameObject* first = Entry(0);
  EXPECT_FALSE(combo->AddTower(kShu));
  Frame();
  EXPECT_EQ(Entry(0), first) << "no rebuild";
  // The towers are counted, but combos go by different generals: two of kShu do not bring 101 to
  // level 2.
  EXPECT_EQ(CardData::GetInstance().GetGenNum(kShu), 2);
}

TEST_F(ComboStrip, TakingBackTheLastGeneralOfAComboKeepsItsEntryWithItsBodyHidden) {
  combo->AddTower(kShu);
  combo->AddTower(kShuDancer);
  ASSERT_EQ(Strip(), (Order{{101, 2}, {206, 0}, {201, 0}}));
  combo->DelTower(kShuDancer);
  // 101 falls back from two generals to one. 206 has no general left, so its body is hidden, while
  // 201 is also at level 0 but still has kShu and stays visible.
  EXPECT_EQ(Strip(), (Order{{101, 1}, {206, 0}, {201, 0}}));
  EXPECT_FALSE(Shown(EntryOf(206).ShowInter));
  EXPECT_TRUE(Shown(EntryOf(201).ShowInter));
  EXPECT_TRUE(Shown(EntryOf(101).ShowInter));
}

TEST_F(ComboStrip, OnlyMoreThanSixEntriesGiveTheStripRoomToScroll) {
  // Entries stand two to a column. Three columns fit, so the limit equals the start position,
  // -330; 7 and 8 share the fourth column, and 9 opens a fifth, which moves the limit by another
  // 260.
  const struct {
    size_t entries;
    float maxright;
  } cases[] = {{1, -330}, {6, -330}, {7, -412}, {8, -412}, {9, -672}};
  for (const auto& c : cases) {
    combo->idlist.assign(CardData::kComboIds.begin(), CardData::kComboIds.begin() + static_cast<long>(c.entries));
    combo->levellist.assign(c.entries, 0);
    combo->SetList();
    EXPECT_FLOAT_EQ(combo->maxright, c.maxright) << c.entries << " entries";
    Frame();
  }
}

TEST_F(ComboStrip, ADragOnTheStripsBandScrollsTwiceItsStepsOfMoreThanTwentyPixels) {
  combo->idlist.assign(CardData::kComboIds.begin(), CardData::kComboIds.begin() + 8);
  combo->levellist.assign(8, 0);
  // The lists were filled directly and not through AddTower, so the strip has to be shown by hand
  // before it can be touched.
  combo->showinter->SetActive(true);
  combo->SetList();
  Frame();
  Input& input = scene.input();
  const float band = 1920 - 30;  // the labels' line above the two rows of entries
  auto x = [&] { return combo->combolist->localPosition().x; };
  input.PointerDown({600, band});
  Frame();
  EXPECT_TRUE(combo->isdrag);
  input.PointerMove({580, band});
  Frame();
  EXPECT_FLOAT_EQ(x(), -330) << "20 pixels are not a step";
  // The move of 20 pixels did not shift the reference point: this step counts from 600, so it is
  // 21 pixels and scrolls 42, from -330 to -372.
  input.PointerMove({579, band});
  Frame();
  EXPECT_FLOAT_EQ(x(), -372);
  input.PointerMove({600, band});
  Frame();
  EXPECT_FLOAT_EQ(x(), -330) << "held at the left limit";
  // A step of 100 pixels asks for 200, from -330 to -530, and is stopped at the limit for eight
  // entries, -412.
  input.PointerMove({500, band});
  Frame();
  EXPECT_FLOAT_EQ(x(), -412) << "held at the right limit";
  input.PointerUp({500, band});
  Frame();
  EXPECT_FALSE(combo->isdrag);
}

TEST_F(ComboStrip, APressOnAnEntryIsTheEntrysAndAShortStripDoesNotMove) {
  combo->AddTower(kShu);
  Frame();
  Input& input = scene.input();
  const Vec2 firstEntry{130, 1920 - 60 - 32};
  input.PointerDown(firstEntry);
  Frame();
  EXPECT_FALSE(combo->isdrag);
  input.PointerUp(firstEntry);
  Frame();
  ASSERT_TRUE(combo->combomesinter->activeSelf()) << "the tap on the entry opened its description";
  combo->combomesinter->SetActive(false);
  const Vec2 pastTheEntries{600, firstEntry.y};
  input.PointerDown(pastTheEntries);
  Frame();
  EXPECT_TRUE(combo->isdrag);
  // The drag has begun, but with two entries both limits are -330, so even 500 pixels move
  // nothing.
  input.PointerMove({100, pastTheEntries.y});
  Frame();
  EXPECT_FLOAT_EQ(combo->combolist->localPosition().x, -330);
}

TEST_F(ComboStrip, EntriesShowTheRequirementsOfTheirLevelsOrTheCountAgainstTheFirst) {
  combo->AddTower(kShu);
  combo->AddTower(kWei);
  combo->AddTower(kWu);
  ComboMessage& three = EntryOf(101);
  ComboMessage& two = EntryOf(102);
  ComboMessage& one = EntryOf(103);
  ComboMessage& zero = EntryOf(201);
  EXPECT_EQ(one.combotext->text(), "孙坚势力:");
  auto x = [](const ComboMessage& e, size_t k) { return e.numcolor[k]->gameObject().localPosition().x; };
  // Numbers start further right when there are fewer of them: 52 for a single one and 25 for two,
  // compared with three.
  EXPECT_FLOAT_EQ(x(one, 0) - x(three, 0), 52);
  EXPECT_FALSE(Shown(one.numcolor[1]));
  EXPECT_FALSE(Shown(one.numcolor[2]));
  EXPECT_FLOAT_EQ(x(two, 0) - x(three, 0), 25);
  EXPECT_FLOAT_EQ(x(two, 1) - x(three, 1), 25);
  EXPECT_FALSE(Shown(two.numcolor[2]));
  EXPECT_EQ(two.numcolor[0]->text() + "," + two.numcolor[1]->text(), "1,3");
  EXPECT_EQ(three.numcolor[0]->text() + "," + three.numcolor[1]->text() + "," + three.numcolor[2]->text(), "1,2,3");
  EXPECT_TRUE(Shown(three.lvinter1));
  EXPECT_FALSE(Shown(three.lvinter0));
  // 101 is at level 1, so its first requirement is red and the two still to be reached are white.
  EXPECT_EQ(three.numcolor[0]->color, Red());
  EXPECT_EQ(three.numcolor[1]->color, Color::White());
  EXPECT_EQ(three.numcolor[2]->color, Color::White());
  EXPECT_TRUE(Shown(zero.lvinter0));
  EXPECT_FALSE(Shown(zero.lvinter1));
  // At level 0 the entry shows generals in play against the need of the first level, here one of
  // 9.
  EXPECT_EQ(zero.lvinternum1[0]->text() + "/" + zero.lvinternum1[1]->text(), "1/9");
  EXPECT_EQ(three.combopic->sprite(), "Texture/comboicon/combo101");
}

TEST_F(ComboStrip, TouchingAnEntryDescribesItsComboLevelByLevel) {
  combo->AddTower(kWei);
  ASSERT_EQ(combo->idlist.front(), 102);
  ASSERT_TRUE(Entry(0)->Find("ShowInter")->GetComponent<Button>()->Click());
  ComboMes& mes = Mes();
  EXPECT_TRUE(Shown(combo->combomesinter));
  EXPECT_TRUE(Shown(mes.oneshowinter));
  EXPECT_FALSE(Shown(mes.allshowinter));
  EXPECT_EQ(mes.comboname->text(), "曹操势力");
  EXPECT_EQ(mes.combohead->sprite(), "Texture/comboicon/combo102");
  // Each level adds its need, its effect and two line breaks, the last level included. Combo 102
  // has two levels, so its third value, 30, is left out.
  EXPECT_EQ(mes.combomes->text(), "(1)魏国武将受到伤害时反弹10%伤害\r\n\r\n(3)魏国武将受到伤害时反弹20%伤害\r\n\r\n");
}

TEST_F(ComboStrip, TheAllCombosViewListsEveryComboWithItsRequirementsAndScrollsWithinItsLimits) {
  ASSERT_TRUE(combo->gameObject().Find("allcombobtn")->GetComponent<Button>()->Click());
  ComboMes& mes = Mes();
  EXPECT_TRUE(Shown(mes.allshowinter));
  EXPECT_FALSE(Shown(mes.oneshowinter));
  EXPECT_EQ(mes.comnum, 23);
  EXPECT_EQ(mes.allcomlist->localPosition(), (Vec3{17, -140, 0}));
  EXPECT_FLOAT_EQ(mes.max, 4244);
  auto row = [&](int i) { return mes.allcomlist->Find(std::to_string(i))->GetComponent<MesItem>(); };
  EXPECT_EQ(row(0)->CobmeMessage[0]->text(), "刘备势力");
  EXPECT_EQ(row(0)->CobmeMessage[1]->text(), "1|2|3");
  EXPECT_EQ(row(0)->CobmeMessage[2]->text(), "蜀国武将伤害提升10%|20%|30%");
  EXPECT_EQ(row(1)->CobmeMessage[1]->text(), "1|3");
  EXPECT_EQ(row(2)->CobmeMessage[1]->text(), "1");
  EXPECT_EQ(row(3)->CobmeMessage[2]->text(), "所有友军每秒出闪速度提升1.5%|2.5%");
  EXPECT_EQ(row(22)->head->sprite(), "Texture/comboicon/combo213");
  Frame();
  Input& input = scene.input();
  input.PointerDown({540, 900});
  Frame();
  // The list also moves by twice the step: 30 pixels up take it from -140 to -80.
  input.PointerMove({540, 930});
  Frame();
  EXPECT_FLOAT_EQ(mes.allcomlist->localPosition().y, -80);
  input.PointerMove({540, 800});
  Frame();
  EXPECT_FLOAT_EQ(mes.allcomlist->localPosition().y, -140) << "held at the top";
  // This step brings the list from -140 to 2060 only. The next one, 2000 pixels more, would reach
  // 6060 and meets the limit.
  input.PointerMove({540, 1900});
  Frame();
  input.PointerMove({540, 3900});
  Frame();
  EXPECT_FLOAT_EQ(mes.allcomlist->localPosition().y, 4244) << "held at the bottom";
}

TEST_F(ComboStrip, ALevelStartEmptiesAndHidesTheStrip) {
  combo->AddTower(kShu);
  combo->InitInter();
  EXPECT_TRUE(combo->idlist.empty());
  EXPECT_TRUE(combo->levellist.empty());
  EXPECT_FALSE(Shown(combo->showinter));
  EXPECT_EQ(LiveEntries(), 2u) << "the old entries wait for the next rebuild";
  // Unlike InitInter, this removes the entries and resets the count of generals. With the count
  // left at 1, the AddTower below would see a second kShu and return false.
  combo->StartNewGame();
  EXPECT_EQ(LiveEntries(), 0u);
  EXPECT_EQ(CardData::GetInstance().GetGenNum(kShu), 0);
  EXPECT_TRUE(combo->AddTower(kShu));
}
