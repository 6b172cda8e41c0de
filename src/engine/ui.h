#pragma once
#include <cstdint>
#include <functional>

#include "engine/math.h"
#include "engine/ui_elements.h"
#include "engine/ui_layout.h"
#include "engine/ui_rect.h"

class GameObject;

// The interface toolkit: an interface is a subtree of scene objects under an object with a Canvas.
// Every element has a RectTransform; Label, Image and Button give it a look or a use. Draw order is
// the tree's order: a parent before its children, children in order, later ones on top. Only objects
// shown in the hierarchy, not destroyed, count (a hidden element still drawnWhileHidden is drawn, never
// touched); a RectMask clips what lies below it.

// Runs every shown LayoutGroup of the canvas, parents before children (a grid sizes its cells before
// the cells lay out their own children).
void UiLayout(Canvas& canvas);

// Lays the canvas out, then visits every shown Label and Image whose rectangle (canvas units) is not
// clipped away entirely, in draw order.
void ForEachVisible(Canvas& canvas, const std::function<void(GameObject&, const Rect&)>& visit);

// A digest of everything the canvas would draw (rectangles, colours, pictures, texts, buttons
// states): it changes exactly when the picture does.
uint64_t UiSignature(Canvas& canvas);

// The clip that the RectMasks above the object put on it, in canvas units (Rect::Everything() if none).
Rect UiClipRect(const GameObject& object);

// The topmost element under a screen point (pixels, origin bottom-left) that takes touches: an enabled
// Button, or an enabled Image or Label with raycastTarget set. Lays the canvas out first.
GameObject* UiPick(Canvas& canvas, Vec2 screenPoint);
inline bool IsPointerOverUi(Canvas& canvas, Vec2 screenPoint) { return UiPick(canvas, screenPoint) != nullptr; }

// The button a touch on `element` presses: its own, or that of the nearest parent below the canvas
// that has one (a picture inside a button presses the button). Null when there is none.
Button* UiButtonOf(GameObject& element);

// The middle of the element's rectangle on the screen (pixels), where a finger would press it.
Vec2 UiScreenCenter(const GameObject& element);
