/*
 * Exercises what happens when a tower or an enemy runs out of health: which lists it leaves or
 * joins, what its own state shows afterwards, and who is credited. The fixture adds a hidden
 * object that a LevelLost subscription switches on, so a lost level can be told from an ordinary
 * death by one active flag. Tests place units with Tower and Enemy, hurt them through SufferDamage
 * or a landed kill, and then read the lists and counters. Two parameterized suites switch a combo
 * on and off to compare what healing and surviving a hit bring about.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "combat/damage_data.h"
#include "combat_scene.h"
#include "engine/event_hub.h"
#include "engine/ui_elements.h"
#include "world/level_events.h"

namespace {
using A = Attr::Index;

// Health starts equal to the maximum, so a unit of 50 dies from exactly 50 damage. The default
// range of 300 covers an enemy's target at distance 2 but not at 8, which the revival test relies
// on.
AttrList Fighter(int32_t health, int32_t range = 300) {
  return Attrs({{A::MaxHealth, health}, {A::Health, health}, {A::Attack, 10}, {A::Range, range}});
}

// Has no behaviour of its own; it gives the subscription a component on the defeat object to
// belong to.
struct DefeatScreen : Behaviour {};

// A stand-in for the defeat screen: shown when the level is lost.
struct DeathAndRevival : CombatScene {
  GameObject* defeat = nullptr;
  // The object starts inactive, so finding it active later means that the LevelLost handler ran.
  DeathAndRevival() {
    defeat = &scene.CreateObject("gameoverinter");
    defeat->SetActive(false);
    EventHub::Of(scene).Subscribe<LevelLost>(defeat->AddComponent<DefeatScreen>(),
                                             [this](const LevelLost&) { defeat->SetActive(true); });
  }
  // Death must move a tower from DamageData's list into the death list, and revival must move it
  // back, so the tests check both sides with this pair of helpers.
  bool InTowerList(const TowerScript& t) const { return DamageData::GetInstance().HasTower(t.gameObject()); }
  bool InDeathList(const TowerScript& t) const { return ContainsRef(towers->GetDeathList(), &t.gameObject()); }
};

TEST_F(DeathAndRevival, ATowerDiesOnceAndLeavesEveryList) {
  TowerScript& tower = Tower(0, 0);
  MosterScript& enemy = Enemy({1, 0, 0}, Fighter(50));
  // Without this precondition, the later check that the enemy has forgotten the tower would pass
  // even if the enemy had never targeted it.
  ASSERT_TRUE(ContainsRef(enemy.targetlist, &tower.gameObject()));
  tower.SufferDamage(120, 1);
  EXPECT_TRUE(tower.isdeath);
  EXPECT_TRUE(tower.deathmessage->activeSelf());
  EXPECT_EQ(tower.tilelook, 1);
  EXPECT_FALSE(InTowerList(tower));
  EXPECT_TRUE(InDeathList(tower));
  EXPECT_FALSE(ContainsRef(enemy.targetlist, &tower.gameObject()));
  // The health bar stops at 0 although health itself goes below: 100 - 120 leaves -20.
  EXPECT_EQ(tower.hpshow->localScale().x, 0);
  // Dead, it takes no more damage and does not die again.
  tower.SufferDamage(10, 0);
  // A second hit that still counted would leave -30 here, and a second death would list the tower
  // twice.
  EXPECT_EQ(tower.finalattr[A::Health], -20);
  EXPECT_EQ(towers->GetDeathList().size(), 1u);
  EXPECT_TRUE(GameData::GetInstance().gameisstart) << "only the leader's death ends the level";
  EXPECT_FALSE(defeat->activeSelf());
}

TEST_F(DeathAndRevival, TheLeadersDeathStopsEverythingAndLosesAtOnce) {
  // The last argument, 2, makes this tower the leader; the tower built without it is an ordinary
  // one.
  TowerScript& leader = Tower(0, 0, kGeneral, 2);
  TowerScript& other = Tower(0, 4);
  MosterScript& enemy = Enemy({2, 0, 0}, Attrs({{A::MaxHealth, 50},
                                                {A::Health, 50},
                                                {A::Attack, 10},
                                                {A::KillRate, 100},
                                                {A::DodgeRate, 100},
                                                {A::Range, 300}}));
  // Launches a kill at the other tower before the leader dies, so that something is still in
  // flight when the level stops. It lands during the later 60 frames and takes 10 from 100,
  // leaving 90.
  ASSERT_TRUE(DamageData::GetInstance().ShaTarget(enemy, std::vector{other.gameObject().ref()}, enemy.outcard[0], 1, 1));
  Frames(1);
  leader.SufferDamage(500, 0);
  EXPECT_FALSE(GameData::GetInstance().gameisstart);
  EXPECT_EQ(waves->outcome, 2);
  EXPECT_TRUE(defeat->activeSelf());
  // Timers are copied after the defeat and compared for exact equality a second's worth of frames
  // later, so even a slow drift would fail.
  const float enemyTimers[] = {enemy.shatime, enemy.shantime, enemy.taotime};
  const float otherTimer = other.shatime;
  Frames(60);
  EXPECT_EQ(enemy.shatime, enemyTimers[0]);
  EXPECT_EQ(enemy.shantime, enemyTimers[1]);
  EXPECT_EQ(enemy.taotime, enemyTimers[2]);
  EXPECT_EQ(other.shatime, otherTimer);
  EXPECT_EQ(other.finalattr[A::Health], 90) << "the kill already in flight still lands";
  // The defeat opens once: the dead leader takes nothing more.
  defeat->SetActive(false);
  // With the screen hidden by hand, a repeated LevelLost would show it again. Both ways of being
  // hurt are tried, direct damage and a landed kill.
  leader.SufferDamage(10, 0);
  leader.SufferSha(enemy);
  EXPECT_FALSE(defeat->activeSelf());
}

TEST_F(DeathAndRevival, RevivalBringsBackAShareOfMaximumHealthAndTheTargeting) {
  SetGeneral(kGeneral, Fighter(155));
  TowerScript& tower = Tower(0, 0);
  MosterScript& near = Enemy({2, 0, 0}, Fighter(50, 300));
  // Stands well beyond its own range of 300, so the revival must not put the tower in its target
  // list, while the enemy at 2 must get it back.
  MosterScript& far = Enemy({8, 0, 0}, Fighter(50, 300));
  tower.SufferDamage(155, 0);
  ASSERT_TRUE(tower.isdeath);
  // The argument is a percentage of maximum health: 20 % of 155 is 31. The division is exact, so
  // the case does not pin down any rounding.
  tower.Revive(20);
  EXPECT_FALSE(tower.isdeath);
  EXPECT_FALSE(tower.deathmessage->activeSelf());
  EXPECT_EQ(tower.tilelook, 0);
  EXPECT_EQ(tower.finalattr[A::Health], 31);
  EXPECT_FLOAT_EQ(tower.hpshow->localScale().x, 31.0f / 155.0f);
  EXPECT_TRUE(InTowerList(tower));
  EXPECT_FALSE(InDeathList(tower));
  EXPECT_TRUE(ContainsRef(near.targetlist, &tower.gameObject()));
  EXPECT_FALSE(ContainsRef(far.targetlist, &tower.gameObject()));
}

struct HealCase {
  // Becomes part of the test's name, so GoogleTest needs it to be unique and free of spaces.
  std::string name;
  int32_t reviveLevel;
  // How many of the two dead towers are expected to leave the death list.
  size_t revived;
};
// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const HealCase& c, std::ostream* os) { *os << c.name; }

struct ReviveOnHeal : DeathAndRevival, ::testing::WithParamInterface<HealCase> {};

// Combo 107 at level 1 has the effect 100 here: every heal of a tower, even a capped one, brings
// one dead tower back with 20 % of its health.
TEST_P(ReviveOnHeal, AnyHealMayReviveOneDeadTower) {
  SetCombos({{107, GetParam().reviveLevel}});
  TowerScript& healer = Tower(0, 0);
  TowerScript& first = Tower(0, 2);
  TowerScript& second = Tower(0, 4);
  first.SufferDamage(100, 0);
  second.SufferDamage(100, 0);
  // The healer is already at 100 of 100, so the peach restores nothing, yet it still has to count
  // as a heal.
  healer.EatTao();
  EXPECT_EQ(healer.finalattr[A::Health], 100);
  EXPECT_EQ(towers->GetDeathList().size(), 2u - GetParam().revived);
  // Which of the two comes back is left open: whichever is alive must have 20 of its 100 health.
  // When the combo is inactive both stay dead and the loop checks nothing.
  for (TowerScript* t : {&first, &second})
    if (!t->isdeath) { EXPECT_EQ(t->finalattr[A::Health], 20); }
}

INSTANTIATE_TEST_SUITE_P(Combo107, ReviveOnHeal,
                         ::testing::Values(HealCase{"Active", 1, 1}, HealCase{"Inactive", 0, 0}),
                         [](const ::testing::TestParamInfo<HealCase>& info) { return info.param.name; });

struct HitPeachCase {
  std::string name;
  int32_t level, doubleChance, damage;
  // Number of "tao" children expected on the tower right after the hit, before any frame has run.
  int peaches;
  bool doubled;
};
void PrintTo(const HitPeachCase& c, std::ostream* os) { *os << c.name; }

struct PeachOnHit : DeathAndRevival, ::testing::WithParamInterface<HitPeachCase> {};

// Combo 108 at level 1 has the effect 100 here: a tower that survives a hit eats a peach.
TEST_P(PeachOnHit, ASurvivedHitMayBringAPeach) {
  const HitPeachCase& c = GetParam();
  SetCombos({{108, c.level}});
  SetGeneral(kGeneral, Attrs({{A::MaxHealth, 100}, {A::Health, 100}, {A::DoubleChance, c.doubleChance}}));
  TowerScript& tower = Tower(0, 0);
  tower.SufferDamage(c.damage, 0);
  EXPECT_EQ(CountChildren(tower.gameObject(), "tao"), c.peaches);
  EXPECT_EQ(CountChildren(tower.gameObject(), "double"), c.doubled ? 1 : 0);
  // Each peach restores 20, capped at 100. A hit of 30 with one peach gives 90, and a hit of 50
  // with two peaches gives 90 as well. The fatal case is left out because a dead tower is not
  // healed.
  if (c.damage < 100) { EXPECT_EQ(tower.finalattr[A::Health], std::min(100, 100 - c.damage + 20 * c.peaches)); }
}

INSTANTIATE_TEST_SUITE_P(Combo108, PeachOnHit,
                         ::testing::Values(HitPeachCase{"Inactive", 0, 0, 30, 0, false},
                                           HitPeachCase{"Active", 1, 0, 30, 1, false},
                                           HitPeachCase{"ActiveAndDoubled", 1, 100, 50, 2, true},
                                           HitPeachCase{"NotAfterAFatalHit", 1, 100, 100, 0, false}),
                         [](const ::testing::TestParamInfo<HitPeachCase>& info) { return info.param.name; });

TEST_F(DeathAndRevival, AnEnemyKilledIsRemovedAndCreditsItsKiller) {
  TowerScript& tower = Tower(0, 0);
  MosterScript& enemy = Enemy({1, 0, 0}, Fighter(10));
  tower.ResetRang(tower.finalattr[A::Range]);
  ASSERT_TRUE(ContainsRef(tower.targetlist, &enemy.gameObject()));
  // Damage equal to the remaining health is already fatal, and the tower passed as the third
  // argument gets the kill.
  enemy.SufferDamage(10, 0, &tower);
  EXPECT_TRUE(enemy.IsDead());
  EXPECT_TRUE(waves->mosterlist.empty());
  EXPECT_FALSE(ContainsRef(tower.targetlist, &enemy.gameObject()));
  EXPECT_EQ(tower.stats.level[Feat::Kills], 1);
  // The enemy is already dead, so this blow must not raise the count to 2.
  enemy.SufferDamage(10, 0, &tower);
  EXPECT_EQ(tower.stats.level[Feat::Kills], 1);
}

TEST_F(DeathAndRevival, AnEscapeCreditsNobody) {
  TowerScript& tower = Tower(0, 0);
  MosterScript& enemy = Enemy({1, 0, 0}, Fighter(10));
  // Ends the enemy directly, without naming a killer, so it leaves the wave's list while the
  // tower's count stays at 0.
  enemy.MosterDeath();
  EXPECT_TRUE(waves->mosterlist.empty());
  EXPECT_EQ(tower.stats.level[Feat::Kills], 0);
}

}  // namespace
