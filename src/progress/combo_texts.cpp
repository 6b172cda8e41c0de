// The names and descriptions of the combos, built from fixed phrases and the effect values of the
// combo table, so the numbers a player reads are the numbers the table sets.
#include <stdexcept>
#include <string>

#include "core/attr_list.h"
#include "data/card_data.h"

// How an effect value is written: not at all, in decimal, or divided by 100 (rates, ranges, times).
enum class ComboValueForm { None, Whole, Hundredths };

struct ComboTextRow {
  int32_t comboid;
  const char* name;
  const char* opening;
  // The all-levels line opens differently for one combo; null means the same opening.
  const char* allOpening;
  ComboValueForm form;
  const char* closing;
  int shown;  // values on the all-levels line: those of levels 1 to `shown`
  const char* separator;
};

static constexpr const char* kPercentBar = "%|";
static constexpr const char* kBar = "|";

static constexpr ComboTextRow kTexts[] = {
    {101, "刘备势力", "蜀国武将伤害提升", nullptr, ComboValueForm::Whole, "%", 3, kPercentBar},
    {102, "曹操势力", "魏国武将受到伤害时反弹", nullptr, ComboValueForm::Whole, "%伤害", 3, kPercentBar},
    {103, "孙坚势力", "吴国武将连击概率提升", nullptr, ComboValueForm::Whole, "%", 3, kPercentBar},
    {104, "袁绍势力", "所有友军每秒出闪速度提升", nullptr, ComboValueForm::Hundredths, "%", 2, kPercentBar},
    {105, "董卓势力", "所有友军暴击伤害+", nullptr, ComboValueForm::Whole, "%", 2, kPercentBar},
    {106, "马腾势力", "所有友方破甲+", nullptr, ComboValueForm::Whole, "", 2, kBar},
    {107, "刘表势力", "所有友方回复生命时，", nullptr, ComboValueForm::Whole, "%概率复活一个单位，并且回复10%血量", 2,
     kPercentBar},
    {108, "刘焉势力", "所有友军受到伤害时，", "所有友军造成伤害时，", ComboValueForm::Whole, "%概率额外使用一个桃", 2,
     kPercentBar},
    {109, "陶谦势力", "战斗开始前", nullptr, ComboValueForm::Hundredths, "秒，所有友军伤害提升100%", 1, ""},
    {110, "吕布势力", "所有友军首次攻击破闪+", nullptr, ComboValueForm::Whole, "%", 1, ""},
    {201, "弩兵", "所有友方每秒出杀速度提升", nullptr, ComboValueForm::Hundredths, "%", 2, kPercentBar},
    {202, "弓兵", "所有友方攻击范围+", nullptr, ComboValueForm::Hundredths, "", 2, kBar},
    {203, "枪兵", "所有友方破闪概率+", nullptr, ComboValueForm::Whole, "%", 2, kPercentBar},
    {204, "戟兵", "所有友方血量上限+", nullptr, ComboValueForm::Whole, "%", 3, kPercentBar},
    {205, "骑兵", "使所有友军攻击力+", nullptr, ComboValueForm::Whole, "%", 3, kPercentBar},
    {206, "舞女", "所有友军每秒出桃速度提升", nullptr, ComboValueForm::Hundredths, "%", 3, kPercentBar},
    {207, "刀兵", "所有友军暴击率+", nullptr, ComboValueForm::Whole, "%", 3, kPercentBar},
    {208, "剑兵", "所有友军最终伤害提升+", nullptr, ComboValueForm::Whole, "%", 3, kPercentBar},
    // 盾兵 is written for two levels, so its line shows the two values a player can reach.
    {209, "盾兵", "所有友军护甲值+", nullptr, ComboValueForm::Whole, "", 2, kBar},
    {210, "水军", "所有水军单位受到非水军攻击时，伤害降低", nullptr, ComboValueForm::Whole, "%", 2, kPercentBar},
    {211, "长矛兵", "自身破闪概率+", nullptr, ComboValueForm::Whole, "%", 1, ""},
    {212, "阵兵", "可以当做任意兵种，即任意兵种计算组合需求-1", nullptr, ComboValueForm::None, "", 0, ""},
    {213, "藤甲兵", "自身免伤", nullptr, ComboValueForm::Whole, "%", 1, ""},
};

static const ComboTextRow* FindText(int32_t comboid) {
  for (const ComboTextRow& text : kTexts)
    if (text.comboid == comboid) return &text;
  return nullptr;
}

static std::string FormValue(ComboValueForm form, int32_t value) {
  return form == ComboValueForm::Hundredths ? Attr::Hundredths(value) : std::to_string(value);
}

std::string CardData::GetCombName(int32_t combnum) const {
  const ComboTextRow* text = FindText(combnum);
  return text ? text->name : "";
}

std::string CardData::GetCombMessage(int32_t combnum, int32_t level) const {
  const ComboTextRow* text = FindText(combnum);
  if (!text) return "";
  if (text->form == ComboValueForm::None) return text->opening;
  if (level < 1 || level > 3) throw std::out_of_range("no combo level " + std::to_string(level));
  const int32_t value = GetComboList(combnum)[static_cast<size_t>(level) + 3];
  return text->opening + FormValue(text->form, value) + text->closing;
}

std::string CardData::GetAllComMes(int32_t comnum) const {
  const ComboTextRow* text = FindText(comnum);
  if (!text) return "";
  std::string line = text->allOpening ? text->allOpening : text->opening;
  if (text->form == ComboValueForm::None) return line;
  const std::vector<int32_t>& record = GetComboList(comnum);
  for (int level = 1; level <= text->shown; ++level) {
    if (level > 1) line += text->separator;
    line += FormValue(text->form, record[static_cast<size_t>(level) + 3]);
  }
  return line + text->closing;
}
