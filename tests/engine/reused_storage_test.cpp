// Kills in flight and popups come and go by the thousand, and the storage of one that has gone is
// handed to the next (SlabPool). Whatever is made in reused storage must be indistinguishable
// from something made in fresh storage: a later turn in the update pass, a later collider id, its
// own hooks, and nothing that named the one before it may reach it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/slab_pool.h"

namespace {

using Lines = std::vector<std::string>;

// Writes its hooks and its contacts into a shared journal under the object's name.
struct Journal : Behaviour {
  Lines* out;
  explicit Journal(Lines* o) : out(o) {}
  void Note(const char* hook) { out->push_back(gameObject().name + "." + hook); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnTriggerEnter(Collider& other) override { out->push_back(gameObject().name + "+" + other.gameObject().name); }
};

struct ReusedStorage : ::testing::Test {
  Lines log;  // outlives the scene: behaviours still write to it while the scene tears down
  FrameTime time;
  Scene scene{time};

  // A kill in flight in small: a journal and a trigger box on the root, a picture child.
  Template Kill() {
    return [this](GameObject& kill) {
      kill.tag = "sha";
      kill.AddComponent<Journal>(&log);
      Collider& box = kill.AddComponent<Collider>();
      box.SetBox({0.1f, 0.1f, 0.1f});
      box.SetTrigger(true);
      scene.CreateObject("pic", &kill).SetLocalScale({0.6f, 0.6f, 0.6f});
    };
  }
  GameObject& SpawnKill(const std::string& name, Vec3 at) {
    GameObject& kill = scene.Spawn(Kill(), nullptr, name);
    kill.SetLocalPosition(at);
    return kill;
  }
  Lines Frame() {
    log.clear();
    scene.Step(0.1f);
    return log;
  }
};

}  // namespace

TEST_F(ReusedStorage, ASpawnInStorageJustGivenBackActsAsANewObjectInEveryWay) {
  GameObject& first = SpawnKill("first", {50, 0, 0});
  // Its behaviours' and its child's storage goes back when it goes (its own waits for the last
  // handle to it: the handle and the object share one block).
  const std::vector<const void*> firstStorage = {first.GetComponent<Journal>(), first.GetComponent<Collider>(),
                                                 first.Find("pic")};
  const Ref<GameObject> firstRef = first.ref();
  const Ref<Collider> firstBox = RefOf(first.GetComponent<Collider>());
  const TransformHandle firstPlace = first.transformHandle();
  const TransformHandle picPlace = first.Find("pic")->transformHandle();
  // One made before the reused one: the reused one gets the later turn and the later id.
  GameObject& before = SpawnKill("before", {0, 0, 0});
  Frame();
  scene.Destroy(first);
  EXPECT_EQ(Frame(), (Lines{"first.Update", "before.Update", "first.OnDisable", "first.OnDestroy"}));
  EXPECT_FALSE(firstRef);
  EXPECT_FALSE(firstBox);
  EXPECT_FALSE(scene.transforms().Valid(firstPlace));
  EXPECT_FALSE(scene.transforms().Valid(picPlace));

  log.clear();
  GameObject& again = SpawnKill("again", {0, 0, 0});
  if (SlabPool::kPooling) {
    const std::vector<const void*> againStorage = {again.GetComponent<Journal>(), again.GetComponent<Collider>(),
                                                   &again};
    EXPECT_EQ(againStorage, firstStorage) << "the given-back storage is taken again";
  }
  EXPECT_EQ(log, (Lines{"again.Awake", "again.OnEnable"}));
  EXPECT_FALSE(firstRef) << "a handle to the one that went does not name the new one";
  EXPECT_FALSE(scene.transforms().Valid(firstPlace));
  EXPECT_LT(before.GetComponent<Collider>()->id(), again.GetComponent<Collider>()->id());

  // Made whole by its template, as a fresh one.
  EXPECT_EQ(again.tag, "sha");
  EXPECT_EQ(again.childCount(), 1u);
  ASSERT_NE(again.Find("pic"), nullptr);
  EXPECT_EQ(again.Find("pic")->localScale().x, 0.6f);
  EXPECT_EQ(again.behaviours().size(), 2u);

  // Both boxes overlap: contacts come in id order, and updates in creation order.
  EXPECT_EQ(Frame(), (Lines{"before.Update", "again.Start", "again.Update", "before+again", "again+before"}));
  const std::vector<Journal*> journals = scene.FindObjectsOfType<Journal>();
  ASSERT_EQ(journals.size(), 2u);
  EXPECT_EQ(&journals[0]->gameObject(), &before);
  EXPECT_EQ(&journals[1]->gameObject(), &again);
}

TEST_F(ReusedStorage, StorageOfAnObjectDestroyedThisFrameIsNotHandedOutBeforeTheRemoval) {
  GameObject& gone = SpawnKill("gone", {0, 0, 0});
  Frame();
  const Ref<GameObject> goneRef = gone.ref();
  scene.Destroy(gone);
  // Spawned in the same frame as the destroy: the destroyed one is still whole and reachable.
  GameObject& fresh = SpawnKill("fresh", {5, 0, 0});
  EXPECT_NE(&fresh, &gone);
  EXPECT_NE(fresh.Find("pic"), gone.Find("pic"));
  ASSERT_TRUE(goneRef);
  EXPECT_TRUE(goneRef->IsDestroyed());
  EXPECT_EQ(goneRef->name, "gone");
  ASSERT_NE(goneRef->Find("pic"), nullptr);
  EXPECT_FALSE(fresh.IsDestroyed());
  EXPECT_EQ(Frame(), (Lines{"gone.Update", "fresh.Start", "fresh.Update", "gone.OnDisable", "gone.OnDestroy"}));
  EXPECT_FALSE(goneRef);
  EXPECT_EQ(scene.roots().size(), 1u);
  EXPECT_EQ(scene.roots()[0].get(), &fresh);
}

TEST_F(ReusedStorage, ManyLeavingOneParentInOneFrameKeepTheRestInOrder) {
  GameObject& tower = scene.CreateObject("tower");
  std::vector<GameObject*> kills;
  for (int i = 0; i < 12; ++i) kills.push_back(&scene.Spawn(Kill(), &tower, "k" + std::to_string(i)));
  Frame();
  // Some land, in no particular order, and one of the landed ones is destroyed twice.
  for (int i : {7, 0, 3, 11, 4, 3}) scene.Destroy(*kills[static_cast<size_t>(i)]);
  Frame();
  Lines left;
  for (const auto& child : tower.children()) left.push_back(child->name);
  EXPECT_EQ(left, (Lines{"k1", "k2", "k5", "k6", "k8", "k9", "k10"}));
  // And the next ones go in at the end, as new ones.
  scene.Spawn(Kill(), &tower, "k12");
  EXPECT_EQ(tower.children().back()->name, "k12");
  EXPECT_EQ(tower.childCount(), 8u);
}
