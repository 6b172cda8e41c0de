/*
 * Looks up the GameData instance belonging to the current context.
 */
#include "core/game_data.h"

#include "engine/context.h"

GameData& GameData::GetInstance() { return Context::Current().Instance<GameData>(); }
