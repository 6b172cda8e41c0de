#pragma once
#include <vector>

#include "engine/math.h"

class Camera;

// Frames the battlefield: puts the main camera over the leader tile when a map is built, sets
// its orthographic size, and keeps it inside limits worked out from the map size, the size and
// the screen's proportions. Pan and zoom reach the camera only through here.
class MapData {
 public:
  static MapData& GetInstance();

  Camera* maincam = nullptr;
  float maxrow = 0;
  float maxcol = 0;
  // The downward angle in degrees the offsets assume; the scene tilts the camera to match.
  float nowangle = 80;
  // World z per unit of view height on the ground.
  float addzpez = ZPerViewHeight(nowangle);
  float addy = 20;
  // How far the camera sits behind (toward -z) the row it frames.
  float addz = ZOffset(nowangle, addy);
  float noworthsize = 0;
  float maxsize = 0;
  float minsize = 6;
  float left = 0;
  float right = 0;
  // Limits of the camera's z; `up` is the larger unless the view is taller than the map.
  float up = 0;
  float down = 0;
  float noworthsizez = 0;
  // Where the camera's z stays when the z limits cross.
  float centerz = 0;

  // The map's rows and columns, before any tile is placed.
  void SetMapSize(float row, float col, Camera* cam);
  // Centres the camera over the leader tile at the largest size.
  void SetStartPoint(float row, float col);
  // After the start point, once the map is built: zooms in as far as still shows the whole board
  // (never past the size limits) and moves the board to the middle of the view. Where the board is
  // taller than the view at the largest size, the view shows the leader and, as far as it reaches,
  // the road starts (node ids), where the enemies come in, kept on the board and its half tile of
  // air. The limits stay as the size gives them.
  void FrameBoard(const std::vector<int>& starts = {});
  // Pans by the x and z of `movenum` (its y is ignored), staying inside the limits.
  void CamMove(Vec3 movenum);
  // Zooms by adding `size` to the orthographic size, clamped to [minsize, maxsize].
  void ResetCameraSize(float size);
  void ResetLimit();
  void LimitJudge();

 private:
  static float ZPerViewHeight(float angle);
  static float OnBoard(float at, float centre, float boardHalf, float viewHalf);
  float OpeningRow(const std::vector<int>& starts, float viewHalf) const;
  float leaderRow_ = 0;
  static float ZOffset(float angle, float height);
};
