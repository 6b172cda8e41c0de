/*
 * Ends a living enemy whose hit box enters the road end and shows the new count.
 */
#include "world/road_end.h"

#include "combat/moster_script.h"
#include "engine/physics.h"
#include "engine/renderer.h"

void RoadEnd::OnTriggerEnter(Collider& other) {
  if (other.gameObject().tag != "Mosterdamage") return;
  GameObject* enemy = other.gameObject().parent();
  auto* moster = enemy ? enemy->GetComponent<MosterScript>() : nullptr;
  // An enemy already dead is neither ended again nor counted.
  if (!moster || moster->IsDead()) return;
  moster->MosterDeath();
  ++nownum;
  if (fleenum) fleenum->SetText("剩余：" + std::to_string(nownum));
}
