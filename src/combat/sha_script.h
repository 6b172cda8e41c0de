#pragma once
#include <cstdint>
#include <vector>

#include "engine/frame_time.h"
#include "engine/game_object.h"
#include "engine/transforms.h"

class Collider;
class CombatUnit;
class GameData;
class KillFlights;

// A kill in flight: flies level toward its target and, on reaching the target's hit box, hands
// the kill over. It is a child of its target, so it follows the target and goes with it. Its
// flight is a step of the scene's KillFlights, right after the update pass, rather than an
// Update of its own.
class ShaScript : public Behaviour {
 public:
  ShaScript() : Behaviour(FrameUpdates::No) {}

  float shaspeed = 5;          // battlefield units per second, from when the kill is fired
  Ref<GameObject> comecube;    // the attacker
  Ref<GameObject> targetcube;  // the target

  void ComeMessage(CombatUnit& start, CombatUnit& target);
  // `unit` no longer holds a general (its tower was taken back): a kill it fired, or one flying at
  // it, now ends on any hit box it enters.
  void EndFalls(const CombatUnit& unit);

  void OnTriggerEnter(Collider& other) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class KillFlights;
  // Whether both ends of the flight still stand: not removed, not dying this frame, and not a
  // tile whose tower was taken back.
  bool EndsStand() const;

  // The two ends. Each is there for exactly as long as its object's handle holds (a handle goes
  // with its object, when the object is removed), so an end is reached only through a handle
  // that holds, and the check reads the transforms rather than both ends' objects.
  CombatUnit* come_ = nullptr;
  CombatUnit* target_ = nullptr;
  TransformHandle comePlace_;
  TransformHandle targetPlace_;
  const TransformStore* transforms_ = nullptr;
  KillFlights* flights_ = nullptr;
  uint32_t flight_ = 0;  // its place among the flights, once awake
};

// The kills in flight of a scene, flown one after the other in a frame phase of their own right
// after the update pass: a dense list of what a flight reads, so that the thousands in flight are
// stepped without reaching their objects. Nothing else in the update pass reads a kill's place,
// and what a flight reads (its target's place, the pause flag) is written there only by the
// target itself and by behaviours made before any kill, so each kill lands where its own update
// in the pass would have put it. A kill made during the update pass first flies in the next
// frame, as it would have first updated then.
class KillFlights {
 public:
  static KillFlights& Of(Scene& scene);

 private:
  friend class ShaScript;
  struct Flight {
    ShaScript* kill;
    uint32_t slot;
    TransformHandle target;
    float speed;
    uint64_t made;  // its kill's creation number
    bool flying;    // enabled, as its behaviour is
  };

  explicit KillFlights(Scene& scene);
  uint32_t Add(ShaScript& kill, uint32_t slot);
  void Remove(uint32_t flight);
  Flight& At(uint32_t flight) { return flights_[flight]; }
  void Fly();
  void Step(const Flight& flight, float step);

  const Scene& scene_;
  const GameData& flags_;
  TransformStore& transforms_;
  const FrameTime& time_;
  std::vector<Flight> flights_;  // in no particular order: flights do not meet one another
};
