/*
 * Words what taking a card would do to the combos, in lines short enough for the card. PickTextOf
 * sorts the steps into the card's faction, its troop and the rest, and ComboStepText words a
 * single step. A step reads as an attribute bonus when BuffData has one for that level, and
 * otherwise as a short effect built from the combo's row in CardData.
 */
#include "screens/pick_text.h"

#include "core/attr_list.h"
#include "data/card_data.h"
#include "progress/buff_data.h"
#include "screens/unit_panels.h"

namespace {

// `number` must not be empty, since front() reads its first character. Zero gets a plus sign.
std::string Signed(const std::string& number) { return number.front() == '-' ? number : "+" + number; }

// An attribute bonus in the unit the panels show the attribute in.
std::string BonusText(const BuffTriple& buff) {
  // A buff holds its kind, the attribute and the amount, in that order.
  const int32_t amount = buff[2];
  std::string text = AttrCaption(buff[1]);
  // Tested before the attribute, so a percentage of 20 on attack reads +20%, while a flat 20 reads
  // +20.
  if (buff[0] == BuffData::kPercent) return text + Signed(std::to_string(amount)) + "%";
  switch (buff[1]) {
    case Attr::MaxHealth:
    case Attr::Attack:
    case Attr::Armour:
    case Attr::ArmourBreak:
    case Attr::Health:
      return text + Signed(std::to_string(amount));
    case Attr::KillRate:
    case Attr::DodgeRate:
    case Attr::PeachRate:
    case Attr::Range:
      return text + Signed(Attr::Hundredths(amount));
    // The remaining attributes are shown as percentages even when the buff itself isn't of the
    // percent kind.
    default:
      return text + Signed(std::to_string(amount)) + "%";
  }
}

// The combos that act through the combat rules, in a few words each: the card has no room for
// the panels' full sentences.
std::string EffectText(int32_t combo, int32_t level) {
  // Level 1 is read from index 4, level 2 from index 5. This happens before the switch, so the row
  // must reach that far even for combos whose text doesn't use the value.
  const int32_t value = CardData::GetInstance().GetComboList(combo).at(static_cast<size_t>(level) + 3);
  const std::string whole = std::to_string(value);
  switch (combo) {
    case 107:
      return "回血复活" + whole + "%";
    case 108:
      return "受伤加桃" + whole + "%";
    case 109:
      return "开战" + Attr::Hundredths(value) + "秒增伤";
    case 110:
      return "首击破闪+" + whole + "%";
    // Shows the level itself, not the value from the row.
    case CardData::kFormationCombo:
      return "兵种需求-" + std::to_string(level);
    default:
      return "";
  }
}

}  // namespace

std::string ComboShortName(int32_t combo) {
  const std::string name = CardData::GetInstance().GetCombName(combo);
  size_t end = 0;
  // Counts characters, not bytes: in UTF-8 the bytes after a character's first have 10 as their
  // top bits and are skipped. A name of three Chinese characters has 9 bytes and is cut at 6. A
  // shorter name comes back whole.
  for (int chars = 0; end < name.size() && chars < 2; ++chars) {
    ++end;
    while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
  }
  return name.substr(0, end);
}

std::string ComboStepText(const ComboStep& step) {
  const std::string reached = std::to_string(step.to) + "级 ";
  const BuffTriple buff = BuffData::GetInstance().LevelBuff(step.combo, step.to);
  return reached + (buff[0] == BuffData::kNoBuff ? EffectText(step.combo, step.to) : BonusText(buff));
}

PickText PickTextOf(const std::vector<ComboStep>& steps, int32_t faction, int32_t troop) {
  // Both lines start as "no change" and are replaced only if a step for that combo turns up.
  PickText text{PickText::kNoChange, PickText::kNoChange, ""};
  std::vector<ComboStep> others;
  for (const ComboStep& step : steps) {
    if (step.combo == faction)
      text.faction = ComboStepText(step);
    else if (step.combo == troop)
      text.troop = ComboStepText(step);
    else
      others.push_back(step);
  }
  // A single further combo is named, several are only counted, and with none the line stays empty.
  if (others.size() == 1)
    text.others = "另：" + ComboShortName(others[0].combo) + "升" + std::to_string(others[0].to) + "级";
  else if (others.size() > 1)
    text.others = "另" + std::to_string(others.size()) + "项组合升级";
  return text;
}
