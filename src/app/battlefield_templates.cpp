#include "app/battlefield_templates.h"

#include "combat/moster_script.h"
#include "combat/sha_script.h"
#include "combat/tower_script.h"
#include "engine/physics.h"
#include "engine/ui_elements.h"
#include "progress/tower_skill.h"
#include "world/road_end.h"

namespace {
// Half the side of a unit's hit box: well inside its tile, so neighbours never touch.
constexpr float kHitBoxHalf = 0.3f;
// Taps pick enemies through the Default layer (0); every other volume sits on a layer of its own
// kind, and only the kinds the game reacts to meet (ConfigureBattlefieldContacts).
constexpr int kEnemyHitLayer = 8;
constexpr int kTowerHitLayer = 9;
constexpr int kEnemyRangeLayer = 10;
constexpr int kTowerRangeLayer = 11;
constexpr int kRoadEndLayer = 12;
constexpr int kShotLayer = 13;

GameObject& Child(GameObject& parent, const char* name, bool shown = true) {
  GameObject& child = parent.scene().CreateObject(name, &parent);
  child.SetActive(shown);
  return child;
}

Collider& HitBox(GameObject& unit, const char* tag, int layer) {
  GameObject& box = Child(unit, "hitbox");
  box.tag = tag;
  box.layer = layer;
  auto& collider = box.AddComponent<Collider>();
  collider.SetBox({kHitBoxHalf, 0.5f, kHitBoxHalf});
  collider.isTrigger = true;
  return collider;
}

Collider& RangeVolume(GameObject& unit, int layer) {
  unit.layer = layer;
  auto& range = unit.AddComponent<Collider>();
  range.SetCircle(0);
  range.isTrigger = true;
  return range;
}

// A small playing card of the three actions: a white face ("pic", which the card routines fade)
// with its character on it.
GameObject& Card(GameObject& root, const char* character, Color ink) {
  GameObject& pic = Child(root, "pic");
  pic.localScale = {0.3f, 0.4f, 0.3f};
  pic.AddComponent<Image>();
  GameObject& face = Child(pic, "face");
  auto& label = face.AddComponent<Label>();
  label.SetText(character);
  label.color = ink;
  return pic;
}

Color Red() { return Color::FromBytes(200, 30, 30); }

// A kill in flight: the 杀 card with a small trigger box that finds the target's hit box.
Template KillProjectile() {
  return [](GameObject& sha) {
    sha.tag = "sha";
    sha.layer = kShotLayer;
    sha.AddComponent<ShaScript>();
    auto& box = sha.AddComponent<Collider>();
    box.SetBox({0.1f, 0.1f, 0.1f});
    box.isTrigger = true;
    Card(sha, "杀", Red()).localScale = {0.15f, 0.2f, 0.15f};
  };
}

Template DodgeCard() {
  return [](GameObject& card) { Card(card, "闪", Color::Black()); };
}

Template PeachCard() {
  return [](GameObject& card) { Card(card, "桃", Red()); };
}

// Four digit sprites left to right, and a text for numbers too long for them.
Template DamageNumber() {
  return [](GameObject& popup) {
    const char* slots[4] = {"0", "1", "2", "3"};
    for (int i = 0; i < 4; ++i) {
      GameObject& digit = Child(popup, slots[i], false);
      digit.localPosition = {-0.15f + 0.1f * static_cast<float>(i), 0, 0};
      digit.localScale = {0.1f, 0.15f, 0.1f};
      digit.AddComponent<Image>();
    }
    Child(popup, "num", false).AddComponent<Label>();
  };
}

Template TextPopup() {
  return [](GameObject& popup) { Child(popup, "num").AddComponent<Label>().color = Color::FromBytes(255, 120, 0); };
}

void SetUnitTemplates(CombatUnit& unit) {
  unit.outcard[0] = KillProjectile();
  unit.outcard[1] = DodgeCard();
  unit.outcard[2] = PeachCard();
  unit.outcard[3] = DamageNumber();
  unit.outcard[4] = TextPopup();
}

// The skill's charge bar along the tile's lower edge, its fill growing from the left, and the
// ready marker over the portrait.
void SkillDisplays(TowerSkill& skill) {
  GameObject& tile = skill.gameObject();
  GameObject& bar = Child(tile, "jinduinter", false);
  bar.localPosition = {0, 0.05f, 0.4f};
  bar.AddComponent<Image>().color = Color::FromBytes(40, 40, 40);
  GameObject& fill = Child(bar, "jindunum");
  fill.AddComponent<Image>().color = Color::FromBytes(250, 200, 40);
  fill.localScale = {0, 1, 1};
  GameObject& ready = Child(tile, "effectinter", false);
  ready.localPosition = {0, 0.1f, 0};
  ready.AddComponent<Image>().color = Color::FromBytes(255, 220, 60, 160);
  skill.jinduinter = bar.ref();
  skill.jindunum = fill.ref();
  skill.effectinter = ready.ref();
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
    tile.layer = kRoadEndLayer;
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
    RangeVolume(tile, kTowerRangeLayer);
    HitBox(tile, "Towerdamage", kTowerHitLayer);
    tower.ischooseinter = Child(tile, "ischooseinter", false).ref();
    tower.deathmessage = Child(tile, "deathmessage", false).ref();
    GameObject& hp = Child(tile, "hpinter", false);
    tower.hpinter = hp.ref();
    tower.hpshow = Child(hp, "hpshow").ref();
    tower.rangshow = Child(tile, "rangshow", false).ref();
    tower.towernameinter = RefOf(&Child(tile, "towername").AddComponent<Image>());
    tower.leadertitle = Child(tile, "leadertitle", false).ref();
    tower.headicon = RefOf(&Child(tile, "headicon", false).AddComponent<Image>());
    SetUnitTemplates(tower);
    SkillDisplays(tile.AddComponent<TowerSkill>());
  };
}

Template EnemyUnit() {
  return [](GameObject& enemy) {
    enemy.tag = "moster";
    auto& moster = enemy.AddComponent<MosterScript>();
    RangeVolume(enemy, kEnemyRangeLayer);
    HitBox(enemy, "Mosterdamage", kEnemyHitLayer);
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
    SetUnitTemplates(moster);
  };
}

void ConfigureBattlefieldContacts(TriggerWorld& world) {
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) world.SetLayerCollision(a, b, false);
  world.SetLayerCollision(kEnemyRangeLayer, kTowerHitLayer, true);  // enemies find towers to attack
  world.SetLayerCollision(kTowerRangeLayer, kEnemyHitLayer, true);  // towers find enemies
  world.SetLayerCollision(kRoadEndLayer, kEnemyHitLayer, true);     // escapes
  world.SetLayerCollision(kShotLayer, kEnemyHitLayer, true);        // kills landing
  world.SetLayerCollision(kShotLayer, kTowerHitLayer, true);
}
