#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "combat/combat_unit.h"
#include "combat/walked_road.h"
#include "core/attr_list.h"
#include "core/shared_list.h"
#include "engine/game_object.h"
#include "engine/math.h"

class Collider;
class WorldText;

// An enemy: walks its road tile by tile at a fixed speed, keeps the towers within its range as
// targets and fights them with the kill, dodge and peach timers of every unit.
class MosterScript : public CombatUnit {
 public:
  // Set up with the template.
  Ref<GameObject> rangshow;
  Ref<WorldText> nameshow;
  float oneTime = 0;
  float m_timer = 0;
  // The road and its centres, read every frame: shared with the other enemies on the same road.
  SharedList<int32_t> Road;
  float movespeed = 1.8f;
  SharedList<Vec3> roadCenter;
  Ref<GameObject> ischooseinter;
  int32_t mosterid = 0;
  std::string mostername;
  AttrList mosterattribute;

  // Walks `path` (cells, goal first, as the route search gives it) from its far end.
  void SetRoad(const std::vector<int>& path);
  void SetAttr(int32_t _id, const std::string& _name, AttrList attr);
  void ReSetRoad();
  void ResetRang();
  void RemoveTarget(GameObject& tr);
  void SetChoose(bool onoff);
  AttrList& GetAttr() { return mosterattribute; }
  int32_t GetId() const { return mosterid; }
  static int GetRow(int x) { return x / 100; }
  static int GetCol(int x) { return x % 100; }
  // Takes num damage; if it kills, cometr (the tower whose hit it was) is credited.
  void SufferDamage(int32_t num, int32_t damtype, CombatUnit* cometr);
  // Leaves the battlefield, killed or escaped; only the first call counts.
  void MosterDeath();
  bool IsDead() const { return isdead_; }

  AttrList& FightAttr() override { return mosterattribute; }
  bool IsDown() const override { return isdead_; }
  const AttrList& LandingAttr() override { return mosterattribute; }
  void TakeHit(int32_t num, int32_t damtype, CombatUnit& cometr) override { SufferDamage(num, damtype, &cometr); }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  void Start() override;
  void Update() override;
  void TimedKill() override { KillVolley(1, 1); }
  int32_t ComeType() const override { return 1; }

 private:
  void Walk(float dt);
  bool isdead_ = false;
  std::shared_ptr<const WalkedRoad> road_;
  int way_ = 0;  // of road_: 0 from its start, 1 back from its end
};
