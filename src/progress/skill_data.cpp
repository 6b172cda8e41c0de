/*
 * Looks up the skill texts in a fixed table; both getters go through Find, which returns null for
 * a number out of range.
 */
#include "progress/skill_data.h"

#include "engine/context.h"

namespace {
struct SkillText {
  const char* name;
  const char* message;
};

constexpr SkillText kSkills[] = {
    {"横扫千军", "对范围内的所有敌方单位出杀。"},
    {"屯田资粮", "连续使用3个桃。"},
    {"武侯八阵", "之后的3次攻击可以使用闪。"},
    {"万军擒酋", "对范围内的血量最多的单位连续出两个杀。"},
};

const SkillText* Find(int32_t skillnum) {
  if (skillnum < SkillData::kFirstSkill || skillnum > SkillData::kLastSkill) return nullptr;
  // Skill 1 is entry 0 and skill 4 is entry 3, so the table's order must follow the skill numbers.
  return &kSkills[skillnum - SkillData::kFirstSkill];
}
}  // namespace

SkillData& SkillData::GetInstance() { return Context::Current().Instance<SkillData>(); }

std::string SkillData::GetSkillName(int32_t skillnum) const {
  const SkillText* s = Find(skillnum);
  return s ? s->name : "";
}

std::string SkillData::GetSkillMessage(int32_t skillnum) const {
  const SkillText* s = Find(skillnum);
  return s ? s->message : "";
}
