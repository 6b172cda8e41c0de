/*
 * Keeps the grid of building tiles and turns pointer input into selecting, building, skills,
 * panning and zooming. walllist holds the tile objects, hastower tells which of them carry a built
 * tower, and nowchooserow and nowchoosecol name the selected tile, or -1. Update sorts each
 * frame's input into press, hold, release and pinch, with actiontype remembering the gesture: 0
 * for a tap, 1 for a drag, 2 for a pinch. Changes of selection are published as events, and
 * changes to the set of towers make the combos be computed again.
 */
#include "world/creat_tower.h"

#include <algorithm>
#include <cmath>

#include "combat/combat_events.h"
#include "combat/damage_data.h"
#include "combat/moster_script.h"
#include "combat/tower_script.h"
#include "combat/tower_skill.h"
#include "core/game_data.h"
#include "engine/camera.h"
#include "engine/event_hub.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/ui_events.h"
#include "progress/change_combo.h"
#include "world/level_events.h"
#include "world/map_data.h"

namespace {
// Taps pick enemies on the Default layer only; volumes that must not catch taps live elsewhere.
constexpr int kDefaultLayer = 0;
constexpr float kPickDistance = 1000;
// Screen bands at the bottom and top, as fractions of the height, that belong to the interface.
constexpr float kLowBand = 0.17f;
constexpr float kHighBand = 0.83f;
// A press that stays this close to where it went down (pixels) is still a tap.
constexpr float kDragStart = 20;
constexpr float kPixelsPerPanUnit = 200;
constexpr float kPixelsPerZoomUnit = 600;
// Two taps that end closer than this (pixels) are a double tap.
constexpr float kDoubleTap = 100;
// A tap's world point is this far in front of the camera, on the battlefield's plane.
constexpr float kTapDepth = 20;

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

void CreatTower::Awake() {
  flags_ = &GameData::GetInstance();
  EventHub& events = EventHub::Of(scene());
  events.Subscribe<TowerDied>(*this, [this](const TowerDied& e) { AddDeatList(*e.tower); });
  events.Subscribe<TowerRevived>(*this, [this](const TowerRevived& e) { DelDeatList(*e.tower); });
}

void CreatTower::ResetSize(int row, int col) {
  // Both grids are one smaller than the given sizes in each direction: 11 by 21 makes 10 by 20
  // tiles. The selection is reset directly because its coordinates refer to the old tiles.
  walllist.Assign(row - 1, col - 1, Ref<GameObject>());
  hastower.Assign(row - 1, col - 1, false);
  nowleadercor = -1;
  nowchooserow = -1;
  nowchoosecol = -1;
  DamageData::GetInstance().RetTowerList();
  deathlist.clear();
  EventHub::Of(scene()).Publish(SelectionCleared{});
}

void CreatTower::AddBuildWall(int row, int col, GameObject& tr) {
  if (walllist.Contains(row, col)) walllist(row, col) = tr.ref();
}

// Tiles carry their TowerScript before anything is built on them, so hastower has to be checked as
// well as the component.
template <class F>
void CreatTower::ForEachBuiltTower(F&& f) {
  for (int r = 0; r < hastower.Rows(); ++r)
    for (int c = 0; c < hastower.Cols(); ++c)
      if (hastower(r, c) && walllist(r, c))
        if (auto* tower = walllist(r, c)->GetComponent<TowerScript>()) f(*tower);
}

void CreatTower::ReshAllTowerRound() {
  ForEachBuiltTower([](TowerScript& t) { t.ResetRound(); });
}

void CreatTower::ReshAllTowerCombo() {
  ForEachBuiltTower([](TowerScript& t) {
    // Combos first, as the final attributes are refreshed after them.
    t.ReshAllCombo();
    t.ReshFinalattr();
  });
}

void CreatTower::MosterDeathRemove(GameObject& tr) {
  ForEachBuiltTower([&](TowerScript& t) { t.RemoveTarget(tr); });
}

void CreatTower::AddDeatList(GameObject& tr) { deathlist.push_back(tr.ref()); }

// Finds the entry by object identity. A tower that is not listed is ignored, which DelTower relies
// on when it removes a living one.
void CreatTower::DelDeatList(GameObject& tr) {
  auto it = std::find_if(deathlist.begin(), deathlist.end(), [&](const Ref<GameObject>& d) { return d.get() == &tr; });
  if (it != deathlist.end()) deathlist.erase(it);
}

// Inverse of the tile layout, rounded to the nearest cell: x 4.4 and z -2.6 give row 3, column 4.
void CreatTower::GetRowCol(Vec3 vec, int& row, int& col) {
  // nearbyint rounds half to even under the default rounding mode.
  row = -static_cast<int>(std::nearbyint(vec.z));
  col = static_cast<int>(std::nearbyint(vec.x));
}

// Callers pass the selection even when it is -1, -1 and count on Contains to refuse it.
GameObject* CreatTower::Tile(int row, int col) const {
  return walllist.Contains(row, col) ? walllist(row, col).get() : nullptr;
}

TowerScript* CreatTower::TileTower(int row, int col) const {
  GameObject* tile = Tile(row, col);
  return tile ? tile->GetComponent<TowerScript>() : nullptr;
}

void CreatTower::Deselect() {
  // Looked up before the coordinates are cleared, as they are the only way to the tower. The event
  // goes out last, when listeners already find nothing selected.
  TowerScript* tower = TileTower(nowchooserow, nowchoosecol);
  nowchooserow = -1;
  nowchoosecol = -1;
  if (tower) tower->SetChoose(false);
  EventHub::Of(scene()).Publish(SelectionCleared{});
}

// The caller must have checked that the tile exists and has a TowerScript. Type 1 is an ordinary
// tower, type 2 the leader.
void CreatTower::BuildOn(int row, int col, int32_t num, int towertype) {
  GameObject& tile = *Tile(row, col);
  hastower(row, col) = true;
  DamageData::GetInstance().AddTowerList(tile);
  tile.GetComponent<TowerScript>()->BuildTower(num, towertype);
}

void CreatTower::BuildLeaderTower(int32_t num) {
  // The leader's cell is packed as row times 100 plus column: 305 is row 3, column 5. This works
  // only for columns below 100.
  const int row = nowleadercor / 100, col = nowleadercor % 100;
  if (nowleadercor < 0 || !TileTower(row, col)) return;
  BuildOn(row, col, num, 2);
  nowleadernum = num;
  if (combosp && combosp->AddTower(num)) ReshAllTowerCombo();
  if (HasChoose()) Deselect();
}

void CreatTower::BuildTower(int32_t num) {
  if (!HasChoose() || !TileTower(nowchooserow, nowchoosecol)) return;
  BuildOn(nowchooserow, nowchoosecol, num, 1);
  // A true answer from AddTower makes every built tower recompute, not just the new one.
  if (combosp && combosp->AddTower(num)) ReshAllTowerCombo();
  // Comes last because BuildOn still needs the selected coordinates.
  Deselect();
}

void CreatTower::DelTower() {
  GameObject* tile = Tile(nowchooserow, nowchoosecol);
  if (!tile) return;
  // Cleared before the combo refresh below, so the refresh skips the tower being removed.
  hastower(nowchooserow, nowchoosecol) = false;
  DamageData::GetInstance().DelTowerList(*tile);
  DelDeatList(*tile);
  auto* tower = tile->GetComponent<TowerScript>();
  // The tower's number must be read before DelTower runs on the tower itself.
  if (combosp && tower->nowpeopletower != 0) combosp->DelTower(tower->nowpeopletower);
  ReshAllTowerCombo();
  tower->DelTower();
}

void CreatTower::ClickBuildWall(Vec3 vec) {
  int row = 0, col = 0;
  GetRowCol(vec, row, col);
  // A tap outside the grid leaves the selection as it is, while a tile without a tower script
  // clears it. Tapping the selected tile again also clears it.
  if (!walllist.Contains(row, col)) return;
  TowerScript* tower = TileTower(row, col);
  if (!tower) {
    if (HasChoose()) Deselect();
    return;
  }
  if (row == nowchooserow && col == nowchoosecol) {
    Deselect();
    return;
  }
  // The old tile only loses its mark. No SelectionCleared is sent when the selection moves, so
  // listeners get a single TileSelected.
  if (TowerScript* previous = TileTower(nowchooserow, nowchoosecol)) previous->SetChoose(false);
  tower->SetChoose(true);
  nowchooserow = row;
  nowchoosecol = col;
  EventHub::Of(scene()).Publish(TileSelected{Tile(row, col), hastower(row, col)});
}

// Returns the tile whenever a tower is built there, even if it has no skill to release, and null
// otherwise.
GameObject* CreatTower::ClickSkill(Vec3 vec) {
  int row = 0, col = 0;
  GetRowCol(vec, row, col);
  GameObject* tile = TileTower(row, col) && hastower(row, col) ? Tile(row, col) : nullptr;
  if (auto* skill = tile ? tile->GetComponent<TowerSkill>() : nullptr) skill->ReleaseSkill();
  return tile;
}

void CreatTower::ClickMoster(GameObject& target) {
  if (HasChoose()) Deselect();
  // The clicked volume sits two levels below the enemy, so the enemy is the parent of its parent.
  GameObject* body = target.parent();
  GameObject* enemy = body ? body->parent() : nullptr;
  if (!enemy) return;
  nowchoosemoster = enemy->ref();
  EventHub::Of(scene()).Publish(EnemySelected{enemy});
}

void CreatTower::IsScaleUpandScaleDown(Vec2 oP1, Vec2 oP2, Vec2 nP1, Vec2 nP2) {
  // Spreading the fingers gives a negative change: from 300 to 420 pixels apart is -0.2.
  MapData::GetInstance().ResetCameraSize((Distance(oP1, oP2) - Distance(nP1, nP2)) / kPixelsPerZoomUnit);
}

void CreatTower::Update() {
  if (!flags_->gameisstart || flags_->gameisstop || flags_->gamechoosecard) return;
  const Input& input = scene().input();
  if (!input.PointerWentDown() && !input.PointerHeld() && !input.PointerCameUp() && input.touchCount() != 2) return;
  // A press that landed on the interface is the interface's, from down to up.
  if (const UiEvents* ui = UiEvents::In(scene()); ui && ui->PointerOnUi()) return;
  // A handler that returns false ends the frame's input here, so a press that picks an enemy never
  // reaches the steps for tiles.
  if (input.PointerWentDown() && !OnPointerDown(input)) return;
  if (input.PointerHeld() && !OnPointerHeld(input)) return;
  if (input.PointerCameUp()) OnPointerUp(input);
  if (input.touchCount() == 2) OnTwoTouches(input);
}

bool CreatTower::OnPointerDown(const Input& input) {
  // Any new press takes the mark off the enemy chosen before, whatever it lands on.
  if (nowchoosemoster)
    if (auto* moster = nowchoosemoster->GetComponent<MosterScript>()) moster->SetChoose(false);
  if (GameObject* target = PickMoster(input.pointerPosition())) {
    ClickMoster(*target);
    return false;
  }
  clickdowpoint = input.pointerPosition();
  return true;
}

GameObject* CreatTower::PickMoster(Vec2 pointer) {
  if (!maincam) return nullptr;
  const auto hit =
      Raycast(TriggerWorld::Of(scene()), maincam->ScreenPointToRay(pointer), LayerBit(kDefaultLayer), kPickDistance);
  // Only colliders tagged "mosterclick" count; another collider returned by the ray gives null.
  return hit && hit->collider->CompareTag("mosterclick") ? &hit->collider->gameObject() : nullptr;
}

bool CreatTower::OnPointerHeld(const Input& input) {
  const Vec2 pointer = input.pointerPosition();
  const float height = pointer.y / static_cast<float>(input.screenHeight());
  // On a screen 1000 pixels high, holding works from 170 to 830.
  if (height < kLowBand || height > kHighBand) return false;
  // A pinch blocks panning until the gesture is reset on release. Otherwise a move from x 100 to
  // 115 is still a tap, and one to 130 pans by 0.15.
  if (actiontype != 2 && Distance(pointer, clickdowpoint) > kDragStart) {
    actiontype = 1;
    const Vec2 step = pointer - clickdowpoint;
    // The reference point moves along, so each step is measured from the last pan and not from the
    // first press.
    clickdowpoint = pointer;
    // The camera moves against the finger, so the battlefield follows it.
    MapData::GetInstance().CamMove({step.x / kPixelsPerPanUnit, 0, step.y / kPixelsPerPanUnit});
  }
  return true;
}

void CreatTower::OnPointerUp(const Input& input) {
  // When one of two fingers lifts, only the pinch positions are forgotten. actiontype stays 2, so
  // the remaining finger neither taps nor pans before it lifts too.
  if (input.touchCount() != 1) {
    oldPos1 = oldPos2 = {};
    return;
  }
  if (actiontype == 0) Tap(input.pointerPosition());
  clickdowpoint = oldPos1 = oldPos2 = {};
  actiontype = 0;
}

void CreatTower::Tap(Vec2 pointer) {
  if (!maincam) return;
  const Vec3 point = maincam->ScreenToWorldPoint({pointer.x, pointer.y, kTapDepth});
  // Runs for both taps of a pair: on one tile the first selects it and the second deselects it,
  // and then the skill is released.
  ClickBuildWall(point);
  const float d = Distance(lastclick, pointer);
  lastclick = pointer;
  if (d < kDoubleTap) {
    // Forgets the pair, so a third tap is measured from the origin and not from the second tap.
    lastclick = {};
    ClickSkill(point);
  }
}

void CreatTower::OnTwoTouches(const Input& input) {
  actiontype = 2;
  const Touch& first = input.touch(0);
  const Touch& second = input.touch(1);
  if (first.phase != TouchPhase::Moved && second.phase != TouchPhase::Moved) return;
  // The pinch keeps the positions of its first moving frame until the pointer comes up.
  if (oldPos1 == Vec2{}) {
    oldPos1 = first.position;
    oldPos2 = second.position;
  } else {
    IsScaleUpandScaleDown(oldPos1, oldPos2, first.position, second.position);
  }
}
