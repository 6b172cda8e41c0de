/*
 * Holds the chosen battle speed within 1 to kFastest and applies it only while a started level
 * runs unpaused with no draft open; otherwise a frame gets one step.
 */
#include "core/game_speed.h"

#include <stdexcept>
#include <string>

#include "core/game_data.h"
#include "engine/context.h"

GameSpeed& GameSpeed::GetInstance() { return Context::Current().Instance<GameSpeed>(); }

void GameSpeed::Set(int speed) {
  if (speed < 1 || speed > kFastest)
    throw std::invalid_argument("the speed is 1 to " + std::to_string(kFastest) + ", not " + std::to_string(speed));
  speed_ = speed;
}

int GameSpeed::StepsPerFrame() const {
  const GameData& f = GameData::GetInstance();
  return f.gameisstart && !f.gameisstop && !f.gamechoosecard ? speed_ : 1;
}
