#include "world/map_data.h"

#include <algorithm>
#include <cmath>

#include "core/node_id.h"
#include "engine/camera.h"
#include "engine/context.h"

// Radians the way the offsets were tuned: single precision throughout.
static float Radians(float degrees) { return degrees * 3.1415927f / 180.0f; }

float MapData::ZPerViewHeight(float angle) { return 1.0f / std::cos(Radians(90.0f - angle)); }

float MapData::ZOffset(float angle, float height) { return -height * std::sin(Radians(90.0f - angle)); }

MapData& MapData::GetInstance() { return Context::Current().Instance<MapData>(); }

void MapData::SetMapSize(float row, float col, Camera* cam) {
  maincam = cam;
  addz = ZOffset(nowangle, addy);
  addzpez = ZPerViewHeight(nowangle);
  maxrow = row;
  maxcol = col;
  maxsize = col + 1;
}

void MapData::SetStartPoint(float row, float col) {
  if (!maincam) return;
  // Looking down at nowangle, the point addy along the camera's central ray is over the tile.
  maincam->position = {col, addy, addz - row};
  leaderRow_ = row;
  noworthsize = maincam->orthographicSize;
  ResetCameraSize(maxsize - noworthsize);
  ResetLimit();
}

void MapData::FrameBoard(const std::vector<int>& starts) {
  if (!maincam) return;
  const float w = static_cast<float>(maincam->pixelWidth());
  const float h = static_cast<float>(maincam->pixelHeight());
  // The board's rows and columns with half a tile of air around them, in view heights.
  const float needed = 0.5f * std::max((maxrow + 1) / addzpez, (maxcol + 1) * h / w);
  ResetCameraSize(needed - noworthsize);
  Vec3& p = maincam->position;
  p.x = OnBoard(p.x, (maxcol - 1) * 0.5f, maxcol * 0.5f, noworthsize * w / h);
  const float viewHalf = noworthsize * addzpez;
  const float row = OnBoard(OpeningRow(starts, viewHalf), (maxrow - 1) * 0.5f, maxrow * 0.5f, viewHalf);
  p.z = addz - row;
  LimitJudge();
}

// The row a view reaching viewHalf rows either side opens on: halfway between the leader and the
// farthest road starts, or, where they lie farther apart than the view reaches, as near that as
// keeps the leader a tile inside the view.
float MapData::OpeningRow(const std::vector<int>& starts, float viewHalf) const {
  float first = leaderRow_, last = leaderRow_;
  for (const int node : starts) {
    const auto row = static_cast<float>(NodeId::Row(node));
    first = std::min(first, row);
    last = std::max(last, row);
  }
  const float reach = std::max(viewHalf - 1, 0.0f);
  return std::clamp((first + last) * 0.5f, leaderRow_ - reach, leaderRow_ + reach);
}

// Where a view reaching viewHalf either side of `at` comes to rest over a board reaching boardHalf
// either side of `centre`: on the board's middle when the board fits, else as near `at` as keeps
// the view on the board and its half tile of air.
float MapData::OnBoard(float at, float centre, float boardHalf, float viewHalf) {
  if (viewHalf >= boardHalf) return centre;
  const float slack = boardHalf + 0.5f - viewHalf;
  return std::clamp(at, centre - slack, centre + slack);
}

void MapData::CamMove(Vec3 movenum) {
  if (!maincam) return;
  maincam->position -= Vec3{movenum.x, 0, movenum.z};
  LimitJudge();
}

void MapData::ResetCameraSize(float size) {
  noworthsize += size;
  if (noworthsize > maxsize) noworthsize = maxsize;
  // The floor wins, so a map narrower than six columns is seen at size 6.
  if (noworthsize < minsize) noworthsize = minsize;
  if (!maincam) return;
  maincam->orthographicSize = noworthsize;
  ResetLimit();
  LimitJudge();
}

void MapData::ResetLimit() {
  if (!maincam) return;
  const float w = static_cast<float>(maincam->pixelWidth());
  const float h = static_cast<float>(maincam->pixelHeight());
  const float s = noworthsize;
  const float k = addzpez;
  noworthsizez = k * (s / w * h);
  const float b = (k * maxrow - k) * 0.5f;
  centerz = addz - b;
  const float c = (maxcol - 1) * 0.5f;
  const float halfSpan = (maxcol + 1) * 0.5f - s * 0.5f;
  left = c - halfSpan;
  right = c + halfSpan;
  const float e = (k + k * maxrow) * 0.5f;
  const float g = e - noworthsizez * 0.5f;
  up = noworthsizez * 0.125f + (addz - (b - g));
  down = (addz - (b + g)) - noworthsizez * 0.125f;
}

void MapData::LimitJudge() {
  if (!maincam) return;
  Vec3& p = maincam->position;
  // When the view is wider than the map, left passes right and x settles on right.
  p.x = std::min(std::max(p.x, left), right);
  if (up < down)
    p.z = centerz;
  else
    p.z = std::max(std::min(p.z, up), down);
}
