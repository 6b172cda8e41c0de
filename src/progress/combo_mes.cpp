/*
 * Fills the combo description panel from CardData. ComeCombomes writes one combo's levels as text,
 * while ComeAllCom shows the other half of the panel, takes the list of combo ids and has SetList
 * build a row for each, filled by MesItem. SetList also sets how far the list may scroll, and
 * Update holds drags within that range.
 */
#include "progress/combo_mes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/card_data.h"
#include "engine/ui.h"
#include "services/click_is_over_ui.h"

namespace {
// Rows of the all-combos list are 250 high; the list starts 140 below the top of its view.
constexpr Vec3 kListStart{17, -140, 0};
constexpr float kRowHeight = 250;
constexpr float kViewHeight = 1506;
constexpr float kDragStep = 20;
constexpr float kDragGain = 2;

std::string Icon(int32_t combid) { return "Texture/comboicon/combo" + std::to_string(combid); }
}  // namespace

void ComboMes::ComeCombomes(int32_t comboid) {
  SetShown(allshowinter, false);
  SetShown(oneshowinter, true);
  const CardData& cards = CardData::GetInstance();
  if (combohead) combohead->SetSprite(Icon(comboid));
  SetText(comboname, cards.GetCombName(comboid));
  const std::vector<int32_t>& record = cards.GetComboList(comboid);
  std::string text;
  // Each level becomes a paragraph opening with the members it needs in brackets, such as "(2)"
  // where the record holds 2 at that level's position.
  for (int32_t level = 1; level <= record.at(0); ++level)
    text += "(" + std::to_string(record.at(static_cast<size_t>(level))) + ")" + cards.GetCombMessage(comboid, level) +
            "\r\n\r\n";
  SetText(combomes, text);
}

void ComboMes::ComeAllCom() {
  SetShown(allshowinter, true);
  SetShown(oneshowinter, false);
  nowcombidlist = CardData::GetInstance().GetComboID();
  // Has to be set before SetList, which derives the scroll limit from it.
  comnum = static_cast<int32_t>(nowcombidlist.size());
  SetList();
}

void ComboMes::SetList() {
  if (!allcomlist) return;
  for (auto& child : allcomlist->children()) scene().Destroy(*child);
  for (size_t i = 0; i < nowcombidlist.size(); ++i) {
    GameObject& row = scene().Spawn(allcomitem, allcomlist.get(), std::to_string(i));
    row.SetLocalPosition({0, 0, 0});
    if (auto* item = row.GetComponent<MesItem>()) item->SetMessage(nowcombidlist[i]);
  }
  // Each opening starts again from the top of the list.
  allcomlist->SetLocalPosition(kListStart);
  // With 23 rows the limit is 23 * 250 - 1506 = 4244. Five rows would give -256, which is raised
  // to min, so a list that short does not scroll and the clamp in Update keeps valid bounds.
  max = std::max(kRowHeight * static_cast<float>(comnum) - kViewHeight, min);
}

void ComboMes::Update() {
  const Input& input = scene().input();
  const Vec2 pointer = input.pointerPosition();
  if (input.PointerWentDown()) {
    GameObject* hit = ClickIsOverUI::GetInstance().IsPointerOverUIObject(scene(), pointer);
    if (hit && hit->name == kDragElement) {
      startvec = pointer;
      isdrag = true;
    }
  }
  if (input.PointerHeld() && isdrag && allcomlist) {
    endvec = pointer;
    const float dy = endvec.y - startvec.y;
    if (std::fabs(dy) > kDragStep) {
      Vec3 p = allcomlist->localPosition();
      // Dragging upwards raises y and brings later rows into view.
      p.y = std::clamp(p.y + kDragGain * dy, min, max);
      allcomlist->SetLocalPosition(p);
      startvec = endvec;
    }
  }
  if (input.PointerCameUp()) isdrag = false;
}

void MesItem::SetMessage(int32_t combid) {
  const CardData& cards = CardData::GetInstance();
  if (head) head->SetSprite(Icon(combid));
  SetText(CobmeMessage[0], cards.GetCombName(combid));
  const std::vector<int32_t>& record = cards.GetComboList(combid);
  // All three requirements are read whatever the level count, so even a one-level combo needs a
  // record that reaches position 3, or at() throws.
  const std::string need1 = std::to_string(record.at(1)), need2 = std::to_string(record.at(2)),
                    need3 = std::to_string(record.at(3));
  if (record.at(0) == 2)
    SetText(CobmeMessage[1], need1 + "|" + need2);
  else if (record.at(0) == 3)
    SetText(CobmeMessage[1], need1 + "|" + need2 + "|" + need3);
  else
    SetText(CobmeMessage[1], need1);
  SetText(CobmeMessage[2], cards.GetAllComMes(combid));
}
