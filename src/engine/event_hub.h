#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/game_object.h"

class Scene;

// The scene's typed events: how a lower folder tells a higher one what happened without knowing
// it. A rule publishes a small struct (a tower died, a round ended, the level was won, ...), declared
// next to the rule that publishes it; the panels, screens and sound that care subscribe to that
// type.
//
//   struct RoundEnded { int32_t round; };
//   EventHub::Of(scene()).Publish(RoundEnded{nowroundnum});
//   EventHub::Of(scene).Subscribe<RoundEnded>(panel, [&panel](const RoundEnded& e) { ... });
//
// Publish calls every subscriber at once, in the order they subscribed, so a publish stands where
// a direct call would and the rules keep their order. A subscriber belongs to a behaviour and is
// passed over once that behaviour's object is gone; one added while its event is being published
// hears the next one. Subscribe at set-up (a panel's builder, Awake): it may allocate; Publish
// never does, so the rules may publish in every frame.
class EventHub {
 public:
  // The scene's hub, made on first use.
  static EventHub& Of(Scene& scene);

  template <class E, class F>
  void Subscribe(Behaviour& owner, F&& handler) {
    static_assert(std::is_invocable_v<F&, const E&>, "a handler takes the event by const reference");
    List<E>& list = ListOf<E>();
    if (list.publishing == 0) std::erase_if(list.handlers, [](const auto& h) { return !h->owner; });
    list.handlers.push_back(std::make_unique<Handler<E>>(RefOf(&owner), std::forward<F>(handler)));
  }

  template <class E>
  void Publish(const E& event) {
    const size_t slot = SlotOf<E>();
    if (slot >= lists_.size() || !lists_[slot]) return;
    List<E>& list = static_cast<List<E>&>(*lists_[slot]);
    ++list.publishing;
    // By index and through the pointers: a handler may subscribe more, which moves the list.
    for (size_t i = 0, n = list.handlers.size(); i < n; ++i) {
      const Handler<E>& h = *list.handlers[i];
      if (h.owner) h.run(event);
    }
    --list.publishing;
  }

 private:
  template <class E>
  struct Handler {
    template <class F>
    Handler(Ref<Behaviour> o, F&& f) : owner(std::move(o)), run(std::forward<F>(f)) {}
    Ref<Behaviour> owner;
    std::function<void(const E&)> run;
  };
  struct ListBase {
    virtual ~ListBase() = default;
    int publishing = 0;
  };
  template <class E>
  struct List : ListBase {
    std::vector<std::unique_ptr<Handler<E>>> handlers;
  };

  // Every event type gets a slot of its own the first time it is named.
  static size_t NextSlot();
  template <class E>
  static size_t SlotOf() {
    static const size_t slot = NextSlot();
    return slot;
  }
  template <class E>
  List<E>& ListOf() {
    const size_t slot = SlotOf<E>();
    if (slot >= lists_.size()) lists_.resize(slot + 1);
    if (!lists_[slot]) lists_[slot] = std::make_unique<List<E>>();
    return static_cast<List<E>&>(*lists_[slot]);
  }

  std::vector<std::unique_ptr<ListBase>> lists_;
};
