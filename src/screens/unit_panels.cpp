/*
 * Formats a general's or an enemy's attributes as text and writes them to labels paired by
 * position. Fill serves both panels for generals and leaves visibility alone, so ShowTowerMes
 * activates its panel first while ShowCard relies on its caller. The text is a snapshot: later
 * changes appear only after another call.
 */
#include "screens/unit_panels.h"

#include <string>

#include "data/card_data.h"
#include "data/people_data.h"
#include "engine/ui_elements.h"
#include "progress/skill_data.h"

namespace {

std::string Whole(int32_t value) { return std::to_string(value); }
std::string Percent(int32_t value) { return Whole(value) + "%"; }

int32_t At(const AttrList& attr, int index) { return attr.at(static_cast<size_t>(index)); }

}  // namespace

const char* AttrCaption(int index) {
  static const char* const kCaptions[Attr::kCount] = {"生命", "攻击", "护甲", "破甲", "暴击率", "暴击伤害",
                                                      "出杀", "出闪", "出桃", "破闪", "连击",   "范围",
                                                      "生命", "减伤", "增伤", "反伤"};
  // An index out of range gives an empty string and not null, so the result can go straight into a
  // label or a std::string.
  return index >= 0 && index < Attr::kCount ? kCaptions[index] : "";
}

std::string PerSecondText(int32_t valueX100) { return Attr::Hundredths(valueX100) + "/每秒"; }

std::string SkillText(int32_t skillnum) {
  const SkillData& skills = SkillData::GetInstance();
  // The closing note, "takes effect at level 2", is fixed text and the same for each skill.
  return skills.GetSkillName(skillnum) + ":" + skills.GetSkillMessage(skillnum) + "(2级生效)";
}

void GenerMesPanel::Close() {
  if (showinter) showinter->SetActive(false);
}

void GenerMesPanel::Fill(int32_t cardnum, const AttrList& a) {
  if (head) head->SetSprite("Texture/genericon/" + std::to_string(cardnum));
  const CardData& cards = CardData::GetInstance();
  // The record is read by field position, and at() throws if it is too short to hold the skill
  // number at index 3.
  const std::vector<int32_t>& record = cards.GetGenerCombo(cardnum);
  SetText(CobmeMessage[0], cards.GetCombName(record.at(kFactionField)));
  SetText(CobmeMessage[1], cards.GetCombName(record.at(kTroopField)));
  SetText(CobmeMessage[2], PeopleData::GetInstance().GetPeopleName(cardnum));
  using A = Attr::Index;
  // The order must match AttrMessage, as the loop below pairs them by index. Rates and range are
  // stored x 100, so a range of 150 reads "1.5"; the other values are shown whole.
  const std::string values[12] = {
      Whole(At(a, A::MaxHealth)),    Whole(At(a, A::Attack)),         Whole(At(a, A::Armour)),
      Whole(At(a, A::ArmourBreak)),  Percent(At(a, A::CritChance)),   Percent(At(a, A::CritDamage)),
      PerSecondText(At(a, A::KillRate)), PerSecondText(At(a, A::DodgeRate)),  PerSecondText(At(a, A::PeachRate)),
      Percent(At(a, A::BreakDodge)), Percent(At(a, A::DoubleChance)), Attr::Hundredths(At(a, A::Range))};
  for (size_t i = 0; i < AttrMessage.size(); ++i) SetText(AttrMessage[i], values[i]);
  SetText(skill, SkillText(record.at(kSkillField)));
}

void ShowTowerMes::ComShowTowerMes(int32_t cardnum, const AttrList& towerattr) {
  if (showinter) showinter->SetActive(true);
  Fill(cardnum, towerattr);
}

void ShowMosterMes::ReshActionInter(int32_t mosterid, const AttrList& a) {
  using A = Attr::Index;
  // Same pairing by index as in Fill, but in this panel's own order: the name takes slot 0 and
  // maximum health comes before current health.
  const std::string values[12] = {PeopleData::GetInstance().GetPeopleName(mosterid),
                                  Whole(At(a, A::MaxHealth)),
                                  Whole(At(a, A::Health)),
                                  Whole(At(a, A::Attack)),
                                  Whole(At(a, A::Armour)),
                                  Whole(At(a, A::ArmourBreak)),
                                  Attr::Hundredths(At(a, A::Range)),
                                  Attr::Hundredths(At(a, A::BreakDodge)) + "%",
                                  Attr::Hundredths(At(a, A::DoubleChance)) + "%",
                                  Attr::Hundredths(At(a, A::KillRate)),
                                  Attr::Hundredths(At(a, A::DodgeRate)),
                                  Attr::Hundredths(At(a, A::PeachRate))};
  for (size_t i = 0; i < mostermestext.size(); ++i) SetText(mostermestext[i], values[i]);
}
