/*
 * Keeps the strip of combos in step with CardData as towers come and go, and lets the player drag
 * it sideways. AddTower and DelTower pass the tower to CardData, merge the changes it returns into
 * idlist and levellist, and rebuild the entries from them. Each entry fills itself through
 * InitMessage, and its click climbs back to the strip, which opens the description panel. The two
 * lists must keep the same length and order, since an entry is tied to its combo by position
 * alone.
 */
#include "progress/change_combo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui.h"
#include "progress/combo_mes.h"
#include "services/click_is_over_ui.h"

namespace {
// The strip holds two entries per column, a column 260 wide.
constexpr float kStripRight = 628;
constexpr float kColumnWidth = 260;
// A drag scrolls once the pointer has moved this far (pixels) since the last step, and then
// moves the strip twice as far as the finger.
constexpr float kDragStep = 20;
constexpr float kDragGain = 2;
// Markers of a combo with fewer levels move right to stay centred under the name.
constexpr float kOneLevelShift = 52;
constexpr float kTwoLevelShift = 25;

Color Reached() { return Color::FromBytes(230, 40, 30); }

void Write(const Ref<Label>& label, int32_t value) {
  if (label) label->SetText(std::to_string(value));
}

// Moves the label from where it stands, so a second call on the same entry would shift it twice.
// SetList avoids this by spawning new entries for each rebuild.
void Shift(const Ref<Label>& label, float dx) {
  if (label) label->gameObject().SetLocalPosition(label->gameObject().localPosition() + Vec3{dx, 0, 0});
}

}  // namespace

bool ChangeCombo::AddTower(int32_t towerid) {
  // The strip appears with the first tower built, even if that tower changes no combo.
  SetShown(showinter, true);
  const std::vector<ComboChange> changes = cardsp->AddGener(towerid);
  if (changes.empty()) return false;
  ChangeList(changes);
  SetList();
  return true;
}

void ChangeCombo::DelTower(int32_t towerid) {
  const std::vector<ComboChange> changes = cardsp->DelGener(towerid);
  if (changes.empty()) return;
  ChangeList(changes);
  SetList();
}

// Empties the lists and hides the strip, but leaves CardData and the spawned entries alone; the
// entries go at the next SetList.
void ChangeCombo::InitInter() {
  idlist.clear();
  levellist.clear();
  SetShown(showinter, false);
}

// SetList draws whatever the lists still hold, so InitInter has to come first for the strip to
// start empty.
void ChangeCombo::StartNewGame() {
  cardsp->Reset();
  SetList();
}

// A changed combo goes before the others of its level, so the newest change of a level leads it.
void ChangeCombo::ChangeList(const std::vector<ComboChange>& changes) {
  for (const auto& [id, level] : changes) {
    auto old = std::find(idlist.begin(), idlist.end(), id);
    if (old != idlist.end()) {
      // The level goes first because its position is computed from the iterator, which erasing
      // from idlist invalidates.
      levellist.erase(levellist.begin() + (old - idlist.begin()));
      idlist.erase(old);
    }
    // Stops at the first level that is not higher. With levels 3, 2, 2, 1 a combo now at level 2
    // goes in at position 1, ahead of both others.
    size_t j = 0;
    while (j < levellist.size() && level < levellist[j]) ++j;
    idlist.insert(idlist.begin() + static_cast<std::ptrdiff_t>(j), id);
    levellist.insert(levellist.begin() + static_cast<std::ptrdiff_t>(j), level);
  }
}

void ChangeCombo::SetList() {
  if (!combolist) return;
  for (auto& child : combolist->children()) scene().Destroy(*child);
  for (size_t i = 0; i < idlist.size(); ++i) {
    // The name is the position in idlist, which Click turns back into a number.
    GameObject& item = scene().Spawn(comboitem, combolist.get(), std::to_string(i));
    item.SetLocalPosition({0, 0, 0});
    if (auto* entry = item.GetComponent<ComboMessage>()) entry->InitMessage(idlist[i]);
  }
  // Rounds up, so five entries take three columns.
  const int32_t columns = (static_cast<int32_t>(idlist.size()) + 1) / 2;
  // Two entries to a column: the grid gets as many columns as the strip needs.
  if (auto* grid = combolist->GetComponent<LayoutGroup>()) grid->constraintCount = std::max(columns, 1);
  // The leftmost position a drag may reach. Four columns give 628 - 1040 = -412; three give -152,
  // which is capped at min (-330), so a short strip stays put. The cap also keeps maxright from
  // exceeding min, as the clamp in Update requires.
  maxright = std::min(kStripRight - kColumnWidth * static_cast<float>(columns), min);
}

void ChangeCombo::OpenLevelInter(int32_t num) {
  if (!combomesinter) return;
  combomesinter->SetActive(true);
  if (auto* mes = combomesinter->GetComponent<ComboMes>()) mes->ComeCombomes(idlist.at(static_cast<size_t>(num)));
}

void ChangeCombo::OpenAllLevelInter() {
  if (!combomesinter) return;
  combomesinter->SetActive(true);
  if (auto* mes = combomesinter->GetComponent<ComboMes>()) mes->ComeAllCom();
}

void ChangeCombo::Update() {
  const Input& input = scene().input();
  const Vec2 pointer = input.pointerPosition();
  if (input.PointerWentDown()) {
    GameObject* hit = ClickIsOverUI::GetInstance().IsPointerOverUIObject(scene(), pointer);
    if (hit && hit->name == kDragElement) {
      startvec = pointer;
      isdrag = true;
    }
  }
  if (input.PointerHeld() && isdrag && combolist) {
    endvec = pointer;
    const float dx = endvec.x - startvec.x;
    if (std::fabs(dx) > kDragStep) {
      Vec3 p = combolist->localPosition();
      // Despite its name, min is the upper bound here and maxright the lower one, because the
      // strip moves left to reveal later entries.
      p.x = std::clamp(p.x + kDragGain * dx, maxright, min);
      combolist->SetLocalPosition(p);
      // Measures the next step from here; otherwise the distance already scrolled would count
      // again.
      startvec = endvec;
    }
  }
  if (input.PointerCameUp()) isdrag = false;
}

void ComboMessage::InitMessage(int32_t combid) {
  const CardData& cards = CardData::GetInstance();
  combomid = combid;
  if (combopic) combopic->SetSprite("Texture/comboicon/combo" + std::to_string(combid));
  const std::vector<int32_t>& record = cards.GetComboList(combid);
  // Position 0 of the record is the number of levels, and positions 1 to 3 are the member counts
  // those levels need.
  combomaxlevel = record.at(0);
  const int32_t need[3] = {record.at(1), record.at(2), record.at(3)};
  combolevel = cards.GetOneComboLevel(combid);
  if (combotext) combotext->SetText(cards.GetCombName(combid) + ":");
  if (combomaxlevel == 1) {
    Shift(numcolor[0], kOneLevelShift);
    Write(numcolor[0], need[0]);
    SetShown(numcolor[1], false);
    SetShown(numcolor[2], false);
  } else if (combomaxlevel == 2) {
    Shift(numcolor[0], kTwoLevelShift);
    Shift(numcolor[1], kTwoLevelShift);
    Write(numcolor[0], need[0]);
    Write(numcolor[1], need[1]);
    SetShown(numcolor[2], false);
  } else if (combomaxlevel == 3) {
    for (size_t k = 0; k < 3; ++k) Write(numcolor[k], need[k]);
  }
  // The second label shows the level-1 requirement beside the member count that ChangeColor writes
  // while the combo is at level 0.
  Write(lvinternum1[1], need[0]);
  ChangeColor();
}

void ComboMessage::ChangeColor() {
  const CardData& cards = CardData::GetInstance();
  const int32_t level = cards.GetOneComboLevel(combomid);
  const int32_t members = cards.GetOneComboNum(combomid);
  // A combo whose last member was taken back keeps its place in the lists, so its entry is hidden
  // here rather than removed.
  if (members == 0) {
    SetShown(ShowInter, false);
    return;
  }
  SetShown(ShowInter, true);
  if (level >= 1) {
    SetShown(lvinter0, false);
    SetShown(lvinter1, true);
    // At level 2 of 3 the first two markers turn red and the third stays white. The bound of 3 is
    // the size of numcolor.
    for (int32_t k = 0; k < combomaxlevel && k < 3; ++k)
      if (const Ref<Label>& marker = numcolor[static_cast<size_t>(k)])
        marker->color = k < level ? Reached() : Color::White();
  } else {
    SetShown(lvinter0, true);
    SetShown(lvinter1, false);
    Write(lvinternum1[0], members);
  }
}

void ComboMessage::Click() {
  GameObject* list = gameObject().parent();
  GameObject* strip = list && list->parent() ? list->parent()->parent() : nullptr;
  auto* combo = strip ? strip->GetComponent<ChangeCombo>() : nullptr;
  // The name must be the number SetList gave it, as std::stoi throws on other text.
  if (combo) combo->OpenLevelInter(std::stoi(gameObject().name));
}
