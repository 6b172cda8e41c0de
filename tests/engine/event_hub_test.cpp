// The scene's typed events: order, lifetime of subscribers, subscribing while publishing.
#include "engine/event_hub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"

namespace {

using Lines = std::vector<std::string>;

// Same shape as Died: only the type tells the hub which subscribers to call.
struct Built {
  int tile;
};
struct Died {
  int tile;
};
// Adds nothing to Behaviour; it gives a subscription an owner whose object can be destroyed.
struct Listener : Behaviour {};

// Members are initialised in this order: the scene needs time and the hub needs the scene.
struct HubFixture : ::testing::Test {
  FrameTime time;
  Scene scene{time};
  EventHub& hub = EventHub::Of(scene);
  Lines log;
  Listener& NewListener(const std::string& name) { return scene.CreateObject(name).AddComponent<Listener>(); }
};

}  // namespace

// The panel is created first but subscribes second, so the log shows that creation order does not
// count.
TEST_F(HubFixture, SubscribersHearTheirTypeInTheOrderTheySubscribed) {
  Listener& panel = NewListener("panel");
  Listener& sound = NewListener("sound");
  hub.Subscribe<Built>(sound, [&](const Built& e) { log.push_back("sound " + std::to_string(e.tile)); });
  hub.Subscribe<Built>(panel, [&](const Built& e) { log.push_back("panel " + std::to_string(e.tile)); });
  hub.Subscribe<Died>(panel, [&](const Died& e) { log.push_back("died " + std::to_string(e.tile)); });
  hub.Publish(Built{305});
  hub.Publish(Died{7});
  EXPECT_EQ(log, (Lines{"sound 305", "panel 305", "died 7"}));
  EXPECT_EQ(&EventHub::Of(scene), &hub) << "one hub a scene";
}

TEST_F(HubFixture, ASubscriberWhoseObjectIsGoneHearsNothing) {
  Listener& gone = NewListener("gone");
  Listener& kept = NewListener("kept");
  hub.Subscribe<Built>(gone, [&](const Built&) { log.push_back("gone"); });
  hub.Subscribe<Built>(kept, [&](const Built&) { log.push_back("kept"); });
  scene.Destroy(gone.gameObject());
  hub.Publish(Built{1});  // destroyed objects stay reachable until the frame ends
  // Ends the frame and with it the object, so the second event reaches only kept.
  scene.Step(0.1f);
  hub.Publish(Built{2});
  // A later subscription clears the dead one out and still hears.
  Listener& late = NewListener("late");
  hub.Subscribe<Built>(late, [&](const Built&) { log.push_back("late"); });
  hub.Publish(Built{3});
  // The three events give gone and kept, then kept alone, then kept and late.
  EXPECT_EQ(log, (Lines{"gone", "kept", "kept", "kept", "late"}));
}

TEST_F(HubFixture, OneSubscribedWhilePublishingHearsTheNextEvent) {
  Listener& owner = NewListener("owner");
  hub.Subscribe<Built>(owner, [&](const Built& e) {
    log.push_back("first " + std::to_string(e.tile));
    // Enough to move the list: the handler running now must survive it.
    for (int k = 0; k < 40; ++k) hub.Subscribe<Built>(owner, [&](const Built&) { log.push_back("added"); });
  });
  hub.Publish(Built{1});
  EXPECT_EQ(log, (Lines{"first 1"}));
  log.clear();
  hub.Publish(Built{2});
  // The first handler plus the 40 added during event 1; the 40 more added during event 2 stay
  // silent, or this would be 81.
  ASSERT_EQ(log.size(), 41u);
  EXPECT_EQ(log.front(), "first 2");
}

TEST_F(HubFixture, AnEventNobodyHearsIsPassedOver) {
  // Nothing is subscribed yet; the second Died comes when only Built has a listener.
  hub.Publish(Died{1});
  Listener& owner = NewListener("owner");
  hub.Subscribe<Built>(owner, [&](const Built&) { log.push_back("built"); });
  hub.Publish(Died{2});
  EXPECT_TRUE(log.empty());
}
