#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/attr_list.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"

class Collider;
class Label;

// An enemy: walks its road tile by tile at a fixed speed and keeps the towers within its range
// as targets.
class MosterScript : public Behaviour {
 public:
  // Set up with the template.
  Ref<GameObject> rangshow;
  Ref<Label> nameshow;
  float oneTime = 0;
  float m_timer = 0;
  std::vector<int32_t> Road;
  float movespeed = 1.8f;
  std::vector<Vec3> roadCenter;
  Template outcard[5];
  Ref<GameObject> hpshow;
  Ref<GameObject> ischooseinter;
  int32_t mosterid = 0;
  std::string mostername;
  AttrList mosterattribute;
  int32_t ShanNum = 0;
  std::vector<Ref<GameObject>> targetlist;
  float shatime = 0, shantime = 0, taotime = 0;
  float addhigh = 0;

  void SetRoad();
  void SetAttr(int32_t _id, const std::string& _name, AttrList attr);
  void ReSetRoad();
  void ResetRang();
  void RemoveTarget(GameObject& tr);
  void SetChoose(bool onoff);
  AttrList& GetAttr() { return mosterattribute; }
  int32_t GetId() const { return mosterid; }
  static int GetRow(int x) { return x / 100; }
  static int GetCol(int x) { return x % 100; }
  // Leaves the battlefield, killed or escaped; only the first call counts.
  void MosterDeath();
  bool IsDead() const { return isdead_; }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ComputeRoadCenters();
  void Walk(float dt);
  bool isdead_ = false;
};
