/*
 * Checks the per-tower counters for damage dealt and taken, dodges, peaches, kills and deaths.
 * Each feat is kept twice, once for the round and once for the level; a new round clears the
 * first, and a rebuild starts the level's count anew too. Tests drive hits by hand with SufferSha
 * or SufferDamage and compare the counters with the health that was lost.
 */
#include <gtest/gtest.h>

#include "combat/tower_tally.h"
#include "combat_scene.h"

namespace {
using A = Attr::Index;

// The extra values are written last, so they can also override the four basic ones.
AttrList Fighter(int32_t health, std::initializer_list<std::pair<int, int32_t>> more = {}) {
  AttrList a = Attrs({{A::MaxHealth, health}, {A::Health, health}, {A::Attack, 10}, {A::Range, 300}});
  for (auto [k, v] : more) a[static_cast<size_t>(k)] = v;
  return a;
}

struct TowerTallies : CombatScene {
  static int64_t Round(const TowerScript& t, Feat f) { return t.stats.round[f]; }
  static int64_t Level(const TowerScript& t, Feat f) { return t.stats.level[f]; }
};

TEST_F(TowerTallies, HitsCountForTheAttackerTheDefenderAndTheReflector) {
  SetGeneral(kGeneral, Fighter(100, {{A::Reflect, 50}}));
  TowerScript& tower = Tower(0, 0);
  MosterScript& enemy = Enemy({1, 0, 0}, Fighter(25));
  enemy.SufferSha(tower);
  EXPECT_EQ(enemy.mosterattribute[A::Health], 15);
  EXPECT_EQ(Level(tower, Feat::Dealt), 10);
  // The enemy's kill hurts the tower, and half of it comes back as the tower's damage.
  tower.SufferSha(enemy);
  // The hit of 10 is reflected at 50 %, so the enemy falls from 15 to 10 and the tower's damage
  // dealt rises from 10 to 15.
  EXPECT_EQ(Level(tower, Feat::Taken), 10);
  EXPECT_EQ(enemy.mosterattribute[A::Health], 10);
  EXPECT_EQ(Level(tower, Feat::Dealt), 15);
  // A fatal hit counts as its damage number reads, and the kill once.
  enemy.SufferSha(tower);
  // The hit before has taken the last 10 health, so this one strikes a dead enemy and adds neither
  // damage nor a kill.
  enemy.SufferSha(tower);
  EXPECT_TRUE(enemy.IsDead());
  EXPECT_EQ(Level(tower, Feat::Dealt), 25);
  EXPECT_EQ(Level(tower, Feat::Kills), 1);
  // No new round has begun, so both sets of counters must agree in every entry.
  EXPECT_EQ(tower.stats.round.n, tower.stats.level.n);
}

TEST_F(TowerTallies, OnlyADodgedKillCountsAsADodge) {
  TowerScript& tower = Tower(0, 0);
  MosterScript& plain = Enemy({1, 0, 0}, Fighter(50));
  MosterScript& breaker = Enemy({2, 0, 0}, Fighter(50, {{A::BreakDodge, 100}}));
  tower.ShanNum = 1;
  tower.SufferSha(plain);
  EXPECT_EQ(Level(tower, Feat::Dodges), 1);
  EXPECT_EQ(Level(tower, Feat::Taken), 0);
  tower.ShanNum = 1;
  tower.SufferSha(breaker);
  // The breaking enemy still uses up the dodge, but its 10 damage lands, so it counts as taken and
  // not as dodged.
  EXPECT_EQ(tower.ShanNum, 0);
  EXPECT_EQ(Level(tower, Feat::Dodges), 1) << "a broken dodge cancels nothing";
  EXPECT_EQ(Level(tower, Feat::Taken), 10);
  // An enemy's own dodge is nobody's number.
  plain.ShanNum = 1;
  plain.SufferSha(tower);
  EXPECT_EQ(Level(tower, Feat::Dealt), 0);
}

TEST_F(TowerTallies, EveryPeachEatenCountsAlsoTheDoubleOne) {
  SetGeneral(kGeneral, Fighter(100, {{A::DoubleChance, 100}}));
  TowerScript& tower = Tower(0, 0);
  tower.finalattr[A::Health] = 10;
  tower.TaoTarget();
  // Two peaches of 20 each raise 10 to 50.
  EXPECT_EQ(tower.finalattr[A::Health], 50);
  EXPECT_EQ(Level(tower, Feat::Peaches), 2);
}

TEST_F(TowerTallies, DeathsCountOnceEachAndADeadTowerTakesNothing) {
  TowerScript& tower = Tower(0, 0);
  tower.SufferDamage(150, 0);
  tower.SufferDamage(30, 0);
  EXPECT_EQ(Level(tower, Feat::Deaths), 1);
  // The whole 150 counts although the tower had 100 health; the 30 dealt to the dead tower adds
  // nothing.
  EXPECT_EQ(Level(tower, Feat::Taken), 150);
  tower.Revive(20);
  // Revival left 20 health, so this is a second fatal hit and brings the total to 170.
  tower.SufferDamage(20, 0);
  EXPECT_EQ(Level(tower, Feat::Deaths), 2);
  EXPECT_EQ(Level(tower, Feat::Taken), 170);
}

TEST_F(TowerTallies, ARoundsFightStartsTheRoundAnewAndARebuildStartsAll) {
  TowerScript& tower = Tower(0, 0);
  tower.SufferDamage(30, 0);
  // Clears the round's figures alone: the next 5 damage reads as 5 for the round and as 35 for the
  // level.
  towers->ReshAllTowerRound();
  EXPECT_EQ(Round(tower, Feat::Taken), 0);
  EXPECT_EQ(Level(tower, Feat::Taken), 30);
  tower.SufferDamage(5, 0);
  EXPECT_EQ(Round(tower, Feat::Taken), 5);
  EXPECT_EQ(Level(tower, Feat::Taken), 35);
  tower.DelTower();
  tower.BuildTower(kGeneral, 1);
  EXPECT_EQ(Level(tower, Feat::Taken), 0) << "a general built anew starts from nothing";
}

}  // namespace
