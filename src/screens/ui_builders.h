#pragma once
#include <functional>
#include <string>

#include "engine/math.h"

class GameObject;
class Label;

// Small helpers that every screen's layout is built with. Positions and sizes are in canvas
// units; `anchor` is the point of the parent's rectangle the element hangs from, and the element
// is centred on it.
GameObject& UiBox(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size);
Label& UiLabel(GameObject& parent, const char* name, const std::string& text, Vec2 anchor, Vec2 position,
               Vec2 size);
GameObject& UiButton(GameObject& parent, const char* name, const std::string& caption, Vec2 anchor, Vec2 position,
                     Vec2 size, std::function<void()> onClick);
// A hidden full-screen panel with a dark backdrop and a title.
GameObject& UiPanel(GameObject& parent, const char* name, const std::string& title);
