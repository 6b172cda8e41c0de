/*
 * Keeps undrafted-out generals as a list of ids and spends them on new towers and on levels.
 * OpenList shows one of three panels; the actions then work on the tower held in nowchoosetower
 * and nowtowerid. A touched entry passes its index through TowerItem to CreatTower, while LevelUp
 * pays with further copies of the chosen general. Update keeps the open tower's figures current
 * and drags the list.
 */
#include "screens/tower_bag.h"

#include <algorithm>
#include <string>

#include "combat/moster_script.h"
#include "combat/tower_script.h"
#include "data/card_data.h"
#include "data/people_data.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "screens/drag_scroll.h"
#include "screens/entry_lists.h"
#include "screens/tower_stats_list.h"
#include "screens/unit_panels.h"
#include "services/click_is_over_ui.h"
#include "world/creat_tower.h"

void TowerBag::Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

TowerScript* TowerBag::ChosenTower() const {
  return nowchoosetower ? nowchoosetower->GetComponent<TowerScript>() : nullptr;
}

void TowerBag::OpenList(int hastower, GameObject* target) {
  Show(showinter, hastower == 1);
  Show(actioninter, hastower == 2);
  Show(mosterinter, hastower != 1 && hastower != 2);
  // Docked once the opening panel is the only one of the three shown: it keeps clear of the
  // round's other panels, not of the one it replaces.
  if (Canvas* canvas = CanvasOf(gameObject()); canvas && dockpanels)
    dockpanels(canvas->ScreenToCanvas(scene().input().pointerPosition()));
  // The chosen tower changes only in this branch, so the bag list and the enemy panel leave it as
  // it was. Without a tower on the target the id becomes 0 and ReshActionInter returns before
  // touching a label.
  if (hastower == 2) {
    nowchoosetower = target ? target->ref() : Ref<GameObject>();
    TowerScript* tower = ChosenTower();
    nowtowerid = tower ? tower->nowpeopletower : 0;
    ReshActionInter();
  } else if (hastower == 1) {
    SetList();
  } else {
    auto* moster = target ? target->GetComponent<MosterScript>() : nullptr;
    if (!moster) return;
    if (mosterinter)
      mosterinter->GetComponent<ShowMosterMes>()->ReshActionInter(moster->mosterid, moster->mosterattribute);
    moster->SetChoose(true);
  }
}

void TowerBag::Close() {
  Show(showinter, false);
  Show(actioninter, false);
}

void TowerBag::AddTower(int32_t towernum) {
  baglist.push_back(towernum);
  SetList();
}

void TowerBag::SetList() {
  if (!towerlist) return;
  DestroyChildren(*towerlist);
  const PeopleData& people = PeopleData::GetInstance();
  for (size_t i = 0; i < baglist.size(); ++i) {
    GameObject& entry = scene().Spawn(toweritem, towerlist.get(), std::to_string(i));
    entry.SetLocalPosition({0, 0, 0});
    entry.Find("Text")->GetComponent<Label>()->SetText(people.GetPeopleName(baglist[i]));
    entry.GetComponent<TowerItem>()->SetMessage(baglist[i]);
  }
  // Four entries fill the view; each one more lets the list scroll one step further left.
  const float n = static_cast<float>(baglist.size());
  // Six entries give -360 + (4 - 6) * 230 = -820. With four or fewer, min keeps maxright at
  // maxleft and there is nothing to scroll.
  maxright = std::min(maxleft, maxleft + (kEntriesInView - n) * kEntryStep);
}

void TowerBag::CreatTower(int32_t num) {
  // Built first, because num is an index into the bag as it stands now. UseTower may take an
  // earlier equal copy: from {5, 7, 5} entry 2 builds general 5 and leaves {7, 5}. The entries'
  // names are then out of date, so the list is hidden; OpenList rebuilds it.
  creattowsp->BuildTower(baglist.at(static_cast<size_t>(num)));
  UseTower(num);
  Show(showinter, false);
}

void TowerBag::UseTower(int32_t numst) { RemoveCopies(baglist.at(static_cast<size_t>(numst)), 1); }

void TowerBag::RemoveCopies(int32_t generid, int32_t count) {
  for (int32_t k = 0; k < count; ++k) {
    // Searched afresh on each pass, since erase invalidates iterators. When no copy is left the
    // pass does nothing.
    auto it = std::find(baglist.begin(), baglist.end(), generid);
    if (it != baglist.end()) baglist.erase(it);
  }
}

void TowerBag::ReshActionInter() {
  TowerScript* tower = ChosenTower();
  if (!tower) return;
  GameObject* up = upbtn ? &upbtn->gameObject() : nullptr;
  // The tower shown before may have been at the top level, which hides this button.
  if (up) up->SetActive(true);
  Show(delbtn, !tower->isleader);
  if (actiontitle)
    actiontitle->GetComponent<Label>()->SetText(tower->towername + " LV." + std::to_string(tower->nowlevel));
  if (tower->nowlevel < kTopLevel) {
    nowtowernum = static_cast<int32_t>(std::count(baglist.begin(), baglist.end(), nowtowerid));
    // Levels count from 1: level 1 reads kLevelNeed[0] and asks for one copy, level 2 asks for
    // two. Level 0 would make at() throw.
    const int32_t need = kLevelNeed.at(static_cast<size_t>(tower->nowlevel - 1));
    const bool enough = nowtowernum >= need;
    if (hasmessage) {
      hasmessage->color = enough ? MarkBlue() : MarkRed();
      hasmessage->SetText(std::to_string(nowtowernum));
    }
    if (needmessage) needmessage->SetText(std::to_string(need));
    if (upbtn) upbtn->interactable = enough;
  } else if (up) {
    up->SetActive(false);
  }
  const AttrList a = tower->GetAttr(1);
  const std::string values[6] = {std::to_string(a.at(Attr::Health)),      std::to_string(a.at(Attr::Attack)),
                                 std::to_string(a.at(Attr::Armour)),      Attr::Hundredths(a.at(Attr::KillRate)),
                                 Attr::Hundredths(a.at(Attr::DodgeRate)), Attr::Hundredths(a.at(Attr::PeachRate))};
  for (size_t i = 0; i < towerattrnumshow.size(); ++i)
    if (towerattrnumshow[i]) towerattrnumshow[i]->SetText(values[i]);
  // Makes ReshFigures write the numbers even when this tower's tally equals the one shown last.
  figuresshown_ = false;
  ReshFigures();
}

void TowerBag::ReshFigures() {
  const TowerScript* tower = ChosenTower();
  if (!tower || (figuresshown_ && tower->stats.level.n == shownfigures_.n)) return;
  shownfigures_ = tower->stats.level;
  figuresshown_ = true;
  for (size_t k = 0; k < towerfigures.size(); ++k) SetText(towerfigures[k], FigureText(shownfigures_.n[k]));
}

// The button is enabled only while the bag can pay, so the payment is not checked again here.
void TowerBag::LevelUp() {
  TowerScript* tower = ChosenTower();
  if (!tower) return;
  tower->LevelUp();
  const int32_t reached = tower->nowlevel;
  // The price is that of the level just left: reaching 3 reads kLevelNeed[1] and takes two copies.
  // It is paid before the panel is redrawn, so the count shown is what remains.
  if (reached >= 2) RemoveCopies(nowtowerid, kLevelNeed.at(static_cast<size_t>(reached - 2)));
  ReshActionInter();
}

// The general does not come back to the bag, nor do the copies its levels cost.
void TowerBag::DelTower() {
  creattowsp->DelTower();
  Show(actioninter, false);
}

void TowerBag::ShowAllMes() {
  if (TowerScript* tower = ChosenTower()) showsp->ComShowTowerMes(nowtowerid, tower->GetAttr(1));
}

void TowerBag::Update() {
  if (actioninter && actioninter->activeSelf()) ReshFigures();
  const Input& input = scene().input();
  bool downOnList = false;
  if (input.PointerWentDown()) {
    GameObject* hit = ClickIsOverUI::GetInstance().IsPointerOverUIObject(scene(), input.pointerPosition());
    downOnList = hit && (hit->name == "bgback" || hit->tag == "BagTower");
  }
  // The drag's state stays in this object's fields between frames, as the DragScroll lasts for one
  // call.
  DragScroll{isdrag, startvec, endvec}.Step(input, downOnList, towerlist.get(), maxleft, maxright);
}

void TowerItem::SetMessage(int32_t generid) {
  const bool built = CardData::GetInstance().GetGenNum(generid) > 0;
  ishave->SetText(built ? "已建造" : "未建造");
  ishave->color = built ? MarkRed() : MarkGreen();
}

void TowerItem::CreatClick() {
  GameObject* bag = Ancestor(gameObject(), 3);
  bag->GetComponent<TowerBag>()->CreatTower(std::stoi(gameObject().name));
}
