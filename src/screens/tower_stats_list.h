#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "combat/tower_tally.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"

class CreatTower;
class Image;
class Label;
class TowerScript;

// A number as a column shows it, never wider than four digits and a sign: whole up to 99999, then
// in 万 (ten thousands) or 亿 (hundred millions), with one decimal below ten of the larger unit.
std::string FigureText(int64_t value);
// The column header of a number: "伤害", "击杀", ...
const char* FeatCaption(Feat f);

// The report after a round: one row per built tower, one column per number, sorted by the column
// whose header was tapped last, most first. It shows the last round's numbers or the whole
// level's, follows the fight twice a second while open, and scrolls up and down by dragging.
class TowerStatsList : public Behaviour {
 public:
  enum class Scope { Round, Level };

  // Set up with the scene. Rows are spawned under rowlist, which sits in the masked view; each
  // row has the labels "name" and "0" to "5" (the numbers in Feat order).
  Ref<GameObject> showinter;  // the list's own object
  Ref<GameObject> rowlist;  // its local y is the scroll position
  Template rowitem;
  Ref<Label> emptytext;
  std::array<Ref<Image>, kFeatCount> headers;  // the header faces; the sorted one is lit
  std::array<Ref<Image>, 2> scopetabs;         // 本波, 全关
  Ref<CreatTower> towers;
  // While one of these (the result screens) is shown the list stays open after the level.
  std::vector<Ref<GameObject>> resultscreens;

  static constexpr float kRowHeight = 64;
  static constexpr float kViewHeight = 960;
  static constexpr float kRefreshSeconds = 0.5f;

  Scope scope = Scope::Round;
  bool news = false;  // a round ended since the list was last opened
  Feat sortby = Feat::Dealt;
  std::vector<Ref<GameObject>> order;  // the listed towers' tiles, top row first
  float scrolltop = 0;                 // rowlist's local y with the first row at the top
  bool isdrag = false;
  Vec2 startvec, endvec;

  void Open(Scope shown);
  void Close();
  // The tools bar's button: opens the list on the last round's numbers, or closes it.
  void Toggle();
  void SortBy(Feat f);
  void ShowScope(Scope shown);
  // Rebuilds the rows from the towers' numbers now.
  void Refresh();
  bool IsOpen() const;
  // The numbers of the shown scope.
  const TowerTally& Shown(const TowerScript& tower) const;

 protected:
  void Update() override;

 private:
  std::vector<TowerScript*> SortedTowers() const;
  void SpawnRow(size_t index, const TowerScript& tower);
  void LightControls();
  bool ResultShown() const;
  float MaxScroll() const;
  // Puts rowlist's local y (the scroll position) at `y`.
  void ScrollTo(float y);

  float sincerefresh_ = 0;
};
