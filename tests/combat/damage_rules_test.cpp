/*
 * Checks the rules of a hit: the damage an attacker deals a defender, the enemies chosen as
 * targets and the way a volley starts its projectiles. The formula tests need just attribute lists
 * and a context. The targeting tests place enemies in a small scene, hand the rules a list of
 * references to them and turn the answer back into indices. No frame is run, so projectiles are
 * seen where they start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "combat/damage_data.h"
#include "combat/sha_script.h"
#include "combat_scene.h"

namespace {

// expected holds, in order, the damage dealt, the damage returned to the attacker and 1 for a
// critical hit or 0 for a plain one.
struct FormulaCase {
  std::string name;
  AttrList attacker, defender;
  DamageResult expected;
};
void PrintTo(const FormulaCase& c, std::ostream* os) { *os << c.name; }

class DamageFormula : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(DamageFormula, GivesTheResult) {
  // The scope is declared after the context so that it is left first, while the context still
  // exists.
  Context context;
  ContextScope scope(context);
  const FormulaCase& c = GetParam();
  EXPECT_EQ(DamageData::GetInstance().GetDamage(c.attacker, c.defender, 1), c.expected);
  EXPECT_EQ(DamageData::GetInstance().GetDamage(c.attacker, c.defender, 2), c.expected) << "cometype changes nothing";
  // Every case's critical roll is certain one way or the other: the mean is the hit itself.
  EXPECT_FLOAT_EQ(DamageData::MeanDamage(c.attacker, c.defender), static_cast<float>(c.expected[0]));
}

using A = Attr::Index;
const AttrList kPlain = Attrs({{A::Attack, 100}});
const AttrList kCritical = Attrs({{A::Attack, 100}, {A::CritChance, 100}, {A::CritDamage, 150}});

// The armour values fit 100 / (1 + 30 / 30) = 50 and 100 / (1 + 90 / 30) = 25, and armour break 30
// fits 100 * (2 - 1 / (1 + 30 / 30)) = 150. Final damage and reduction share one multiplier: 150 *
// (100 + 20 - 10) / 100 = 165. With 20 against 130 it would be -10 percent, so the damage stops at
// 0, yet a reflect of 10 still returns 10 percent of the unmultiplied 100.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, DamageFormula,
    ::testing::Values(
        FormulaCase{"EvenArmour", kPlain, Attrs({}), {100, 0, 0}},
        FormulaCase{"Armour30Halves", kPlain, Attrs({{A::Armour, 30}}), {50, 0, 0}},
        FormulaCase{
            "ArmourBreak30RaisesByHalf", Attrs({{A::Attack, 100}, {A::ArmourBreak, 30}}), Attrs({}), {150, 0, 0}},
        FormulaCase{"Armour90LeavesAQuarter", kPlain, Attrs({{A::Armour, 90}}), {25, 0, 0}},
        FormulaCase{"CritChance0NeverCrits", Attrs({{A::Attack, 100}, {A::CritDamage, 150}}), Attrs({}), {100, 0, 0}},
        FormulaCase{"Critical150", kCritical, Attrs({}), {150, 0, 1}},
        FormulaCase{"FinalDamage20Reduction10",
                    Attrs({{A::Attack, 100}, {A::CritChance, 100}, {A::CritDamage, 150}, {A::FinalDamage, 20}}),
                    Attrs({{A::DamageReduction, 10}}),
                    {165, 0, 1}},
        FormulaCase{"Reflect10Returns15", kCritical, Attrs({{A::Reflect, 10}}), {150, 15, 1}},
        // The reflection is taken from the hit before the multiplier.
        FormulaCase{
            "ReflectIgnoresTheMultiplier", kPlain, Attrs({{A::DamageReduction, 50}, {A::Reflect, 10}}), {50, 10, 0}},
        FormulaCase{"NegativeReflectReturnsNothing", kPlain, Attrs({{A::Reflect, -5}}), {100, 0, 0}},
        // A reduction past the attacker's whole multiplier stops the hit and never heals; the
        // rest of the hit is as it would be.
        FormulaCase{"ReductionAboveTheMultiplierDealsNothing", kPlain, Attrs({{A::DamageReduction, 250}}), {0, 0, 0}},
        FormulaCase{"ReductionJustAboveTheMultiplier",
                    Attrs({{A::Attack, 100}, {A::FinalDamage, 20}}),
                    Attrs({{A::DamageReduction, 130}, {A::Reflect, 10}}),
                    {0, 10, 0}},
        FormulaCase{"ReductionPastTheMultiplierOnACritical", kCritical, Attrs({{A::DamageReduction, 101}}), {0, 0, 1}}),
    [](const ::testing::TestParamInfo<FormulaCase>& info) { return info.param.name; });

// Far past the data's ranges (combos, levels and scaling stack up), the formula still gives a
// defined hit: every step stops at the int32 bounds instead of wrapping.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
INSTANTIATE_TEST_SUITE_P(
    ExtremeValues, DamageFormula,
    ::testing::Values(
        FormulaCase{"AttackAtTheMaximum", Attrs({{A::Attack, kMax}}), Attrs({}), {kMax, 0, 0}},
        FormulaCase{"ArmourAgainstBreakAcrossTheWholeRange",
                    Attrs({{A::Attack, 100}, {A::ArmourBreak, kMax}}),
                    Attrs({{A::Armour, kMin}}),
                    {200, 0, 0}},
        FormulaCase{"CriticalPastTheMaximum",
                    Attrs({{A::Attack, 1'000'000}, {A::CritChance, 100}, {A::CritDamage, kMax}}),
                    Attrs({}),
                    {kMax, 0, 1}},
        FormulaCase{"ReflectPastTheMaximum", Attrs({{A::Attack, kMax}}), Attrs({{A::Reflect, kMax}}), {kMax, kMax, 0}},
        FormulaCase{
            "FinalDamageAtTheMinimum", Attrs({{A::Attack, 100}, {A::FinalDamage, kMin}}), Attrs({}), {0, 0, 0}}),
    [](const ::testing::TestParamInfo<FormulaCase>& info) { return info.param.name; });

TEST(MeanDamage, WeighsTheCriticalHitByItsChanceAndRollsNothing) {
  Context context;
  ContextScope scope(context);
  const AttrList attacker = Attrs({{A::Attack, 100}, {A::CritChance, 30}, {A::CritDamage, 150}});
  // A copy of the generator from before the calls. Had the mean drawn a number, the context's
  // generator would have moved on and the last check would fail.
  Random untouched = context.random();
  EXPECT_FLOAT_EQ(DamageData::MeanDamage(attacker, Attrs({})), 0.7f * 100 + 0.3f * 150);
  EXPECT_FLOAT_EQ(DamageData::MeanDamage(attacker, Attrs({{A::Armour, 30}})), 0.7f * 50 + 0.3f * 75);
  EXPECT_EQ(context.random().NextU64(), untouched.NextU64());
}

// list and enemies grow together, so index i is the same enemy in both; Chosen depends on that.
struct Targeting : CombatScene {
  std::vector<Ref<GameObject>> list;
  std::vector<MosterScript*> enemies;

  void Enemies(std::initializer_list<int32_t> healths) {
    float x = 2;
    for (int32_t h : healths) {
      enemies.push_back(&Enemy({x, 0, -5}, Attrs({{A::MaxHealth, 100}, {A::Health, h}})));
      list.push_back(enemies.back()->gameObject().ref());
      x += 2;
    }
  }
  // Gives the indices of the picks in the order the rule returned them, repeats included. Matching
  // is by object address, so enemies with equal health are still told apart.
  std::vector<int> Chosen(int32_t rule, int32_t num) {
    std::vector<int> picked;
    for (const auto& t : DamageData::GetInstance().GetAtkTarget(rule, list, num))
      for (size_t i = 0; i < enemies.size(); ++i)
        if (&enemies[i]->gameObject() == t.get()) picked.push_back(static_cast<int>(i));
    return picked;
  }
};

TEST_F(Targeting, RandomRuleChoosesDistinctTargetsAndLeavesTheListAlone) {
  Enemies({10, 20, 30});
  const auto before = list;
  std::vector<int> two = Chosen(1, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0], two[1]);
  // Asking for 99 out of 3 gives each enemy once, with no repeats to make up the number. The order
  // is random, hence the sort.
  std::vector<int> all = Chosen(1, 99);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(list, before);
  EXPECT_TRUE(Chosen(1, 0).empty());
}

TEST_F(Targeting, RandomRuleVariesTheOrder) {
  Enemies({10, 20, 30});
  std::vector<std::vector<int>> orders;
  for (int i = 0; i < 30; ++i) orders.push_back(Chosen(1, 3));
  std::sort(orders.begin(), orders.end());
  // unique drops only neighbouring equals, so the orders have to be sorted first.
  orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
  EXPECT_GT(orders.size(), 1u);
}

struct HealthiestCase {
  std::string name;
  std::vector<int32_t> healths;
  int32_t num;
  std::vector<int> expected;
};
void PrintTo(const HealthiestCase& c, std::ostream* os) { *os << c.name; }

struct Healthiest : Targeting, ::testing::WithParamInterface<HealthiestCase> {};

TEST_P(Healthiest, ChoosesTheHealthiestNumTimes) {
  const HealthiestCase& c = GetParam();
  float x = 2;
  // Places enemies as Enemies does, written out because a vector cannot be passed as an
  // initializer_list.
  for (int32_t h : c.healths) {
    enemies.push_back(&Enemy({x, 0, -5}, Attrs({{A::MaxHealth, 100}, {A::Health, h}})));
    list.push_back(enemies.back()->gameObject().ref());
    x += 2;
  }
  EXPECT_EQ(Chosen(2, c.num), c.expected);
}

// The expected values are indices, not healths. In {50, 30, 50} the tie goes to index 0. With {10,
// 40} and two picks the answer is {1, 1}, since this rule may pick the same enemy again, unlike
// rule 1.
INSTANTIATE_TEST_SUITE_P(Rule2, Healthiest,
                         ::testing::Values(HealthiestCase{"Highest", {30, 50, 20}, 1, {1}},
                                           HealthiestCase{"EqualsGoToTheEarlier", {50, 30, 50}, 1, {0}},
                                           HealthiestCase{"NoneWithHealth", {0, -5}, 1, {}},
                                           HealthiestCase{"NumTwiceAtOne", {10, 40}, 2, {1, 1}},
                                           HealthiestCase{"NumZero", {10, 40}, 0, {}}),
                         [](const ::testing::TestParamInfo<HealthiestCase>& info) { return info.param.name; });

TEST_F(Targeting, AnyOtherRuleChoosesNothing) {
  Enemies({10, 20});
  EXPECT_TRUE(Chosen(3, 2).empty());
  EXPECT_TRUE(Chosen(0, 2).empty());
}

TEST_F(Targeting, AVolleyWithNothingChosenSpawnsNothing) {
  TowerScript& tower = Tower(5, 0);
  DamageData& rules = DamageData::GetInstance();
  EXPECT_FALSE(rules.ShaTarget(tower, {}, tower.outcard[0], 1, 1));
  // The first call had an empty list; this one has entries, but none with health above zero, and
  // must fail in the same way.
  Enemies({0, -3});
  EXPECT_FALSE(rules.ShaTarget(tower, list, tower.outcard[0], 2, 2));
  for (MosterScript* e : enemies) EXPECT_EQ(Projectiles(*e), 0);
}

TEST_F(Targeting, AVolleyStartsItsProjectilesSideBySideAtTheAttacker) {
  TowerScript& tower = Tower(5, 0);
  Enemies({10, 40});
  // The enemy with 40 health is picked twice, so both projectiles go to it and the one with 10
  // gets none.
  ASSERT_TRUE(DamageData::GetInstance().ShaTarget(tower, list, tower.outcard[0], 2, 2));
  EXPECT_EQ(Projectiles(*enemies[0]), 0);
  ASSERT_EQ(Projectiles(*enemies[1]), 2);
  for (const auto& child : enemies[1]->gameObject().children()) {
    auto* sha = child->GetComponent<ShaScript>();
    if (!sha) continue;
    EXPECT_EQ(sha->comecube.get(), &tower.gameObject());
    EXPECT_EQ(sha->targetcube.get(), &enemies[1]->gameObject());
    // The projectile is a child of an enemy at x = 4, so its world position is needed to show that
    // it starts at the tower, whose tile is at (0, 0, -5).
    const Vec3 p = child->position();
    EXPECT_GE(p.x, -0.2f);
    EXPECT_LT(p.x, 0.2f);
    EXPECT_FLOAT_EQ(p.z, -5);
  }
}

}  // namespace
