#pragma once
#include <cstdint>
#include <vector>

#include "combat/battle_state.h"
#include "core/attr_list.h"
#include "engine/game_object.h"
#include "engine/scene.h"

class GameData;
class Label;

// The waves of a level: the wave table, the round counter, the spawn timer, the living enemies
// and the opening bonus of the 109 combo. Lives on the map object. The start of a level, a called
// round and the level's end are published as level events (world/level_events.h).
class CreatMoster : public Behaviour, public EnemyWaves {
 public:
  // Set up with the scene.
  Template mostercube;
  Ref<GameObject> fightbtn;
  Ref<GameObject> grounds;
  Ref<GameObject> choosecardbtn;
  Ref<Label> roundtext;

  float onetime = 0.8f;
  std::vector<std::vector<int32_t>> outmoster;
  std::vector<int32_t> roundmosternum;
  std::vector<Ref<GameObject>> mosterlist;
  float addtime = 0;
  int32_t nowonetimenum = 0;
  bool isoutmoster = false;
  int32_t nowroundnum = 0;
  int32_t maxround = 0;
  std::vector<int32_t> roundattr;
  float fighttime = 0;
  float taoqiantime = 0;
  bool hastaoqian = false;

  // The launched level's waves: per round, the enemy ids in spawn order.
  void SetLevelMoster(const std::vector<std::vector<int32_t>>& waves);
  void StartRound();
  void NextRound();
  void StartOutMoster();
  void DelectMoster(GameObject& go);
  void GameLose();
  void TowerDeathRemove(GameObject& tr);
  void ReshTowerTarget();
  void CreatSoilde(int32_t num);
  // The attributes enemy `num` is spawned with under a round's scaling percentages.
  static AttrList ScaledAttr(int32_t num, const std::vector<int32_t>& scaling);
  void RoundEnd();

  const std::vector<Ref<GameObject>>& GetMosterList() const override { return mosterlist; }
  float GetFighttime() const { return fighttime; }
  bool TaoQianBuff() const override { return hastaoqian; }

  // How the level ended, for the screens and the dump: 0 playing, 1 won, 2 lost.
  int outcome = 0;

 protected:
  // Listens to the units: a fallen, revived or removed tower, a gone enemy, the leader's fall.
  void Awake() override;
  void Update() override;

 private:
  // The opening bonus of faction combo 109, at the start of each fight.
  void taoqian();
  void SetRoundText(const std::string& text);
  void CloseSpawning();

  const GameData* flags_ = nullptr;  // looked up once: asked every frame
};
