#include "app/battlefield_templates.h"

#include "combat/moster_script.h"
#include "combat/tower_script.h"
#include "engine/physics.h"
#include "engine/ui_elements.h"
#include "world/road_end.h"

namespace {
// Half the side of a unit's hit box: well inside its tile, so neighbours never touch.
constexpr float kHitBoxHalf = 0.3f;

GameObject& Child(GameObject& parent, const char* name, bool shown = true) {
  GameObject& child = parent.scene().CreateObject(name, &parent);
  child.SetActive(shown);
  return child;
}

Collider& HitBox(GameObject& unit, const char* tag) {
  GameObject& box = Child(unit, "hitbox");
  box.tag = tag;
  auto& collider = box.AddComponent<Collider>();
  collider.SetBox({kHitBoxHalf, 0.5f, kHitBoxHalf});
  collider.isTrigger = true;
  return collider;
}

Collider& RangeVolume(GameObject& unit) {
  auto& range = unit.AddComponent<Collider>();
  range.SetCircle(0);
  range.isTrigger = true;
  return range;
}

Template Plain(const char* tag) {
  return [tag](GameObject& tile) { tile.tag = tag; };
}
}  // namespace

Template RoadTile() { return Plain("road"); }
Template RoadStartTile() { return Plain("roadstart"); }
Template WallTile() { return Plain("wall"); }

Template RoadEndTile() {
  return [](GameObject& tile) {
    tile.tag = "roadend";
    auto& end = tile.AddComponent<RoadEnd>();
    auto& volume = tile.AddComponent<Collider>();
    volume.SetBox({0.5f, 0.5f, 0.5f});
    volume.isTrigger = true;
    GameObject& count = Child(tile, "fleenum");
    count.localPosition = {0, 1, 0};
    end.fleenum = RefOf(&count.AddComponent<Label>());
  };
}

Template BuildTile() {
  return [](GameObject& tile) {
    tile.tag = "buildpoint";
    auto& tower = tile.AddComponent<TowerScript>();
    RangeVolume(tile);
    HitBox(tile, "Towerdamage");
    tower.ischooseinter = Child(tile, "ischooseinter", false).ref();
    tower.deathmessage = Child(tile, "deathmessage", false).ref();
    GameObject& hp = Child(tile, "hpinter", false);
    tower.hpinter = hp.ref();
    tower.hpshow = Child(hp, "hpshow").ref();
    tower.rangshow = Child(tile, "rangshow", false).ref();
    tower.towernameinter = RefOf(&Child(tile, "towername").AddComponent<Image>());
    tower.leadertitle = Child(tile, "leadertitle", false).ref();
    tower.headicon = RefOf(&Child(tile, "headicon", false).AddComponent<Image>());
  };
}

Template EnemyUnit() {
  return [](GameObject& enemy) {
    enemy.tag = "moster";
    auto& moster = enemy.AddComponent<MosterScript>();
    RangeVolume(enemy);
    HitBox(enemy, "Mosterdamage");
    // Taps find the enemy through a pick target two levels below it.
    GameObject& body = Child(enemy, "body");
    GameObject& click = Child(body, "click");
    click.tag = "mosterclick";
    click.AddComponent<Collider>().SetBox({0.4f, 0.6f, 0.4f});
    GameObject& name = Child(enemy, "nameshow");
    name.localPosition = {0, 1.2f, 0};
    moster.nameshow = RefOf(&name.AddComponent<Label>());
    GameObject& hp = Child(enemy, "hpbar");
    moster.hpshow = Child(hp, "hpshow").ref();
    moster.rangshow = Child(enemy, "rangshow", false).ref();
    moster.ischooseinter = Child(enemy, "ischooseinter", false).ref();
  };
}
