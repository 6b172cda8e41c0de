#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/attr_list.h"
#include "engine/game_object.h"

class Image;
class Label;

// Element 0 of a general's record is its faction combo, 1 its troop combo, 3 its skill number.
constexpr size_t kFactionField = 0, kTroopField = 1, kSkillField = 3;

// The short name of attribute `index` (0-15) as the panels show it: "攻击", "暴击率", "范围", ...
const char* AttrCaption(int index);
// A rate stored x 100 as the panels show it: 150 reads "1.5/每秒".
std::string PerSecondText(int32_t valueX100);
// A skill as the panels show it: "name:description(2级生效)".
std::string SkillText(int32_t skillnum);

// The details of a general as text: portrait, faction, troop and name, the first twelve
// attributes and the skill. The draft's card panel and the built tower's panel share it.
class GenerMesPanel : public Behaviour {
 public:
  // Set up with the scene.
  Ref<GameObject> showinter;
  Ref<Image> head;
  std::array<Ref<Label>, 3> CobmeMessage;  // faction, troop, name
  std::array<Ref<Label>, 12> AttrMessage;  // attribute indices 0 to 11
  Ref<Label> skill;

  void Close();

 protected:
  void Fill(int32_t cardnum, const AttrList& towerattr);
};

// The general of a dealt card, with its base attributes; the draft shows and hides the panel.
class ShowCard : public GenerMesPanel {
 public:
  void ComShowTowerMes(int32_t cardnum, const AttrList& towerattr) { Fill(cardnum, towerattr); }
};

// A built tower's general, with the tower's final attributes; opened from the tower's actions.
class ShowTowerMes : public GenerMesPanel {
 public:
  void ComShowTowerMes(int32_t cardnum, const AttrList& towerattr);
};

// A touched enemy: its name and twelve of its values.
class ShowMosterMes : public Behaviour {
 public:
  // Set up with the scene.
  std::array<Ref<Label>, 12> mostermestext;

  void ReshActionInter(int32_t mosterid, const AttrList& attr);
};
