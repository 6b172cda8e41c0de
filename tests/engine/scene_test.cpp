#include "engine/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct SceneFixture : ::testing::Test {
  Lines log;  // outlives the scene: behaviours still write to it while the scene tears down
  FrameTime time;
  Scene scene{time};
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) scene.Step(dt);
  }
};

// Writes every hook it sees into a shared journal.
struct Journal : Behaviour {
  std::vector<std::string>* out;
  std::string id;
  Journal(std::vector<std::string>* o, std::string i) : out(o), id(std::move(i)) {}
  void Awake() override { out->push_back(id + ".Awake"); }
  void OnEnable() override { out->push_back(id + ".OnEnable"); }
  void Start() override { out->push_back(id + ".Start"); }
  void Update() override { out->push_back(id + ".Update"); }
  void OnDisable() override { out->push_back(id + ".OnDisable"); }
  void OnDestroy() override { out->push_back(id + ".OnDestroy"); }
};

}  // namespace

TEST_F(SceneFixture, LifecycleHooksRunInOrder) {
  GameObject& a = scene.CreateObject("a");
  a.AddComponent<Journal>(&log, "a");
  // AddComponent wakes and enables the behaviour at once; Start waits for the first frame.
  EXPECT_EQ(log, (Lines{"a.Awake", "a.OnEnable"}));
  Frames(2);
  a.SetActive(false);
  a.SetActive(true);
  // The marked object still gets one Update in the coming frame before OnDisable and OnDestroy.
  scene.Destroy(a);
  Frames(1);
  EXPECT_EQ(log, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update", "a.OnDisable", "a.OnEnable",
                        "a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneFixture, UpdatesRunInCreationOrderAndNewcomersStartNextFrame) {
  struct Spawner : Behaviour {
    Lines* out;
    explicit Spawner(Lines* o) : out(o) {}
    void Update() override {
      out->push_back("spawner");
      // Wakes the newcomer in the middle of the frame: its Awake and OnEnable land before b's
      // Start, but its own Start and first Update wait for frame two.
      if (!made) scene().CreateObject("late").AddComponent<Journal>(out, "late");
      made = true;
    }
    bool made = false;
  };
  scene.CreateObject("s").AddComponent<Spawner>(&log);
  scene.CreateObject("b").AddComponent<Journal>(&log, "b");
  Frames(2);
  EXPECT_EQ(log, (Lines{"b.Awake", "b.OnEnable", "spawner", "late.Awake", "late.OnEnable", "b.Start", "b.Update",
                        "spawner", "b.Update", "late.Start", "late.Update"}));
}

// Behaviours that leave the update pass (disabled, deactivated, or not updating) come back at
// their place in creation order: in the same pass when one before them brings them back, in the
// next when one after them does, and the pass neither repeats nor skips the others.
TEST_F(SceneFixture, BehavioursBackInThePassKeepTheirPlace) {
  struct Actor : Behaviour {
    Lines* out;
    std::string id;
    std::vector<std::function<void()>> acts;  // by frame, from the first
    size_t frame = 0;
    Actor(Lines* o, std::string i) : out(o), id(std::move(i)) {}
    void Start() override {
      out->push_back(id + ".Start");
      if (id == "quiet") SetUpdating(false);
    }
    void Update() override {
      out->push_back(id);
      const size_t now = scene().time().frameCount - 1;
      if (now < acts.size() && acts[now]) acts[now]();
    }
  };
  std::map<std::string, Actor*> by;
  for (const char* id : {"a", "quiet", "b", "c", "d"}) by[id] = &scene.CreateObject(id).AddComponent<Actor>(&log, id);
  Actor &a = *by["a"], &quiet = *by["quiet"], &b = *by["b"], &c = *by["c"], &d = *by["d"];
  a.acts = {nullptr, [&] {
              c.gameObject().SetActive(false);
              quiet.SetUpdating(true);
            }};
  b.acts = {nullptr, nullptr, [&] { c.gameObject().SetActive(true); }};
  d.acts = {nullptr, nullptr, nullptr, [&] { a.SetEnabled(false); }};
  c.acts = {nullptr, nullptr, nullptr, nullptr, [&] { a.SetEnabled(true); }};
  const std::vector<Lines> expected = {
      {"a.Start", "a", "quiet.Start", "b.Start", "b", "c.Start", "c", "d.Start", "d"},
      {"a", "quiet", "b", "d"},
      {"a", "quiet", "b", "c", "d"},
      {"a", "quiet", "b", "c", "d"},
      {"quiet", "b", "c", "d"},
      {"a", "quiet", "b", "c", "d"},
  };
  for (size_t f = 0; f < expected.size(); ++f) {
    log.clear();
    Frames(1);
    EXPECT_EQ(log, expected[f]) << "frame " << f + 1;
  }
}

TEST_F(SceneFixture, SpawnWakesBehavioursOnlyAfterTheTemplateIsBuilt) {
  struct Needy : Behaviour {
    bool sawSibling = false;
    // Finds the child only if waking waits: the builder below adds this component before it
    // creates the child.
    void Awake() override { sawSibling = gameObject().Find("child") != nullptr; }
  };
  GameObject& parent = scene.CreateObject("parent");
  GameObject& spawned = scene.Spawn(
      [](GameObject& root) {
        root.AddComponent<Needy>();
        root.scene().CreateObject("child", &root);
      },
      &parent, "copy");
  EXPECT_EQ(spawned.parent(), &parent);
  EXPECT_EQ(parent.Find("copy"), &spawned);
  EXPECT_TRUE(spawned.GetComponent<Needy>()->sawSibling);
}

TEST_F(SceneFixture, DestroyedObjectStaysReachableUntilEndOfFrame) {
  GameObject& victim = scene.CreateObject("victim");
  GameObject& child = scene.CreateObject("child", &victim);
  // Taken before Destroy, as these must turn null by themselves when the objects go; the child
  // goes with its parent.
  Ref<GameObject> victimRef = victim.ref(), childRef = child.ref();
  struct Killer : Behaviour {
    Ref<GameObject> target;
    bool reachableAfterDestroy = false;
    void Update() override {
      if (!target) return;
      scene().Destroy(*target);
      // Runs right after Destroy in the same Update, when the object must be flagged but still
      // linked to its child.
      reachableAfterDestroy = target && target->IsDestroyed() && target->Find("child");
    }
  };
  auto& killer = scene.CreateObject("killer").AddComponent<Killer>();
  killer.target = victimRef;
  scene.Step(0.1f);
  EXPECT_TRUE(killer.reachableAfterDestroy);
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(scene.Find("victim"), nullptr);
}

TEST_F(SceneFixture, DelayedDestroyLandsOnItsFrame) {
  Ref<GameObject> obj = scene.CreateObject("obj").ref();
  scene.Destroy(*obj, 0.5f);
  // 0.5 s is five frames of 0.1 s: alive after the fourth, gone after the fifth.
  Frames(4);
  EXPECT_TRUE(obj);
  Frames(1);
  EXPECT_FALSE(obj);
}

TEST_F(SceneFixture, BehaviourRefsExpireWithTheirObject) {
  GameObject& o = scene.CreateObject("o");
  Ref<Journal> ref = RefOf(&o.AddComponent<Journal>(&log, "o"));
  EXPECT_TRUE(ref);
  scene.Destroy(o);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
}

namespace {
struct Waiter : Behaviour {
  std::vector<uint64_t> frames;
  Routine Run() {
    co_await WaitSeconds(0.5f);
    frames.push_back(scene().time().frameCount);
    co_await NextFrame();
    frames.push_back(scene().time().frameCount);
    co_await WaitSeconds(0.0f);
    frames.push_back(scene().time().frameCount);
    co_await WaitSeconds(1.0f);
    frames.push_back(scene().time().frameCount);
  }
};
}  // namespace

TEST_F(SceneFixture, RoutineWaitsLandOnTheRightFrames) {
  auto& w = scene.CreateObject("w").AddComponent<Waiter>();
  w.StartCoroutine(w.Run());
  Frames(30);
  // 0.5 s at 0.1 s per frame is frame 5; one frame; a zero wait still takes a frame; 1 s is 10 more.
  EXPECT_EQ(w.frames, (std::vector<uint64_t>{5, 6, 7, 17}));
  // Thirty frames are well past the last resume at 17, so the finished routine must have been
  // dropped from the count.
  EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(SceneFixture, RoutinesEndWithTheirObjectOrWhenDeactivatedOrStopped) {
  struct Counter : Behaviour {
    int ticks = 0;
    bool* cleaned;
    explicit Counter(bool* c) : cleaned(c) {}
    Routine Tick() {
      // Lives in the coroutine's own frame, so its destructor reports the moment that frame is
      // destroyed, which is how the test sees an endless loop being ended from outside.
      struct Guard {
        bool* flag;
        ~Guard() { *flag = true; }
      } guard{cleaned};
      for (;;) {
        co_await NextFrame();
        ++ticks;
      }
    }
  };
  bool cleanedA = false, cleanedB = false, cleanedC = false;
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  GameObject& c = scene.CreateObject("c");
  auto& ca = a.AddComponent<Counter>(&cleanedA);
  auto& cb = b.AddComponent<Counter>(&cleanedB);
  auto& cc = c.AddComponent<Counter>(&cleanedC);
  ca.StartCoroutine(ca.Tick());
  cb.StartCoroutine(cb.Tick());
  RoutineHandle h = cc.StartCoroutine(cc.Tick());
  Frames(3);
  scene.Destroy(a);
  // Deactivating ends b's routine on the spot, as stopping does for c; neither waits for a frame.
  b.SetActive(false);
  cc.StopCoroutine(h);
  EXPECT_TRUE(cleanedB);
  EXPECT_TRUE(cleanedC);
  EXPECT_FALSE(cleanedA);  // destroyed objects keep running until the end of the frame
  Frames(1);
  EXPECT_TRUE(cleanedA);
  EXPECT_EQ(cb.ticks, 3);
  EXPECT_EQ(cc.ticks, 3);
  EXPECT_EQ(scene.routines().Count(), 0u);
  b.SetActive(true);
  // Active again, b may start a new routine; a default handle would mean that none was started.
  EXPECT_FALSE(cb.StartCoroutine(cb.Tick()) == RoutineHandle{});
  c.SetActive(false);
  EXPECT_EQ(cc.StartCoroutine(cc.Tick()), RoutineHandle{});  // inactive objects run no routines
  cb.StopAllCoroutines();  // its guard points at this test's locals
}

// An owner's routines that ended on their own or were stopped one by one are no longer counted
// against it, and deactivating it still ends every one it has left, and no one else's.
TEST_F(SceneFixture, DeactivationEndsExactlyTheRoutinesStillGoing) {
  struct Ticker : Behaviour {
    int ticks = 0;
    Routine Tick(int frames) {
      for (int i = 0; i != frames; ++i) {
        co_await NextFrame();
        ++ticks;
      }
    }
  };
  GameObject& a = scene.CreateObject("a");
  auto& first = a.AddComponent<Ticker>();
  auto& other = scene.CreateObject("b").AddComponent<Ticker>();
  first.StartCoroutine(first.Tick(1));                      // ends by itself
  const RoutineHandle stopped = first.StartCoroutine(first.Tick(-1));
  first.StartCoroutine(first.Tick(-1));                     // started after the one stopped
  other.StartCoroutine(other.Tick(-1));
  first.StartCoroutine(first.Tick(-1));                     // the newest of all
  Frames(2);
  first.StopCoroutine(stopped);
  EXPECT_EQ(scene.routines().Count(), 3u);
  a.SetActive(false);
  EXPECT_EQ(scene.routines().Count(), 1u);
  Frames(2);
  EXPECT_EQ(other.ticks, 4);
  EXPECT_EQ(first.ticks, 1 + 2 + 2 + 2);
  a.SetActive(true);
  first.StartCoroutine(first.Tick(-1));
  Frames(1);
  EXPECT_EQ(first.ticks, 8);
  scene.Destroy(a);
  Frames(1);
  EXPECT_EQ(scene.routines().Count(), 1u);
  other.StopAllCoroutines();
}

TEST_F(SceneFixture, TweensEndExactlyOnTarget) {
  GameObject& o = scene.CreateObject("o");
  o.SetLocalPosition({1, 2, 3});
  bool done = false;
  scene.tweens().MoveLocal(o, {4, -2, 0.3f}, 0.35f).OnComplete([&] { done = true; });
  scene.tweens().Scale(o, {2, 2, 2}, 0.25f).SetEase(Ease::OutBack);
  scene.tweens().Rotate(o, {0, 90, 0}, 1.0f);
  Frames(1);
  EXPECT_NEAR(o.localPosition().x, 1 + 3 * (0.1f / 0.35f), 1e-5);
  Frames(3);
  EXPECT_TRUE(done);
  EXPECT_EQ(o.localPosition(), (Vec3{4, -2, 0.3f}));
  EXPECT_EQ(o.localScale(), (Vec3{2, 2, 2}));
  Frames(6);
  EXPECT_EQ(o.localEulerAngles(), (Vec3{0, 90, 0}));
  EXPECT_EQ(scene.tweens().Count(), 0u);
}

TEST_F(SceneFixture, TweenOfWorldPositionAndLocalHeightAndDyingTarget) {
  GameObject& parent = scene.CreateObject("p");
  parent.SetLocalPosition({10, 0, 0});
  GameObject& o = scene.CreateObject("o", &parent);
  scene.tweens().Move(o, {0, 0, 5}, 0.2f);
  Frames(2);
  EXPECT_EQ(o.position(), (Vec3{0, 0, 5}));
  EXPECT_EQ(o.localPosition(), (Vec3{-10, 0, 5}));
  scene.tweens().MoveLocalY(o, 3, 0.2f);
  Frames(2);
  EXPECT_EQ(o.localPosition(), (Vec3{-10, 3, 5}));
  GameObject& doomed = scene.CreateObject("doomed");
  bool completed = false;
  scene.tweens().MoveLocal(doomed, {1, 1, 1}, 1.0f).OnComplete([&] { completed = true; });
  scene.Destroy(doomed);
  Frames(20);
  EXPECT_FALSE(completed);
  EXPECT_EQ(scene.tweens().Count(), 0u);
}

TEST_F(SceneFixture, TransformHierarchy) {
  GameObject& root = scene.CreateObject("root");
  root.SetLocalPosition({1, 0, 0});
  root.SetLocalScale({2, 2, 2});
  root.SetLocalEulerAngles({0, 90, 0});
  GameObject& child = scene.CreateObject("child", &root);
  child.SetLocalPosition({0, 0, 1});
  const Vec3 w = child.position();
  EXPECT_NEAR(w.x, 3, 1e-5);
  EXPECT_NEAR(w.z, 0, 1e-5);
  child.SetPosition({5, 1, -2});
  const Vec3 back = child.position();
  EXPECT_NEAR(back.x, 5, 1e-5);
  EXPECT_NEAR(back.y, 1, 1e-5);
  EXPECT_NEAR(back.z, -2, 1e-5);
  child.SetParent(nullptr, true);
  EXPECT_NEAR(child.position().x, 5, 1e-5);
  EXPECT_EQ(scene.Find("child"), &child);
  EXPECT_EQ(root.childCount(), 0u);
}

TEST_F(SceneFixture, FindsNamedChildrenAndTheSingleBehaviourOfAType) {
  GameObject& map = scene.CreateObject("map");
  GameObject& grounds = scene.CreateObject("Grounds", &map);
  scene.CreateObject("tile", &grounds).SetActive(false);
  EXPECT_EQ(map.Find("Grounds"), &grounds);
  EXPECT_NE(map.Find("Grounds/tile"), nullptr);
  EXPECT_NE(scene.Find("map/Grounds/tile"), nullptr);
  // A plain name looks among direct children; deeper objects need the path, and inactive ones are
  // found too.
  EXPECT_EQ(map.Find("tile"), nullptr);
  auto& j = grounds.AddComponent<Journal>(&log, "j");
  EXPECT_EQ(scene.FindObjectOfType<Journal>(), &j);
  EXPECT_EQ(map.GetComponentInChildren<Journal>(), &j);
}

struct Shape : Behaviour {};
struct Round : Shape {};
struct Square : Shape {};
struct Noted {
  virtual ~Noted() = default;
  int note = 7;
};
// Its Behaviour part does not start the object, so a component found must be moved to the whole.
struct Labelled : Noted, Behaviour {};

TEST_F(SceneFixture, GetComponentFindsTheFirstOfAKindEveryTimeItIsAsked) {
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  GameObject& c = scene.CreateObject("c");
  auto& roundA = a.AddComponent<Round>();
  auto& squareB = b.AddComponent<Square>();
  auto& roundB = b.AddComponent<Round>();
  auto& label = c.AddComponent<Labelled>();
  // The answers for each kind of component are remembered: the second pass asks them again.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(a.GetComponent<Shape>(), &roundA);
    EXPECT_EQ(a.GetComponent<Round>(), &roundA);
    EXPECT_EQ(a.GetComponent<Square>(), nullptr);
    EXPECT_EQ(b.GetComponent<Shape>(), &squareB);
    EXPECT_EQ(b.GetComponent<Round>(), &roundB);
    EXPECT_EQ(b.GetComponent<Square>(), &squareB);
    EXPECT_EQ(c.GetComponent<Shape>(), nullptr);
    ASSERT_EQ(c.GetComponent<Labelled>(), &label);
    EXPECT_EQ(c.GetComponent<Labelled>()->note, 7);
    EXPECT_EQ(c.GetComponent<Behaviour>(), static_cast<Behaviour*>(&label));
  }
}

TEST_F(SceneFixture, MovingUnderAHiddenParentDisablesAndBackEnables) {
  GameObject& hidden = scene.CreateObject("hidden");
  hidden.SetActive(false);
  GameObject& child = scene.CreateObject("child");
  child.AddComponent<Journal>(&log, "c");
  GameObject& grandchild = scene.CreateObject("grandchild", &child);
  child.SetParent(&hidden);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_FALSE(grandchild.activeInHierarchy());
  child.SetParent(nullptr);
  EXPECT_TRUE(grandchild.activeInHierarchy());
  EXPECT_EQ(log, (Lines{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
  // Created under an inactive parent, it starts out inactive and follows the parent when that is
  // switched on.
  GameObject& late = scene.CreateObject("late", &hidden);
  EXPECT_FALSE(late.activeInHierarchy());
  hidden.SetActive(true);
  EXPECT_TRUE(late.activeInHierarchy());
}

// Losses from long behaviour lists: a few scattered ones (found one by one), a run of neighbours,
// the first and the last, then a batch of most of the list; the survivors keep their order in the
// type lists and in the frame's updates.
TEST_F(SceneFixture, RemovalKeepsTheSurvivorsInCreationOrder) {
  struct Counter : Behaviour {
    Lines* out;
    int n;
    Counter(Lines* o, int i) : out(o), n(i) {}
    void Update() override { out->push_back(std::to_string(n)); }
  };
  std::vector<GameObject*> objects;
  for (int i = 0; i < 400; ++i) {
    objects.push_back(&scene.CreateObject("o"));
    objects.back()->AddComponent<Counter>(&log, i);
  }
  auto survivors = [&](const std::vector<int>& gone) {
    Lines alive;
    for (int i = 0; i < 400; ++i)
      if (std::find(gone.begin(), gone.end(), i) == gone.end()) alive.push_back(std::to_string(i));
    return alive;
  };
  const std::vector<int> few = {0, 7, 100, 101, 102, 250, 399};
  for (int i : few) scene.Destroy(*objects[static_cast<size_t>(i)]);
  Frames(1);
  // Newcomers may take the storage of the ones gone: each is updated once, after the others.
  for (int i = 400; i < 403; ++i) scene.CreateObject("new").AddComponent<Counter>(&log, i);
  log.clear();
  Frames(1);
  Lines expected = survivors(few);
  expected.insert(expected.end(), {"400", "401", "402"});
  EXPECT_EQ(log, expected);
  Lines listed;
  for (Counter* c : scene.FindObjectsOfType<Counter>()) listed.push_back(std::to_string(c->n));
  EXPECT_EQ(listed, expected);

  std::vector<int> most = few;
  for (int i = 1; i < 399; i += 2)
    if (std::find(few.begin(), few.end(), i) == few.end()) {
      scene.Destroy(*objects[static_cast<size_t>(i)]);
      most.push_back(i);
    }
  Frames(1);
  log.clear();
  Frames(1);
  expected = survivors(most);
  expected.insert(expected.end(), {"400", "401", "402"});
  EXPECT_EQ(log, expected);
}

namespace {
struct Tick : Behaviour {
  std::vector<int>* out;
  int id;
  Tick* wake = nullptr;  // enabled again by this one's next update
  Tick(std::vector<int>* o, int i) : out(o), id(i) {}
  void Update() override {
    out->push_back(id);
    if (wake) std::exchange(wake, nullptr)->SetEnabled(true);
  }
};
struct TickA : Tick {
  using Tick::Tick;
};
struct TickB : Tick {
  using Tick::Tick;
};
struct Churner : Behaviour {
  std::function<void()> act;
  void Update() override { act(); }
};
}  // namespace

// Frame after frame, the first behaviour of the pass destroys some (the oldest, the newest, a
// run of neighbours, scattered ones, now and then a good share of them), makes some, turns some
// off, and has others turn those back on from inside the pass. Each frame's updates, and the type
// lists, must match a plain model of the behaviours in creation order.
TEST_F(SceneFixture, ListsKeepCreationOrderThroughRemovalsAndAdditions) {
  struct Live {
    int id;
    Tick* tick;
    GameObject* object;
    bool isA;
    bool enabled = true;
    bool fresh = true;  // made in this frame's pass: first updated in the next
    bool dying = false;  // destroyed in this frame's pass: still updated in it
  };
  std::vector<Live> live;
  std::vector<int> seen, expected;
  std::mt19937 rng(20270103);
  const auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  int nextId = 0;
  const auto make = [&] {
    GameObject& o = scene.CreateObject("tick");
    const bool isA = rng() % 2 == 0;
    Tick* t = isA ? static_cast<Tick*>(&o.AddComponent<TickA>(&seen, nextId)) : &o.AddComponent<TickB>(&seen, nextId);
    live.push_back({nextId++, t, &o, isA});
  };
  const auto destroy = [&](Live& l) {
    scene.Destroy(*l.object);
    l.dying = true;
  };
  auto& churner = scene.CreateObject("churner").AddComponent<Churner>();
  for (int i = 0; i < 300; ++i) make();
  for (Live& l : live) l.fresh = false;
  int frame = 0;
  churner.act = [&] {
    switch (frame % 5) {
      case 0: destroy(live.front()); break;
      case 1: destroy(live.back()); break;
      case 2:
        for (size_t i = pick(live.size() - 5), k = 0; k < 5; ++k) destroy(live[i + k]);
        break;
      case 3:
        for (int k = 0; k < 3; ++k) destroy(live[pick(live.size())]);
        break;
      default:
        if (frame % 20 == 4)
          for (Live& l : live)
            if (rng() % 5 < 2) destroy(l);
    }
    for (size_t k = pick(8); k > 0; --k) make();
    for (int k = 0; k < 2; ++k)
      if (Live& l = live[pick(live.size())]; !l.fresh && l.enabled) {
        l.tick->SetEnabled(false);
        l.enabled = false;
      }
    for (Live& target : live) {
      if (target.enabled || rng() % 2) continue;
      Live& waker = live[pick(live.size())];
      if (waker.fresh || !waker.enabled || waker.tick->wake) continue;
      waker.tick->wake = target.tick;
    }
    // The pass goes on in creation order: one turned on again by a later one waits for the next.
    expected.clear();
    for (Live& l : live) {
      if (l.fresh || !l.enabled) continue;
      expected.push_back(l.id);
      if (!l.tick->wake) continue;
      for (Live& target : live)
        if (target.tick == l.tick->wake) target.enabled = true;
    }
  };
  for (; frame < 80; ++frame) {
    SCOPED_TRACE(frame);
    seen.clear();
    Frames(1);
    for (Live& l : live) l.fresh = false;
    std::erase_if(live, [](const Live& l) { return l.dying; });
    ASSERT_EQ(seen, expected);
    std::vector<int> all, ofA, found, foundA;
    for (const Live& l : live) {
      all.push_back(l.id);
      if (l.isA) ofA.push_back(l.id);
    }
    for (Tick* t : scene.FindObjectsOfType<Tick>()) found.push_back(t->id);
    for (TickA* t : scene.FindObjectsOfType<TickA>()) foundA.push_back(t->id);
    ASSERT_EQ(found, all);
    ASSERT_EQ(foundA, ofA);
    ASSERT_NE(scene.FindObjectOfType<Tick>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Tick>()->id, all.front());
    const auto firstB = std::find_if(live.begin(), live.end(), [](const Live& l) { return !l.isA; });
    EXPECT_EQ(scene.FindObjectOfType<TickB>(), firstB == live.end() ? nullptr : firstB->tick);
  }
  // The last of a type gone, its list has none to find.
  churner.act = [] {};
  for (Live& l : live)
    if (l.isA) scene.Destroy(*l.object);
  std::erase_if(live, [](const Live& l) { return l.isA; });
  Frames(1);
  EXPECT_EQ(scene.FindObjectOfType<TickA>(), nullptr);
  EXPECT_TRUE(scene.FindObjectsOfType<TickA>().empty());
  EXPECT_EQ(scene.FindObjectsOfType<Tick>().size(), live.size());
}

// A placement's one walk up the parents gives what TransformPoint and LossyScale give.
TEST_F(SceneFixture, PlacementMatchesPointAndScale) {
  GameObject& root = scene.CreateObject("root");
  root.SetLocalPosition({1, 2, 3});
  root.SetLocalEulerAngles({0, 30, 0});
  GameObject& middle = scene.CreateObject("middle", &root);
  middle.SetLocalScale({2, -1, 0.5f});
  middle.SetLocalPosition({0.25f, 0, -4});
  GameObject& leaf = scene.CreateObject("leaf", &middle);
  leaf.SetLocalPosition({3, 1, 1});
  leaf.SetLocalScale({1, 3, 1});
  const Vec3 local{0.5f, -1, 2};
  Vec3 scale;
  const Vec3 placed = leaf.Place(local, scale);
  EXPECT_EQ(placed, leaf.TransformPoint(local));
  EXPECT_EQ(scale, leaf.LossyScale());
  EXPECT_EQ(scale, (Vec3{2, -3, 0.5f}));
  const Vec3 back = leaf.InverseTransformPoint(placed);
  EXPECT_NEAR(back.x, local.x, 1e-5);
  EXPECT_NEAR(back.y, local.y, 1e-5);
  EXPECT_NEAR(back.z, local.z, 1e-5);
}
