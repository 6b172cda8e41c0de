#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/attr_list.h"
#include "engine/game_object.h"
#include "engine/scene.h"

class Collider;
class CreatMoster;
class Image;

// A pair of 16-entry arrays of bonuses by attribute index: [0] flat points, [1] percentages.
using BonusPair = std::array<std::array<int32_t, Attr::kCount>, 2>;

// A build tile, and the tower of the general built on it.
class TowerScript : public Behaviour {
 public:
  // Set up with the tile.
  Ref<GameObject> ischooseinter;
  Ref<GameObject> deathmessage;
  Ref<GameObject> hpinter;
  Ref<GameObject> rangshow;
  Ref<Image> towernameinter;
  Ref<GameObject> leadertitle;
  Ref<Image> headicon;
  Template outcard[5];
  Ref<GameObject> hpshow;

  int32_t nowpeopletower = 0;
  bool isleader = false;
  float nowactrange = 0;
  std::vector<Ref<GameObject>> targetlist;
  int32_t nowlevel = 1;
  std::string towername;
  bool isdeath = false;
  AttrList towerattribute;
  AttrList mosterattribute;
  BonusPair equipattr{};
  BonusPair comboattr{};
  AttrList finalattr;
  Ref<CreatMoster> creatmostersp;
  int32_t attnum = 1;
  float shatime = 0, shantime = 0, taotime = 0;
  int32_t ShanNum = 0;
  float addhigh = 0;
  // The tile look: 0 alive, 1 dead or empty, 2 leader.
  int tilelook = 1;

  void SetLeader();
  bool GetIsleader() const { return isleader; }
  int32_t GetLevel() const { return nowlevel; }
  const std::string& GetTowerName() const { return towername; }
  int32_t GetTowerId() const { return nowpeopletower; }
  void ResetRound() { attnum = 1; }
  void ReshAllCombo();
  void ReshFinalattr();
  void ResetRang(int32_t num);
  void RemoveTarget(GameObject& tr);

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  void Start() override;
};
