#include "app/battlefield_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/game_scene.h"
#include "combat/moster_script.h"
#include "combat/tower_script.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/sdl/sdl_drawer.h"
#include "world/map_scripts.h"

namespace {

struct CellSize {
  float w = 0, h = 0;
};

const Color kRoad = Color::FromBytes(214, 184, 120);
const Color kRoadStart = Color::FromBytes(96, 170, 220);
const Color kRoadEnd = Color::FromBytes(200, 60, 60);
const Color kWall = Color::FromBytes(70, 68, 66);
const Color kBuild = Color::FromBytes(86, 150, 70);
const Color kTower = Color::FromBytes(212, 170, 50);
const Color kFallenTower = Color::FromBytes(120, 100, 60);
const Color kLeaderBorder = Color::FromBytes(255, 240, 150);
const Color kEnemy = Color::FromBytes(200, 30, 30);
const Color kInk = Color::FromBytes(40, 24, 10);
const Color kEnemyName = Color::FromBytes(255, 230, 220);

// Pixels a tile covers, from two neighbouring cells one world unit apart along each ground axis.
CellSize CellPixels(const Camera& camera) {
  const Vec3 origin = camera.WorldToScreenPoint({0, 0, 0});
  const Vec3 across = camera.WorldToScreenPoint({1, 0, 0});
  const Vec3 along = camera.WorldToScreenPoint({0, 0, 1});
  return {std::fabs(across.x - origin.x), std::fabs(along.y - origin.y)};
}

Rect CellAt(const Camera& camera, Vec3 world, CellSize cell, float scale = 1) {
  const Vec3 p = camera.WorldToScreenPoint(world);
  const float w = cell.w * scale, h = cell.h * scale;
  return {p.x - w / 2, p.y - h / 2, w, h};
}

Rect Shrunk(const Rect& r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

const Color* TileColour(const std::string& tag) {
  if (tag == "road") return &kRoad;
  if (tag == "roadstart") return &kRoadStart;
  if (tag == "roadend") return &kRoadEnd;
  if (tag == "wall") return &kWall;
  if (tag == "buildpoint") return &kBuild;
  return nullptr;
}

int LeaderBorder(CellSize cell) { return std::max(2, static_cast<int>(cell.w / 12)); }

int TextPixels(CellSize cell, float share) { return std::max(10, static_cast<int>(cell.h * share)); }

void DrawTower(SdlDrawer& drawer, const TowerScript& tower, const Rect& tile, CellSize cell) {
  drawer.FillRect(Shrunk(tile, 1), tower.isdeath ? kFallenTower : kTower);
  if (tower.GetIsleader()) drawer.OutlineRect(Shrunk(tile, 1), kLeaderBorder, LeaderBorder(cell));
  const std::string& name = tower.GetTowerName();
  if (!name.empty()) drawer.Text(name, tile, TextPixels(cell, 0.3f), kInk, TextAlign::Center, tile);
}

void DrawTile(SdlDrawer& drawer, const Camera& camera, GameObject& tile, CellSize cell) {
  const Rect square = CellAt(camera, tile.position(), cell);
  const auto* tower = tile.GetComponent<TowerScript>();
  if (tower && tower->IsFielded()) {
    DrawTower(drawer, *tower, square, cell);
    return;
  }
  if (const Color* colour = TileColour(tile.tag)) drawer.FillRect(Shrunk(square, 1), *colour);
  if (tower && tower->GetIsleader()) drawer.OutlineRect(Shrunk(square, 1), kLeaderBorder, LeaderBorder(cell));
}

void DrawEnemy(SdlDrawer& drawer, const Camera& camera, GameObject& enemy, CellSize cell) {
  const Rect body = CellAt(camera, enemy.position(), cell, 0.55f);
  drawer.FillRect(body, kEnemy);
  const auto* moster = enemy.GetComponent<MosterScript>();
  if (!moster || moster->mostername.empty()) return;
  const Rect above{body.x - cell.w, body.yMax(), body.w + 2 * cell.w, cell.h * 0.3f};
  drawer.Text(moster->mostername, above, TextPixels(cell, 0.22f), kEnemyName, TextAlign::Center, Rect::Everything());
}

bool Shown(const GameObject& object) { return object.activeInHierarchy() && !object.IsDestroyed(); }

}  // namespace

void DrawBattlefield(SdlDrawer& drawer, const GameScene& game) {
  if (!game.map || !game.camera) return;
  GameObject* grounds = game.map->gameObject().Find("Grounds");
  if (!grounds || !Shown(*grounds)) return;
  const Camera& camera = *game.camera;
  const CellSize cell = CellPixels(camera);
  // Tiles first, so that enemies walking over them stay on top.
  for (const auto& child : grounds->children())
    if (Shown(*child) && child->tag != "moster") DrawTile(drawer, camera, *child, cell);
  for (const auto& child : grounds->children())
    if (Shown(*child) && child->tag == "moster") DrawEnemy(drawer, camera, *child, cell);
}
