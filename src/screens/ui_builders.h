#pragma once
#include <functional>
#include <string>

#include "engine/math.h"

class GameObject;
class Image;
class Label;

// Small helpers that every screen's layout is built with. Positions and sizes are in canvas
// units; `anchor` is the point of the parent's rectangle the element hangs from, and the element
// is centred on it.
GameObject& UiBox(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size);
Label& UiLabel(GameObject& parent, const char* name, const std::string& text, Vec2 anchor, Vec2 position, Vec2 size);
GameObject& UiButton(GameObject& parent, const char* name, const std::string& caption, Vec2 anchor, Vec2 position,
                     Vec2 size, std::function<void()> onClick);
// The theme's framed panels, stretched as nine slices so the frame keeps its width at any size:
// parchment for dark ink writing, a translucent ink wash in a gold frame for light writing over
// the battlefield. `border` is the frame's width in canvas units.
enum class PanelLook { Parchment, Ink };
Image& UiPanelFace(GameObject& panel, PanelLook look, float border = 40);
// A counter in an ink frame: the icon (child "icon"), the caption and the number, which it returns.
Label& UiCounter(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, const char* icon,
                 const char* caption);
// A hidden full-screen panel with a dark backdrop and a title (none when empty).
GameObject& UiPanel(GameObject& parent, const char* name, const std::string& title);
