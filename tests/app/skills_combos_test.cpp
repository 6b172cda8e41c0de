/*
 * Plays the generals' combos and charged skills in a complete game built from small card tables,
 * and checks the outcome in the JSON dump of the game's state and on the towers themselves. Each
 * test begins with Launch, which writes the tables, replaces any earlier game and brings the level
 * live; the other helpers need that game. Actions go straight to the world objects or as script
 * text through Run, where 0 means success and 2 a refused command. A cell must be selected before
 * BuildTower or DelTower, while the leader goes to its own tile.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_dump.h"
#include "app/game_operations.h"
#include "app/input_commands.h"
#include "app/script_runner.h"
#include "combat/tower_script.h"
#include "combat/tower_skill.h"
#include "core/game_data.h"
#include "data/card_data.h"
#include "engine/camera.h"
#include "progress/change_combo.h"
#include "progress/money_data.h"
#include "support/card_tables.h"
#include "support/game_fixture.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"
#include "world/game_manage.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int32_t kLiu = 1001;  // 刘备: 800 health
constexpr int32_t kCao = 1002;  // 曹操: 700 health
// Fixed because the stamina test compares a stored time with it as text.
const DateTime kNow = DateTime::FromCivil(2026, 12, 23, 10, 0, 0);

// The whole game on a level of twelve columns: build tiles along row 1, the leader tile at row 2,
// column 1. The combos and generals are the test's; the draft is closed once the level is live.
struct SkillsCombos : ::testing::Test {
  // Declared before the game, so it is destroyed after it and the level files outlive their
  // reader.
  TempDir dir;
  LevelFiles files;
  std::unique_ptr<GameFixture> fx;
  std::ostringstream out, err;

  void Launch(const std::map<int32_t, ComboRow>& combos, const std::vector<GeneralRow>& generals) {
    files.map =
        "head,0,1,2,3,4,5,6,7,8,9,10,11\n"
        "r0,1,3,3,3,3,3,3,3,3,3,3,3\n"
        "r1,5,5,5,5,5,5,5,5,5,5,5,3\n"
        "r2,5,6,5,4,4,4,4,4,4,4,4,3\n"
        "r3,4,4,4,4,4,4,4,4,4,4,4,2";
    files.combattr = JoinLines(CombattrLines(combos));
    files.cardchoose = JoinLines(CardchooseLines(generals));
    WriteLevelFiles(dir, files);
    fx.reset();  // one game at a time: each holds the current context while it lives
    fx = std::make_unique<GameFixture>(dir.path().string());
    // Put in before Start, so that the starting game already reads the fixed time.
    fx->context().SetClock(std::make_unique<ManualClock>(kNow));
    fx->Start(1080, 1920);
    MoneyData::GetInstance().SetPowerNum(50);
    ASSERT_TRUE(fx->game().manage->StartMap());
    GameData::GetInstance().gamechoosecard = false;
    fx->Frames(1);
  }

  CreatTower& towers() { return *fx->game().towers; }
  CreatMoster& waves() { return *fx->game().waves; }
  // The pointers are followed unchecked here and in SkillAt, so the cell must be one that holds a
  // tile.
  TowerScript& TowerAt(int row, int col) { return *towers().walllist(row, col)->GetComponent<TowerScript>(); }
  TowerSkill& SkillAt(int row, int col) { return *towers().walllist(row, col)->GetComponent<TowerSkill>(); }
  ChangeCombo& strip() { return *fx->scene().FindObjectOfType<ChangeCombo>(); }
  nlohmann::json Dump() { return nlohmann::json::parse(DumpGameState(fx->game())); }
  nlohmann::json SkillDump(int row, int col) {
    // Kept in a named variable: looping over Dump()["towers"] directly would leave the loop with a
    // reference into a temporary already destroyed.
    const nlohmann::json dump = Dump();
    for (const auto& tower : dump["towers"])
      if (tower["row"] == row && tower["col"] == col) return tower["skill"];
    // A cell without a tower in the dump gives JSON null, which fails a comparison instead of
    // stopping the test.
    return nullptr;
  }
  bool Stopped() const { return GameData::GetInstance().gameisstop; }

  int Run(const std::string& text) {
    // Each call gets its own runner, so line numbers in messages start at 1 again. The game and
    // the text in err carry over from call to call.
    ScriptRunner runner(fx->scene(), kDt, out);
    ConnectScriptRunner(runner, fx->game(), kDt);
    return runner.Run(text, "test.txt", err);
  }
  // BuildTower and DelTower take no cell of their own; they act on the one set here.
  void Select(int row, int col) {
    towers().nowchooserow = row;
    towers().nowchoosecol = col;
  }
  // Level 2 and five charges: ready to fire.
  void Charge(int row, int col) {
    TowerAt(row, col).LevelUp();
    for (int i = 0; i < TowerSkill::kFullCharge; ++i) TowerAt(row, col).AddKill();
  }
};

using Order = std::vector<std::vector<int32_t>>;

// 戟兵 (204) adds 50 % health per level, from one general in play.
const std::map<int32_t, ComboRow> kHalberds = {{204, {3, {1, 2, 3}, {50, 100, 150}}}};

}  // namespace

TEST_F(SkillsCombos, BuildsAndTakeBacksReachTheStripAndTheTowersBonuses) {
  Launch(kHalberds, {{101, 204, "1"}, {102, 204, "1"}});
  EXPECT_EQ(Dump()["strip"]["shown"], false);
  towers().BuildLeaderTower(kLiu);
  nlohmann::json dump = Dump();
  EXPECT_EQ(dump["strip"]["shown"], true);
  // Each pair is a combo and its level, not its member count: 101 has the leader as a member but
  // stays at level 0, as only 204 has a row in kHalberds.
  EXPECT_EQ(dump["strip"]["order"], (Order{{204, 1}, {101, 0}}));
  EXPECT_EQ(dump["combos"]["204"], (nlohmann::json{{"num", 1}, {"level", 1}}));
  EXPECT_EQ(TowerAt(2, 1).finalattr[Attr::MaxHealth], 1200) << "the leader got the bonus its own build formed";
  Select(1, 4);
  towers().BuildTower(kCao);
  // The second general lifts 204 to level 2, worth 100 %: the leader goes from 800 to 1600 and the
  // new tower from 700 to 1400. At level 1 the leader had 800 + 50 % = 1200.
  EXPECT_EQ(Dump()["strip"]["order"], (Order{{204, 2}, {102, 0}, {101, 0}}));
  EXPECT_EQ(TowerAt(2, 1).finalattr[Attr::MaxHealth], 1600);
  EXPECT_EQ(TowerAt(1, 4).finalattr[Attr::MaxHealth], 1400);
  Select(1, 4);
  towers().DelTower();
  dump = Dump();
  // A combo that loses its last member keeps its place on the strip, at level 0.
  EXPECT_EQ(dump["strip"]["order"], (Order{{204, 1}, {102, 0}, {101, 0}}));
  EXPECT_EQ(dump["combos"]["102"], (nlohmann::json{{"num", 0}, {"level", 0}}));
  EXPECT_EQ(TowerAt(2, 1).finalattr[Attr::MaxHealth], 1200);
  ChangeCombo& combo = strip();
  GameObject* caoEntry = nullptr;
  // Entries are named by their place on the strip, counted from 0, so "1" is 102 in the order
  // above. Destroyed entries can still be among the children and are passed over.
  for (auto& child : combo.combolist->children())
    if (!child->IsDestroyed() && child->name == "1") caoEntry = child.get();
  ASSERT_NE(caoEntry, nullptr);
  EXPECT_FALSE(caoEntry->Find("ShowInter")->activeSelf()) << "102 has no member left";
}

TEST_F(SkillsCombos, ANewLaunchEmptiesTheStrip) {
  Launch(kHalberds, {{101, 204, "1"}, {102, 204, "1"}});
  towers().BuildLeaderTower(kLiu);
  fx->game().manage->initMap();
  fx->Frames(1);
  const nlohmann::json dump = Dump();
  EXPECT_EQ(dump["strip"]["shown"], false);
  EXPECT_EQ(dump["strip"]["order"], Order{});
  EXPECT_EQ(dump["combos"]["204"]["num"], 0);
}

TEST_F(SkillsCombos, ADoubleTapOnAChargedTowerHoldsTheBattleForItsBanner) {
  Launch({}, {{101, 201, "1", TowerSkill::kFormation}, {102, 202, "1"}});
  towers().BuildLeaderTower(kLiu);
  Charge(2, 1);
  EXPECT_EQ(SkillDump(2, 1),
            (nlohmann::json{{"skillnum", 3}, {"level", 2}, {"charge", 5}, {"bar", true}, {"ready", true}}));
  // Remembered so that the skill's gain of 3 is checked against whatever the tower had before.
  const int32_t shan = TowerAt(2, 1).ShanNum;
  ASSERT_EQ(Run("tapcell 2 1\ntapcell 2 1\n"), 0) << err.str();
  EXPECT_TRUE(Stopped());
  nlohmann::json dump = Dump();
  EXPECT_EQ(dump["banner"]["shown"], true);
  EXPECT_EQ(dump["banner"]["head"], "Texture/genericon/1001");
  EXPECT_EQ(dump["banner"]["name"], "Texture/skillname/3");
  // The charge is spent as the skill fires, not when the banner goes.
  EXPECT_EQ(SkillDump(2, 1)["charge"], 0);
  // While the banner shows, the battlefield takes no taps.
  ASSERT_EQ(Run("tapcell 1 4\n"), 0) << err.str();
  EXPECT_FALSE(towers().HasChoose());
  ASSERT_EQ(Run("wait 1.1\n"), 0) << err.str();
  EXPECT_TRUE(Stopped());
  // The waits bracket the banner's end: the battle still stands after 1.1 s and runs again about
  // 0.1 s later.
  ASSERT_EQ(Run("wait 0.1\nframes 2\n"), 0) << err.str();
  EXPECT_FALSE(Stopped());
  EXPECT_EQ(TowerAt(2, 1).ShanNum, shan + 3);
  EXPECT_EQ(Dump()["banner"]["shown"], false);
}

TEST_F(SkillsCombos, ReleaseSkillFiresTheTowerAtACellAndRefusesCellsWithoutOne) {
  Launch({}, {{101, 201, "1", TowerSkill::kFormation}, {102, 202, "1"}});
  towers().BuildLeaderTower(kLiu);
  Charge(2, 1);
  ASSERT_EQ(Run("call ReleaseSkill 2 1\n"), 0) << err.str();
  EXPECT_TRUE(Stopped());
  EXPECT_EQ(SkillAt(2, 1).nowkillnum, 0);
  // The refusals in turn: a build tile with nothing on it, a cell that is no build tile, and a
  // missing column.
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"call ReleaseSkill 1 4\n", "test.txt:1: call ReleaseSkill failed: no tower built at 1 4\n"},
      {"call ReleaseSkill 3 4\n", "test.txt:1: call ReleaseSkill failed: no build tile at 3 4\n"},
      {"call ReleaseSkill 2\n", "test.txt:1: call ReleaseSkill failed: usage: ReleaseSkill ROW COL\n"},
  };
  for (const auto& c : cases) {
    // Messages pile up in err, so it is emptied for the exact comparison below.
    err.str("");
    EXPECT_EQ(Run(c.script), 2);
    EXPECT_EQ(err.str(), c.message);
  }
}

TEST_F(SkillsCombos, TheComboPanelsOpenFromTheStripAndTheAllCombosButton) {
  Launch(kHalberds, {{101, 204, "1"}, {102, 204, "1"}});
  EXPECT_EQ(Run("call OpenLevelInter 0\n"), 2) << "no strip yet";
  towers().BuildLeaderTower(kLiu);
  // The argument is a place on the strip; 204 stands first, at 0.
  ASSERT_EQ(Run("call OpenLevelInter 0\n"), 0) << err.str();
  nlohmann::json mes = Dump()["combomes"];
  EXPECT_EQ(mes["shown"], true);
  EXPECT_EQ(mes["one"], true);
  EXPECT_EQ(mes["name"], "戟兵");
  EXPECT_EQ(mes["text"],
            "(1)所有友方血量上限+50%\r\n\r\n(2)所有友方血量上限+100%\r\n\r\n(3)所有友方血量上限+150%\r\n\r\n");
  // Opening the full list takes the place of the single combo's panel, with no close between.
  ASSERT_EQ(Run("call OpenAllLevelInter\n"), 0) << err.str();
  mes = Dump()["combomes"];
  EXPECT_EQ(mes["all"], true);
  EXPECT_EQ(mes["one"], false);
  EXPECT_EQ(mes["max"], 4244);
  ASSERT_EQ(Run("call CloseComboMes\n"), 0) << err.str();
  EXPECT_EQ(Dump()["combomes"]["shown"], false);
}

TEST_F(SkillsCombos, TheOpeningBonusOf109LastsItsEffectValueInHundredthsOfASecond) {
  const struct {
    int32_t faction;
    bool bonus;
  } cases[] = {{109, true}, {101, false}};
  for (const auto& c : cases) {
    // One member is enough for 109, and its value of 50 means 0.5 s. The second case gives the
    // leader 101 instead, so the combo has no member and the bonus must stay away.
    Launch({{109, {1, {1, 9, 9}, {50, 0, 0}}}}, {{c.faction, 201, "1"}, {102, 202, "1"}});
    towers().BuildLeaderTower(kLiu);
    // Read before the wave starts, as the bonus adds 100 on top of it and must later leave exactly
    // this value.
    const int32_t damage = TowerAt(2, 1).finalattr[Attr::FinalDamage];
    waves().NextRound();
    waves().StartOutMoster();
    EXPECT_EQ(waves().hastaoqian, c.bonus) << c.faction;
    EXPECT_FLOAT_EQ(waves().taoqiantime, c.bonus ? 0.5f : 0.0f);
    EXPECT_EQ(TowerAt(2, 1).finalattr[Attr::FinalDamage], damage + (c.bonus ? 100 : 0));
    // At 60 frames a second 0.5 s is 30 frames: 29 frames (0.483 s) are still inside it, and 32
    // (0.533 s) are past it.
    fx->Frames(29);
    EXPECT_EQ(waves().hastaoqian, c.bonus);
    fx->Frames(3);
    EXPECT_FALSE(waves().hastaoqian);
    EXPECT_EQ(TowerAt(2, 1).finalattr[Attr::FinalDamage], damage);
  }
}

TEST_F(SkillsCombos, ComePowerOpensTheStaminaPanelAndTheDumpShowsTheMoney) {
  Launch({}, {{101, 201, "1"}, {102, 202, "1"}});
  ASSERT_EQ(Run("call CanvasUi.AgainLevel\ncall ComePower\n"), 0) << err.str();
  const nlohmann::json money = Dump()["money"];
  // Launch set the stamina to 50, so 10 have been spent.
  EXPECT_EQ(money["power"], 40);
  EXPECT_EQ(money["powertime"], kNow.ToString()) << "the launch spent from the cap";
  EXPECT_EQ(money["gold"], 0);
  EXPECT_EQ(money["panel"]["shown"], true);
  EXPECT_EQ(money["panel"]["power"], "40");
  EXPECT_EQ(money["panel"]["countdown"], true);
}
