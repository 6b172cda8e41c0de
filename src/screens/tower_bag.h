#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "combat/tower_tally.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"

class Button;
class CreatTower;
class Label;
class ShowTowerMes;
class TowerScript;

// The drafted generals that are not built yet, and the panels a touched tile or enemy opens: the
// bag list for an empty build tile, the actions (level up, delete, details) for a built tower and
// the enemy's values. The bag list scrolls sideways by dragging.
class TowerBag : public Behaviour {
 public:
  // Set up with the scene. The entries are spawned under towerlist, which sits under showinter,
  // which sits under this object: each entry finds the bag three levels up.
  Ref<GameObject> towerlist;  // its local x is the scroll position
  Template toweritem;         // has a child "Text" with a label for the general's name
  Ref<GameObject> showinter;
  Ref<GameObject> actioninter;
  Ref<GameObject> actiontitle;  // carries a label
  Ref<Label> hasmessage;
  Ref<Label> needmessage;
  Ref<Button> upbtn;
  std::array<Ref<Label>, 6> towerattrnumshow;  // health, attack, armour, kill, dodge and peach rates
  std::array<Ref<Label>, kFeatCount> towerfigures;  // the tower's numbers in this level, in Feat order
  Ref<GameObject> delbtn;
  Ref<ShowTowerMes> showsp;
  Ref<::CreatTower> creattowsp;
  Ref<GameObject> mosterinter;  // carries a ShowMosterMes
  // Places the list, the actions and the enemy panel so they do not hide the tile or the enemy
  // touched at this canvas point.
  std::function<void(Vec2 touch)> dockpanels;

  std::vector<int32_t> baglist;  // in the order they came; a general may be there more than once
  Ref<GameObject> nowchoosetower;
  int32_t nowtowerid = 0;
  int32_t nowtowernum = 0;
  bool isdrag = false;
  Vec2 startvec, endvec;
  float maxleft = -360;
  float maxright = -360;

  // Copies from the bag that level 1 and level 2 ask for to go up one level.
  static constexpr std::array<int32_t, 2> kLevelNeed = {1, 2};
  static constexpr int32_t kTopLevel = 3;
  // Entries stand this far apart, four of them in view.
  static constexpr float kEntryStep = 230;
  static constexpr int kEntriesInView = 4;

  // 1: an empty build tile was selected; 2: the tile `target` with a tower; otherwise the enemy
  // `target` was touched.
  void OpenList(int hastower, GameObject* target);
  // Hides the bag list and the actions; the enemy panel stays.
  void Close();
  void AddTower(int32_t towernum);
  void ResetBaglist() { baglist.clear(); }
  // Builds entry num of the bag on the selected tile.
  void CreatTower(int32_t num);
  void LevelUp();
  void DelTower();
  void ShowAllMes();
  // Takes one copy of the general at entry numst out of the bag.
  void UseTower(int32_t numst);
  const std::vector<int32_t>& GetBagList() const { return baglist; }

  // The tower whose actions are open, or null.
  TowerScript* ChosenTower() const;

 protected:
  void Update() override;

 private:
  void SetList();
  void ReshActionInter();
  // The chosen tower's numbers, written again only when they changed: they move during a fight.
  void ReshFigures();
  void RemoveCopies(int32_t generid, int32_t count);
  void Show(const Ref<GameObject>& object, bool shown);

  TowerTally shownfigures_;
  bool figuresshown_ = false;
};

// One bag entry. Its object name is its index in the bag; its touch control reads it back.
class TowerItem : public Behaviour {
 public:
  // Set up with the entry template.
  Ref<Label> ishave;

  // Marks whether a tower of the general already stands.
  void SetMessage(int32_t generid);
  void CreatClick();
};
