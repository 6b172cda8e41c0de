#pragma once
#include <string>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/scene.h"

// Helpers for the lists that screens rebuild from templates: entries are named by their index
// and find their screen a fixed number of levels up.

// Every child goes at the end of the frame; until then it is marked destroyed.
inline void DestroyChildren(GameObject& parent) {
  for (auto& child : parent.children()) parent.scene().Destroy(*child);
}

// The child of this name that is not on its way out: a rebuilt list reuses the names of the
// entries it replaced in the same frame.
inline GameObject* LiveChild(const GameObject& parent, const std::string& name) {
  for (auto& child : parent.children())
    if (child->name == name && !child->IsDestroyed()) return child.get();
  return nullptr;
}

inline GameObject* Ancestor(GameObject& object, int levels) {
  GameObject* up = &object;
  for (int i = 0; i < levels && up; ++i) up = up->parent();
  return up;
}

// The colours of the "have it" marks on cards and bag entries.
inline Color MarkRed() { return Color::FromBytes(220, 50, 40); }
inline Color MarkBlue() { return Color::FromBytes(60, 120, 230); }
inline Color MarkGreen() { return Color::FromBytes(60, 180, 80); }
