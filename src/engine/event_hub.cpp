/*
 * Gives each scene one hub, made on first use, and numbers the event slots.
 */
#include "engine/event_hub.h"

#include "engine/scene.h"

EventHub& EventHub::Of(Scene& scene) {
  if (EventHub* hub = scene.FindService<EventHub>()) return *hub;
  return scene.AddService(std::make_unique<EventHub>());
}

size_t EventHub::NextSlot() {
  static size_t next = 0;
  return next++;
}
