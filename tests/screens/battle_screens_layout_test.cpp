/*
 * Checks the built draft and bag screens as a whole: that their references are wired, that what
 * they show stays on the portrait canvas with text inside its box, and that the three cards stand
 * apart within their panel. The tests build on the shared battle fixture, whose screens exist
 * before each test body, while cards and bag entries appear only after a draft opens or a tower is
 * added.
 */
#include <gtest/gtest.h>

#include "battle_screens_fixture.h"
#include "combat/moster_script.h"
#include "screens/unit_panels.h"

namespace {

struct Layout : BattleScreens {
  // Every panel of both screens open at once, filled with real values.
  void OpenEverything() {
    OpenFirstDraft();
    // Half a second lets the pop-in finish and select the first card, which opens the draft's
    // details panel too.
    Frames(30);
    for (int32_t id : {1001, 1002, 1003, 1001}) bag->AddTower(id);
    bag->OpenList(1, nullptr);
    bag->actioninter->SetActive(true);
    // The panel is filled from row 1 of the fixture's people table, so its labels are measured
    // with real numbers.
    bag->mosterinter->GetComponent<ShowMosterMes>()->ReshActionInter(1, PeopleData::GetInstance().GetPeopleAttr(1));
    bag->showsp->ComShowTowerMes(1002, PeopleData::GetInstance().GetPeopleAttr(1002));
  }
};

TEST_F(Layout, EveryReferenceOfTheScreensIsWired) {
  for (const Ref<GameObject>& r : {draft->cardlistinter, draft->showinter, draft->fightbtn, draft->choosebtn,
                                   draft->ReshBtn[0], draft->ReshBtn[1], draft->bginter, draft->mesinter})
    EXPECT_TRUE(r);
  EXPECT_TRUE(draft->numinter && draft->Title && draft->ReshNumText && draft->bagsp);
  EXPECT_TRUE(draft->carditem);
  for (const Ref<GameObject>& r :
       {bag->towerlist, bag->showinter, bag->actioninter, bag->actiontitle, bag->delbtn, bag->mosterinter})
    EXPECT_TRUE(r);
  EXPECT_TRUE(bag->hasmessage && bag->needmessage && bag->upbtn && bag->showsp && bag->creattowsp);
  EXPECT_TRUE(bag->toweritem);
  for (const auto& l : bag->towerattrnumshow) EXPECT_TRUE(l);
  // Both details panels share the GenerMesPanel base, so one loop checks the draft's and the bag's
  // alike.
  for (GenerMesPanel* p : {static_cast<GenerMesPanel*>(draft->mesinter->GetComponent<ShowCard>()),
                           static_cast<GenerMesPanel*>(bag->showsp.get())}) {
    EXPECT_TRUE(p->showinter && p->head && p->skill);
    for (const auto& l : p->CobmeMessage) EXPECT_TRUE(l);
    for (const auto& l : p->AttrMessage) EXPECT_TRUE(l);
  }
  for (const auto& l : bag->mosterinter->GetComponent<ShowMosterMes>()->mostermestext) EXPECT_TRUE(l);
  // Cards can be checked only once a draft has dealt them, so this follows the checks on the
  // static panels.
  OpenFirstDraft();
  for (int i = 0; i < 3; ++i) {
    const CardItem& card = CardAt(i);
    EXPECT_TRUE(card.genername && card.camptext && card.armstext && card.ishave && card.ischoose && card.cardselsp);
  }
  bag->AddTower(1001);
  EXPECT_TRUE(Entry(0).GetComponent<TowerItem>()->ishave);
}

TEST_F(Layout, EverythingShownFitsThePortraitCanvasAndEveryTextFitsItsBox) {
  OpenEverything();
  const Rect screen = canvas->GetComponent<Canvas>()->LocalRect();
  int visited = 0;
  ForEachVisible(*canvas->GetComponent<Canvas>(), [&](GameObject& object, const Rect& r) {
    ++visited;
    // Half a unit of slack on each side absorbs rounding in the layout.
    EXPECT_GE(r.x, screen.x - 0.5f) << object.name;
    EXPECT_LE(r.xMax(), screen.xMax() + 0.5f) << object.name;
    EXPECT_GE(r.y, screen.y - 0.5f) << object.name;
    EXPECT_LE(r.yMax(), screen.yMax() + 0.5f) << object.name;
    if (auto* label = object.GetComponent<Label>()) {
      EXPECT_LE(TextWidth(*label), r.w) << object.name << ": " << label->text();
      EXPECT_GE(label->fontSize, 32) << object.name;
      EXPECT_LE(label->fontSize, 48) << object.name;
    }
  });
  // Guards against a pass in which few or no objects were visited and the checks above hardly ran.
  EXPECT_GT(visited, 100);
}

TEST_F(Layout, TheCardsStandSideBySideInsideTheDraftPanel) {
  OpenFirstDraft();
  // The panel grows from scale 0, so the card sizes below hold only after the pop-in has ended.
  Frames(30);
  UiLayout(*canvas->GetComponent<Canvas>());
  const Rect panel = draft->showinter->GetComponent<RectTransform>()->WorldRect();
  // Starts at the panel's left edge and then follows each card's right edge, so the strict
  // comparison demands a gap before every card.
  float right = panel.x;
  for (int i = 0; i < 3; ++i) {
    const Rect card = draft->Card(i)->GetComponent<RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(card.w, 300);
    EXPECT_FLOAT_EQ(card.h, 480);
    EXPECT_GT(card.x, right) << i;
    EXPECT_LE(card.xMax(), panel.xMax()) << i;
    right = card.xMax();
    // Its lines run down the card without touching each other, and all above the take button.
    float above = card.yMax();
    // The names are listed from top to bottom. With y growing upwards, each line's top must not
    // pass the bottom of the one before it.
    for (const char* line : {"genername", "camptext", "campchange", "armstext", "armschange", "otherchange", "ishave",
                             "choosebtn"}) {
      const Rect r = draft->Card(i)->Find(line)->GetComponent<RectTransform>()->WorldRect();
      EXPECT_LE(r.yMax(), above) << line;
      EXPECT_GE(r.x, card.x) << line;
      EXPECT_LE(r.xMax(), card.xMax()) << line;
      above = r.y;
    }
    // After the loop this is the bottom of the take button, the lowest item.
    EXPECT_GE(above, card.y);
  }
}

}  // namespace
