#include "combat/tower_script.h"

#include "engine/context.h"
#include "engine/physics.h"
#include "engine/ui_elements.h"
#include "world/creat_moster.h"

namespace {
CreatMoster* MapWaves(GameObject& tile) {
  GameObject* grounds = tile.parent();
  GameObject* map = grounds ? grounds->parent() : nullptr;
  return map ? map->GetComponent<CreatMoster>() : nullptr;
}
}  // namespace

void TowerScript::Start() {
  creatmostersp = RefOf(MapWaves(gameObject()));
  if (hpinter) hpinter->SetActive(false);
  if (headicon) headicon->gameObject().SetActive(false);
  if (towernameinter) towernameinter->gameObject().SetActive(true);
  Random& random = Context::Current().random();
  shatime = static_cast<float>(random.Range(0, 50)) / 100.0f;
  shantime = static_cast<float>(random.Range(0, 50)) / 100.0f;
  taotime = static_cast<float>(random.Range(0, 50)) / 100.0f;
}

void TowerScript::SetLeader() {
  isleader = true;
  tilelook = 2;
}

void TowerScript::ReshAllCombo() { comboattr = BonusPair{}; }

void TowerScript::ReshFinalattr() {
  const int32_t oldMax = finalattr.empty() ? 0 : finalattr[Attr::MaxHealth];
  const int32_t oldHealth = finalattr.empty() ? 0 : finalattr[Attr::Health];
  const int32_t oldRange = finalattr.empty() ? 0 : finalattr[Attr::Range];
  const bool openingBonus = creatmostersp && creatmostersp->TaoQianBuff();
  finalattr.clear();
  int32_t gain = 0;
  for (int i = 0; i < Attr::kCount; ++i) {
    const float base = static_cast<float>(towerattribute.at(static_cast<size_t>(i)));
    const float pe = static_cast<float>(equipattr[1][i]), fe = static_cast<float>(equipattr[0][i]);
    const float pc = static_cast<float>(comboattr[1][i]), fc = static_cast<float>(comboattr[0][i]);
    int32_t e = static_cast<int32_t>(((1 + pe / 100) * base + fe) * (1 + pc / 100) + fc);
    if (i == Attr::Range && e != oldRange) ResetRang(e);
    if (i == Attr::FinalDamage && openingBonus) {
      e += 100;
    } else if (i == Attr::MaxHealth && oldMax > 0) {
      gain = e - oldMax;
    } else if (i == Attr::Health) {
      e = oldHealth != 0 ? oldHealth + gain : (isdeath ? 0 : finalattr[Attr::MaxHealth]);
    }
    finalattr.push_back(e);
  }
}

void TowerScript::ResetRang(int32_t num) {
  targetlist.clear();
  nowactrange = static_cast<float>(num) / 100.0f;
  auto* range = gameObject().GetComponent<Collider>();
  if (num != 0 && creatmostersp) {
    for (auto& m : creatmostersp->GetMosterList())
      if (m && Vec3::Distance(m->localPosition, gameObject().localPosition) <= nowactrange) targetlist.push_back(m);
  }
  const float r = num != 0 ? nowactrange : 0.0f;
  if (range) range->SetRadius(r);
  if (rangshow) rangshow->localScale = {r, r, r};
}

void TowerScript::RemoveTarget(GameObject& tr) {
  EraseRef(targetlist, &tr);
}

void TowerScript::OnTriggerEnter(Collider& other) {
  if (other.gameObject().tag != "Mosterdamage") return;
  GameObject* enemy = other.gameObject().parent();
  if (!enemy) return;
  if (!ContainsRef(targetlist, enemy)) targetlist.push_back(enemy->ref());
}

void TowerScript::OnTriggerExit(Collider& other) {
  if (other.gameObject().tag != "Mosterdamage") return;
  if (GameObject* enemy = other.gameObject().parent()) RemoveTarget(*enemy);
}
