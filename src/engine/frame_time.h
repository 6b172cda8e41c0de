#pragma once
#include <cstdint>

// Time as the game sees it: advanced by the scene in fixed logic steps, never read from the
// wall clock.
struct FrameTime {
  float deltaTime = 1.0f / 60.0f;  // length of the current step, seconds
  double time = 0;                 // seconds since the scene started, at the end of this step
  uint64_t frameCount = 0;         // steps run so far, counting the current one
  int targetFrameRate = 60;        // what the game asks the display for; logic steps stay fixed
};
