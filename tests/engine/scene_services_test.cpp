// The scene's frame phases, its services and its index of behaviours by type.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics.h"
#include "engine/scene.h"

namespace {

using Lines = std::vector<std::string>;

// A common base with two derived kinds, and one unrelated type, so a search by base can be seen to
// gather the first two and pass over the last.
struct Unit : Behaviour {};
struct Tower : Unit {};
struct Enemy : Unit {};
struct Other : Behaviour {};

// The journal is borrowed and OnDestroy writes to it during scene teardown, so it must be declared
// before the scene.
struct Noting : Behaviour {
  Lines* out;
  explicit Noting(Lines* o) : out(o) {}
  void Update() override { out->push_back("update"); }
  void OnDestroy() override { out->push_back("object gone"); }
};

struct Service {
  Lines* out;
  explicit Service(Lines* o) : out(o) {}
  ~Service() { out->push_back("service gone"); }
};

}  // namespace

TEST(ScenePhases, ServicesPutTheirPhasesInPlaceAndTheFrameRunsThemInOrder) {
  Lines log;
  FrameTime time;
  Scene scene(time);
  EXPECT_EQ(scene.PhaseNames(), (Lines{"update", "routines", "tweens", "removal", "end input"}));
  // The first use of the trigger world adds the "contacts" phase, placed just before "removal".
  TriggerWorld::Of(scene);
  // The last argument names the phase the new one goes in front of, so "late" lands between
  // "removal" and "end input".
  scene.AddPhase(
      "interface input", [&] { log.push_back("input"); }, "update");
  scene.AddPhase(
      "late", [&] { log.push_back("late"); }, "end input");
  EXPECT_EQ(scene.PhaseNames(),
            (Lines{"interface input", "update", "routines", "tweens", "contacts", "removal", "late", "end input"}));
  scene.CreateObject("a").AddComponent<Noting>(&log);
  scene.Step(0.1f);
  EXPECT_EQ(log, (Lines{"input", "update", "late"}));

  // A name already taken and an anchor that does not exist are both refused with a logic_error.
  EXPECT_THROW(scene.AddPhase(
                   "late", [] {}, "update"),
               std::logic_error);
  EXPECT_THROW(scene.AddPhase(
                   "other", [] {}, "no such phase"),
               std::logic_error);
  EXPECT_EQ(&TriggerWorld::Of(scene), scene.FindService<TriggerWorld>()) << "one world a scene";
}

// A service that first comes into use while a frame runs (the first kill fired in an update)
// adds its phases then: they join the frame from the next one, in their places, and the phases
// of the frame under way run as they were.
TEST(ScenePhases, APhaseAddedWhileAFrameRunsJoinsFromTheNext) {
  Lines log;
  FrameTime time;
  Scene scene(time);
  // Each goes directly in front of "routines" and so behind those added earlier, which keeps them
  // in the order one, two, three. The name is captured by value because the loop variable is gone
  // when the phase runs.
  for (const char* name : {"one", "two", "three"})
    scene.AddPhase(
        name, [&log, name] { log.push_back(name); }, "routines");
  scene.AddPhase(
      "adds", [&] {
        log.push_back("adds");
        // Only the first frame adds phases; a second attempt would throw, as the names would be
        // taken.
        if (time.frameCount != 1) return;
        // One place lies before the running phase and one after it. Neither runs in this frame,
        // even though the place of "late" is still to come.
        scene.AddPhase(
            "early", [&] { log.push_back("early"); }, "one");
        scene.AddPhase(
            "late", [&] { log.push_back("late"); }, "end input");
        // A phase waiting to join already holds its name.
        EXPECT_THROW(scene.AddPhase(
                         "early", [] {}, "update"),
                     std::logic_error);
      },
      "two");
  scene.Step(0.1f);
  EXPECT_EQ(log, (Lines{"one", "adds", "two", "three"}));
  log.clear();
  scene.Step(0.1f);
  EXPECT_EQ(log, (Lines{"early", "one", "adds", "two", "three", "late"}));
}

// The inner block ends the scene while the journal lives on, so the order of teardown can be read
// afterwards. Objects go first, which lets a behaviour's OnDestroy still reach a service.
TEST(SceneServices, OneOfEachTypeLivingLongerThanTheObjects) {
  Lines log;
  {
    FrameTime time;
    Scene scene(time);
    EXPECT_EQ(scene.FindService<Service>(), nullptr);
    // The scene takes ownership, and the returned reference names the very object that later
    // lookups give.
    Service& added = scene.AddService(std::make_unique<Service>(&log));
    EXPECT_EQ(scene.FindService<Service>(), &added);
    scene.CreateObject("a").AddComponent<Noting>(&log);
    FrameTime otherTime;
    Scene other(otherTime);
    EXPECT_EQ(other.FindService<Service>(), nullptr) << "services are the scene's own";
  }
  EXPECT_EQ(log, (Lines{"object gone", "service gone"}));
}

TEST(SceneIndex, FindsBehavioursOfAKindInCreationOrderAcrossTypes) {
  FrameTime time;
  Scene scene(time);
  Enemy& e1 = scene.CreateObject("e1").AddComponent<Enemy>();
  Tower& t1 = scene.CreateObject("t1").AddComponent<Tower>();
  scene.CreateObject("o").AddComponent<Other>();
  Enemy& e2 = scene.CreateObject("e2").AddComponent<Enemy>();
  EXPECT_EQ(scene.FindObjectOfType<Unit>(), &e1);
  EXPECT_EQ(scene.FindObjectOfType<Tower>(), &t1);
  // The result interleaves types by creation, e1, t1, e2, rather than grouping the enemies
  // together.
  EXPECT_EQ(scene.FindObjectsOfType<Unit>(), (std::vector<Unit*>{&e1, &t1, &e2}));
  EXPECT_EQ(scene.BehaviourCount(), 4u);

  // Destroy leaves the object in the index until the step's removal; then t1 becomes the first
  // Unit and the count drops from 4 to 3.
  scene.Destroy(e1.gameObject());
  EXPECT_EQ(scene.FindObjectOfType<Unit>(), &e1) << "reachable until the end of the frame";
  scene.Step(0.1f);
  EXPECT_EQ(scene.FindObjectOfType<Unit>(), &t1);
  EXPECT_EQ(scene.FindObjectsOfType<Enemy>(), (std::vector<Enemy*>{&e2}));
  EXPECT_EQ(scene.BehaviourCount(), 3u);
  EXPECT_EQ(scene.FindObjectOfType<Noting>(), nullptr);
}
