/*
 * Examines a single tower's life on its tile: building, levelling up, being chosen, being taken
 * back, and the recomputation of its final attributes. A tower keeps the general's row in
 * towerattribute and the computed values in finalattr, and ReshFinalattr derives the latter from
 * the base, the combo buffs and the opening bonus. The tests change one input, trigger the
 * recomputation and check that current health moves along with the maximum. GetAttr hands out a
 * copy on which a one-off bonus may be placed.
 */
#include <gtest/gtest.h>

#include "combat_scene.h"
#include "engine/renderer.h"
#include "engine/ui_elements.h"

namespace {
using A = Attr::Index;

struct TowerUnit : CombatScene {
  // The general's row: 100 health, attack 10, range 100.
  TowerUnit() {
    SetGeneral(kGeneral, Attrs({{A::MaxHealth, 100},
                                {A::Attack, 10},
                                {A::Armour, 4},
                                {A::Range, 100},
                                {A::Health, 100},
                                {A::BreakDodge, 5}}));
  }
  // The tile's collider is the range volume; its radius is the range divided by 100.
  Collider& RangeVolume(TowerScript& t) { return *t.gameObject().GetComponent<Collider>(); }
};

TEST_F(TowerUnit, LevelsRaiseTheBaseAndMoveHealthByTheGain) {
  TowerScript& tower = Tower(2, 2);
  // A damaged tower shows how a level-up treats health: it adds the gain in maximum health and
  // does not refill. The missing 63 stay missing through 87 of 150 and 137 of 200.
  tower.finalattr[A::Health] = 37;
  tower.LevelUp();
  EXPECT_EQ(tower.GetLevel(), 2);
  EXPECT_EQ(tower.finalattr[A::MaxHealth], 150);
  EXPECT_EQ(tower.finalattr[A::Health], 87);
  EXPECT_EQ(tower.finalattr[A::Attack], 15);
  EXPECT_EQ(tower.finalattr[A::Armour], 6);
  // Each level adds half of the general's row value, so the range goes 100, 150, 200 and the
  // armour 4, 6.
  EXPECT_EQ(tower.finalattr[A::Range], 150);
  EXPECT_FLOAT_EQ(RangeVolume(tower).radius(), 1.5f);
  tower.LevelUp();
  EXPECT_EQ(tower.finalattr[A::MaxHealth], 200);
  EXPECT_EQ(tower.finalattr[A::Health], 137);
  EXPECT_EQ(tower.finalattr[A::Range], 200);
  // Level 3 is the highest. A further LevelUp must leave the entire list unchanged, not just the
  // level.
  const AttrList atThree = tower.finalattr;
  tower.LevelUp();
  EXPECT_EQ(tower.GetLevel(), 3);
  EXPECT_EQ(tower.finalattr, atThree);
}

TEST_F(TowerUnit, ANewTowerStartsAtFullHealthWhateverItsRowSays) {
  // The row gives 5 health against a maximum of 80, which shows that a new tower takes its
  // starting health from the maximum.
  AttrList row = Attrs({{A::MaxHealth, 80}, {A::Health, 5}, {A::Range, 250}});
  row.push_back(999);  // values past the sixteenth are carried along unread
  SetGeneral(1002, row);
  TowerScript& tower = Tower(2, 2, 1002);
  // The row is kept whole with its 17 values, while the computed list is cut to the known
  // attributes.
  EXPECT_EQ(tower.towerattribute.size(), 17u);
  EXPECT_EQ(tower.finalattr.size(), static_cast<size_t>(Attr::kCount));
  EXPECT_EQ(tower.finalattr[A::Health], 80);
  EXPECT_FLOAT_EQ(tower.nowactrange, 2.5f);
  EXPECT_FLOAT_EQ(RangeVolume(tower).radius(), 2.5f);
  EXPECT_EQ(tower.rangshow->localScale(), (Vec3{2.5f, 2.5f, 2.5f}));
  EXPECT_EQ(tower.hpshow->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TowerUnit, BuildingShowsTheGeneralAndTheLeaderLooksItsPart) {
  TowerScript& ordinary = Tower(2, 2);
  EXPECT_EQ(ordinary.GetTowerName(), "将1001");
  EXPECT_EQ(ordinary.headicon->sprite(), "Texture/genericon/1001");
  EXPECT_TRUE(ordinary.headicon->gameObject().activeSelf());
  EXPECT_EQ(ordinary.towernameinter->sprite(), "Texture/genername/1001");
  EXPECT_FALSE(ordinary.towernameinter->gameObject().activeSelf());
  EXPECT_TRUE(ordinary.hpinter->activeSelf());
  EXPECT_FALSE(ordinary.leadertitle->activeSelf());
  EXPECT_EQ(ordinary.tilelook, 0);
  TowerScript& leader = Tower(3, 3, kGeneral, 2);
  EXPECT_TRUE(leader.GetIsleader());
  EXPECT_TRUE(leader.leadertitle->activeSelf());
  // tilelook is 0 for an ordinary tower and 2 for the leader; a dead tower or an emptied tile has
  // 1.
  EXPECT_EQ(leader.tilelook, 2);
}

TEST_F(TowerUnit, OnlyABuiltTileShowsItsRangeWhenChosen) {
  TowerScript& built = Tower(2, 2);
  // Spawned straight from the template without a general, so choosing it can show the marker but
  // has no range to display.
  GameObject& tile = scene.Spawn(BuildTile(), grounds, "404");
  TowerScript& empty = *tile.GetComponent<TowerScript>();
  empty.SetChoose(true);
  EXPECT_TRUE(empty.ischooseinter->activeSelf());
  EXPECT_FALSE(empty.rangshow->activeSelf());
  built.SetChoose(true);
  EXPECT_TRUE(built.rangshow->activeSelf());
  built.SetChoose(false);
  EXPECT_FALSE(built.ischooseinter->activeSelf());
  EXPECT_FALSE(built.rangshow->activeSelf());
}

TEST_F(TowerUnit, TakingATowerBackEmptiesTheTileAndEnemiesForgetIt) {
  TowerScript& tower = Tower(0, 0);
  MosterScript& enemy = Enemy({1, 0, 0}, Attrs({{A::MaxHealth, 10}, {A::Health, 10}, {A::Range, 300}}));
  ASSERT_TRUE(ContainsRef(enemy.targetlist, &tower.gameObject()));
  // Level and dodges are moved off their starting values so that the checks at the end can tell
  // whether taking the tower back touches them.
  tower.LevelUp();
  tower.ShanNum = 2;
  tower.DelTower();
  EXPECT_FALSE(ContainsRef(enemy.targetlist, &tower.gameObject()));
  EXPECT_EQ(tower.GetTowerId(), 0);
  EXPECT_TRUE(tower.GetTowerName().empty());
  EXPECT_TRUE(tower.towerattribute.empty());
  EXPECT_TRUE(tower.finalattr.empty());
  EXPECT_FALSE(tower.headicon->gameObject().activeSelf());
  EXPECT_TRUE(tower.towernameinter->gameObject().activeSelf());
  // The name picture is refreshed with the cleared id, which gives 0, and becomes visible, whereas
  // a built tower hides it.
  EXPECT_EQ(tower.towernameinter->sprite(), "Texture/genername/0");
  EXPECT_FALSE(tower.hpinter->activeSelf());
  EXPECT_EQ(tower.tilelook, 1);
  EXPECT_FLOAT_EQ(RangeVolume(tower).radius(), 0);
  EXPECT_TRUE(tower.targetlist.empty());
  // What the next build sets for itself is left as it was.
  EXPECT_EQ(tower.GetLevel(), 2);
  EXPECT_EQ(tower.ShanNum, 2);
}

TEST_F(TowerUnit, TheFirstLandedKillOfAWaveCarriesTheFirstStrikeBonus) {
  // Combo 110 has to be set before the tower takes its turn; at level 1 it adds 100 to BreakDodge.
  SetCombos({{110, 1}});
  TowerScript& tower = Tower(2, 2);
  // Mode 1 reads for display and mode 2 for a landed kill. Each mode 2 call raises attnum, and the
  // bonus applies while attnum is still 1: 5 + 100 gives 105, and the next call is back at 5.
  EXPECT_EQ(tower.GetAttr(1)[A::BreakDodge], 5);
  EXPECT_EQ(tower.attnum, 1) << "reading for display changes nothing";
  EXPECT_EQ(tower.GetAttr(2)[A::BreakDodge], 105);
  EXPECT_EQ(tower.GetAttr(2)[A::BreakDodge], 5);
  EXPECT_EQ(tower.attnum, 3);
  // A new round puts the count back, so the following kill carries the bonus again.
  tower.ResetRound();
  EXPECT_EQ(tower.GetAttr(2)[A::BreakDodge], 105);
  EXPECT_EQ(tower.finalattr[A::BreakDodge], 5) << "the bonus is on the copy only";
}

TEST_F(TowerUnit, WithoutTheComboTheCountStillMoves) {
  SetCombos({});
  TowerScript& tower = Tower(2, 2);
  EXPECT_EQ(tower.GetAttr(2)[A::BreakDodge], 5);
  // The count must move even without the combo, from 1 to 2.
  EXPECT_EQ(tower.attnum, 2);
}

TEST_F(TowerUnit, TheOpeningBonusAddsOneHundredFinalDamageWhileItLasts) {
  TowerScript& tower = Tower(2, 2);
  waves->hastaoqian = true;
  // The flag has no effect until the list is recomputed. Because the list is rebuilt and not added
  // to, clearing the flag and recomputing brings the value back to 0.
  tower.ReshFinalattr();
  EXPECT_EQ(tower.finalattr[A::FinalDamage], 100);
  waves->hastaoqian = false;
  tower.ReshFinalattr();
  EXPECT_EQ(tower.finalattr[A::FinalDamage], 0);
}

TEST_F(TowerUnit, AComboLoweringMaximumHealthLowersCurrentHealthAlike) {
  TowerScript& tower = Tower(2, 2);
  tower.finalattr[A::Health] = 30;
  // A combo buff lowers the maximum from 100 to 50 and takes the same 50 from current health, so
  // 30 becomes -20. Recomputing does not check for death.
  tower.comboattr[1][A::MaxHealth] = -50;
  tower.ReshFinalattr();
  EXPECT_EQ(tower.finalattr[A::MaxHealth], 50);
  EXPECT_EQ(tower.finalattr[A::Health], -20);
  EXPECT_FALSE(tower.isdeath) << "it lives on until its next damage";
  tower.ReshHpPercent();
  EXPECT_EQ(tower.hpshow->localScale().x, 0) << "the bar never shows less than nothing";
  // Even a hit of 0 runs the death check, which is when the tower with -20 health dies.
  tower.SufferDamage(0, 0);
  EXPECT_TRUE(tower.isdeath);
}

TEST_F(TowerUnit, ADeadTowerRecomputedKeepsNoHealth) {
  TowerScript& tower = Tower(2, 2);
  tower.SufferDamage(100, 0);
  ASSERT_TRUE(tower.isdeath);
  tower.comboattr[1][A::MaxHealth] = 50;
  // For a living tower the gain of 50 would be added to health; a dead one must stay at 0 while
  // its maximum still rises to 150.
  tower.ReshFinalattr();
  EXPECT_EQ(tower.finalattr[A::MaxHealth], 150);
  EXPECT_EQ(tower.finalattr[A::Health], 0);
}

TEST_F(TowerUnit, CombosChangeTheFinalListThroughTheComboBuffs) {
  // Set before building, so the new tower starts with the buff: 100 % of 100 makes 200, and it is
  // full at 200.
  SetCombos({{204, 1}});  // every tower's maximum health, by percent
  TowerScript& tower = Tower(2, 2);
  EXPECT_EQ(tower.comboattr[1][A::MaxHealth], 100);
  EXPECT_EQ(tower.finalattr[A::MaxHealth], 200);
  EXPECT_EQ(tower.finalattr[A::Health], 200);
  SetCombos({});
  // A tower already standing picks up the changed combos through this call. Losing the 100 of
  // maximum takes 100 of current health with it.
  towers->ReshAllTowerCombo();
  EXPECT_EQ(tower.finalattr[A::MaxHealth], 100);
  EXPECT_EQ(tower.finalattr[A::Health], 100);
}

}  // namespace
