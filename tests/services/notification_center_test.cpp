/*
 * Exercises a notification center that lives on a scene object: registering observers, posting to
 * them by name and dropping them. The fixture sets up a scene with one center and two listeners,
 * and each listener keeps the payloads it gets under "Ping" so a test can compare them with what
 * was posted. Tests also look straight into the center's map of names and read the log back, to
 * see how empty names and names without observers are reported.
 */
#include "services/notification_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/scene.h"

namespace {

// An observer that writes down what it receives under "Ping".
class Listener : public Behaviour, public NotificationObserver {
 public:
  Listener() : Behaviour(FrameUpdates::No) {
    // A post without a payload is stored as -1, which tells it apart from no delivery at all.
    // Payloads must be int, since any_cast throws on another type.
    SetHandler("Ping",
               [this](const Notification& n) { got.push_back(n.data.has_value() ? std::any_cast<int>(n.data) : -1); });
  }
  std::vector<int> got;
};

struct NotificationCenterTest : ::testing::Test {
  // Members are built top to bottom: the scene takes its time from the context, and the center and
  // listeners need the scene, so this order must stay.
  Context context;
  ContextScope scope{context};
  Scene scene{context.time()};
  NotificationCenter& center = NotificationCenter::DefaultCenter(scene);
  Listener& a = scene.CreateObject("a").AddComponent<Listener>();
  Listener& b = scene.CreateObject("b").AddComponent<Listener>();

  void SetUp() override { context.log().SetSink(&Log::SilentSink); }
  std::vector<std::string> Logged() { return context.log().Recent(); }
};

TEST_F(NotificationCenterTest, TheDefaultCenterIsMadeOnceOnItsOwnObject) {
  EXPECT_EQ(center.gameObject().name, "Default Notification Center");
  EXPECT_EQ(&NotificationCenter::DefaultCenter(scene), &center);
  scene.Destroy(center.gameObject());
  scene.Step(0.1f);
  NotificationCenter& again = NotificationCenter::DefaultCenter(scene);
  EXPECT_EQ(again.gameObject().name, "Default Notification Center");
  EXPECT_TRUE(again.notifications.empty());
}

TEST_F(NotificationCenterTest, RegisteringTwiceDeliversOnceInRegistrationOrder) {
  center.AddObserver(b, "Ping");
  // Passing &b here does not keep a from receiving the two posts below, which carry &a.
  center.AddObserver(a, "Ping", &b);
  center.AddObserver(b, "Ping");
  center.PostNotification(&a, "Ping", 5);
  center.PostNotification(&a, "Ping");
  EXPECT_EQ(a.got, (std::vector<int>{5, -1}));
  EXPECT_EQ(b.got, (std::vector<int>{5, -1}));
  ASSERT_EQ(center.notifications["Ping"].size(), 2u);
  EXPECT_EQ(center.notifications["Ping"][0].behaviour.get(), &b);
}

TEST_F(NotificationCenterTest, RemovingTheLastObserverForgetsTheName) {
  center.AddObserver(a, "Ping");
  center.RemoveObserver(a, "Ping");
  // The emptied list takes its key with it, so the post below finds no entry and logs the name.
  EXPECT_EQ(center.notifications.count("Ping"), 0u);
  center.PostNotification(&b, "Ping");
  EXPECT_TRUE(a.got.empty());
  EXPECT_EQ(Logged().back(), "在PostNotification的通知列表中未找到: Ping");
}

TEST_F(NotificationCenterTest, ADestroyedObserverIsDroppedAtTheNextPostAndReceivesNothing) {
  center.AddObserver(a, "Ping");
  center.AddObserver(b, "Ping");
  scene.Destroy(a.gameObject());
  center.PostNotification(&b, "Ping", 1);  // the same frame: a is on its way out
  EXPECT_TRUE(a.got.empty());
  EXPECT_EQ(b.got, (std::vector<int>{1}));
  ASSERT_EQ(center.notifications["Ping"].size(), 1u);
  EXPECT_EQ(center.notifications["Ping"][0].behaviour.get(), &b);
}

TEST_F(NotificationCenterTest, EmptyNamesAndUnhandledNamesAreDiagnosedOrPassedOver) {
  center.AddObserver(a, "");
  EXPECT_EQ(Logged().back(), "在AddObserver函数中指定的是空名称!.");
  EXPECT_TRUE(center.notifications.empty());
  center.PostNotification(Notification(&a, ""));
  EXPECT_EQ(Logged().back(), "Null name sent to PostNotification.");
  center.AddObserver(a, "Pong");
  // Counted after AddObserver, so only lines added by the post can change the result.
  const size_t lines = Logged().size();
  center.PostNotification(&b, "Pong");  // a has no handler for it: nothing happens, nothing logged
  EXPECT_EQ(Logged().size(), lines);
  EXPECT_TRUE(a.got.empty());
}

}  // namespace
