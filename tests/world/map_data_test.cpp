#include "world/map_data.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/context.h"

class MapDataTest : public ::testing::Test {
 protected:
  // A rows x cols map on a 1920 x 1080 screen, framed from the leader tile.
  void Frame(float rows, float cols, float leaderRow, float leaderCol) {
    cam.SetViewport(1920, 1080);
    map.SetMapSize(rows, cols, &cam);
    map.SetStartPoint(leaderRow, leaderCol);
  }

  Context ctx;
  ContextScope scope{ctx};
  Camera cam;
  MapData& map = MapData::GetInstance();
};

TEST_F(MapDataTest, OffsetsFollowTheEightyDegreeTilt) {
  map.SetMapSize(10, 12, &cam);
  EXPECT_EQ(map.addz, -3.4729638f);
  EXPECT_EQ(map.addzpez, 1.0154266f);
  EXPECT_EQ(map.maxsize, 13);
}

TEST_F(MapDataTest, StartFramesTheLeaderAtTheLargestSizeInsideTheLimits) {
  cam.orthographicSize = 4;
  Frame(10, 12, 8, 5);
  EXPECT_EQ(map.noworthsize, 13);
  EXPECT_EQ(cam.orthographicSize, 13);
  EXPECT_FLOAT_EQ(map.left, 5.5f);
  EXPECT_FLOAT_EQ(map.right, 5.5f);
  EXPECT_NEAR(map.up, -5.2420f, 1e-4);
  EXPECT_NEAR(map.down, -10.8427f, 1e-4);
  EXPECT_NEAR(map.centerz, -8.0424f, 1e-4);
  // The leader row puts the camera at z = -3.4730 - 8, below the limit, so it is pulled up.
  EXPECT_FLOAT_EQ(cam.position.x, 5.5f);
  EXPECT_EQ(cam.position.y, 20);
  EXPECT_FLOAT_EQ(cam.position.z, map.down);
}

TEST_F(MapDataTest, ZoomingInWidensTheLimits) {
  Frame(10, 12, 8, 5);
  map.ResetCameraSize(-5);
  EXPECT_EQ(cam.orthographicSize, 8);
  EXPECT_FLOAT_EQ(map.left, 3);
  EXPECT_FLOAT_EQ(map.right, 8);
  EXPECT_NEAR(map.up, -4.1711f, 1e-4);
  EXPECT_NEAR(map.down, -11.9137f, 1e-4);
  // The closed forms of the same limits.
  const float k = map.addzpez;
  EXPECT_NEAR(map.up, map.addz + k - 0.375f * map.noworthsizez, 1e-5);
  EXPECT_NEAR(map.down, map.addz - k * 10 + 0.375f * map.noworthsizez, 1e-5);
}

TEST_F(MapDataTest, ZoomStopsAtEitherBound) {
  Frame(10, 12, 8, 5);
  struct Step {
    float change, size;
  };
  for (Step step : {Step{-3, 10}, Step{50, 13}, Step{-2.5f, 10.5f}, Step{-50, 6}, Step{-1, 6}, Step{0.25f, 6.25f}}) {
    map.ResetCameraSize(step.change);
    EXPECT_FLOAT_EQ(map.noworthsize, step.size) << step.change;
    EXPECT_FLOAT_EQ(cam.orthographicSize, step.size) << step.change;
  }
}

TEST_F(MapDataTest, ANarrowMapIsSeenAtTheSmallestSize) {
  Frame(10, 4, 2, 1);
  EXPECT_EQ(cam.orthographicSize, 6);
  // The view is wider than the map: left passes right and x settles on right.
  EXPECT_GT(map.left, map.right);
  EXPECT_FLOAT_EQ(cam.position.x, map.right);
  map.CamMove({-30, 0, 0});
  EXPECT_FLOAT_EQ(cam.position.x, map.right);
}

TEST_F(MapDataTest, APanFarPastAnEdgeStopsOnTheLimit) {
  Frame(10, 12, 8, 5);
  map.ResetCameraSize(-5);
  // A drag moves the view the other way: a negative step pushes the camera toward +x and +z.
  map.CamMove({-1000, 7, -1000});
  EXPECT_EQ(cam.position.x, map.right);
  EXPECT_EQ(cam.position.y, 20);
  EXPECT_EQ(cam.position.z, map.up);
  map.CamMove({1000, 0, 1000});
  EXPECT_EQ(cam.position.x, map.left);
  EXPECT_EQ(cam.position.z, map.down);
  map.CamMove({-1, 0, -0.5f});
  EXPECT_FLOAT_EQ(cam.position.x, map.left + 1);
  EXPECT_FLOAT_EQ(cam.position.z, map.down + 0.5f);
}

TEST_F(MapDataTest, AShallowMapHoldsTheCameraAtTheCentre) {
  Frame(3, 12, 1, 5);
  EXPECT_LT(map.up, map.down);
  EXPECT_FLOAT_EQ(cam.position.z, map.centerz);
  map.CamMove({0, 0, 40});
  EXPECT_FLOAT_EQ(cam.position.z, map.centerz);
}

TEST_F(MapDataTest, FramingTheBoardZoomsInToItAndCentresIt) {
  Frame(10, 12, 8, 5);
  map.FrameBoard();
  // Ten rows and their air need a view 5.4 high: the floor of 6 wins.
  EXPECT_EQ(cam.orthographicSize, 6);
  EXPECT_FLOAT_EQ(cam.position.x, 5.5f);
  EXPECT_FLOAT_EQ(cam.position.z, map.addz - 4.5f);
}

TEST_F(MapDataTest, ABoardTallerThanTheLargestViewIsFramedAsNearTheLeaderAsItsEdgeAllows) {
  cam.SetViewport(1080, 1920);
  map.SetMapSize(40, 12, &cam);
  map.SetStartPoint(35, 2);
  map.FrameBoard();
  EXPECT_EQ(cam.orthographicSize, map.maxsize);
  // The view reaches 13 k rows either side; the board and its half tile of air 20.5 from row 19.5.
  const float row = 19.5f + 20.5f - 13 * map.addzpez;
  EXPECT_FLOAT_EQ(cam.position.z, map.addz - row);
  EXPECT_FLOAT_EQ(cam.position.x, 5.5f);
}

// A board taller than the largest view opens on its road starts and the leader where the view
// reaches both, else on the leader a tile inside the view's edge nearest the starts.
TEST_F(MapDataTest, ABoardTallerThanTheLargestViewOpensOnTheRoadStartsAndTheLeader) {
  struct Case {
    float rows;
    std::vector<int> starts;
    float expectedRow;  // of the view's middle
  };
  cam.SetViewport(1080, 1920);
  const float k = 1.0154266f;  // rows per unit of view height at the 80 degree tilt
  const Case cases[] = {
      // 30 rows, leader on 22, starts on row 0: the view (14 k either side) holds both, and its
      // top rests on the board's half tile of air.
      {30, {1, 11}, -1.0f + 14 * k},
      // 40 rows, leader on 35: rows 0 and 35 lie farther apart than the view reaches.
      {40, {5}, 35 - (14 * k - 1)},
      // The start lies below the leader: the view keeps to the board's lower edge.
      {40, {3905}, 39.5f + 0.5f - 14 * k},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    map.SetMapSize(c.rows, 13, &cam);
    map.SetStartPoint(c.rows == 30 ? 22 : 35, 6);
    map.FrameBoard(c.starts);
    EXPECT_EQ(cam.orthographicSize, map.maxsize);
    EXPECT_NEAR(map.addz - cam.position.z, c.expectedRow, 1e-4f);
  }
}
