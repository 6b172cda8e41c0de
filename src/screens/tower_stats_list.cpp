/*
 * Turns the towers' running tallies into a sorted, scrolling table. Refresh is the centre: it
 * throws the rows away, collects and sorts the built towers, spawns new rows and brings the scroll
 * position back into range. Open, SortBy, ShowScope and the timer in Update lead to it, so a
 * change of scope or column takes effect by setting the field first and refreshing after.
 */
#include "screens/tower_stats_list.h"

#include <algorithm>
#include <string>

#include "combat/tower_script.h"
#include "core/game_data.h"
#include "engine/ui.h"
#include "screens/drag_scroll.h"
#include "screens/entry_lists.h"
#include "services/click_is_over_ui.h"
#include "world/creat_tower.h"

namespace {
// The lit face of the sorted column and the shown scope, and the dimmed face of the others.
Color LitFace() { return Color::White(); }
Color DimFace() { return Color::FromBytes(120, 105, 95); }
Color RowShade(size_t index) {
  return index % 2 == 0 ? Color::FromBytes(72, 50, 34, 235) : Color::FromBytes(56, 38, 26, 235);
}
// Death is tested first, so a fallen leader gets the grey of the dead and not the leader's gold.
Color NameColor(const TowerScript& tower) {
  if (tower.isdeath) return Color::FromBytes(150, 140, 130);
  return tower.isleader ? Color::FromBytes(240, 200, 110) : Color::FromBytes(250, 238, 210);
}
}  // namespace

std::string FigureText(int64_t value) {
  constexpr int64_t kWan = 10000, kYi = kWan * kWan;
  const auto tenths = [](int64_t v, int64_t unit) {
    // Digits are cut off, not rounded: 123456 gives 123456 / 1000 = 123 and reads "12.3万", and
    // 999999 reads "99.9万", which keeps it from growing to a fourth digit.
    const int64_t t = v / (unit / 10);
    return std::to_string(t / 10) + "." + std::to_string(t % 10);
  };
  if (value < 10 * kWan) return std::to_string(value);
  if (value < 100 * kWan) return tenths(value, kWan) + "万";
  if (value < kYi) return std::to_string(value / kWan) + "万";
  if (value < 10 * kYi) return tenths(value, kYi) + "亿";
  return std::to_string(value / kYi) + "亿";
}

const char* FeatCaption(Feat f) {
  static const char* const kCaptions[kFeatCount] = {"伤害", "击杀", "承伤", "闪避", "用桃", "阵亡"};
  return kCaptions[static_cast<size_t>(f)];
}

bool TowerStatsList::IsOpen() const { return showinter && showinter->activeSelf(); }

const TowerTally& TowerStatsList::Shown(const TowerScript& tower) const {
  return scope == Scope::Round ? tower.stats.round : tower.stats.level;
}

void TowerStatsList::Open(Scope shown) {
  if (showinter) showinter->SetActive(true);
  news = false;
  scope = shown;
  // Refresh keeps the position it finds, so the list has to be put back to its top before the
  // call.
  ScrollTo(scrolltop);
  Refresh();
}

void TowerStatsList::Close() {
  if (showinter) showinter->SetActive(false);
  // Update returns early while the list is closed and would miss the release, so a drag still
  // under way is ended here.
  isdrag = false;
}

void TowerStatsList::Toggle() {
  if (IsOpen())
    Close();
  else
    Open(Scope::Round);
}

void TowerStatsList::SortBy(Feat f) {
  sortby = f;
  ScrollTo(scrolltop);
  Refresh();
}

void TowerStatsList::ShowScope(Scope shown) {
  // Unlike SortBy this leaves the scroll position alone, apart from the limits Refresh sets.
  scope = shown;
  Refresh();
}

// Most first; ties keep the tiles' order, rows first, so the list does not shuffle between
// refreshes.
std::vector<TowerScript*> TowerStatsList::SortedTowers() const {
  std::vector<TowerScript*> built;
  if (!towers) return built;
  const auto& tiles = towers->walllist;
  for (int r = 0; r < tiles.Rows(); ++r)
    for (int c = 0; c < tiles.Cols(); ++c)
      if (const auto& tile = tiles(r, c); tile && !tile->IsDestroyed())
        if (auto* tower = tile->GetComponent<TowerScript>(); tower && tower->GetTowerId() != 0) built.push_back(tower);
  std::stable_sort(built.begin(), built.end(),
                   [this](const TowerScript* a, const TowerScript* b) { return Shown(*a)[sortby] > Shown(*b)[sortby]; });
  return built;
}

void TowerStatsList::Refresh() {
  sincerefresh_ = 0;
  LightControls();
  if (!rowlist) return;
  DestroyChildren(*rowlist);
  // SpawnRow fills order again, one tile per row, so order[i] is the tile of the row named i. Left
  // uncleared, it would also make MaxScroll too large.
  order.clear();
  const std::vector<TowerScript*> listed = SortedTowers();
  for (size_t i = 0; i < listed.size(); ++i) SpawnRow(i, *listed[i]);
  if (auto* rect = rowlist->GetComponent<RectTransform>())
    rect->SetSize({rect->Size().x, kRowHeight * static_cast<float>(listed.size())});
  // Needs the new rows in order, as MaxScroll counts them. When 20 rows shrink to 18 the range
  // falls from 1280 - 960 = 320 to 1152 - 960 = 192, and a list at the bottom is pulled up to the
  // new end.
  ScrollTo(std::min(std::max(rowlist->localPosition().y, scrolltop), scrolltop + MaxScroll()));
  if (emptytext) emptytext->gameObject().SetActive(listed.empty());
}

void TowerStatsList::SpawnRow(size_t index, const TowerScript& tower) {
  GameObject& row = scene().Spawn(rowitem, rowlist.get(), std::to_string(index));
  if (auto* shade = row.GetComponent<Image>()) shade->color = RowShade(index);
  if (auto* name = row.Find("name")->GetComponent<Label>()) {
    name->SetText(tower.GetTowerName() + " " + std::to_string(tower.GetLevel()) + "级");
    name->color = NameColor(tower);
  }
  const TowerTally& tally = Shown(tower);
  for (size_t k = 0; k < kFeatCount; ++k)
    row.Find(std::to_string(k))->GetComponent<Label>()->SetText(FigureText(tally.n[k]));
  order.push_back(tower.gameObject().ref());
}

void TowerStatsList::LightControls() {
  for (size_t k = 0; k < headers.size(); ++k)
    if (headers[k]) headers[k]->color = k == static_cast<size_t>(sortby) ? LitFace() : DimFace();
  for (size_t k = 0; k < scopetabs.size(); ++k)
    if (scopetabs[k]) scopetabs[k]->color = k == static_cast<size_t>(scope) ? LitFace() : DimFace();
}

bool TowerStatsList::ResultShown() const {
  return std::any_of(resultscreens.begin(), resultscreens.end(),
                     [](const Ref<GameObject>& s) { return s && s->activeSelf(); });
}

void TowerStatsList::ScrollTo(float y) {
  if (!rowlist) return;
  const Vec3 at = rowlist->localPosition();
  rowlist->SetLocalPosition({at.x, y, at.z});
}

float TowerStatsList::MaxScroll() const {
  return std::max(0.0f, kRowHeight * static_cast<float>(order.size()) - kViewHeight);
}

void TowerStatsList::Update() {
  if (!IsOpen()) return;
  // Leaving the level closes the list: its towers are gone.
  if (!GameData::GetInstance().gameisstart && !ResultShown()) {
    Close();
    return;
  }
  sincerefresh_ += scene().time().deltaTime;
  // Refresh sets the timer back to 0 itself, so a tap on a header also delays the next timed
  // rebuild by the full half second.
  if (sincerefresh_ >= kRefreshSeconds) Refresh();
  const Input& input = scene().input();
  bool downOnList = false;
  if (input.PointerWentDown()) {
    GameObject* hit = ClickIsOverUI::GetInstance().IsPointerOverUIObject(scene(), input.pointerPosition());
    downOnList = hit && (hit->name == "statsview" || hit->tag == "StatsRow");
  }
  // The upper bound comes first and the top position last: y grows from scrolltop as lower rows
  // come into view.
  DragScroll{isdrag, startvec, endvec, true}.Step(input, downOnList, rowlist.get(), scrolltop + MaxScroll(),
                                                  scrolltop);
}
