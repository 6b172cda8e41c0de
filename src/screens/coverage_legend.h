#pragma once
#include "engine/behaviour.h"
#include "engine/ref.h"

class CoverageMap;
class GameObject;

// The key of the coverage map, at the top of the battle screen while the map is shown: what the
// tints count and what the numbers on the road are.
class CoverageLegend : public Behaviour {
 public:
  // Set up with the scene.
  Ref<CoverageMap> mapsp;
  Ref<GameObject> keyinter;

 protected:
  void Update() override;
};

// Builds the key, hidden, in the battle controls' group `battle`.
CoverageLegend& BuildCoverageLegend(GameObject& battle, CoverageMap& map);
