#include "screens/choose_gener.h"

#include <algorithm>
#include <string>

#include "core/game_data.h"
#include "data/card_data.h"
#include "data/people_data.h"
#include "engine/context.h"
#include "engine/ui.h"
#include "progress/gener_data.h"
#include "progress/money_data.h"
#include "screens/drag_scroll.h"
#include "screens/entry_lists.h"
#include "screens/gold_show.h"
#include "screens/unit_panels.h"
#include "services/click_is_over_ui.h"

GameObject* ChooseGener::Item(int32_t generid) const {
  return generlistinter ? LiveChild(*generlistinter, std::to_string(generid)) : nullptr;
}

void ChooseGener::ComeGenerChoose() {
  const GenerData& roster = GenerData::GetInstance();
  generidlist = roster.unlockgenlist;
  generidlist.insert(generidlist.end(), roster.lockgenlist.begin(), roster.lockgenlist.end());
  SetList();
  if (goldsp) goldsp->ShowInter(true);
}

void ChooseGener::SetList() {
  if (!generlistinter) return;
  DestroyChildren(*generlistinter);
  nowchoosego = {};
  const GenerData& roster = GenerData::GetInstance();
  const PeopleData& people = PeopleData::GetInstance();
  for (size_t i = 0; i < generidlist.size(); ++i) {
    const int32_t id = generidlist[i];
    GameObject& item = scene().Spawn(generitem, generlistinter.get(), std::to_string(id));
    item.SetLocalPosition({0, 0, 0});
    item.Find("Ad")->SetActive(roster.GetGenerUnlock(id) == 0);
    item.Find("Text2")->GetComponent<Label>()->SetText(people.GetPeopleName(id));
    if (i == 0) ChooseGen(id, item);
  }
  generlistinter->SetLocalPosition(kListStart);
  // Three to a column: each column past the fifth lets the list scroll one column further.
  const int32_t n = static_cast<int32_t>(generidlist.size());
  maxright = std::min(maxleft, 450 - kColumnStep * static_cast<float>((n + 1) / kRows));
}

void ChooseGener::ChooseGen(int32_t generid, GameObject& go) {
  // The old button is cleared before the new one is set, so choosing the same general again leaves
  // it highlighted.
  if (nowchoosego)
    if (auto* before = nowchoosego->GetComponent<GenerItem>()) before->GetChoose(false);
  nowchoosego = go.ref();
  nowchoosenum = generid;
  if (auto* item = go.GetComponent<GenerItem>()) item->GetChoose(true);
  if (GenerData::GetInstance().GetGenerUnlock(generid) == 1) {
    SetShown(unlockbtn1, false);
    SetShown(unlockbtn2, false);
  } else {
    SetShown(unlockbtn1, true);
    SetShown(unlockbtn2, true);
    // 1000 gold is enough, 999 is not: then the notice shows and the gold button is disabled,
    // while the reward button is left as it is.
    const bool enough = MoneyData::GetInstance().GetGoldNum() >= kUnlockCost;
    SetShown(nocointext, !enough);
    if (auto* button = unlockbtn1 ? unlockbtn1->GetComponent<Button>() : nullptr) button->interactable = enough;
  }
  ComShowTowerMes();
}

void ChooseGener::ComShowTowerMes() {
  const int32_t id = nowchoosenum;
  if (headicon) headicon->SetSprite("Texture/genericon/" + std::to_string(id));
  const CardData& cards = CardData::GetInstance();
  const std::vector<int32_t>& record = cards.GetGenerCombo(id);
  SetText(CobmeMessage[0], cards.GetCombName(record.at(kFactionField)));
  SetText(CobmeMessage[1], cards.GetCombName(record.at(kTroopField)));
  const PeopleData& people = PeopleData::GetInstance();
  SetText(CobmeMessage[2], people.GetPeopleName(id));
  const AttrList a = people.GetPeopleAttr(id);
  using A = Attr::Index;
  // The order must match the labels in AttrMessage, which are filled by position below.
  const std::string values[8] = {std::to_string(a.at(A::MaxHealth)), std::to_string(a.at(A::Attack)),
                                 std::to_string(a.at(A::Armour)),    std::to_string(a.at(A::ArmourBreak)),
                                 PerSecondText(a.at(A::KillRate)),   PerSecondText(a.at(A::DodgeRate)),
                                 PerSecondText(a.at(A::PeachRate)),  Attr::Hundredths(a.at(A::Range))};
  for (size_t i = 0; i < AttrMessage.size(); ++i) SetText(AttrMessage[i], values[i]);
  SetText(skill, SkillText(record.at(kSkillField)));
}

// The button is disabled while the gold is short, but the payment is checked here all the same.
void ChooseGener::CoinUnlockGen() {
  MoneyData& money = MoneyData::GetInstance();
  if (money.GetGoldNum() < kUnlockCost) return;
  // Paid and unlocked together: a kill between the two must not take the gold alone.
  Context::Current().store().Transaction([&] {
    money.AddGoldNum(-kUnlockCost);
    AdMessage();
  });
  // Done after the transaction, so the display reads the gold that is left once the payment has
  // gone through.
  if (goldsp) goldsp->ReshGold();
}

// The list is not rebuilt: the general keeps its place until the screen opens again.
void ChooseGener::AdMessage() {
  // Shared by the gold and the reward unlock; it charges nothing itself, so payment belongs to the
  // caller.
  GenerData::GetInstance().SetGenerUnlock(nowchoosenum, 1);
  SetShown(unlockbtn1, false);
  SetShown(unlockbtn2, false);
  if (nowchoosego)
    if (GameObject* marker = nowchoosego->Find("Ad")) marker->SetActive(false);
}

void ChooseGener::Close() {
  GameData::GetInstance().gameisstop = false;
  if (goldsp) goldsp->ShowInter(false);
  gameObject().SetActive(false);
}

void ChooseGener::Update() {
  const Input& input = scene().input();
  // True just in the frame of a press that lands on the list's background or on a general's
  // button, so a press elsewhere does not start a drag.
  bool downOnList = false;
  if (input.PointerWentDown()) {
    GameObject* hit = ClickIsOverUI::GetInstance().IsPointerOverUIObject(scene(), input.pointerPosition());
    downOnList = hit && (hit->name == "generslid" || hit->tag == "GenerItem");
  }
  // The DragScroll is a temporary made anew each frame; what a drag must remember between frames
  // lives in isdrag, startvec and endvec.
  DragScroll{isdrag, startvec, endvec}.Step(input, downOnList, generlistinter.get(), maxleft, maxright);
}

void GenerItem::CheckThis() {
  GameObject* screen = Ancestor(gameObject(), 2);
  if (auto* choose = screen ? screen->GetComponent<ChooseGener>() : nullptr)
    choose->ChooseGen(std::stoi(gameObject().name), gameObject());
}
