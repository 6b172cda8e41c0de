#pragma once
#include <cstdint>
#include <vector>

#include "combat/battle_state.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "world/grid.h"

class Camera;
class GameData;
class ChangeCombo;
class Input;
class TowerScript;

// The register of the build tiles and of the towers built on them, and the handler of touches on
// the battlefield. Lives on the map object. What a touch selects is published as level events
// (world/level_events.h) for the bag to show.
class CreatTower : public Behaviour, public FallenTowers {
 public:
  Grid<Ref<GameObject>> walllist;
  int32_t nowchooserow = -1, nowchoosecol = -1;
  Ref<GameObject> nowchoosemoster;
  int32_t nowleadercor = -1;
  int32_t nowleadernum = 0;
  Grid<bool> hastower;
  std::vector<Ref<GameObject>> deathlist;
  Vec2 oldPos1, oldPos2;
  Vec2 clickdowpoint;
  int32_t actiontype = 0;
  Vec2 lastclick;
  // Set up with the scene: every build and take-back reaches the combo rules through the strip.
  Ref<ChangeCombo> combosp;
  // Set up with the scene: taps are turned into world points and picks through it.
  Camera* maincam = nullptr;

  void ResetSize(int row, int col);
  void AddBuildWall(int row, int col, GameObject& tr);
  // The first general of a level, on the leader tile.
  void BuildLeaderTower(int32_t num);
  // A general from the bag, on the selected tile; nothing without a selection.
  void BuildTower(int32_t num);
  // Takes the tower on the selected tile back; the selection stays.
  void DelTower();
  void ReshAllTowerRound();
  void ReshAllTowerCombo();
  void MosterDeathRemove(GameObject& tr);
  void AddDeatList(GameObject& tr);
  void DelDeatList(GameObject& tr);
  const std::vector<Ref<GameObject>>& GetDeathList() const override { return deathlist; }
  void SetLeaderTower(int32_t num) { nowleadercor = num; }
  int32_t GetLeaderTower() const { return nowleadernum; }
  // The cell under a world point: rounded to the nearest cell, ties to even.
  static void GetRowCol(Vec3 vec, int& row, int& col);
  bool HasChoose() const { return nowchooserow != -1; }

  // Tap actions, at a world point under the pointer or on a picked enemy's tap target.
  void ClickBuildWall(Vec3 vec);
  // Releases the skill of the built tower under the point (a double tap); returns its tile, or
  // null when there is none.
  GameObject* ClickSkill(Vec3 vec);
  void ClickMoster(GameObject& target);
  // A pinch from finger positions oP1, oP2 to nP1, nP2 zooms by the change of their distance.
  void IsScaleUpandScaleDown(Vec2 oP1, Vec2 oP2, Vec2 nP1, Vec2 nP2);

 protected:
  // Listens to the towers' falls and revivals for the list of the dead.
  void Awake() override;
  void Update() override;

 private:
  // The build tile at a cell, or null outside the grid and on cells without one.
  GameObject* Tile(int row, int col) const;
  TowerScript* TileTower(int row, int col) const;
  void Deselect();
  void BuildOn(int row, int col, int32_t num, int towertype);
  // The steps of a frame's input; each returns false when the frame's handling stops there.
  bool OnPointerDown(const Input& input);
  bool OnPointerHeld(const Input& input);
  void OnPointerUp(const Input& input);
  void OnTwoTouches(const Input& input);

  const GameData* flags_ = nullptr;  // looked up once: asked every frame
  void Tap(Vec2 pointer);
  GameObject* PickMoster(Vec2 pointer);

  // Every built tower, rows in increasing order and columns within a row.
  template <class F>
  void ForEachBuiltTower(F&& f);
};
