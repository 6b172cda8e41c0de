/*
 * Every setter and getter goes straight to the store, so a value lasts without a separate save
 * step. Only the highest unlocked level is also held in a field, which each set or get of it
 * refreshes.
 */
#include "progress/player_data.h"

#include <string>

#include "engine/context.h"

static std::string SettingKey(int index) { return "setting" + std::to_string(index); }

PlayerData& PlayerData::GetInstance() { return Context::Current().Instance<PlayerData>(); }

void PlayerData::setLevelInfo(int32_t level) {
  levelInfo = level;
  Context::Current().store().SetInt("levelInfo", level);
}

int32_t PlayerData::getLevelInfo() {
  const int32_t stored = Context::Current().store().GetInt("levelInfo");
  // A stored 0 gives level 1 here, but the 1 is not written back, so the store itself keeps its 0.
  levelInfo = stored == 0 ? 1 : stored;
  return levelInfo;
}

void PlayerData::SetNowLevel(int32_t level) { Context::Current().store().SetInt("nowlevel", level); }

int32_t PlayerData::GetNowLevel() const { return Context::Current().store().GetInt("nowlevel"); }

void PlayerData::SetSetting(int index, int32_t value) { Context::Current().store().SetInt(SettingKey(index), value); }

int32_t PlayerData::GetSetting(int index) const { return Context::Current().store().GetInt(SettingKey(index)); }
