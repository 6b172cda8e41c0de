#pragma once
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/game_object.h"

class Behaviour;
class Scene;

// What is posted: who posted it, under which name, and any value (empty for none).
struct Notification {
  Notification(Behaviour* aSender, std::string aName, std::any aData = {})
      : sender(aSender), name(std::move(aName)), data(std::move(aData)) {}
  Behaviour* sender;
  std::string name;
  std::any data;
};

// A behaviour that answers notifications lists its handlers, one per notification name.
class NotificationObserver {
 public:
  virtual ~NotificationObserver() = default;
  void SetHandler(const std::string& name, std::function<void(const Notification&)> handler);
  // Runs the handler for the notification's name; a name without one is passed over silently.
  void Receive(const Notification& notification) const;

 private:
  std::map<std::string, std::function<void(const Notification&)>> handlers_;
};

// A publish-and-subscribe hub: observers register for a name and receive every notification
// posted under it, in the order they registered. Stands ready for the game; nothing uses it yet:
// the game's rules tell the screens what happened through the typed EventHub (engine/event_hub.h).
class NotificationCenter : public Behaviour {
 public:
  NotificationCenter() : Behaviour(FrameUpdates::No) {}

  // The scene's default center, made on an object "Default Notification Center" when there is
  // none (or it was destroyed).
  static NotificationCenter& DefaultCenter(Scene& scene);

  // The sender is accepted and not used.
  template <class T>
  void AddObserver(T& observer, const std::string& name, Behaviour* sender = nullptr) {
    Add(RefOf<Behaviour>(&observer), &observer, name, sender);
  }
  void RemoveObserver(const Behaviour& observer, const std::string& name);
  void PostNotification(Behaviour* aSender, const std::string& aName, std::any aData = {});
  void PostNotification(const Notification& aNotification);

  struct Observer {
    Ref<Behaviour> behaviour;
    NotificationObserver* receiver;
  };
  std::map<std::string, std::vector<Observer>> notifications;

 private:
  void Add(Ref<Behaviour> behaviour, NotificationObserver* receiver, const std::string& name, Behaviour* sender);
};
