#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CreatMoster;

// The round the player is getting ready for: its enemies by kind, with the numbers the spawner
// will give them, and the routes it may walk (one, once the round has drawn it).
struct ComingRound {
  struct Kind {
    int32_t id = 0;
    std::string name;
    int count = 0;
    int32_t health = 0;  // after the round's scaling
    int32_t attack = 0;
  };
  int round = 0;  // 0 while a fight is under way, before a launch and after the level's end
  bool routeKnown = false;  // drawn already, or the only way the level has
  std::vector<Kind> kinds;                 // in the order they first come
  std::vector<std::vector<int>> routes;    // node ids from the road start to the road end
};

ComingRound PreviewComingRound(const CreatMoster& waves);
// Just the number of the coming round (0 for none) and whether it has drawn its route.
int ComingRoundNumber(const CreatMoster& waves, bool& routeKnown);
