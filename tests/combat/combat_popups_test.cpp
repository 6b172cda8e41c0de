/*
 * Checks the popups that towers and enemies show over themselves: damage numbers, word popups and
 * the peach and dodge cards. A test calls a method on a unit, finds the resulting child object by
 * name and reads its sprites, text, colour, scale or place. Time moves only when a test steps the
 * scene, so whatever is read before the first step is the popup's starting state. The frame counts
 * in the other tests rest on the lifetimes that the Lifetimes suite pins down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "combat_scene.h"
#include "engine/renderer.h"

namespace {
using A = Attr::Index;

struct Popups : CombatScene {
  TowerScript* tower = nullptr;
  Popups() { tower = &Tower(0, 0); }

  // The last shown popup of this name: one that has gone is destroyed, or hidden to be shown again.
  GameObject* Newest(const std::string& name) const {
    // There is no early exit: a later match overwrites an earlier one, so the last in child order
    // wins. Null means that none is showing, which tests read as the popup having gone.
    GameObject* found = nullptr;
    for (const auto& c : tower->gameObject().children())
      if (c->name == name && c->activeSelf() && !c->IsDestroyed()) found = c.get();
    return found;
  }
  bool PortraitLit() const {
    auto* portrait = tower->gameObject().Find("headicon")->GetComponent<SpriteRenderer>();
    return portrait->materials().front().IsKeywordEnabled(Material::kEmissionKeyword);
  }
  static Color Yellow() { return Color::FromBytes(255, 235, 4); }
  static float Alpha(GameObject& card) { return card.Find("pic")->GetComponent<SpriteRenderer>()->color.a; }
};

struct DigitCase {
  int32_t damage;
  // The sprite's digit in each of the four slots, -1 for a hidden slot.
  std::vector<int> slots;
  std::string text;  // empty when the text is hidden
};
void PrintTo(const DigitCase& c, std::ostream* os) { *os << c.damage; }

struct DamageDigits : Popups, ::testing::WithParamInterface<DigitCase> {};

TEST_P(DamageDigits, FillTheSlotsLeftToRight) {
  const DigitCase& c = GetParam();
  tower->DamageShow(c.damage, 0);
  GameObject* popup = Newest("damage");
  ASSERT_NE(popup, nullptr);
  for (int slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    GameObject& child = *popup->Find(std::to_string(slot));
    const int digit = c.slots[static_cast<size_t>(slot)];
    EXPECT_EQ(child.activeSelf(), digit >= 0);
    if (digit >= 0) { EXPECT_EQ(child.GetComponent<SpriteRenderer>()->sprite(), "Texture/tower/1-10/" + std::to_string(digit)); }
  }
  GameObject& text = *popup->Find("num");
  EXPECT_EQ(text.activeSelf(), !c.text.empty());
  if (!c.text.empty()) { EXPECT_EQ(text.GetComponent<WorldText>()->text(), c.text); }
}

// A single digit sits in slot 1, so 7 leaves slot 0 hidden, while 40 puts its 4 in slot 0 and its
// 0 in slot 1. Five digits no longer fit: 12345 hides all four slots and shows text.
INSTANTIATE_TEST_SUITE_P(Numbers, DamageDigits,
                         ::testing::Values(DigitCase{7, {-1, 7, -1, -1}, ""}, DigitCase{0, {-1, 0, -1, -1}, ""},
                                           DigitCase{40, {4, 0, -1, -1}, ""}, DigitCase{305, {3, 0, 5, -1}, ""},
                                           DigitCase{1234, {1, 2, 3, 4}, ""},
                                           DigitCase{12345, {-1, -1, -1, -1}, "12345"}));

TEST_F(Popups, ACriticalHitShowsItsDigitsInYellow) {
  tower->DamageShow(58, 1);
  GameObject& popup = *Newest("damage");
  EXPECT_EQ(popup.Find("0")->GetComponent<SpriteRenderer>()->color, Yellow());
  EXPECT_EQ(popup.Find("1")->GetComponent<SpriteRenderer>()->color, Yellow());
  // No frame has passed, so the yellow number is still showing; Newest gives the white one because
  // it comes later among the children.
  tower->DamageShow(58, 0);
  EXPECT_EQ(Newest("damage")->Find("0")->GetComponent<SpriteRenderer>()->color, Color::White());
  tower->DamageShow(123456, 1);
  EXPECT_EQ(Newest("damage")->Find("num")->GetComponent<WorldText>()->color, Yellow());
}

// A damage number that has gone is shown again for a later hit as if it were new: last among the
// unit's children, with only its own digits in its own colours, and flashing the unit again.
TEST_F(Popups, ANumberShownAgainIsLikeANewOne) {
  tower->DamageShow(1234, 1);
  EXPECT_TRUE(PortraitLit());
  // Twelve frames of 0.05 s are the number's whole life of 0.6 s.
  Frames(12, 0.05f);
  ASSERT_EQ(Newest("damage"), nullptr);
  ASSERT_FALSE(PortraitLit());
  // Puts another child after the number that has gone. Without it the number would already be
  // last, and the check of back() would pass even if it had not been moved.
  tower->DoubleShow("杀");
  const size_t children = tower->gameObject().childCount();
  tower->DamageShow(7, 0);
  EXPECT_EQ(tower->gameObject().childCount(), children) << "no new number was built";
  GameObject* popup = Newest("damage");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(tower->gameObject().children().back().get(), popup);
  EXPECT_TRUE(PortraitLit());
  EXPECT_FLOAT_EQ(popup->localScale().x, 1.2f);
  // 1234 used all four slots, so the three that 7 leaves empty must have been hidden again.
  for (const char* slot : {"0", "2", "3"}) EXPECT_FALSE(popup->Find(slot)->activeSelf()) << slot;
  auto* digit = popup->Find("1")->GetComponent<SpriteRenderer>();
  EXPECT_EQ(digit->sprite(), "Texture/tower/1-10/7");
  EXPECT_EQ(digit->color, Color::White());
  Frames(12, 0.05f);
  EXPECT_EQ(Newest("damage"), nullptr);
}

// Over a unit with a crowd of children (a tower's kills in flight in a big battle) a number that
// has gone is let go: moving it to the end of them again would cost more than a new one.
TEST_F(Popups, NumbersOverACrowdedUnitAreNotKept) {
  for (int i = 0; i < 70; ++i) scene.CreateObject("kill", &tower->gameObject());
  tower->DamageShow(5, 0);
  Frames(12, 0.05f);
  size_t numbers = 0;
  // Counts by name alone, unlike Newest, so a number kept hidden for later use would be counted
  // too.
  for (const auto& c : tower->gameObject().children()) numbers += c->name == "damage";
  EXPECT_EQ(numbers, 0u);
  tower->DamageShow(6, 0);
  ASSERT_NE(Newest("damage"), nullptr);
  EXPECT_EQ(tower->gameObject().children().back().get(), Newest("damage"));
}

TEST_F(Popups, TextPopupsReadTheirWords) {
  tower->DoubleShow("桃");
  EXPECT_EQ(Newest("double")->Find("num")->GetComponent<WorldText>()->text(), "连击 桃X2");
  tower->Breach();
  EXPECT_EQ(Newest("breach")->Find("num")->GetComponent<WorldText>()->text(), "破！");
}

struct LifeCase {
  std::string name;
  // Takes the tower as an argument because the cases are built before any fixture exists.
  std::function<void(TowerScript&)> start;
  std::string child;
  int frames;  // of 0.05 s
};
void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.name; }

struct Lifetimes : Popups, ::testing::WithParamInterface<LifeCase> {};

TEST_P(Lifetimes, EachPopupGoesAfterItsTime) {
  const LifeCase& c = GetParam();
  c.start(*tower);
  ASSERT_NE(Newest(c.child), nullptr);
  // Pins the end to a single frame: the dodge card, with 8 frames, must still show after 7 (0.35
  // s) and be gone after the eighth (0.4 s).
  Frames(c.frames - 1, 0.05f);
  EXPECT_NE(Newest(c.child), nullptr);
  Frames(1, 0.05f);
  EXPECT_EQ(Newest(c.child), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Lifetimes,
                         ::testing::Values(LifeCase{"DamageNumber", [](TowerScript& t) { t.DamageShow(5, 0); },
                                                    "damage", 12},
                                           LifeCase{"Double", [](TowerScript& t) { t.DoubleShow("杀"); }, "double", 12},
                                           LifeCase{"Breach", [](TowerScript& t) { t.Breach(); }, "breach", 12},
                                           LifeCase{"DodgeCard", [](TowerScript& t) { t.EatShan(); }, "shan", 8},
                                           LifeCase{"PeachCard", [](TowerScript& t) { t.EatTao(); }, "tao", 6}),
                         [](const ::testing::TestParamInfo<LifeCase>& info) { return info.param.name; });

TEST_F(Popups, TheDamageNumberSwellsThenShrinks) {
  tower->DamageShow(5, 0);
  GameObject& popup = *Newest("damage");
  // scales[i] is the scale after i frames, with scales[0] read before any. The loop stops at
  // eleven because the twelfth frame would end the number.
  std::vector<float> scales{popup.localScale().x};
  for (int i = 0; i < 11; ++i) {
    Frames(1, 0.05f);
    scales.push_back(popup.localScale().x);
  }
  EXPECT_FLOAT_EQ(scales[0], 1.2f);
  EXPECT_FLOAT_EQ(scales[9], 1.2f);
  EXPECT_FLOAT_EQ(scales[10], 0.2f);
  EXPECT_FLOAT_EQ(scales[11], 0.3f);
}

TEST_F(Popups, ThePeachCardRisesAndFadesAndHealsAtOnce) {
  tower->finalattr[A::Health] = 50;
  tower->EatTao();
  EXPECT_EQ(tower->finalattr[A::Health], 70) << "healed before any frame passed";
  GameObject& card = *Newest("tao");
  // The values fit 255 less the whole part of 200 * i / 6: i = 2 takes off 66 and leaves 189, i =
  // 3 takes off 100 and leaves 155.
  const float alphas[] = {255, 222, 189, 155, 122, 89};
  // Each pass reads first and steps afterwards, so the sixth step, which ends the card, comes
  // after the last read. At i = 3 the expected z is 0.2 + 0.5 * 3 / 6 = 0.45.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(card.localPosition().z, 0.2f + 0.5f * static_cast<float>(i) / 6.0f, 1e-6f);
    EXPECT_EQ(card.localPosition().y, 0);
    EXPECT_NEAR(Alpha(card) * 255.0f, alphas[i], 1e-3f);
    Frames(1, 0.05f);
  }
}

TEST_F(Popups, APeachAtFullHealthStillShowsItsCard) {
  tower->EatTao();
  EXPECT_EQ(tower->finalattr[A::Health], 100);
  EXPECT_NE(Newest("tao"), nullptr);
}

TEST_F(Popups, TheDodgeCardFadesOnce) {
  tower->EatShan();
  GameObject& card = *Newest("shan");
  EXPECT_EQ(card.localPosition(), (Vec3{0, 0, 0.2f}));
  EXPECT_NEAR(Alpha(card) * 255.0f, 255, 1e-3f);
  Frames(1, 0.05f);
  EXPECT_NEAR(Alpha(card) * 255.0f, 222, 1e-3f);
}

// Every popup raises the stacking counter; all but the peach card take their height from it.
TEST_F(Popups, NewerPopupsStackAbove) {
  // The height is the counter's value before the popup times 0.0001, so 1000 gives 0.1 and 1001
  // gives 0.1001. The peach card uses up 1003 without standing at that height, which is why the
  // breach popup gets 0.1004 and five popups leave 1005.
  tower->addhigh = 1000;
  tower->DamageShow(3, 0);
  EXPECT_FLOAT_EQ(Newest("damage")->localPosition().y, 0.1f);
  tower->DoubleShow("杀");
  EXPECT_FLOAT_EQ(Newest("double")->localPosition().y, 0.1001f);
  tower->EatShan();
  EXPECT_FLOAT_EQ(Newest("shan")->localPosition().y, 0.1002f);
  tower->EatTao();
  EXPECT_EQ(Newest("tao")->localPosition().y, 0);
  tower->Breach();
  EXPECT_FLOAT_EQ(Newest("breach")->localPosition().y, 0.1004f);
  EXPECT_EQ(tower->addhigh, 1005);
  const Vec3 p = Newest("damage")->localPosition();
  EXPECT_GE(p.x, -0.3f);
  EXPECT_LT(p.x, 0.3f);
  EXPECT_GE(p.z, -0.2f);
  EXPECT_LT(p.z, 0.2f);
}

TEST_F(Popups, AnEnemysPopupsGoWithIt) {
  MosterScript& enemy = Enemy({3, 0, 0}, Attrs({{A::MaxHealth, 10}, {A::Health, 10}}));
  enemy.SufferDamage(4, 0, tower);
  EXPECT_FLOAT_EQ(enemy.hpshow->localScale().x, 0.6f);
  ASSERT_EQ(CountChildren(enemy.gameObject(), "damage"), 1);
  enemy.SufferDamage(6, 0, tower);
  Frames(1);
  // The second hit took the last 6 of 10 health and the frame removed the enemy. It is looked up
  // by path because the reference `enemy` must not be used any more.
  EXPECT_EQ(scene.Find("map/Grounds/moster"), nullptr);
  tower->SufferDamage(100, 0);
  Frames(1);
  EXPECT_EQ(CountChildren(tower->gameObject(), "damage"), 1) << "a dead tower keeps its popups";
}

}  // namespace
