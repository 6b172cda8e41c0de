#pragma once
#include <initializer_list>
#include <optional>

#include "engine/math.h"

class Canvas;
class GameObject;

// Where a panel over the battle board may dock: just over `bottom` (canvas units from the
// canvas's lower edge), just under the top bar, in the middle of the board's band, or over the
// round's controls at the lower edge.
enum class DockAt { Bottom, Top, Middle, OverControls };

// Panels over the board carry this tag, so the ones docked later keep clear of those shown.
inline constexpr const char* kBoardPanelTag = "BoardPanel";

// Docks a panel at the first place of `places` that hides least, in this order, of the touched
// tile or enemy (with a finger's room around `touch`, canvas units), the road ends, where enemies
// get away, the road starts, where they come in, and the other board panels shown.
void DockOverBoard(GameObject& panel, const Canvas& canvas, std::optional<Vec2> touch,
                   std::initializer_list<DockAt> places, float bottom);
