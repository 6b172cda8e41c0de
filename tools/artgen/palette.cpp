#include "palette.h"

#include <stdexcept>

namespace {

bool Has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

}  // namespace

Rgb FactionColor(int faction) {
  switch (faction) {
    case 101:
      return Hex(0x2f7d4a);  // 刘备: the green of Shu
    case 102:
      return Hex(0x2c5a9e);  // 曹操: the blue of Wei
    case 103:
      return Hex(0xb43a2c);  // 孙坚: the red of Wu
    case 104:
      return Hex(0xc08a1e);  // 袁绍: the Yuan clan's gold
    case 105:
      return Hex(0x4a2f5c);  // 董卓: dark purple
    case 106:
      return Hex(0xb8692a);  // 马腾: the ochre of the Liang frontier
    case 107:
      return Hex(0x2b7f80);  // 刘表: teal of the Han river
    case 108:
      return Hex(0x6f7d2a);  // 刘焉: olive of Shu's hills
    case 109:
      return Hex(0x56677a);  // 陶谦: slate
    case 110:
      return Hex(0x8e2450);  // 吕布: crimson
  }
  return Hex(0x6b6259);
}

std::string TroopIcon(int troop) {
  switch (troop) {
    case 201:
      return "crossbow";  // 弩兵
    case 202:
      return "bow-arrow";  // 弓兵
    case 203:
      return "barbed-spear";  // 枪兵
    case 204:
      return "halberd";  // 戟兵
    case 205:
      return "cavalry";  // 骑兵
    case 206:
      return "handheld-fan";  // 舞女
    case 207:
      return "sparkling-sabre";  // 刀兵
    case 208:
      return "broadsword";  // 剑兵
    case 209:
      return "checked-shield";  // 盾兵
    case 210:
      return "sailboat";  // 水军
    case 211:
      return "spears";  // 长矛兵
    case 212:
      return "yin-yang";  // 阵兵
    case 213:
      return "layered-armor";  // 藤甲兵
  }
  throw std::runtime_error("troop combo " + std::to_string(troop) + " has no icon");
}

EnemyKind KindOfEnemy(const std::string& name) {
  // Leaders first: 山贼头目 is a bandit by name but leads them.
  if (Has(name, "渠帅") || Has(name, "头目")) return EnemyKind::Leader;
  if (Has(name, "藤甲")) return EnemyKind::Rattan;
  if (Has(name, "象")) return EnemyKind::Elephant;
  if (Has(name, "骑")) return EnemyKind::Rider;
  if (Has(name, "弓") || Has(name, "射") || Has(name, "箭")) return EnemyKind::Archer;
  if (Has(name, "道士")) return EnemyKind::Healer;
  if (Has(name, "贼")) return EnemyKind::Bandit;
  if (Has(name, "勇士")) return EnemyKind::Warrior;
  if (Has(name, "力士") || Has(name, "兵")) return EnemyKind::Brute;
  return EnemyKind::Leader;  // a named person
}

std::string EnemyIcon(EnemyKind kind) {
  switch (kind) {
    case EnemyKind::Brute:
      return "battle-axe";
    case EnemyKind::Archer:
      return "bowman";
    case EnemyKind::Healer:
      return "wizard-staff";
    case EnemyKind::Bandit:
      return "bandit";
    case EnemyKind::Warrior:
      return "spears";
    case EnemyKind::Rider:
      return "horse-head";
    case EnemyKind::Elephant:
      return "elephant";
    case EnemyKind::Rattan:
      return "layered-armor";
    case EnemyKind::Leader:
      return "warlord-helmet";
  }
  return "battle-axe";
}

bool BandColor(const std::string& name, Rgb& color) {
  struct Band {
    const char* prefix;
    Rgb color;
  };
  static constexpr Band kBands[] = {
      {"黄巾", Hex(0xd9a521)}, {"山贼", Hex(0x6e5a45)}, {"黑山", Hex(0x3d3a3a)},
      {"白波", Hex(0x8c8778)}, {"羌", Hex(0xa0582c)},   {"西凉", Hex(0x9a4a2a)},
      {"乌桓", Hex(0x3f6f8f)}, {"鲜卑", Hex(0x4a7f78)}, {"南蛮", Hex(0x5f7f2f)},
  };
  for (const Band& band : kBands)
    if (name.rfind(band.prefix, 0) == 0) {
      color = band.color;
      return true;
    }
  return false;
}
