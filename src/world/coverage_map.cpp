/*
 * Measures how many fighting towers reach each walkable cell and what damage they could deal
 * there, and paints the result over the road. Update measures afresh, compares with what was last
 * drawn and calls Draw only on a difference. Draw keeps the pictures while the road is the same
 * and changes just their tints and numbers. Pictures are matched to cells by child index, so both
 * must stay in the same order.
 */
#include "world/coverage_map.h"

#include <cmath>
#include <string>

#include "combat/combat_unit.h"
#include "combat/damage_data.h"
#include "combat/tower_script.h"
#include "core/game_data.h"
#include "engine/physics.h"
#include "engine/renderer.h"
#include "world/creat_moster.h"
#include "world/node_manager.h"

namespace {

struct TowerReach {
  ColliderVolume range;
  float dps;
};

// The towers that fight now, with where they reach and what they deal a second.
std::vector<TowerReach> FightingTowers() {
  const AttrList unarmoured(Attr::kCount, 0);
  std::vector<TowerReach> towers;
  for (const Ref<GameObject>& tile : DamageData::GetInstance().GetTowerList()) {
    const auto* tower = tile ? tile->GetComponent<TowerScript>() : nullptr;
    const auto* range = tile ? tile->GetComponent<Collider>() : nullptr;
    if (!tower || !range || !range->IsLive() || tower->IsDown()) continue;
    const AttrList& attr = tower->finalattr;
    // A tile whose attribute list is not full length is left out, so the damage formulas get
    // complete lists only.
    if (attr.size() < Attr::kCount) continue;
    towers.push_back({range->WorldVolume(), KillsPerSecond(attr) * DamageData::MeanDamage(attr, unarmoured)});
  }
  return towers;
}

// Compares positions only. A change in towers or damage alone therefore keeps the existing
// pictures and just repaints them.
bool SameCells(const std::vector<CellCover>& a, const std::vector<CellCover>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].row != b[i].row || a[i].col != b[i].col) return false;
  return true;
}

}  // namespace

std::vector<CellCover> MeasureCoverage(const GameObject& grounds, Vec3 hitHalf) {
  const std::vector<TowerReach> towers = FightingTowers();
  const NodeManager& nodes = NodeManager::GetInstance();
  std::vector<CellCover> cells;
  for (int r = 0; r < nodes.GetMaxX(); ++r) {
    for (int c = 0; c < nodes.GetMaxY(); ++c) {
      if (!nodes.IsWalkable(r, c)) continue;
      ColliderVolume enemy;
      enemy.shape = ColliderShape::Box;
      // Columns run along x and rows along negative z, so row 2, column 5 is the local point (5,
      // 0, -2). It is turned into a world point because the tower ranges are world volumes.
      enemy.center = grounds.TransformPoint({static_cast<float>(c), 0, -static_cast<float>(r)});
      enemy.halfExtents = hitHalf;
      CellCover cell{r, c, 0, 0};
      for (const TowerReach& t : towers) {
        if (!GroundOverlap(t.range, enemy)) continue;
        ++cell.towers;
        cell.dps += t.dps;
      }
      cells.push_back(cell);
    }
  }
  return cells;
}

Color CoverColor(int towers) {
  static const Color kShades[kCoverShades] = {Color::FromBytes(200, 40, 30, 140), Color::FromBytes(255, 150, 40, 120),
                                              Color::FromBytes(230, 210, 60, 120), Color::FromBytes(60, 190, 100, 130)};
  // The count is clamped to the table: with four shades, 3 and 7 towers both take the last one.
  return kShades[towers < 0 ? 0 : towers >= kCoverShades ? kCoverShades - 1 : towers];
}

void CoverageMap::Show(bool on) {
  shown = on;
  if (on) {
    // Measures and draws at once instead of waiting for the next frame. Update may close the map
    // again right here, so shown can be false after Show(true).
    Update();
    return;
  }
  if (overlay_ && !overlay_->IsDestroyed()) scene().Destroy(*overlay_);
  overlay_ = {};
  cells.clear();
  drawn_.clear();
}

// The map goes with the level it shows: it closes when the level is no longer in play.
void CoverageMap::Update() {
  if (!shown) return;
  const auto* waves = gameObject().GetComponent<CreatMoster>();
  if (!grounds || !GameData::GetInstance().gameisstart || (waves && waves->outcome != 0)) {
    Show(false);
    return;
  }
  cells = MeasureCoverage(*grounds, hitHalf);
  // The comparison includes tower counts and damage, so an unchanged battle is measured but not
  // redrawn.
  if (cells != drawn_ || !overlay_ || overlay_->IsDestroyed()) Draw();
}

// One picture a road cell, made again only when the road itself changed (a new level).
void CoverageMap::Draw() {
  if (!overlay_ || overlay_->IsDestroyed() || !SameCells(cells, drawn_)) {
    if (overlay_ && !overlay_->IsDestroyed()) scene().Destroy(*overlay_);
    GameObject& overlay = scene().CreateObject("coverage", grounds.get());
    // Spawned in the order of cells, which the child lookup by index below depends on.
    for (const CellCover& cell : cells) {
      GameObject& picture = scene().Spawn(covercell, &overlay, std::to_string(cell.row * 100 + cell.col));
      picture.SetLocalPosition({static_cast<float>(cell.col), 0, -static_cast<float>(cell.row)});
    }
    overlay_ = overlay.ref();
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    GameObject& picture = *overlay_->GetChild(i);
    if (auto* tint = picture.GetComponent<SpriteRenderer>()) tint->color = CoverColor(cells[i].towers);
    GameObject* label = picture.Find("dps");
    if (auto* text = label ? label->GetComponent<WorldText>() : nullptr)
      text->SetText(cells[i].towers > 0 ? std::to_string(std::lround(cells[i].dps)) : "");
  }
  drawn_ = cells;
}
