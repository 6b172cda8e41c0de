#pragma once
#include "engine/game_object.h"

// Tiles, towers and enemies stand under "Grounds" on the map object, so they reach the map's
// behaviours (the waves, the placement, the map itself) as the parent of their parent.
inline GameObject* MapObjectOf(const GameObject& unit) {
  GameObject* grounds = unit.parent();
  return grounds ? grounds->parent() : nullptr;
}

template <class T>
T* MapBehaviourOf(const GameObject& unit) {
  GameObject* map = MapObjectOf(unit);
  return map ? map->GetComponent<T>() : nullptr;
}
