/*
 * Drives the card draft and the tower bag through the buttons a player would press, on a small
 * level started anew for each test. A round opens the draft; the first card taken is built as the
 * leader, later ones go into the bag, and bag entries are then built on tiles or spent on levels.
 * The fixtures extend one another: the base one presses buttons and taps cells, one adds a general
 * with a shared combo, and one runs text commands and reads the dumped state. Most checks read
 * label texts and panel visibility, so they cover the screens as well as the lists behind them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/game_dump.h"
#include "app/game_operations.h"
#include "app/script_runner.h"
#include "combat/tower_script.h"
#include "core/game_data.h"
#include "data/card_data.h"
#include "engine/ui_elements.h"
#include "progress/gener_data.h"
#include "progress/money_data.h"
#include "screens/card_selection.h"
#include "screens/entry_lists.h"
#include "screens/tower_bag.h"
#include "screens/unit_panels.h"
#include "support/game_fixture.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"
#include "world/game_manage.h"

namespace {

using Ids = std::vector<int32_t>;

// The small level: row 1 holds a build tile (column 0) and the leader tile (column 1); the
// generals are 刘备 (1001) and 曹操 (1002).
struct DraftAndBag : ::testing::Test {
  // Members are destroyed in reverse order, so the game in fx goes before the folder it was
  // started on.
  TempDir dir;
  LevelFiles files;
  std::unique_ptr<GameFixture> fx;

  void SetUp() override {
    // The level files must be on disk before the fixture is constructed on their folder; derived
    // fixtures therefore change files first and call this afterwards.
    WriteLevelFiles(dir, files);
    fx = std::make_unique<GameFixture>(dir.path().string());
    fx->Start();
    fx->FillStamina();
    ASSERT_TRUE(fx->game().manage->StartMap());
  }
  CardSelection& draft() { return *fx->game().cards; }
  TowerBag& bag() { return *fx->game().bag; }
  CreatTower& towers() { return *fx->game().towers; }
  CreatMoster& waves() { return *fx->game().waves; }
  TowerScript& Tower(int row, int col) { return *towers().walllist(row, col)->GetComponent<TowerScript>(); }

  // False for a missing control as well as for a click the button refuses. A control that exists
  // must carry a Button.
  static bool Press(GameObject* control) { return control && control->GetComponent<Button>()->Click(); }
  bool TakeCard(int num) { return Press(draft().Card(num)->Find("choosebtn")); }
  void TakeUntilClosed() {
    // The limit of 20 is above the 16 takes of a first draft, so a draft that never closes fails
    // the check below instead of looping forever.
    for (int i = 0; i < 20 && draft().showinter->activeSelf(); ++i) ASSERT_TRUE(TakeCard(0));
    ASSERT_FALSE(draft().showinter->activeSelf());
  }
  // A tap's world point over the cell.
  void Select(int row, int col) { towers().ClickBuildWall({static_cast<float>(col), 0, -static_cast<float>(row)}); }
  std::string Title() { return bag().actiontitle->GetComponent<Label>()->text(); }
  GameObject& UpButton() { return bag().upbtn->gameObject(); }
};

TEST_F(DraftAndBag, TheFirstTakeBuildsTheLeaderAndTheOthersFillTheBag) {
  waves().NextRound();
  // The counter leaves out the pick now on offer: 15 shown means 16 takes, one for the leader and
  // 15 for the bag.
  EXPECT_EQ(draft().numinter->text(), "剩余点将次数：15");
  EXPECT_EQ(draft().ReshNumText->text(), "6次");
  EXPECT_TRUE(GameData::GetInstance().gamechoosecard);
  // Read before the press, because a take deals new cards over this list.
  const int32_t leader = draft().nowcardlist[1];
  ASSERT_TRUE(TakeCard(1));
  EXPECT_EQ(towers().nowleadernum, leader);
  EXPECT_EQ(Tower(1, 1).nowpeopletower, leader);
  EXPECT_TRUE(bag().baglist.empty());
  EXPECT_EQ(draft().Title->text(), "选择普通塔");
  TakeUntilClosed();
  EXPECT_EQ(bag().baglist.size(), 15u);
  EXPECT_TRUE(waves().fightbtn->activeSelf());
  EXPECT_FALSE(waves().choosecardbtn->activeSelf());
  EXPECT_FALSE(GameData::GetInstance().gamechoosecard);
  EXPECT_FALSE(GameData::GetInstance().gameisstop);
}

TEST_F(DraftAndBag, ACardOfTheBuiltLeaderOrOfABaggedGeneralIsOwned) {
  // A reference to the live roster: with a single general in it, each card dealt afterwards must
  // be that general, whatever the seed.
  std::vector<int32_t>& unlocked = GenerData::GetInstance().unlockgenlist;
  unlocked = {1001};
  waves().NextRound();
  auto mark = [this] { return draft().Card(0)->GetComponent<CardItem>()->ishave->text(); };
  EXPECT_EQ(mark(), "未拥有");
  // Each take deals from the roster as it stands then.
  unlocked = {1002};
  ASSERT_TRUE(TakeCard(0));  // 1001, the leader
  EXPECT_EQ(mark(), "未拥有");
  ASSERT_TRUE(TakeCard(0));  // 1002, into the bag
  EXPECT_EQ(mark(), "已拥有");
  unlocked = {1001};
  ASSERT_TRUE(TakeCard(0));  // 1002 again; 1001 stands on the field but is not in the bag
  // The card now dealt is 1001, which the bag lacks, so the mark can only come from the leader
  // standing on the field.
  EXPECT_EQ(mark(), "已拥有");
  EXPECT_EQ(bag().baglist, (Ids{1002, 1002}));
}

// A third general, of 刘备's faction, whose combo needs two generals for its first level.
struct DraftPreview : DraftAndBag {
  void SetUp() override {
    files.moster += "\n1003,关羽,800,60,20,10,10,150,100,20,20,10,10,250,800,0,0,0";
    // The combo's levels come at 2, 4 and 6 generals and give 10, 20 and 30 percent; the first and
    // third rows below share combo 101.
    files.combattr = JoinLines(CombattrLines({{101, ComboRow{3, {2, 4, 6}, {10, 20, 30}}}}));
    files.cardchoose = JoinLines(CardchooseLines({{101, 201, "1"}, {102, 202, "1"}, {101, 203, "1"}}));
    DraftAndBag::SetUp();
  }
  CardItem& Dealt(int num) { return *draft().Card(num)->GetComponent<CardItem>(); }
  nlohmann::json Preview(int num) { return nlohmann::json::parse(DumpGameState(fx->game()))["draft"]["preview"][num]; }
};

TEST_F(DraftPreview, ACardShowsTheComboLevelItWouldCompleteOrThatItChangesNothing) {
  std::vector<int32_t>& unlocked = GenerData::GetInstance().unlockgenlist;
  unlocked = {1001};
  waves().NextRound();
  EXPECT_EQ(Dealt(0).campchange->text(), "无变化");  // 刘备 alone is one short of 刘备势力's level
  unlocked = {1003};
  ASSERT_TRUE(TakeCard(0));  // 刘备, the leader
  EXPECT_EQ(Dealt(2).campchange->text(), "1级 增伤+10%");
  EXPECT_EQ(Dealt(2).armschange->text(), "无变化");
  EXPECT_EQ(Preview(2)["steps"], nlohmann::json::parse(R"([{"combo":101,"from":0,"to":1}])"));
  EXPECT_EQ(Preview(2)["text"], nlohmann::json::parse(R"(["1级 增伤+10%","无变化",""])"));
  // The preview only computes what would follow: the level itself stays 0 while the card promises
  // 1.
  EXPECT_EQ(CardData::GetInstance().GetOneComboLevel(101), 0);

  unlocked = {1001};
  // Only built towers count towards a combo, so 关羽 in the bag leaves the level at 0 until he is
  // placed at the end of this test.
  ASSERT_TRUE(TakeCard(2));  // 关羽, into the bag: nothing is built, nothing changed
  EXPECT_EQ(CardData::GetInstance().GetOneComboLevel(101), 0);
  // A second 刘备 counts for no combo.
  EXPECT_EQ(Dealt(1).campchange->text(), "无变化");
  EXPECT_EQ(Dealt(1).armschange->text(), "无变化");
  EXPECT_EQ(Preview(1)["steps"], nlohmann::json::array());
  TakeUntilClosed();
  Select(1, 0);
  // 关羽 was the first card bagged, so he is entry 0 however many 刘备 follow.
  ASSERT_TRUE(Press(LiveChild(*bag().towerlist, "0")));  // 关羽 built: what the card promised
  EXPECT_EQ(CardData::GetInstance().GetOneComboLevel(101), 1);
}

TEST_F(DraftAndBag, AfterTheFirstRoundEachDraftOffersOnePickAndOneMoreRefresh) {
  waves().NextRound();
  // Spends one refresh, 6 to 5; the next draft adds one, which is why 6 is expected again below.
  ASSERT_TRUE(Press(draft().ReshBtn[0].get()));
  TakeUntilClosed();
  waves().StartOutMoster();
  for (int i = 0; i < 60 * 60 && !waves().choosecardbtn->activeSelf(); ++i) fx->Frames(1);
  ASSERT_TRUE(waves().choosecardbtn->activeSelf());
  waves().NextRound();
  EXPECT_TRUE(draft().showinter->activeSelf());
  // Zero left besides the one on offer: a single take closes this draft and brings the bag from 15
  // to 16.
  EXPECT_EQ(draft().numinter->text(), "剩余点将次数：0");
  EXPECT_EQ(draft().ReshNumText->text(), "6次");
  ASSERT_TRUE(TakeCard(2));
  EXPECT_EQ(bag().baglist.size(), 16u);
  EXPECT_FALSE(draft().showinter->activeSelf());
}

TEST_F(DraftAndBag, AnEmptyTileOpensTheBagAndAnEntryIsBuiltThere) {
  waves().NextRound();
  TakeUntilClosed();
  Select(1, 0);
  ASSERT_TRUE(bag().showinter->activeSelf());
  // Kept before the press, since building removes the entry from the bag.
  const int32_t first = bag().baglist[0];
  ASSERT_TRUE(Press(LiveChild(*bag().towerlist, "0")));
  EXPECT_EQ(Tower(1, 0).nowpeopletower, first);
  EXPECT_EQ(bag().baglist.size(), 14u);
  EXPECT_FALSE(bag().showinter->activeSelf());
  EXPECT_FALSE(towers().HasChoose());
  Select(1, 0);
  EXPECT_TRUE(bag().actioninter->activeSelf());
  EXPECT_FALSE(bag().showinter->activeSelf());
  // A second tap on the same built tile closes its panel again.
  Select(1, 0);
  EXPECT_FALSE(bag().actioninter->activeSelf());
}

TEST_F(DraftAndBag, LevelsArePaidWithCopiesFromTheBag) {
  waves().NextRound();
  TakeUntilClosed();
  // Sets the bag directly: one copy is built, the other pays for level 2. Going from level 2 to 3
  // costs two copies.
  bag().baglist = {1002, 1002};
  Select(1, 0);
  ASSERT_TRUE(Press(LiveChild(*bag().towerlist, "0")));
  Select(1, 0);
  EXPECT_EQ(Title(), "曹操 LV.1");
  EXPECT_EQ(bag().hasmessage->text(), "1");
  EXPECT_EQ(bag().hasmessage->color, MarkBlue());
  EXPECT_EQ(bag().needmessage->text(), "1");
  EXPECT_TRUE(bag().delbtn->activeSelf());
  ASSERT_TRUE(Press(&UpButton()));
  EXPECT_EQ(Tower(1, 0).nowlevel, 2);
  EXPECT_TRUE(bag().baglist.empty());
  EXPECT_EQ(Title(), "曹操 LV.2");
  EXPECT_EQ(bag().hasmessage->text(), "0");
  EXPECT_EQ(bag().hasmessage->color, MarkRed());
  EXPECT_EQ(bag().needmessage->text(), "2");
  EXPECT_FALSE(Press(&UpButton()));
  EXPECT_EQ(bag().towerattrnumshow[0]->text(), std::to_string(Tower(1, 0).finalattr[Attr::Health]));

  bag().baglist = {1002, 1001, 1002};
  // The list was replaced behind the panel's back, so the panel is opened again to count the
  // copies anew.
  bag().OpenList(2, towers().walllist(1, 0).get());
  EXPECT_EQ(bag().hasmessage->text(), "2");
  ASSERT_TRUE(Press(&UpButton()));
  // Copies are taken by general, not by position: the 1001 between the two 1002 stays.
  EXPECT_EQ(bag().baglist, (Ids{1001}));
  EXPECT_EQ(Title(), "曹操 LV.3");
  // Level 3 is the last, so the button disappears.
  EXPECT_FALSE(UpButton().activeSelf());

  // The details show the tower's final values: level 3 doubles 曹操's 700 health.
  ASSERT_TRUE(Press(bag().actioninter->Find("detailbtn")));
  EXPECT_TRUE(bag().showsp->showinter->activeSelf());
  EXPECT_EQ(bag().showsp->AttrMessage[0]->text(), "1400");
}

TEST_F(DraftAndBag, TheLeaderCannotBeDeletedAndADeletedTowerLeavesTheBagAsItWas) {
  waves().NextRound();
  TakeUntilClosed();
  bag().baglist = {towers().nowleadernum, 1002};
  Select(1, 1);
  ASSERT_TRUE(bag().actioninter->activeSelf());
  EXPECT_FALSE(bag().delbtn->activeSelf());
  ASSERT_TRUE(Press(&UpButton()));
  // The leader levels up like other towers, paying with its own copy and leaving 1002.
  EXPECT_EQ(bag().baglist, (Ids{1002}));
  Select(1, 0);
  ASSERT_TRUE(Press(LiveChild(*bag().towerlist, "0")));
  Select(1, 0);
  ASSERT_TRUE(Press(bag().delbtn.get()));
  EXPECT_EQ(Tower(1, 0).nowpeopletower, 0);
  // Building used up the 1002 and deleting does not give it back.
  EXPECT_TRUE(bag().baglist.empty());
  EXPECT_FALSE(bag().actioninter->activeSelf());
}

struct DraftScript : DraftAndBag {
  std::ostringstream out, err;
  int Run(const std::string& text) {
    // Each call makes a new runner on the same scene, so the game carries on from one script to
    // the next.
    ScriptRunner runner(fx->scene(), 1.0f / 60.0f, out);
    ConnectScriptRunner(runner, fx->game(), 1.0f / 60.0f);
    return runner.Run(text, "test.txt", err);
  }
  nlohmann::json LastDump() {
    // The output piles up over several runs, so only its last line, the newest dump, is parsed.
    std::istringstream lines(out.str());
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    return nlohmann::json::parse(last);
  }
};

TEST_F(DraftScript, TheDraftAndTheBagAreDrivenByTheirButtonsAndDumped) {
  ASSERT_EQ(Run("call NextRound\ncall ChooseCard 0\ncall ReshCardRange\ncall ChooseCard 2\ndump\n"), 0) << err.str();
  const nlohmann::json d = LastDump();
  // Two takes bring the counter from 15 to 13, and one refresh brings 6 to 5. The first take was
  // the leader, so the bag holds one card.
  EXPECT_EQ(d["draft"]["picks"], 13);
  EXPECT_EQ(d["draft"]["refreshes"], 5);
  EXPECT_EQ(d["draft"]["leader"], false);
  EXPECT_EQ(d["draft"]["title"], "选择普通塔");
  EXPECT_EQ(d["draft"]["open"], true);
  EXPECT_EQ(d["draft"]["cards"].size(), 3u);
  EXPECT_EQ(d["bag"]["list"].size(), 1u);
  EXPECT_EQ(d["bag"]["listshown"], false);
  ASSERT_EQ(Run("call SeeMap\ncall ReturnChoose\ncall AddReshNum\ndump\n"), 0) << err.str();
  // AddReshNum adds three to the five left.
  EXPECT_EQ(LastDump()["draft"]["refreshes"], 8);
  EXPECT_EQ(LastDump()["draft"]["shown"], true);
}

TEST_F(DraftScript, ControlsThatCannotBePressedStopTheScript) {
  struct Case {
    std::string script, message;
  };
  const Case cases[] = {
      {"call ChooseCard 0\n", "test.txt:1: call ChooseCard failed: no card 0 on offer"},
      {"call LevelUp\n", "test.txt:1: call LevelUp failed: the level-up button is hidden"},
      {"call CreatTower 0\n", "test.txt:1: call CreatTower failed: there is no bag entry 0"},
      {"call NextRound\ncall ShowGenMes 3\n", "test.txt:2: call ShowGenMes failed: no card 3 on offer"},
      {"call SeeMap\ncall SeeMap\n", "test.txt:2: call SeeMap failed: the see-map button is hidden"},
      {"call DelTower 1\n", "test.txt:1: call DelTower failed: takes no arguments"},
  };
  // The cases share one game, so their order matters: the first needs the draft still closed, and
  // the SeeMap case relies on the draft opened by the case before it.
  for (const Case& c : cases) {
    err.str("");
    EXPECT_EQ(Run(c.script), 2) << c.script;
    EXPECT_EQ(err.str(), c.message + "\n");
  }
}

}  // namespace
