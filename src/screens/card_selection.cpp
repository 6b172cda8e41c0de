#include "screens/card_selection.h"

#include <algorithm>
#include <string>

#include "core/game_data.h"
#include "data/card_data.h"
#include "data/people_data.h"
#include "engine/context.h"
#include "engine/ui_elements.h"
#include "progress/gener_data.h"
#include "screens/entry_lists.h"
#include "screens/pick_text.h"
#include "screens/tower_bag.h"
#include "screens/unit_panels.h"
#include "world/creat_tower.h"

namespace {

// Picks of a level before the waves add one per round; the first of them is the leader.
constexpr int32_t kLevelPicks = 15;
constexpr int32_t kLevelRefreshes = 5;
constexpr int32_t kRewardRefreshes = 3;
constexpr int kCardsOnOffer = 3;
// The pop-in: from below and from nothing to the panel's place, then the first card is shown.
constexpr float kPopInSeconds = 0.4f;
constexpr float kPopInFromY = -175;
constexpr float kPopInToY = 230;

// "势力：刘备(2)": a combo's short name and the generals it counts now.
std::string ComboLine(const char* caption, int32_t combo) {
  const CardData& cards = CardData::GetInstance();
  return caption + ComboShortName(combo) + "(" + std::to_string(cards.GetOneComboNum(combo)) + ")";
}

// A pick's change in green; "nothing changes" in the grey of a note.
void ShowChange(const Ref<Label>& label, const std::string& text) {
  if (!label) return;
  label->SetText(text);
  label->color = text == PickText::kNoChange ? Color::FromBytes(110, 95, 75) : Color::FromBytes(35, 120, 55);
}

}  // namespace

void CardSelection::Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

GameObject* CardSelection::Card(int32_t num) const {
  return cardlistinter ? LiveChild(*cardlistinter, std::to_string(num)) : nullptr;
}

// A relaunch may come while a deal is on offer: the old cards go with it, so no take can reach them.
void CardSelection::StartNewGame() {
  StopCoroutine(popin_);
  nowcardlist.clear();
  nowseenum = -1;
  if (cardlistinter) DestroyChildren(*cardlistinter);
  Show(showinter, false);
  Show(bginter, false);
  Show(mesinter, false);
  leaderchoose = true;
  Show(fightbtn, false);
  // The count includes the leader's pick, so a level starts with one leader and up to 14 further
  // towers.
  choosenum = kLevelPicks;
  CardData::GetInstance().SetReshNum(kLevelRefreshes);
  ReshowReshNum();
}

// Adds one refresh whatever num is. The labels are not redrawn here; the next ComeChooseCard does
// that.
void CardSelection::AddChooseNum(int32_t num) {
  CardData::GetInstance().AddReshNum(1);
  choosenum += num;
}

void CardSelection::ComeChooseCard() {
  Show(fightbtn, false);
  Show(bginter, true);
  Show(showinter, true);
  Show(mesinter, false);
  RandCard();
  ReshowReshNum();
  StartPopIn();
}

void CardSelection::RandCard() {
  // A copy, which ReshCardRange draws from again, so a refresh uses the generals that were
  // unlocked when the deal was made.
  cardlist = GenerData::GetInstance().unlockgenlist;
  // The pick is paid when the cards are dealt, not when one is taken: during the first deal of a
  // level choosenum already reads 14, and during the last one 0.
  if (choosenum > 0) {
    GameData::GetInstance().gamechoosecard = true;
    --choosenum;
    ReshNum();
    nowcardlist.clear();
    DrawThree();
  }
  Show(mesinter, false);
  if (Title) Title->SetText(leaderchoose ? "选择主公塔" : "选择普通塔");
  SetList();
}

// Three independent draws: a deal may offer one general more than once.
void CardSelection::DrawThree() {
  // With nothing to draw from, the deal stays empty; SetList then spawns no cards and ComeNext
  // selects none.
  if (cardlist.empty()) return;
  Random& random = Context::Current().random();
  for (int i = 0; i < kCardsOnOffer; ++i)
    nowcardlist.push_back(cardlist[static_cast<size_t>(random.Range(0, static_cast<int>(cardlist.size())))]);
}

void CardSelection::SetList() {
  if (!cardlistinter) return;
  DestroyChildren(*cardlistinter);
  const size_t dealt = std::min(nowcardlist.size(), static_cast<size_t>(kCardsOnOffer));
  for (size_t i = 0; i < dealt; ++i) {
    GameObject& card = scene().Spawn(carditem, cardlistinter.get(), std::to_string(i));
    card.SetLocalPosition({0, 0, 0});
    card.GetComponent<CardItem>()->SetMessage(nowcardlist[i]);
  }
}

void CardSelection::ReshNum() {
  if (numinter) numinter->SetText("剩余点将次数：" + std::to_string(choosenum));
}

void CardSelection::ReshowReshNum() {
  Show(ReshBtn[0], true);
  Show(ReshBtn[1], false);
  const int32_t reshnum = CardData::GetInstance().GetReshNum();
  if (ReshNumText) ReshNumText->SetText(std::to_string(reshnum) + "次");
  // At zero the button stays visible but cannot be pressed. ReshCardRange takes its charge without
  // checking the count, so this is where the limit is kept.
  if (ReshBtn[0])
    if (auto* button = ReshBtn[0]->GetComponent<Button>()) button->interactable = reshnum > 0;
}

void CardSelection::ADMessage() {
  CardData::GetInstance().AddReshNum(kRewardRefreshes);
  ReshowReshNum();
}

// Works as a toggle: with card 1 selected, touching 2 moves the highlight and the details there,
// while touching 1 again closes them and sets nowseenum back to -1.
void CardSelection::ShowGenMes(int32_t num) {
  if (nowseenum >= 0)
    if (GameObject* card = Card(nowseenum)) card->GetComponent<CardItem>()->SetChoose(false);
  if (num == nowseenum) {
    Show(mesinter, false);
    nowseenum = -1;
    return;
  }
  const int32_t generid = nowcardlist.at(static_cast<size_t>(num));
  nowseenum = num;
  if (GameObject* card = Card(num)) card->GetComponent<CardItem>()->SetChoose(true);
  Show(mesinter, true);
  if (mesinter)
    mesinter->GetComponent<ShowCard>()->ComShowTowerMes(generid, PeopleData::GetInstance().GetPeopleAttr(generid));
}

void CardSelection::ChooseCard(int32_t num) {
  const int32_t generid = nowcardlist.at(static_cast<size_t>(num));
  nowseenum = -1;
  GameData& flags = GameData::GetInstance();
  flags.gamechoosecard = false;
  if (leaderchoose) {
    if (auto* towers = scene().FindObjectOfType<CreatTower>()) towers->BuildLeaderTower(generid);
    leaderchoose = false;
  } else {
    bagsp->AddTower(generid);
  }
  if (choosenum > 0) {
    RandCard();
    StartPopIn();
    return;
  }
  // A pop-in still under way would select a card of the closed draft and show its details.
  StopCoroutine(popin_);
  Show(showinter, false);
  flags.gameisstop = false;
  Show(bginter, false);
  Show(mesinter, false);
  Show(fightbtn, true);
  Show(choosebtn, false);
}

void CardSelection::ReshCardRange() {
  // DrawThree appends and SetList shows the first three entries, so without this clear the old
  // cards would stay on offer. No pick is spent, and no card is selected until one is touched.
  nowcardlist.clear();
  DrawThree();
  Show(mesinter, false);
  nowseenum = -1;
  SetList();
  CardData::GetInstance().AddReshNum(-1);
  ReshowReshNum();
}

// The deal and its card objects are kept and bginter stays up, so ReturnChoose can bring back the
// same three cards.
void CardSelection::SeeMap() {
  Show(showinter, false);
  Show(mesinter, false);
  if (nowseenum >= 0)
    if (GameObject* card = Card(nowseenum)) card->GetComponent<CardItem>()->SetChoose(false);
  nowseenum = -1;
}

void CardSelection::ReturnChoose() { Show(showinter, true); }

// A take within the pop-in's time starts it over, so one deal never gets two first-card
// selections (the second would toggle the panel off again).
void CardSelection::StartPopIn() {
  StopCoroutine(popin_);
  if (!showinter) return;
  // The tweens run apart from the coroutine, so stopping the routine alone would leave the old
  // ones moving the panel.
  scene().tweens().KillAll(*showinter);
  popin_ = StartCoroutine(ComeNext());
}

Routine CardSelection::ComeNext() {
  GameObject& panel = *showinter;
  panel.SetActive(true);
  panel.SetLocalScale({0, 0, 0});
  panel.SetLocalPosition({0, kPopInFromY, 0});
  scene().tweens().Scale(panel, {1, 1, 1}, kPopInSeconds);
  scene().tweens().MoveLocalY(panel, kPopInToY, kPopInSeconds);
  co_await WaitSeconds(kPopInSeconds);
  if (!nowcardlist.empty()) ShowGenMes(0);
}

void CardItem::SetMessage(int32_t generid) {
  GameObject* draft = Ancestor(gameObject(), 3);
  cardselsp = RefOf(draft ? draft->GetComponent<CardSelection>() : nullptr);
  genername->SetText(PeopleData::GetInstance().GetPeopleName(generid));
  const CardData& cards = CardData::GetInstance();
  const std::vector<int32_t>& record = cards.GetGenerCombo(generid);
  camptext->SetText(ComboLine("势力：", record.at(0)));
  armstext->SetText(ComboLine("兵种：", record.at(1)));
  const TowerBag* bag = cardselsp ? cardselsp->GetSP() : nullptr;
  const bool inBag = bag && std::find(bag->baglist.begin(), bag->baglist.end(), generid) != bag->baglist.end();
  const bool have = cards.GetGenNum(generid) > 0 || inBag;
  ishave->SetText(have ? "已拥有" : "未拥有");
  ishave->color = have ? MarkRed() : MarkBlue();
  preview = PickPreview(cards, generid);
  const PickText change = PickTextOf(preview, record.at(0), record.at(1));
  ShowChange(campchange, change.faction);
  ShowChange(armschange, change.troop);
  ShowChange(otherchange, change.others);
}

int32_t CardItem::Index() const { return std::stoi(gameObject().name); }

void CardItem::ShowGener() { cardselsp->ShowGenMes(Index()); }

// The draft may destroy this card while dealing the next three, so nothing here may use the card
// after the call.
void CardItem::ChooseCard() { cardselsp->ChooseCard(Index()); }

void CardItem::SetChoose(bool onoff) {
  if (ischoose) ischoose->SetActive(onoff);
}
