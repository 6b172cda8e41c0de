/*
 * Delivers named notifications to the behaviours registered for them. Registration files an
 * observer under a name in the center's map; a post looks the name up and hands the notification
 * to the observers listed there, whose own handler maps pick the function to run. The default
 * center is kept with the current Context and made on demand.
 */
#include "services/notification_center.h"

#include <algorithm>

#include "engine/context.h"
#include "engine/scene.h"

namespace {
// The default center of the run, kept with the run's other singletons.
struct DefaultCenterRef {
  Ref<NotificationCenter> center;
};

Log& PlatformLog() { return Context::Current().log(); }
}  // namespace

void NotificationObserver::SetHandler(const std::string& name, std::function<void(const Notification&)> handler) {
  // A second handler for the same name replaces the first.
  handlers_[name] = std::move(handler);
}

void NotificationObserver::Receive(const Notification& notification) const {
  auto it = handlers_.find(notification.name);
  if (it != handlers_.end()) it->second(notification);
}

NotificationCenter& NotificationCenter::DefaultCenter(Scene& scene) {
  Ref<NotificationCenter>& center = Context::Current().Instance<DefaultCenterRef>().center;
  if (!center || center->gameObject().IsDestroyed())
    center = RefOf(&scene.CreateObject("Default Notification Center").AddComponent<NotificationCenter>());
  return *center;
}

void NotificationCenter::Add(Ref<Behaviour> behaviour, NotificationObserver* receiver, const std::string& name,
                             Behaviour*) {
  if (name.empty()) {
    PlatformLog().Warning("在AddObserver函数中指定的是空名称!.");
    return;
  }
  std::vector<Observer>& list = notifications[name];
  // One behaviour is listed once per name, so registering twice does not deliver twice.
  const bool known =
      std::any_of(list.begin(), list.end(), [&](const Observer& o) { return o.behaviour == behaviour.get(); });
  if (!known) list.push_back({std::move(behaviour), receiver});
}

void NotificationCenter::RemoveObserver(const Behaviour& observer, const std::string& name) {
  auto it = notifications.find(name);
  if (it == notifications.end()) return;
  std::erase_if(it->second, [&](const Observer& o) { return o.behaviour.get() == &observer; });
  // Dropping the emptied entry makes a later post under this name take the not-found branch and
  // log a warning.
  if (it->second.empty()) notifications.erase(it);
}

void NotificationCenter::PostNotification(Behaviour* aSender, const std::string& aName, std::any aData) {
  PostNotification(Notification(aSender, aName, std::move(aData)));
}

void NotificationCenter::PostNotification(const Notification& aNotification) {
  if (aNotification.name.empty()) {
    PlatformLog().Warning("Null name sent to PostNotification.");
    return;
  }
  auto it = notifications.find(aNotification.name);
  if (it == notifications.end()) {
    PlatformLog().Warning("在PostNotification的通知列表中未找到: " + aNotification.name);
    return;
  }
  // A copy: a handler may register or remove observers while the post is under way.
  const std::vector<Observer> observers = it->second;
  const auto gone = [](const Observer& o) { return !o.behaviour || o.behaviour->gameObject().IsDestroyed(); };
  // Working from the copy, an observer removed by an earlier handler still gets this notification,
  // and one added now waits for the next post; one whose object was destroyed is skipped.
  for (const Observer& o : observers)
    if (!gone(o)) o.receiver->Receive(aNotification);
  // Looked up again because a handler may have removed the entry, which would leave the old
  // iterator dangling.
  it = notifications.find(aNotification.name);
  if (it != notifications.end()) std::erase_if(it->second, gone);
}
