#pragma once
#include <cstdint>
#include <string>

#include "engine/color.h"
#include "engine/game_object.h"

class MosterScript;
class Scene;
class SpriteRenderer;
class TowerScript;
class WorldText;

// The look of the battlefield: one palette (ink and parchment, cinnabar, jade and gold), the
// drawing layers, the tile pictures, and the small behaviours that keep a unit's sprites in step
// with its state. Nothing here changes the battle: looks only read the units.
namespace look {
// Drawing layers, back to front.
constexpr int kGroundLayer = 0;
constexpr int kMarkLayer = 1;  // range circles, selection rings, ready rings
constexpr int kUnitLayer = 2;
constexpr int kBarLayer = 3;  // health and charge bars, names, level marks
constexpr int kFlightLayer = 4;
constexpr int kPopupLayer = 5;
// The height of the smallest line of text on the board, in world units: 14 pixels where a cell
// is 46, as the opening framing shows level 1 in a 540 x 960 window.
constexpr float kSmallestText = 0.3f;
// The widest a name on the board may be, in world units: a general's on the ribbon of his token
// (a cell wide), an enemy's over its token with room for four characters, short of the next road.
constexpr float kTowerNameWidth = 0.95f;
constexpr float kEnemyNameWidth = 1.25f;

Color Ink();
Color Paper();
Color Cinnabar();
Color Jade();
Color Gold();
Color Amber();
Color BarBack();

// The picture and the colour (the tint, and the whole look when the picture is missing) of a
// tile kind: "road", "wall", "build", "leader", "start", "end".
std::string TilePath(const std::string& kind);
Color TileColor(const std::string& kind);
std::string EnemyToken(int32_t id);
}  // namespace look

// Keeps a build tile's pictures in step with its tower: the leader's ground, the portrait dimmed
// while the tower is dead, the general's name under it and the level mark beside it. Nothing in
// the battle reads them, so they are brought in step when a frame is drawn (RefreshTowerLooks),
// not at every logic step: a headless game never pays for them.
class TowerLook : public Behaviour {
 public:
  TowerLook() : Behaviour(FrameUpdates::No) {}
  // Cheap when nothing changed: the tile compares its look, level and name with what it shows.
  void Refresh();

 protected:
  void Awake() override;

 private:
  void Show(bool dead);

  TowerScript* tower_ = nullptr;
  SpriteRenderer* ground_ = nullptr;
  SpriteRenderer* head_ = nullptr;
  WorldText* name_ = nullptr;
  WorldText* level_ = nullptr;
  int shownLevel_ = -1;
  int shownLook_ = -1;
  bool shownDead_ = false;
};

// Brings every build tile's pictures in step with its tower; the frame drawer calls it before it
// collects the board.
void RefreshTowerLooks(const Scene& scene);

// Gives an enemy the token of its kind once it knows who it is (bosses a size larger), and leaves
// a fading token behind when it falls.
class MosterLook : public Behaviour {
 protected:
  void Start() override;
  void OnDestroy() override;
};

// Carried by a damage number: makes the unit it pops up over flash white for a moment.
class HitFlash : public Behaviour {
 public:
  HitFlash() : Behaviour(FrameUpdates::No) {}

 protected:
  void OnEnable() override;
  // A number hidden to be shown again flashes its unit again then; one that only went out of
  // sight with its unit does not.
  void OnDisable() override;

 private:
  Routine Flash(SpriteRenderer* target);
  bool flashed_ = false;
};

// A fallen enemy's token: rises a little, grows and fades, then is gone.
class DeathFade : public Behaviour {
 public:
  DeathFade() : Behaviour(FrameUpdates::No) {}

 protected:
  void OnEnable() override;

 private:
  Routine Fade();
};
