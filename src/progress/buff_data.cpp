/*
 * Works out which attribute a combo raises for a given general and by how much. A fixed table says
 * whom each combo serves and what it raises, while the amounts come from CardData's combo records.
 * GetPeopleBuff asks GetOneComboBuff about each combo id; that one checks the level reached and
 * the general's faction or troop, then leaves the amount to LevelBuff.
 */
#include "progress/buff_data.h"

#include "data/card_data.h"
#include "engine/context.h"

// Who gets a combo's bonus: every tower, or only those of generals of that faction or troop.
enum class BuffApplies { Everyone, OwnFaction, OwnTroop };

// Carries no amount, since that varies with the level and is read from the combo record.
struct ComboBuffRow {
  int32_t comboid;
  BuffApplies applies;
  int32_t kind;
  int32_t attr;
};

// 107-110 and 212 act through the combat rules and the formation rule, so they have no row here.
static constexpr ComboBuffRow kBuffs[] = {
    {101, BuffApplies::OwnFaction, BuffData::kFlat, Attr::FinalDamage},
    {102, BuffApplies::OwnFaction, BuffData::kFlat, Attr::Reflect},
    {103, BuffApplies::OwnFaction, BuffData::kFlat, Attr::DoubleChance},
    {104, BuffApplies::Everyone, BuffData::kPercent, Attr::DodgeRate},
    {105, BuffApplies::Everyone, BuffData::kFlat, Attr::CritDamage},
    {106, BuffApplies::Everyone, BuffData::kFlat, Attr::ArmourBreak},
    {201, BuffApplies::Everyone, BuffData::kPercent, Attr::KillRate},
    {202, BuffApplies::Everyone, BuffData::kFlat, Attr::Range},
    {203, BuffApplies::Everyone, BuffData::kFlat, Attr::BreakDodge},
    {204, BuffApplies::Everyone, BuffData::kPercent, Attr::MaxHealth},
    {205, BuffApplies::Everyone, BuffData::kPercent, Attr::Attack},
    {206, BuffApplies::Everyone, BuffData::kPercent, Attr::PeachRate},
    {207, BuffApplies::Everyone, BuffData::kFlat, Attr::CritChance},
    {208, BuffApplies::Everyone, BuffData::kFlat, Attr::FinalDamage},
    {209, BuffApplies::Everyone, BuffData::kFlat, Attr::Armour},
    {210, BuffApplies::OwnTroop, BuffData::kFlat, Attr::DamageReduction},
    {211, BuffApplies::OwnTroop, BuffData::kFlat, Attr::BreakDodge},
    {213, BuffApplies::OwnTroop, BuffData::kFlat, Attr::DamageReduction},
};

static const ComboBuffRow* FindBuff(int32_t comboid) {
  for (const ComboBuffRow& buff : kBuffs)
    if (buff.comboid == comboid) return &buff;
  return nullptr;
}

static bool MeetsCondition(const ComboBuffRow& buff, int32_t peopleid) {
  if (buff.applies == BuffApplies::Everyone) return true;
  const std::vector<int32_t>& record = CardData::GetInstance().GetGenerCombo(peopleid);
  // The general's record holds its faction combo at position 0 and its troop combo at position 1,
  // so combo 210 reaches only generals with 210 at position 1.
  return record[buff.applies == BuffApplies::OwnFaction ? 0 : 1] == buff.comboid;
}

BuffData& BuffData::GetInstance() { return Context::Current().Instance<BuffData>(); }

BuffTriple BuffData::GetOneComboBuff(int32_t peopleid, int32_t comboid) const {
  const ComboBuffRow* buff = FindBuff(comboid);
  if (!buff) return {kNoBuff, 0, 0};
  const int32_t level = CardData::GetInstance().GetOneComboLevel(comboid);
  if (level <= 0 || !MeetsCondition(*buff, peopleid)) return {kNoBuff, 0, 0};
  return LevelBuff(comboid, level);
}

BuffTriple BuffData::LevelBuff(int32_t comboid, int32_t level) const {
  const ComboBuffRow* buff = FindBuff(comboid);
  // Level 0 has to stop here: it would read position 3, which is a member requirement, not an
  // effect value. Level 2 reads position 5.
  if (!buff || level <= 0) return {kNoBuff, 0, 0};
  // The value of level k stands at position k + 3 of the combo record; levels do not add up.
  return {buff->kind, buff->attr, CardData::GetInstance().GetComboList(comboid).at(static_cast<size_t>(level) + 3)};
}

BonusPair BuffData::GetPeopleBuff(int32_t peopleid) const {
  BonusPair bonus{};
  for (int32_t comboid : CardData::kComboIds) {
    const BuffTriple buff = GetOneComboBuff(peopleid, comboid);
    // Combos that raise the same attribute add up, as 101 and 208 do for flat FinalDamage. A
    // kNoBuff triple matches neither test, so its attribute index 0 is not mistaken for a real
    // one.
    if (buff[0] == kFlat) bonus[0][buff[1]] += buff[2];
    if (buff[0] == kPercent) bonus[1][buff[1]] += buff[2];
  }
  return bonus;
}
