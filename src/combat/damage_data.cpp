#include "combat/damage_data.h"

#include "engine/context.h"

DamageData& DamageData::GetInstance() { return Context::Current().Instance<DamageData>(); }

void DamageData::AddTowerList(GameObject& tr) { towerlist.push_back(tr.ref()); }

void DamageData::DelTowerList(GameObject& tr) {
  EraseRef(towerlist, &tr);
}

bool DamageData::HasTower(const GameObject& tr) const {
  return ContainsRef(towerlist, &tr);
}
