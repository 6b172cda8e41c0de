#pragma once
#include <cstdint>

// The level progress and the settings, kept in the persistent store.
class PlayerData {
 public:
  static PlayerData& GetInstance();

  // The levels the game ships, 1 to 10.
  static constexpr int32_t kLevelCount = 10;

  // The highest unlocked level, as last stored or read.
  int32_t levelInfo = 1;

  void setLevelInfo(int32_t level);
  // A first run has nothing stored; level 1 is always open.
  int32_t getLevelInfo();
  void SetNowLevel(int32_t level);
  int32_t GetNowLevel() const;
  // Index 0 is the sound switch: 1 means sound off.
  void SetSetting(int index, int32_t value);
  int32_t GetSetting(int index) const;
};
