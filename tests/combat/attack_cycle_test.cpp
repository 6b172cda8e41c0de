#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>

#include "combat/damage_data.h"
#include "combat/sha_script.h"
#include "combat_scene.h"
#include "engine/renderer.h"

namespace {
using A = Attr::Index;

// A tower at the origin (row 0, column 0) and an enemy on the same row.
struct Duel : CombatScene {
  // Both pointers only refer to units the scene owns. A dead enemy's object is removed when the
  // frame ends, so enemy must not be used after a step that follows its death.
  TowerScript* tower = nullptr;
  MosterScript* enemy = nullptr;

  // The general's row is set before the tower is made, since the tower takes its values from it.
  // The ranges are reset last, once both units have their attributes.
  void Place(float enemyX, AttrList towerRow, AttrList enemyAttr) {
    SetGeneral(kGeneral, std::move(towerRow));
    tower = &Tower(0, 0);
    enemy = &Enemy({enemyX, 0, 0}, std::move(enemyAttr));
    tower->ResetRang(tower->finalattr[A::Range]);
    enemy->ResetRang();
  }
  // A healthy unit with 10 attack and a range that covers every distance used here. The extra
  // pairs overwrite the defaults, so {Health, 5} gives a unit with 5 of 100 health.
  static AttrList Fighter(std::initializer_list<std::pair<int, int32_t>> extra = {}) {
    AttrList a = Attrs({{A::MaxHealth, 100}, {A::Health, 100}, {A::Attack, 10}, {A::Range, 1000}});
    for (auto [k, v] : extra) a[static_cast<size_t>(k)] = v;
    return a;
  }
};

// --- Timers -------------------------------------------------------------------------------------

TEST(KillsPerSecond, AreTheTimersVolleysWithTheDoubledOnesAdded) {
  const struct {
    int32_t rate, doubleChance;
    float kills;
  } cases[] = {{150, 0, 1.5f}, {150, 100, 3}, {200, 50, 3}, {100, 250, 2}, {0, 50, 0}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(KillsPerSecond(Attrs({{A::KillRate, c.rate}, {A::DoubleChance, c.doubleChance}})), c.kills)
        << c.rate << " " << c.doubleChance;
}

struct TimerCase {
  // The name also becomes the test's suffix, and googletest wants those unique and made of
  // letters, digits and underscores.
  std::string name;
  bool towerActs;
  int32_t range;  // of the acting unit; the other stands 9 units away
  int projectilesPerFrame;
};
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

struct Timers : Duel, ::testing::WithParamInterface<TimerCase> {};

// Rate 200 is an interval of 0.5 s: two 0.7 s frames fire once each, and the timers go
// 0.7 -> 0.2 -> 0.9 -> 0.4. Every timer is used up whether or not its action finds anything to do.
TEST_P(Timers, RateTwoHundredWithLongFrames) {
  const TimerCase& c = GetParam();
  // Health 50 of 100 leaves room for two peaches of 20, so healing is not cut off at the maximum:
  // 50, 70, 90.
  const AttrList acting =
      Fighter({{A::KillRate, 200}, {A::DodgeRate, 200}, {A::PeachRate, 200}, {A::Health, 50}, {A::Range, c.range}});
  const AttrList idle = Fighter();
  Place(9, c.towerActs ? acting : idle, c.towerActs ? idle : acting);
  // The two sides have different classes, so one arm is cast to give the conditional a common
  // type. The result refers to the unit itself, not to a copy.
  CombatUnit& actor = c.towerActs ? static_cast<CombatUnit&>(*tower) : *enemy;
  CombatUnit& other = c.towerActs ? static_cast<CombatUnit&>(*enemy) : *tower;
  // The timers must start from exactly 0 for the remainders 0.2 and 0.4 to come out.
  actor.shatime = actor.shantime = actor.taotime = 0;
  actor.FightAttr()[A::Health] = 50;  // a new tower starts at full health
  const float left[] = {0.2f, 0.4f};
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    scene.Step(0.7f);
    EXPECT_NEAR(actor.shatime, left[frame], 1e-5f);
    EXPECT_NEAR(actor.shantime, left[frame], 1e-5f);
    EXPECT_NEAR(actor.taotime, left[frame], 1e-5f);
    // At 9 units the first kill is still flying when the second is fired, so the count goes 1, 2.
    // With range 100 the other unit is out of reach and it stays 0, while the timers run down all
    // the same.
    EXPECT_EQ(Projectiles(other), c.projectilesPerFrame * (frame + 1));
    EXPECT_EQ(actor.ShanNum, 1) << "the timer gives one charge and no more";
    EXPECT_EQ(actor.FightAttr()[A::Health], 50 + 20 * (frame + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(BothUnits, Timers,
                         ::testing::Values(TimerCase{"Tower", true, 1000, 1}, TimerCase{"Enemy", false, 1000, 1},
                                           TimerCase{"TowerWithNoTarget", true, 100, 0},
                                           TimerCase{"EnemyWithNoTarget", false, 100, 0}),
                         [](const ::testing::TestParamInfo<TimerCase>& info) { return info.param.name; });

TEST_F(Duel, RateZeroNeverActsAndFullHealthEatsNoPeach) {
  // The units stand within each other's range, so only the missing kill and dodge rates keep them
  // quiet. The tower does have a peach rate, but at 100 of 100 health it has no use for one.
  Place(2, Fighter({{A::PeachRate, 1000}}), Fighter());
  for (int i = 0; i < 60; ++i) scene.Step(0.5f);
  EXPECT_EQ(Projectiles(*enemy), 0);
  EXPECT_EQ(tower->ShanNum, 0);
  EXPECT_EQ(CountChildren(tower->gameObject(), "tao"), 0);
}

TEST_F(Duel, TowersRestDuringThePreparationAndEveryoneWhilePaused) {
  Place(9, Fighter({{A::KillRate, 200}}), Fighter({{A::KillRate, 200}}));
  // Equal timers at the start make the difference plain: after 0.7 s of preparation the tower
  // still has 0 and the enemy has 0.7 - 0.5 = 0.2.
  tower->shatime = enemy->shatime = 0;
  GameData& flags = GameData::GetInstance();
  flags.gameisprepare = true;
  scene.Step(0.7f);
  EXPECT_EQ(tower->shatime, 0);
  EXPECT_NEAR(enemy->shatime, 0.2f, 1e-5f);
  flags.gameisprepare = false;
  flags.gameisstop = true;
  scene.Step(0.7f);
  // The pause freezes the timers where they are; it does not reset them, so the enemy keeps its
  // 0.2.
  EXPECT_EQ(tower->shatime, 0);
  EXPECT_NEAR(enemy->shatime, 0.2f, 1e-5f);
}

// Enemies and towers find each other through their range volumes and the other's hit box; a dead
// tower's hit box is passed over.
TEST_F(Duel, RangeVolumesKeepTheTargetListsCurrent) {
  Place(6, Fighter({{A::Range, 200}}), Fighter({{A::Range, 150}}));
  auto hasEnemy = [&] { return ContainsRef(tower->targetlist, &enemy->gameObject()); };
  auto hasTower = [&] { return ContainsRef(enemy->targetlist, &tower->gameObject()); };
  ASSERT_FALSE(hasEnemy());
  ASSERT_FALSE(hasTower());
  enemy->gameObject().SetLocalPosition({1.5f, 0, 0});
  Frames(1);
  EXPECT_TRUE(hasEnemy());
  EXPECT_TRUE(hasTower());
  enemy->gameObject().SetLocalPosition({6, 0, 0});
  Frames(1);
  EXPECT_FALSE(hasEnemy());
  EXPECT_FALSE(hasTower());
  tower->SufferDamage(100, 0);
  enemy->gameObject().SetLocalPosition({1.5f, 0, 0});
  Frames(1);
  EXPECT_FALSE(hasTower());
  tower->Revive(50);
  EXPECT_TRUE(hasTower()) << "a revived tower in range is taken up again";
}

// --- Dodges -------------------------------------------------------------------------------------

struct DodgeCase {
  // The charges and doubleChance belong to the defender, breakChance to the attacker. cards counts
  // the dodges shown and breaches the dodges that were broken.
  std::string name;
  int32_t charges, breakChance, doubleChance;
  int kills;
  int32_t chargesAfter, healthAfter;
  int cards, breaches;
};
void PrintTo(const DodgeCase& c, std::ostream* os) { *os << c.name; }

struct Dodges : Duel, ::testing::WithParamInterface<std::tuple<DodgeCase, bool>> {};

// Each kill deals 10 unless dodged; the defender is a tower or an enemy, with the same rules.
TEST_P(Dodges, ChargesCancelKillsUnlessBroken) {
  const auto& [c, towerDefends] = GetParam();
  const AttrList defender = Fighter({{A::DoubleChance, c.doubleChance}});
  const AttrList attacker = Fighter({{A::BreakDodge, c.breakChance}});
  Place(2, towerDefends ? defender : attacker, towerDefends ? attacker : defender);
  // Both references are chosen by the same flag, so attacker and defender are always opposite
  // units.
  CombatUnit& def = towerDefends ? static_cast<CombatUnit&>(*tower) : *enemy;
  CombatUnit& att = towerDefends ? static_cast<CombatUnit&>(*enemy) : *tower;
  def.ShanNum = c.charges;
  // The kills follow each other without a frame between, so the popups of the first are still
  // there to be counted after the last. With one charge and no double chance, the first of two
  // kills is dodged and the second takes 100 to 90.
  for (int i = 0; i < c.kills; ++i) def.SufferSha(att);
  EXPECT_EQ(def.ShanNum, c.chargesAfter);
  EXPECT_EQ(def.FightAttr()[A::Health], c.healthAfter);
  EXPECT_EQ(CountChildren(def.gameObject(), "shan"), c.cards);
  EXPECT_EQ(CountChildren(def.gameObject(), "breach"), c.breaches);
}

// Combine runs each of the six cases twice, once with the enemy and once with the tower defending.
INSTANTIATE_TEST_SUITE_P(
    Cases, Dodges,
    ::testing::Combine(::testing::Values(DodgeCase{"DoubleKeepsTheChargeForever", 1, 0, 100, 3, 1, 100, 3, 0},
                                         DodgeCase{"ADodgeSpendsTheCharge", 1, 0, 0, 2, 0, 90, 1, 0},
                                         DodgeCase{"ABrokenDodgeSpendsItAndHitsInFull", 1, 100, 0, 1, 0, 90, 0, 1},
                                         DodgeCase{"ABrokenDodgeMayComeBack", 1, 100, 100, 1, 1, 90, 0, 1},
                                         DodgeCase{"NoChargeNoDodgeNoRefill", 0, 0, 100, 1, 0, 90, 0, 0},
                                         DodgeCase{"SkillChargesLastAKillEach", 3, 0, 0, 2, 1, 100, 2, 0}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<DodgeCase, bool>>& info) {
      // The suffix keeps the names of the two runs of a case apart.
      return std::get<0>(info.param).name + (std::get<1>(info.param) ? "_Tower" : "_Enemy");
    });

// --- Reflection, credit and the mend for overwhelming reduction ---------------------------------

TEST_F(Duel, ReflectionThatKillsCreditsTheReflectingTower) {
  Place(2, Fighter({{A::Reflect, 100}}), Fighter({{A::Health, 5}}));
  tower->SufferSha(*enemy);
  EXPECT_EQ(tower->finalattr[A::Health], 90);
  EXPECT_TRUE(enemy->IsDead());
  EXPECT_TRUE(waves->mosterlist.empty());
  EXPECT_EQ(tower->stats.level[Feat::Kills], 1);
}

TEST_F(Duel, AKillOfADeadTowerStillHitsButNothingReflectsBackToIt) {
  Place(2, Fighter(), Fighter({{A::Reflect, 100}}));
  // 100 damage is exactly the tower's full health, so it falls at 0.
  tower->SufferDamage(100, 0);
  ASSERT_TRUE(tower->isdeath);
  enemy->SufferSha(*tower);
  // The enemy loses 10 as from a living tower. Full reflection would return 10, but the dead tower
  // has to stay at 0 and not go below it.
  EXPECT_EQ(enemy->mosterattribute[A::Health], 90);
  EXPECT_EQ(tower->finalattr[A::Health], 0);
}

// Both kills reach the enemy before the frame ends, while its object is still there.
TEST_F(Duel, TwoKillsInOneFrameKillOnceAndCreditOnce) {
  Place(2, Fighter(), Fighter({{A::Health, 5}}));
  enemy->SufferSha(*tower);
  enemy->SufferSha(*tower);
  EXPECT_EQ(tower->stats.level[Feat::Kills], 1);
  int numbers = 0;  // the enemy is on its way out, and its popups with it
  for (const auto& c : enemy->gameObject().children()) numbers += c->name == "damage";
  EXPECT_EQ(numbers, 1);
  EXPECT_EQ(tower->attnum, 2) << "the second kill took no attacker list";
  EXPECT_TRUE(waves->mosterlist.empty());
  scene.Step(1.0f / 60);
  EXPECT_EQ(scene.Find("map/Grounds/moster"), nullptr);
}

struct MendCase : Duel, ::testing::WithParamInterface<bool> {};

// A defender whose damage reduction is past 100 plus the attacker's final damage takes 0: the hit
// neither heals it nor stops the fight with an error.
TEST_P(MendCase, OverwhelmingReductionDealsZero) {
  const bool towerDefends = GetParam();
  // In percent that is 100 + 20 - 250 = -130, which would turn the 10 attack into healing if it
  // were not held at 0.
  const AttrList defender = Fighter({{A::DamageReduction, 250}, {A::Health, 60}});
  const AttrList attacker = Fighter({{A::FinalDamage, 20}});
  Place(2, towerDefends ? defender : attacker, towerDefends ? attacker : defender);
  CombatUnit& def = towerDefends ? static_cast<CombatUnit&>(*tower) : *enemy;
  CombatUnit& att = towerDefends ? static_cast<CombatUnit&>(*enemy) : *tower;
  // The tower starts at full health whatever its row says, so the 60 is written again here; the
  // enemy keeps the value it was given.
  if (towerDefends) tower->finalattr[A::Health] = 60;
  EXPECT_NO_THROW(def.SufferSha(att));
  EXPECT_EQ(def.FightAttr()[A::Health], 60);
  EXPECT_EQ(att.FightAttr()[A::Health], 100);
  EXPECT_FALSE(def.IsDown());
}

INSTANTIATE_TEST_SUITE_P(BothDefenders, MendCase, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tower" : "Enemy"; });

TEST_F(Duel, ATowerRefusesNegativeDamageAndKeepsItsHealth) {
  Place(2, Fighter(), Fighter());
  // A negative amount handed in directly is an error of the caller, unlike a hit reduced to
  // nothing. It must be refused before the health or the popups change.
  EXPECT_THROW(tower->SufferDamage(-5, 0), std::invalid_argument);
  EXPECT_EQ(tower->finalattr[A::Health], 100);
  EXPECT_EQ(CountChildren(tower->gameObject(), "damage"), 0);
}

// --- Volleys and flights ------------------------------------------------------------------------

TEST_F(Duel, ADoubledVolleyShowsItsTextBeforeTheSecondVolley) {
  Place(2, Fighter({{A::DoubleChance, 100}}), Fighter());
  // A double chance of 100 makes the second volley certain, so two kills become four.
  EXPECT_TRUE(tower->ShaTarget(2, 2));
  EXPECT_EQ(Projectiles(*enemy), 4);
  // Drawings in creation order: the two kill cards of the first volley, the text, then the second.
  std::vector<std::string> order;
  // The loop sees everything drawn in the scene; a renderer that is neither this text nor a kill
  // card adds nothing to the order.
  for (Renderer* drawn : scene.FindObjectsOfType<Renderer>()) {
    const auto* text = dynamic_cast<WorldText*>(drawn);
    const auto* card = dynamic_cast<SpriteRenderer*>(drawn);
    if (text && text->text() == "连击 杀X2") order.push_back("text");
    if (card && card->sprite() == "Texture/card/sha") order.push_back("sha");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"sha", "sha", "text", "sha", "sha"}));
}

TEST_F(Duel, KillsLandingInTheSameFrameKillOnce) {
  Place(1, Fighter(), Fighter({{A::Health, 5}}));
  tower->ShaTarget(2, 2);
  // One long frame: both projectiles arrive exactly at the enemy; the first is fatal.
  scene.Step(0.5f);
  EXPECT_TRUE(waves->mosterlist.empty());
  EXPECT_EQ(scene.Find("map/Grounds/moster"), nullptr);
  EXPECT_EQ(tower->stats.level[Feat::Kills], 1);
  EXPECT_EQ(tower->attnum, 2);
}

// An enemy that dies in the frame its kill reaches the tower (destroyed, not removed until that
// frame ends) takes the kill with it; one that lives lands it in that frame.
struct ArrivalFrame : Duel, ::testing::WithParamInterface<bool> {};

TEST_P(ArrivalFrame, AKillOfAnEnemyDyingInTheFrameItArrivesDoesNotLand) {
  const bool dies = GetParam();
  Place(1, Fighter(), Fighter());
  ASSERT_TRUE(
      DamageData::GetInstance().ShaTarget(*enemy, std::vector{tower->gameObject().ref()}, enemy->outcard[0], 1, 1));
  const int32_t health = tower->FightAttr()[A::Health];
  if (dies) enemy->MosterDeath();
  scene.Step(0.5f);
  EXPECT_EQ(Projectiles(*tower), 0);
  EXPECT_EQ(tower->FightAttr()[A::Health], dies ? health : health - 10);
}

INSTANTIATE_TEST_SUITE_P(TheFiringEnemy, ArrivalFrame, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dies" : "Lives"; });

// meanwhile runs once, while the kill is in the air, and can reach both units through the Duel. It
// must leave the target's object in place, because the test goes on reading it.
struct FlightCase {
  std::string name;
  bool towerFires;
  std::function<void(Duel&)> meanwhile;
  bool lands;
};
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

struct Flights : Duel, ::testing::WithParamInterface<FlightCase> {};

// A kill fired from one unit at the other, two units apart, with something happening in flight.
TEST_P(Flights, AKillLandsOnlyWhileBothEndsStand) {
  const FlightCase& c = GetParam();
  Place(2, Fighter(), Fighter());
  CombatUnit& from = c.towerFires ? static_cast<CombatUnit&>(*tower) : *enemy;
  CombatUnit& to = c.towerFires ? static_cast<CombatUnit&>(*enemy) : *tower;
  // The kill is sent directly and neither unit has a kill rate, so this projectile is the only one
  // that can change the target.
  ASSERT_TRUE(DamageData::GetInstance().ShaTarget(from, std::vector{to.gameObject().ref()}, from.outcard[0], 1, 1));
  Frames(3);
  // If the kill had landed already, meanwhile would come too late and the case would prove
  // nothing.
  ASSERT_EQ(Projectiles(to), 1);
  c.meanwhile(*this);
  // Taken after meanwhile, so damage the case does itself is not mistaken for the kill's.
  const AttrList before = to.FightAttr();
  Frames(60);
  EXPECT_EQ(Projectiles(to), 0);
  if (c.lands) {
    EXPECT_EQ(to.FightAttr()[A::Health], before[A::Health] - 10);
  } else {
    // The whole attribute list is compared, not just health, so a kill that fizzles may leave no
    // trace in it.
    EXPECT_EQ(to.FightAttr(), before);
  }
}

// What counts is whether the unit still stands on the board for the kill. A fallen tower stays
// there and its kill lands, while that of an enemy that died or a tower taken back is lost; a
// target tower that fell or was taken back is not hit either.
INSTANTIATE_TEST_SUITE_P(
    InFlight, Flights,
    ::testing::Values(FlightCase{"TowerKillLands", true, [](Duel&) {}, true},
                      FlightCase{"EnemyKillLands", false, [](Duel&) {}, true},
                      FlightCase{"TheFiringTowerDiesFirst", true, [](Duel& d) { d.tower->SufferDamage(500, 0); }, true},
                      FlightCase{"TheFiringEnemyDiesFirst", false, [](Duel& d) { d.enemy->MosterDeath(); }, false},
                      FlightCase{"TheTargetTowerDiesFirst", false,
                                 [](Duel& d) {
                                   // 100 damage brings the tower to exactly 0 before the kill
                                   // arrives.
                                   d.tower->SufferDamage(100, 0);
                                   d.tower->ShanNum = 1;
                                 },
                                 false},
                      FlightCase{"TheFiringTowerIsTakenBack", true, [](Duel& d) { d.tower->DelTower(); }, false},
                      FlightCase{"TheTargetTowerIsTakenBack", false, [](Duel& d) { d.tower->DelTower(); }, false}),
    [](const ::testing::TestParamInfo<FlightCase>& info) { return info.param.name; });

// A unit stands in the way, two units out; the target four. A kill whose attacker still stands
// flies past the unit in the way and lands; once its attacker has gone (or its tower was taken
// back), the first hit box it enters ends it, the one in the way.
TEST(KillsThroughACrowd, EndOnTheFirstHitBoxOnceTheirAttackerHasGone) {
  for (const char* how : {"stands", "taken back", "dies"}) {
    struct Line : Duel {
      void TestBody() override {}
    } d;
    const bool towerFires = std::string(how) != "dies";
    d.SetGeneral(CombatScene::kGeneral, Duel::Fighter());
    TowerScript& near = d.Tower(0, 2);
    TowerScript& far = d.Tower(0, 4);
    MosterScript& nearEnemy = d.Enemy({2, 0, 0}, Duel::Fighter());
    MosterScript& farEnemy = d.Enemy({4, 0, 0}, Duel::Fighter());
    // A tower at the left end fires right, through the near enemy; an enemy at the left end fires
    // right, through the near tower.
    TowerScript& shooter = d.Tower(0, 0);
    MosterScript& enemyShooter = d.Enemy({0, 0, 0}, Duel::Fighter());
    CombatUnit& from = towerFires ? static_cast<CombatUnit&>(shooter) : enemyShooter;
    CombatUnit& to = towerFires ? static_cast<CombatUnit&>(farEnemy) : far;
    CombatUnit& inTheWay = towerFires ? static_cast<CombatUnit&>(nearEnemy) : near;
    ASSERT_TRUE(DamageData::GetInstance().ShaTarget(from, std::vector{to.gameObject().ref()}, from.outcard[0], 1, 1));
    d.Frames(3);
    if (std::string(how) == "taken back") shooter.DelTower();
    if (std::string(how) == "dies") enemyShooter.MosterDeath();
    const AttrList before = to.FightAttr(), wayBefore = inTheWay.FightAttr();
    d.Frames(33);  // past the unit in the way, short of the target
    EXPECT_EQ(d.Projectiles(to), std::string(how) == "stands" ? 1 : 0) << how;
    d.Frames(60);
    EXPECT_EQ(d.Projectiles(to), 0) << how;
    EXPECT_EQ(to.FightAttr()[A::Health], before[A::Health] - (std::string(how) == "stands" ? 10 : 0)) << how;
    EXPECT_EQ(inTheWay.FightAttr(), wayBefore) << how;
  }
}

TEST_F(Duel, AKillAtADeadTowerSpendsNoCharge) {
  Place(2, Fighter(), Fighter());
  tower->SufferDamage(100, 0);
  // The charge is given after the death, so whatever dying does to charges cannot affect the
  // result. A kill that went through the dodge would leave 0 and show a card.
  tower->ShanNum = 1;
  tower->SufferSha(*enemy);
  EXPECT_EQ(tower->ShanNum, 1);
  EXPECT_EQ(CountChildren(tower->gameObject(), "shan"), 0);
}

}  // namespace

namespace {
// Runs a function in its first update.
struct InItsUpdate : Behaviour {
  std::function<void()> act;
  void Update() override {
    if (act) std::exchange(act, nullptr)();
  }
};

float GroundDistance(const GameObject& a, const GameObject& b) {
  Vec3 way = b.position() - a.position();
  way.y = 0;
  return way.Length();
}
}  // namespace

// A kill closes on its target by its speed once a frame, from the first update pass after it is
// fired: in the next frame when fired between frames or in an earlier phase of a frame, one
// frame later when fired in the update pass (as any update made in the pass first runs then).
// While the game is paused it holds still.
TEST_F(Duel, AKillFliesFromTheFirstUpdatePassAfterItIsFired) {
  Place(4, Fighter(), Fighter());
  const float dt = 1.0f / 60.0f;
  const auto fire = [this] {
    ASSERT_TRUE(
        DamageData::GetInstance().ShaTarget(*tower, std::vector{enemy->gameObject().ref()}, tower->outcard[0], 1, 1));
  };
  const auto kill = [this](size_t i) -> GameObject& { return scene.FindObjectsOfType<ShaScript>().at(i)->gameObject(); };
  const auto gap = [&](size_t i) { return GroundDistance(kill(i), enemy->gameObject()); };
  const float step = 5 * dt;

  fire();
  float before = gap(0);
  scene.Step(dt);
  EXPECT_NEAR(gap(0), before - step, 1e-4f);

  float fired = 0;
  scene.CreateObject("firer").AddComponent<InItsUpdate>().act = [&] {
    fire();
    fired = gap(1);
  };
  before = gap(0);
  scene.Step(dt);
  ASSERT_EQ(scene.FindObjectsOfType<ShaScript>().size(), 2u);
  EXPECT_NEAR(gap(0), before - step, 1e-4f);
  const float secondBefore = gap(1);
  EXPECT_EQ(secondBefore, fired);  // the firer updates after the enemy: nothing moved since

  GameData::GetInstance().gameisstop = true;
  before = gap(0);
  scene.Step(dt);
  EXPECT_EQ(gap(0), before);
  EXPECT_EQ(gap(1), secondBefore);
  GameData::GetInstance().gameisstop = false;

  scene.Step(dt);
  EXPECT_NEAR(gap(0), before - step, 1e-4f);
  EXPECT_NEAR(gap(1), secondBefore - step, 1e-4f);

  // Fired in a phase ahead of the update pass (as the interface's are): it flies in that frame.
  bool firing = true;
  scene.AddPhase(
      "early fire",
      [&] {
        if (!firing) return;
        fire();
        fired = gap(2);
        firing = false;
      },
      "update");
  scene.Step(dt);
  ASSERT_FALSE(firing);
  EXPECT_NEAR(gap(2), fired - step, 1e-4f);
}
