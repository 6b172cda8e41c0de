/*
 * Plays the card draft through its buttons and checks the picks, refreshes, card selection and
 * ownership marks. Opening a draft deals three cards from a copy of the unlocked generals; a take
 * deals the next hand until the picks run out, then the panel closes and the fight button returns.
 * The first take of a new game chooses the leader and later takes go to the bag. A timed pop-in
 * selects the first card, so tests step frames when they need that selection and skip them when
 * they don't.
 */
#include "screens/card_selection.h"

#include <gtest/gtest.h>

#include "battle_screens_fixture.h"
#include "core/game_data.h"
#include "data/card_data.h"
#include "screens/unit_panels.h"

namespace {

using Ids = std::vector<int32_t>;

struct Draft : BattleScreens {
  // The base fixture is constructed first, so its context is already current when this looks up
  // the flags.
  GameData& flags = GameData::GetInstance();
  int32_t Refreshes() { return CardData::GetInstance().GetReshNum(); }
  // Presses the card's take button; pressing the card itself only selects it.
  bool TakeCard(int num) { return Press(*draft->Card(num)->Find("choosebtn")); }
  bool Highlighted(int num) { return CardAt(num).ischoose->activeSelf(); }
  Ref<Label> ShownName() { return draft->mesinter->GetComponent<ShowCard>()->CobmeMessage[2]; }
};

TEST_F(Draft, TheFirstDraftOffersSixteenPicksCountingFifteenDownToZero) {
  // Set beforehand so that the check after the last take proves the draft resumes the game.
  flags.gameisstop = true;
  OpenFirstDraft();
  EXPECT_EQ(Text(draft->Title), "选择主公塔");
  EXPECT_EQ(Text(draft->ReshNumText), "6次");
  EXPECT_TRUE(Shown(draft->bginter));
  EXPECT_FALSE(fight->activeSelf());
  for (int left = 15; left >= 0; --left) {
    ASSERT_TRUE(Shown(draft->showinter)) << left;
    // The label counts the picks left after the one on offer: sixteen picks show 15 first and 0
    // last.
    EXPECT_EQ(Text(draft->numinter), "剩余点将次数：" + std::to_string(left));
    EXPECT_TRUE(flags.gamechoosecard);
    EXPECT_EQ(draft->nowcardlist.size(), 3u);
    // The remainder varies the position: 15 takes card 0, 14 takes card 2 and 13 takes card 1.
    ASSERT_TRUE(TakeCard(left % 3));
    Frames(1);
    if (left == 15) { EXPECT_EQ(Text(draft->Title), "选择普通塔"); }
  }
  // The first take was the leader: fifteen generals reached the bag.
  EXPECT_EQ(bag->baglist.size(), 15u);
  EXPECT_FALSE(Shown(draft->showinter));
  EXPECT_FALSE(Shown(draft->bginter));
  EXPECT_FALSE(Shown(draft->mesinter));
  EXPECT_TRUE(fight->activeSelf());
  EXPECT_FALSE(choose->activeSelf());
  EXPECT_FALSE(flags.gamechoosecard);
  EXPECT_FALSE(flags.gameisstop);
  // Taking cards costs no refreshes.
  EXPECT_EQ(Refreshes(), 6);
}

TEST_F(Draft, ALaterRoundOffersOnePickAndAddsOneRefresh) {
  OpenFirstDraft();
  // One refresh is spent first, so the count goes from 6 to 5 and the later round's extra one
  // visibly brings it back to 6.
  ASSERT_TRUE(Press(*draft->ReshBtn[0]));
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(TakeCard(0));
  ASSERT_EQ(Refreshes(), 5);
  draft->AddChooseNum(1);
  draft->ComeChooseCard();
  EXPECT_EQ(Text(draft->numinter), "剩余点将次数：0");
  EXPECT_EQ(Text(draft->ReshNumText), "6次");
  EXPECT_EQ(Text(draft->Title), "选择普通塔");
  ASSERT_TRUE(TakeCard(1));
  // The leader was chosen in the first draft, so this take goes to the bag: 15 + 1 = 16.
  EXPECT_EQ(bag->baglist.size(), 16u);
  EXPECT_FALSE(Shown(draft->showinter));
  EXPECT_TRUE(fight->activeSelf());
}

TEST_F(Draft, AddingPicksAddsExactlyOneRefresh) {
  for (int32_t num : {1, 3}) {
    // Starting a new game resets both counts; without that, the second pass would build on the
    // first one's totals.
    draft->StartNewGame();
    draft->AddChooseNum(num);
    EXPECT_EQ(draft->choosenum, 15 + num);
    // The extra refresh comes once per call, not per pick, so adding 1 or 3 picks gives 6 either
    // way.
    EXPECT_EQ(Refreshes(), 6) << num;
  }
}

TEST_F(Draft, RefreshesRunOutAndTheRewardGivesThree) {
  OpenFirstDraft();
  const int32_t picks = draft->choosenum;
  for (int used = 1; used <= 6; ++used) {
    ASSERT_TRUE(Press(*draft->ReshBtn[0])) << used;
    EXPECT_EQ(Text(draft->ReshNumText), std::to_string(6 - used) + "次");
    EXPECT_EQ(draft->nowcardlist.size(), 3u);
  }
  EXPECT_EQ(Text(draft->ReshNumText), "0次");
  // With none left the button refuses the press, so the count cannot drop below 0.
  EXPECT_FALSE(Press(*draft->ReshBtn[0]));
  EXPECT_EQ(Refreshes(), 0);
  // A refresh replaces the cards without using up a pick, and the leader is still to be chosen.
  EXPECT_EQ(draft->choosenum, picks);
  EXPECT_EQ(Text(draft->Title), "选择主公塔");
  EXPECT_FALSE(draft->ReshBtn[1]->activeSelf());
  draft->AddReshNum();
  EXPECT_EQ(Text(draft->ReshNumText), "3次");
  EXPECT_TRUE(Press(*draft->ReshBtn[0]));
  EXPECT_EQ(Refreshes(), 2);
}

TEST_F(Draft, ARefreshDealsAgainFromThePoolTakenAtTheDeal) {
  OpenFirstDraft();
  // The pool was copied when the cards were dealt; unlocking changes only the next deal.
  GenerData::GetInstance().unlockgenlist = {1003};
  ASSERT_TRUE(Press(*draft->ReshBtn[0]));
  EXPECT_NE(draft->nowcardlist, (Ids{1003, 1003, 1003}));
  ASSERT_TRUE(TakeCard(0));
  // The take starts a new deal, which copies the changed list, so all three cards are now 1003.
  EXPECT_EQ(draft->nowcardlist, (Ids{1003, 1003, 1003}));
}

TEST_F(Draft, WithOneGeneralUnlockedEveryCardShowsItAndEveryTakeBagsIt) {
  GenerData::GetInstance().unlockgenlist = {1002};
  OpenFirstDraft();
  EXPECT_EQ(draft->nowcardlist, (Ids{1002, 1002, 1002}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Text(CardAt(i).genername), "曹操");
  ASSERT_TRUE(TakeCard(0));  // the leader
  // The leader is not put in the bag, so only the two takes that follow appear there.
  EXPECT_TRUE(bag->baglist.empty());
  ASSERT_TRUE(TakeCard(2));
  ASSERT_TRUE(TakeCard(1));
  EXPECT_EQ(bag->baglist, (Ids{1002, 1002}));
}

TEST_F(Draft, TouchingTheSelectedCardAgainHidesItsDetails) {
  OpenFirstDraft();
  // No frames have run, so the pop-in has not selected card 0 and this press starts from no
  // selection.
  ASSERT_TRUE(Press(*draft->Card(1)));
  EXPECT_TRUE(Highlighted(1));
  EXPECT_TRUE(Shown(draft->mesinter));
  EXPECT_EQ(Text(ShownName()), PeopleData::GetInstance().GetPeopleName(draft->nowcardlist[1]));
  ASSERT_TRUE(Press(*draft->Card(1)));
  EXPECT_FALSE(Highlighted(1));
  EXPECT_FALSE(Shown(draft->mesinter));
  EXPECT_EQ(draft->nowseenum, -1);
  // Selecting another card moves the highlight and keeps the details open; only a second touch on
  // the same card closes them.
  ASSERT_TRUE(Press(*draft->Card(0)));
  ASSERT_TRUE(Press(*draft->Card(2)));
  EXPECT_FALSE(Highlighted(0));
  EXPECT_TRUE(Highlighted(2));
  EXPECT_TRUE(Shown(draft->mesinter));
  EXPECT_EQ(draft->nowseenum, 2);
}

TEST_F(Draft, ThePanelPopsInAndThenShowsTheFirstCard) {
  OpenFirstDraft();
  GameObject& panel = *draft->showinter;
  EXPECT_EQ(panel.localScale(), (Vec3{0, 0, 0}));
  EXPECT_EQ(panel.localPosition(), (Vec3{0, -175, 0}));
  // The first card is still unselected at 20 frames, and the 6 more below, 26 / 60 = 0.43 s in
  // all, carry the pop-in past its end.
  Frames(20);  // 0.33 s
  EXPECT_EQ(draft->nowseenum, -1);
  EXPECT_FALSE(Shown(draft->mesinter));
  Frames(6);
  EXPECT_EQ(panel.localScale(), (Vec3{1, 1, 1}));
  EXPECT_FLOAT_EQ(panel.localPosition().y, 230);
  EXPECT_EQ(draft->nowseenum, 0);
  EXPECT_TRUE(Highlighted(0));
  EXPECT_TRUE(Shown(draft->mesinter));
}

TEST_F(Draft, ATakeDuringThePopInStartsItOverAndSelectsTheFirstCardOnce) {
  OpenFirstDraft();
  // At 0.2 s the pop-in is still under way, so the take has to replace it. If the old one also
  // finished, card 0 could be touched twice, and a second touch deselects.
  Frames(12);
  ASSERT_TRUE(TakeCard(1));
  Frames(30);
  EXPECT_EQ(draft->nowseenum, 0);
  EXPECT_TRUE(Shown(draft->mesinter));
  EXPECT_EQ(draft->showinter->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(Draft, TheLastTakeDuringThePopInLeavesNoDetailsOverTheBattle) {
  OpenFirstDraft();
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(TakeCard(0));
  ASSERT_FALSE(Shown(draft->showinter));
  // Runs longer than a pop-in takes, so one left pending by the takes would have time to open the
  // details over the battle.
  Frames(30);
  EXPECT_FALSE(Shown(draft->mesinter));
  EXPECT_EQ(draft->nowseenum, -1);
}

TEST_F(Draft, SeeingTheMapKeepsTheDraftOpenWithNoCardSelected) {
  OpenFirstDraft();
  Frames(30);
  ASSERT_TRUE(Press(*draft->Card(1)));
  ASSERT_TRUE(Press(*draft->showinter->Find("seemapbtn")));
  EXPECT_FALSE(Shown(draft->showinter));
  EXPECT_FALSE(Shown(draft->mesinter));
  EXPECT_TRUE(Shown(draft->bginter));
  EXPECT_FALSE(Highlighted(1));
  EXPECT_EQ(draft->nowseenum, -1);
  // Looking at the map only hides the panel; the draft still counts as open.
  EXPECT_TRUE(flags.gamechoosecard);
  ASSERT_TRUE(Press(*draft->bginter->Find("returnbtn")));
  EXPECT_TRUE(Shown(draft->showinter));
  EXPECT_FALSE(Shown(draft->mesinter));
  EXPECT_EQ(draft->nowseenum, -1);
}

TEST_F(Draft, ACardSaysWhetherTheGeneralIsOwned) {
  struct Case {
    const char* what;
    Ids inBag;
    int built;
    const char* mark;
    Color color;
  };
  // The bag case puts the general second, so the whole bag must be searched, and the last case
  // uses a bag holding only another general.
  const Case cases[] = {
      {"in the bag", {1002, 1001}, 0, "已拥有", MarkRed()},
      {"built", {}, 1, "已拥有", MarkRed()},
      {"neither", {1002}, 0, "未拥有", MarkBlue()},
  };
  // With a single general in the pool, card 0 is certain to be 1001.
  GenerData::GetInstance().unlockgenlist = {1001};
  for (const Case& c : cases) {
    // Clears the towers an earlier case built, which would otherwise still count as owned.
    CardData::GetInstance().InitGameMessage();
    for (int i = 0; i < c.built; ++i) CardData::GetInstance().AddGener(1001);
    bag->baglist = c.inBag;
    OpenFirstDraft();
    EXPECT_EQ(Text(CardAt(0).ishave), c.mark) << c.what;
    EXPECT_EQ(CardAt(0).ishave->color, c.color) << c.what;
  }
}

TEST_F(Draft, ACardShowsTheShortComboNamesWithTheirCounts) {
  // One built tower puts 1001's two combos at a count of 1, while those of 1002 stay at 0.
  CardData::GetInstance().AddGener(1001);
  GenerData::GetInstance().unlockgenlist = {1001};
  OpenFirstDraft();
  EXPECT_EQ(Text(CardAt(0).camptext), "势力：刘备(1)");
  EXPECT_EQ(Text(CardAt(0).armstext), "兵种：弩兵(1)");
  GenerData::GetInstance().unlockgenlist = {1002};
  ASSERT_TRUE(Press(*draft->ReshBtn[0]));
  // The refresh still deals from the old pool; this take is what brings 1002 onto the cards.
  ASSERT_TRUE(TakeCard(0));
  EXPECT_EQ(Text(CardAt(0).camptext), "势力：曹操(0)");
  EXPECT_EQ(Text(CardAt(0).armstext), "兵种：长矛(0)");
}

}  // namespace
