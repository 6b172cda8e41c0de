/*
 * Follows a tower's skill from charging through release to its effect. Kills charge a tower from
 * level 2 up to five; ReleaseSkill then spends the charge, stops the battle and shows the banner,
 * and the effect comes when the battle resumes. The fixture builds a small map by hand and steps
 * frames itself, with the level not live, so flying kills and health changes can be traced to the
 * skill. The helpers place towers and enemies, count kills per enemy and measure how long the stop
 * lasts. The closing tests cover how death, revival and rebuilding treat the stored charge.
 */
#include "combat/tower_skill.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/battlefield_templates.h"
#include "combat/damage_data.h"
#include "combat/moster_script.h"
#include "combat/tower_script.h"
#include "core/attr_list.h"
#include "core/game_data.h"
#include "data/card_data.h"
#include "data/people_data.h"
#include "engine/context.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "progress/show_skill.h"
#include "screens/progress_screens.h"
#include "support/card_tables.h"
#include "support/temp_dir.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"

namespace {

constexpr int32_t kGeneral = 1001;
constexpr int32_t kOther = 1002;

// Entries not set here stay 0, so an enemy made by this fixture has no range, while the generals
// are given 300.
AttrList Attrs(int32_t maxHealth, int32_t health, int32_t range = 0) {
  AttrList a(Attr::kCount, 0);
  a[Attr::MaxHealth] = maxHealth;
  a[Attr::Health] = health;
  a[Attr::Attack] = 10;
  a[Attr::Range] = range;
  return a;
}

// The map object with its registers and "Grounds", the skill banner on a canvas, and build tiles
// from the game's own template. Nothing acts on its own: the level is not live, so only the skills
// and what they start move.
struct SkillScene : ::testing::Test {
  TempDir dir;
  Context context;
  // Member order matters: the scope has to be in place before the constructor body uses the
  // GetInstance singletons, and the scene takes its time from the context. Destruction runs in
  // reverse, so the scene goes first.
  ContextScope scope{context};
  Scene scene{context.time()};
  GameObject* grounds = nullptr;
  CreatMoster* waves = nullptr;
  CreatTower* towers = nullptr;
  ShowSkill* banner = nullptr;
  std::vector<MosterScript*> enemies;

  SkillScene() {
    context.SetDataRoot(dir.path());
    // General 1001 gets the sweep and 1002 the peaches; tests pick a skill by picking the general.
    LoadCardTables(dir, {}, {{101, 201, "1", TowerSkill::kSweep}, {102, 202, "1", TowerSkill::kPeaches}});
    TriggerWorld::Of(scene);
    scene.Build([&] {
      GameObject& map = scene.CreateObject("map");
      grounds = &scene.CreateObject("Grounds", &map);
      waves = &map.AddComponent<CreatMoster>();
      towers = &map.AddComponent<CreatTower>();
      waves->grounds = grounds->ref();
      GameObject& canvas = scene.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      banner = &BuildSkillBanner(canvas);
    });
    // Has to precede Tower, which writes into the grid by row and column.
    towers->ResetSize(11, 21);
    GameData::GetInstance().gameisstart = false;
    PeopleData& people = PeopleData::GetInstance();
    // The attributes are written straight into the records, so a test can change one, such as the
    // double chance, before it builds a tower from it.
    for (int32_t id : {kGeneral, kOther}) {
      people.peoplename[id] = "将";
      people.peopleattribute[id] = Attrs(200, 200, 300);
    }
  }

  // Does by hand what building on the map needs: a tile is spawned, placed and entered in the
  // registers before the general is put on it. Tile (1, 5) is named "105" and stands at (5, 0,
  // -1), since rows run towards negative z.
  TowerScript& Tower(int row, int col, int32_t general = kGeneral) {
    GameObject& tile = scene.Spawn(BuildTile(), grounds, std::to_string(row * 100 + col));
    tile.SetLocalPosition({static_cast<float>(col), 0, -static_cast<float>(row)});
    towers->AddBuildWall(row, col, tile);
    towers->hastower(row, col) = true;
    DamageData::GetInstance().AddTowerList(tile);
    auto& tower = *tile.GetComponent<TowerScript>();
    tower.BuildTower(general, 1);
    return tower;
  }
  static TowerSkill& Skill(TowerScript& tower) { return *tower.gameObject().GetComponent<TowerSkill>(); }

  // Adds the enemy to the wave's list as well as to enemies. The latter holds plain pointers in
  // creation order, which fixes the index used by KillsAtEnemies and requires the enemies to still
  // exist when that is called.
  MosterScript& Enemy(Vec3 at, int32_t health) {
    GameObject& enemy = scene.Spawn(EnemyUnit(), grounds, "moster");
    enemy.SetLocalPosition(at);
    auto& moster = *enemy.GetComponent<MosterScript>();
    moster.SetAttr(1, "兵", Attrs(health, health));
    waves->mosterlist.push_back(enemy.ref());
    enemies.push_back(&moster);
    return moster;
  }
  // Three enemies within the range of a tower at (1, 1), the middle one the healthiest, and one
  // far outside it.
  void EnemiesAroundTheTower() {
    // Seen from the tower at (1, 0, -1), the four stand at distances 1, 1, 2 and 11. The distant
    // one has the highest health, 200, so a skill that picks the healthiest enemy without regard
    // to range would be caught.
    Enemy({2, 0, -1}, 50);
    Enemy({1, 0, -2}, 80);
    Enemy({3, 0, -1}, 60);
    Enemy({12, 0, -1}, 200);
  }
  // A level-2 tower, at (1, 1) unless told, fully charged.
  TowerScript& ReadyTower(int32_t general = kGeneral, int col = 1) {
    // The level has to rise before the kills are added, because a level-1 tower ignores them.
    TowerScript& tower = Tower(1, col, general);
    tower.LevelUp();
    for (int i = 0; i < TowerSkill::kFullCharge; ++i) Skill(tower).AddKill();
    return tower;
  }

  // A flying kill is a child of its target named "sha", so counting the children shows how many
  // are on their way. Those already destroyed are skipped.
  static int Kills(const MosterScript& enemy) {
    int n = 0;
    for (const auto& c : enemy.gameObject().children())
      if (c->name == "sha" && !c->IsDestroyed()) ++n;
    return n;
  }
  // Enemies beyond the fourth are ignored, and places without an enemy stay 0.
  std::array<int, 4> KillsAtEnemies() const {
    std::array<int, 4> n{};
    for (size_t i = 0; i < enemies.size() && i < n.size(); ++i) n[i] = Kills(*enemies[i]);
    return n;
  }
  bool Stopped() const { return GameData::GetInstance().gameisstop; }
  // The banner object and its inner part are switched separately; it counts as shown when both are
  // active.
  bool BannerShown() const { return banner->gameObject().activeSelf() && banner->showinter->activeSelf(); }
  // Frames until the battle moves again; returns how many it took.
  int FramesWhileStopped() {
    // The limit of 600 frames, ten seconds of game time, keeps a battle that never resumes from
    // hanging the test. Such a count then fails the duration check.
    int n = 0;
    while (Stopped() && n < 600) {
      scene.Step(1.0f / 60.0f);
      ++n;
    }
    return n;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(1.0f / 60.0f);
  }
};

// An unset reference counts as hidden rather than being dereferenced.
bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

}  // namespace

TEST_F(SkillScene, KillsChargeOnlyFromLevelTwoAndStopAtFive) {
  TowerScript& tower = Tower(1, 1);
  TowerSkill& skill = Skill(tower);
  EXPECT_EQ(skill.nowlevel, 1);
  EXPECT_EQ(skill.nowtowerid, kGeneral);
  EXPECT_EQ(skill.skillnum, TowerSkill::kSweep);
  for (int i = 0; i < 3; ++i) tower.AddKill();
  EXPECT_EQ(skill.nowkillnum, 0);
  EXPECT_FALSE(Shown(skill.jinduinter));
  tower.LevelUp();
  EXPECT_EQ(skill.nowlevel, 2);
  EXPECT_EQ(skill.nowkillnum, 0) << "kills at level 1 do not count later either";
  for (int i = 0; i < 4; ++i) tower.AddKill();
  EXPECT_EQ(skill.nowkillnum, 4);
  EXPECT_TRUE(Shown(skill.jinduinter));
  // The bar's width is the share of the full charge: 4 of 5 gives 0.8. The ready marker waits for
  // the fifth kill.
  EXPECT_FLOAT_EQ(skill.jindunum->localScale().x, 0.8f);
  EXPECT_FALSE(Shown(skill.effectinter));
  tower.AddKill();
  EXPECT_EQ(skill.nowkillnum, 5);
  EXPECT_TRUE(Shown(skill.effectinter));
  // A sixth kill is ignored, so neither the count nor the bar goes past full.
  tower.AddKill();
  EXPECT_EQ(skill.nowkillnum, 5);
  EXPECT_FLOAT_EQ(skill.jindunum->localScale().x, 1.0f);
}

TEST_F(SkillScene, AnEnemyKilledByDamageChargesTheTowerThatDealtIt) {
  TowerScript& a = Tower(1, 1);
  TowerScript& b = Tower(1, 5, kOther);
  a.LevelUp();
  b.LevelUp();
  // Damage of 60 against 50 health kills at once, and the credit goes to the tower passed in, not
  // to the other one that is also at level 2.
  Enemy({2, 0, -1}, 50).SufferDamage(60, 0, &a);
  EXPECT_EQ(Skill(a).nowkillnum, 1);
  EXPECT_EQ(Skill(b).nowkillnum, 0);
  Enemy({2, 0, -1}, 50).MosterDeath();
  EXPECT_EQ(Skill(a).nowkillnum + Skill(b).nowkillnum, 1) << "an escape credits nobody";
}

TEST_F(SkillScene, FourChargesDoNothing) {
  TowerScript& tower = Tower(1, 1);
  tower.LevelUp();
  for (int i = 0; i < 4; ++i) tower.AddKill();
  // A release below full charge must leave everything as it was: no charge spent, no stop and no
  // banner.
  Skill(tower).ReleaseSkill();
  EXPECT_EQ(Skill(tower).nowkillnum, 4);
  EXPECT_FALSE(Stopped());
  EXPECT_FALSE(banner->gameObject().activeSelf());
}

struct SkillCase {
  int32_t skill;
  std::array<int, 4> kills;  // kills flying at each enemy once the skill is applied
  int32_t health;            // the tower's, from 40 of 200
  // Expected ShanNum of the tower after the skill.
  int32_t shan;
};

struct SkillEffects : SkillScene, ::testing::WithParamInterface<SkillCase> {};

TEST_P(SkillEffects, TheBattleHoldsForTheBannerThenTheSkillApplies) {
  const SkillCase& c = GetParam();
  // The reader takes only skills 1-4; the record is where a skill number comes from.
  CardData::GetInstance().generalcomb[kGeneral][3] = c.skill;
  EnemiesAroundTheTower();
  TowerScript& tower = ReadyTower();
  TowerSkill& skill = Skill(tower);
  // Lowered after the tower has been levelled, because a level-up also raises current health.
  tower.finalattr[Attr::Health] = 40;
  skill.ReleaseSkill();
  // The charge is spent at the moment of release, before the effect has taken place.
  EXPECT_EQ(skill.nowkillnum, 0);
  EXPECT_FALSE(Shown(skill.effectinter));
  EXPECT_TRUE(Shown(skill.jinduinter)) << "the bar stays, empty";
  EXPECT_FLOAT_EQ(skill.jindunum->localScale().x, 0.0f);
  EXPECT_TRUE(Stopped());
  EXPECT_TRUE(BannerShown());
  EXPECT_EQ(banner->head->sprite(), "Texture/genericon/1001");
  EXPECT_EQ(banner->nameimage->sprite(), "Texture/skillname/" + std::to_string(c.skill));
  // 70 frames are about 1.17 seconds, just short of the 1.2 second hold, so the battle must still
  // be stopped and nothing may have been applied yet.
  Frames(70);
  EXPECT_TRUE(Stopped());
  EXPECT_EQ(KillsAtEnemies(), (std::array<int, 4>{}));
  EXPECT_EQ(tower.finalattr[Attr::Health], 40);
  const int held = 70 + FramesWhileStopped();
  // The tolerance of 0.02 seconds admits a total of 71 to 73 frames, with 72 being exactly 1.2.
  EXPECT_NEAR(held / 60.0, 1.2, 0.02);
  // Counted in the very frame in which the battle resumes, while the new kills are still on their
  // way to the enemies.
  EXPECT_EQ(KillsAtEnemies(), c.kills);
  EXPECT_EQ(tower.finalattr[Attr::Health], c.health);
  EXPECT_EQ(tower.ShanNum, c.shan);
  Frames(2);
  EXPECT_FALSE(BannerShown());
}

// The sweep sends one kill at each enemy in range, and the duel sends two at the healthiest of
// them. Three peaches of 20 lift 40 to 100, and the formation gives three dodges. Numbers 7 and 0
// have no effect, yet they go through the same release, so the charge is spent and the banner
// appears.
INSTANTIATE_TEST_SUITE_P(Skills, SkillEffects,
                         ::testing::Values(SkillCase{TowerSkill::kSweep, {1, 1, 1, 0}, 40, 0},
                                           SkillCase{TowerSkill::kPeaches, {0, 0, 0, 0}, 100, 0},
                                           SkillCase{TowerSkill::kFormation, {0, 0, 0, 0}, 40, 3},
                                           SkillCase{TowerSkill::kDuel, {0, 2, 0, 0}, 40, 0},
                                           SkillCase{7, {0, 0, 0, 0}, 40, 0}, SkillCase{0, {0, 0, 0, 0}, 40, 0}),
                         [](const ::testing::TestParamInfo<SkillCase>& info) {
                           // The number serves as the test's name, so two cases with the same
                           // skill would clash.
                           return "Skill" + std::to_string(info.param.skill);
                         });

TEST_F(SkillScene, EachPeachOfTheHarvestRollsTheDoubleChance) {
  const struct {
    int32_t doubleChance;
    // Three peaches of 20 each turn 40 into 100. At a double chance of 100 each brings a second
    // one, so six peaches give 160.
    int32_t health;
  } cases[] = {{0, 100}, {100, 160}};
  int col = 1;
  for (const auto& c : cases) {
    PeopleData::GetInstance().peopleattribute[kOther][Attr::DoubleChance] = c.doubleChance;
    // Columns 3 and 5 are used in turn, which gives the second tower a tile of its own.
    TowerScript& tower = ReadyTower(kOther, col += 2);
    tower.finalattr[Attr::Health] = 40;
    Skill(tower).ReleaseSkill();
    FramesWhileStopped();
    EXPECT_EQ(tower.finalattr[Attr::Health], c.health) << "double chance " << c.doubleChance;
  }
}

TEST_F(SkillScene, ADeadTowerKeepsItsChargeAndStillFires) {
  EnemiesAroundTheTower();
  TowerScript& tower = ReadyTower();
  TowerSkill& skill = Skill(tower);
  tower.Death();
  EXPECT_TRUE(skill.isdeath);
  EXPECT_EQ(skill.nowkillnum, 5);
  EXPECT_FALSE(Shown(skill.effectinter));
  // Death hides the ready marker but blocks neither the release nor the effect: the three enemies
  // in range still get their kills.
  skill.ReleaseSkill();
  EXPECT_TRUE(Stopped());
  FramesWhileStopped();
  EXPECT_EQ(KillsAtEnemies(), (std::array<int, 4>{1, 1, 1, 0}));
}

TEST_F(SkillScene, ARevivedTowerShowsTheReadyMarkerOnlyWithFiveCharges) {
  // The charge count doubles as the column, so each pass builds on a fresh tile.
  for (int charges : {3, 5}) {
    TowerScript& tower = Tower(1, charges);
    TowerSkill& skill = Skill(tower);
    tower.LevelUp();
    for (int i = 0; i < charges; ++i) tower.AddKill();
    tower.Death();
    // The pass with 3 charges is the telling one, since a counted kill would make it 4. At 5 the
    // cap would hide the mistake.
    tower.AddKill();
    EXPECT_EQ(skill.nowkillnum, charges) << "the dead do not charge";
    tower.Revive(20);
    EXPECT_FALSE(skill.isdeath);
    EXPECT_EQ(Shown(skill.effectinter), charges == 5) << charges << " charges";
  }
}

TEST_F(SkillScene, TakingATowerBackAndBuildingItAgainStartsAtLevelOneWithoutCharge) {
  TowerScript& tower = ReadyTower();
  TowerSkill& skill = Skill(tower);
  // towers->DelTower takes no argument and works on the chosen row and column, so these have to be
  // set first.
  towers->nowchooserow = 1;
  towers->nowchoosecol = 1;
  towers->DelTower();
  EXPECT_EQ(skill.nowlevel, 0);
  EXPECT_EQ(skill.nowtowerid, 0);
  EXPECT_EQ(skill.skillnum, 0);
  EXPECT_EQ(skill.nowkillnum, 0);
  EXPECT_FALSE(Shown(skill.jinduinter));
  EXPECT_FALSE(Shown(skill.effectinter));
  // The same tile and skill component are reused, so anything left over from the first general
  // would show here. The skill now comes from the second general.
  tower.BuildTower(kOther, 1);
  EXPECT_EQ(skill.nowlevel, 1);
  EXPECT_EQ(skill.nowkillnum, 0);
  EXPECT_EQ(skill.skillnum, TowerSkill::kPeaches);
}
