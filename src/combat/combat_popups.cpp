// The popups over a fighting unit: damage numbers, "连击" and "破！" texts, the dodge and peach
// cards. Each is set up at once and then animated by a routine of the unit, so a unit's death
// ends the routines together with the popups parented to it.
#include <array>
#include <string>

#include "combat/combat_unit.h"
#include "engine/context.h"
#include "engine/renderer.h"

namespace {
const char* const kDigitSlots[4] = {"0", "1", "2", "3"};
constexpr int kDodgeCard = 1, kPeachCard = 2, kDamageNumber = 3, kTextPopup = 4;
// A number is kept to be shown again only over a unit with no more children than this: moving it
// to the end of a tower's thousands of kills in flight costs more than building a new one.
constexpr size_t kKeptUnderAtMost = 64;

bool WorthKeeping(const GameObject& popup) {
  return popup.parent() && popup.parent()->childCount() <= kKeptUnderAtMost;
}

Color Critical() { return Color::FromBytes(255, 235, 4); }

// The card face fades step by step: 255, 222, 189, 155, 122, 89 out of 255.
void Tint(GameObject& card, int step) {
  GameObject* pic = card.Find("pic");
  SpriteRenderer* image = pic ? pic->GetComponent<SpriteRenderer>() : nullptr;
  if (image) image->color = Color::FromBytes(255, 255, 255, static_cast<uint8_t>(255 - (200 * step) / 6));
}

// Made once: a damage number sets up to four digits.
const std::string& DigitSprite(int digit) {
  static const auto paths = [] {
    std::array<std::string, 10> all;
    for (int d = 0; d < 10; ++d) all[static_cast<size_t>(d)] = "Texture/tower/1-10/" + std::to_string(d);
    return all;
  }();
  return paths[static_cast<size_t>(digit)];
}

void SetDigit(GameObject& popup, int slot, int digit, bool critical) {
  GameObject* child = popup.Find(kDigitSlots[slot]);
  if (!child) return;
  child->SetActive(true);
  if (auto* image = child->GetComponent<SpriteRenderer>()) {
    image->SetSprite(DigitSprite(digit));
    image->color = critical ? Critical() : Color::White();  // a number shown again may have been critical
  }
}

// Up to four digit sprites, left to right; a one-digit number sits in the second slot; five
// digits and more fall back to the text.
void FillDigits(GameObject& popup, int32_t n, bool critical) {
  for (const char* slot : kDigitSlots)
    if (GameObject* child = popup.Find(slot)) child->SetActive(false);
  GameObject* text = popup.Find("num");
  if (text) text->SetActive(false);
  if (n >= 0 && n < 10) {
    SetDigit(popup, 1, n, critical);
  } else if (n >= 10 && n < 10000) {
    const std::string digits = std::to_string(n);
    for (size_t i = 0; i < digits.size(); ++i) SetDigit(popup, static_cast<int>(i), digits[i] - '0', critical);
  } else if (text) {
    text->SetActive(true);
    if (auto* label = text->GetComponent<WorldText>()) {
      label->SetText(std::to_string(n));
      label->color = critical ? Critical() : Color::White();
    }
  }
}

void SetScale(GameObject& object, float s) { object.SetLocalScale({s, s, s}); }

// Shown at `first` for half a second, then a short shrink and gone: destroyed, or hidden and
// kept in `spares` for the next popup of its kind. A routine of the unit, which owns `spares`.
Routine Pop(Ref<GameObject> popup, float first, RefList* spares = nullptr) {
  SetScale(*popup, first);
  co_await WaitSeconds(0.5f);
  if (!popup) co_return;
  SetScale(*popup, 0.2f);
  co_await WaitSeconds(0.05f);
  if (!popup) co_return;
  SetScale(*popup, 0.3f);
  co_await WaitSeconds(0.05f);
  if (!popup) co_return;
  if (!spares || !WorthKeeping(*popup)) {
    popup->scene().Destroy(*popup);
    co_return;
  }
  popup->SetActive(false);
  spares->push_back(std::move(popup));
}
}  // namespace

GameObject* CombatUnit::SpawnPopup(int k, const char* name) {
  if (!outcard[k]) return nullptr;
  return &scene().Spawn(outcard[k], &gameObject(), name);
}

float CombatUnit::NextHeight() {
  const float h = addhigh / 10000.0f;
  addhigh += 1;
  return h;
}

GameObject* CombatUnit::NextDamageNumber() {
  while (!spareNumbers_.empty()) {
    Ref<GameObject> spare = std::move(spareNumbers_.back());
    spareNumbers_.pop_back();
    if (!spare || spare->IsDestroyed() || spare->parent() != &gameObject()) continue;
    if (!WorthKeeping(*spare)) {
      scene().Destroy(*spare);
      continue;
    }
    spare->SetAsLastSibling();
    spare->SetActive(true);
    return spare.get();
  }
  return SpawnPopup(kDamageNumber, "damage");
}

void CombatUnit::DamageShow(int32_t damagenum, int32_t damagetype) {
  GameObject* popup = NextDamageNumber();
  if (!popup) return;
  Random& random = Context::Current().random();
  const int a = random.Range(-30, 30);
  const int b = random.Range(-20, 20);
  popup->SetLocalPosition({static_cast<float>(a) / 100.0f, NextHeight(), static_cast<float>(b) / 100.0f});
  FillDigits(*popup, damagenum, damagetype == 1);
  StartCoroutine(Pop(popup->ref(), 1.2f, &spareNumbers_));
}

void CombatUnit::DoubleShow(const std::string& str) { ShowText("double", "连击 " + str + "X2"); }

void CombatUnit::Breach() { ShowText("breach", "破！"); }

void CombatUnit::ShowText(const char* name, const std::string& text) {
  GameObject* popup = SpawnPopup(kTextPopup, name);
  if (!popup) return;
  if (GameObject* num = popup->Find("num"))
    if (auto* label = num->GetComponent<WorldText>()) label->SetText(text);
  Random& random = Context::Current().random();
  const int a = random.Range(-20, 20);
  const int b = random.Range(-20, 20);
  popup->SetLocalPosition({static_cast<float>(a) / 100.0f, NextHeight(), static_cast<float>(b) / 100.0f});
  StartCoroutine(Pop(popup->ref(), 0.9f));
}

void CombatUnit::EatShan() {
  if (GameObject* card = SpawnPopup(kDodgeCard, "shan")) {
    card->SetLocalPosition({0, NextHeight(), 0.2f});
    StartCoroutine(ShanRoutine(card->ref()));
  }
}

Routine CombatUnit::ShanRoutine(Ref<GameObject> card) {
  for (int i = 0; i < 2; ++i) {
    if (!card) co_return;
    Tint(*card, i);
    co_await WaitSeconds(0.05f);
  }
  co_await WaitSeconds(0.3f);
  if (card) scene().Destroy(*card);
}

void CombatUnit::EatTao() { StartCoroutine(TaoRoutine()); }

Routine CombatUnit::TaoRoutine() {
  GameObject* spawned = SpawnPopup(kPeachCard, "tao");
  SufferTreat(20);
  Count(Feat::Peaches, 1);
  addhigh += 1;  // the peach card keeps to height 0 but still counts
  if (!spawned) co_return;
  Ref<GameObject> card = spawned->ref();
  for (int i = 0; i < 6; ++i) {
    if (!card) co_return;
    card->SetLocalPosition({0, 0, 0.2f + 0.5f * static_cast<float>(i) / 6.0f});
    Tint(*card, i);
    co_await WaitSeconds(0.05f);
  }
  if (card) scene().Destroy(*card);
}
