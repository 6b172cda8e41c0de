#pragma once
#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"

// How well the towers cover one road cell: how many of them reach an enemy standing on it, and
// the damage a second they could deal it together.
struct CellCover {
  int row = 0;
  int col = 0;
  int towers = 0;
  float dps = 0;
  friend bool operator==(const CellCover&, const CellCover&) = default;
};

// Every road cell of the level (the cells enemies may walk), rows first. A tower counts for a cell
// when its range volume meets the hit box of an enemy standing there, as the contacts that fill a
// tower's target list decide; only the towers that can fight now (built and alive) count. The
// damage is the towers' mean hit at their kill rate against an enemy with no armour, reduction or
// dodge. `grounds` holds the cells; `hitHalf` is half the size of an enemy's hit box.
std::vector<CellCover> MeasureCoverage(const GameObject& grounds, Vec3 hitHalf);

// The tint of a cell reached by `towers` towers: red where none reaches, then from amber to jade.
Color CoverColor(int towers);
// The counts the tints tell apart: the last stands for that many or more.
inline constexpr int kCoverShades = 4;

// The coverage map: on demand, the road tinted by how many towers reach each cell, with the damage
// a second written on it. It only reads the battle; it is drawn like the board, one cell picture
// over each road cell, and kept up to date every frame while it is shown.
class CoverageMap : public Behaviour {
 public:
  // Set up with the scene: the battlefield, an enemy's hit box, and the picture of one cell (a
  // tint on the ground, and a text named "dps" above it).
  Ref<GameObject> grounds;
  Vec3 hitHalf;
  Template covercell;

  bool shown = false;
  std::vector<CellCover> cells;  // as last measured; empty while hidden

  void Toggle() { Show(!shown); }
  void Show(bool on);

 protected:
  void Update() override;

 private:
  void Draw();
  Ref<GameObject> overlay_;
  std::vector<CellCover> drawn_;
};
