#pragma once
#include <cstdint>
#include <string>

// The names and descriptions of the four tower skills, by skill number (1-4).
class SkillData {
 public:
  static SkillData& GetInstance();

  static constexpr int32_t kFirstSkill = 1;
  static constexpr int32_t kLastSkill = 4;

  // The empty text outside 1-4.
  std::string GetSkillName(int32_t skillnum) const;
  std::string GetSkillMessage(int32_t skillnum) const;
};
