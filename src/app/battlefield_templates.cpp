#include "app/battlefield_templates.h"

#include "app/battlefield_view.h"
#include "combat/moster_script.h"
#include "combat/sha_script.h"
#include "combat/tower_script.h"
#include "combat/tower_skill.h"
#include "engine/physics.h"
#include "engine/renderer.h"
#include "screens/visual_effects.h"
#include "world/road_end.h"

namespace {
// Taps pick enemies through the Default layer (0); every other volume sits on a layer of its own
// kind, and only the kinds the game reacts to meet (ConfigureBattlefieldContacts).
constexpr int kEnemyHitLayer = 8;
constexpr int kTowerHitLayer = 9;
constexpr int kEnemyRangeLayer = 10;
constexpr int kTowerRangeLayer = 11;
constexpr int kRoadEndLayer = 12;
constexpr int kShotLayer = 13;

// Screen positions on the board: +z is toward the top of the screen (row 0).
constexpr float kTileSide = 0.96f;  // a hair of the ground shows between tiles

GameObject& Child(GameObject& parent, const char* name, bool shown = true) {
  GameObject& child = parent.scene().CreateObject(name, &parent);
  child.SetActive(shown);
  return child;
}

SpriteRenderer& Sprite(GameObject& object, std::string_view path, Color color, Vec2 size, int layer,
                       SpriteFacing facing = SpriteFacing::Camera, SpriteShape shape = SpriteShape::Box) {
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.SetSprite(path);
  sprite.color = color;
  sprite.size = size;
  sprite.sortingLayer = layer;
  sprite.facing = facing;
  sprite.shape = shape;
  return sprite;
}

WorldText& Text(GameObject& object, const std::string& text, Color color, float height, int layer) {
  auto& label = object.AddComponent<WorldText>();
  label.SetText(text);
  label.color = color;
  label.height = height;
  label.sortingLayer = layer;
  return label;
}

// A soft pulse on a marker, so a chosen tile or a ready skill catches the eye.
void Glint(GameObject& object, Color color, float rate) {
  auto& glint = object.AddComponent<Tavrin_Glinting>();
  glint.color = color;
  glint.minBrightness = 0;
  glint.maxBrightness = 0.45f;
  glint.rate = rate;
  glint._autoStart = true;
}

Collider& HitBox(GameObject& unit, const char* tag, int layer) {
  GameObject& box = Child(unit, "hitbox");
  box.tag = tag;
  box.SetLayer(layer);
  auto& collider = box.AddComponent<Collider>();
  collider.SetBox(kUnitHitBoxHalf);
  collider.SetTrigger(true);
  return collider;
}

Collider& RangeVolume(GameObject& unit, int layer) {
  unit.SetLayer(layer);
  auto& range = unit.AddComponent<Collider>();
  range.SetCircle(0);
  range.SetTrigger(true);
  return range;
}

constexpr Vec2 kCardSize{0.36f, 0.5f};

// A small playing card of the three actions: its picture on "pic", which the card routines fade.
GameObject& Card(GameObject& root, const char* picture, float scale, int layer) {
  GameObject& pic = Child(root, "pic");
  pic.SetLocalScale({scale, scale, scale});
  Sprite(pic, picture, Color::White(), kCardSize, layer);
  return pic;
}

// A kill in flight: the 杀 card with a small trigger box that finds the target's hit box. The
// card is drawn by the kill itself, at the size of a card of scale 0.6: thousands fly at once,
// and a child object each would double what spawning and removing them costs.
Template KillProjectile() {
  return [](GameObject& sha) {
    sha.tag = "sha";
    sha.SetLayer(kShotLayer);
    sha.AddComponent<ShaScript>();
    auto& box = sha.AddComponent<Collider>();
    box.SetBox({0.1f, 0.1f, 0.1f});
    box.SetTrigger(true);
    constexpr float kCardScale = 0.6f;
    Sprite(sha, "Texture/card/sha", Color::White(), {kCardSize.x * kCardScale, kCardSize.y * kCardScale},
           look::kFlightLayer);
  };
}

Template DodgeCard() {
  return [](GameObject& card) { Card(card, "Texture/card/shan", 1, look::kPopupLayer); };
}

Template PeachCard() {
  return [](GameObject& card) { Card(card, "Texture/card/tao", 1, look::kPopupLayer); };
}

// Four digit sprites left to right, and a text for numbers too long for them. The popup also
// flashes the unit it lands on.
Template DamageNumber() {
  return [](GameObject& popup) {
    popup.AddComponent<HitFlash>();
    const char* slots[4] = {"0", "1", "2", "3"};
    for (int i = 0; i < 4; ++i) {
      GameObject& digit = Child(popup, slots[i], false);
      digit.SetLocalPosition({-0.225f + 0.15f * static_cast<float>(i), 0, 0.3f});
      Sprite(digit, "", Color::White(), {0.18f, 0.27f}, look::kPopupLayer, SpriteFacing::Camera, SpriteShape::None);
    }
    GameObject& num = Child(popup, "num", false);
    num.SetLocalPosition({0, 0, 0.3f});
    Text(num, "", Color::White(), look::kSmallestText, look::kPopupLayer);
  };
}

Template TextPopup() {
  return [](GameObject& popup) {
    GameObject& num = Child(popup, "num");
    num.SetLocalPosition({0, 0, 0.45f});
    Text(num, "", look::Amber(), 0.3f, look::kPopupLayer);
  };
}

void SetUnitTemplates(CombatUnit& unit) {
  unit.outcard[0] = KillProjectile();
  unit.outcard[1] = DodgeCard();
  unit.outcard[2] = PeachCard();
  unit.outcard[3] = DamageNumber();
  unit.outcard[4] = TextPopup();
}

// A bar standing over a unit: a dark back and a fill growing from its left end, whose x scale the
// game sets to the fraction shown.
GameObject& Bar(GameObject& unit, const char* name, const char* fillName, Vec3 at, Color fill, bool shown) {
  GameObject& bar = Child(unit, name, shown);
  bar.SetLocalPosition(at);
  Sprite(bar, "", look::BarBack(), {0.8f, 0.09f}, look::kBarLayer);
  GameObject& fillObject = Child(bar, fillName);
  fillObject.SetLocalPosition({-0.38f, 0, 0});
  auto& sprite = Sprite(fillObject, "", fill, {0.76f, 0.06f}, look::kBarLayer);
  sprite.anchor = {0, 0.5f};
  sprite.sortingOrder = 1;
  return bar;
}

// The skill's charge bar along the tile's lower edge and the ready ring round the portrait.
void SkillDisplays(TowerSkill& skill) {
  GameObject& tile = skill.gameObject();
  GameObject& bar = Bar(tile, "jinduinter", "jindunum", {0, 0.05f, -0.4f}, look::Gold(), false);
  GameObject& fill = *bar.Find("jindunum");
  fill.SetLocalScale({0, 1, 1});
  GameObject& ready = Child(tile, "effectinter", false);
  Sprite(ready, "", look::Gold(), {0.92f, 0.92f}, look::kMarkLayer, SpriteFacing::Camera, SpriteShape::Ring);
  Glint(ready, look::Gold(), 2);
  skill.jinduinter = bar.ref();
  skill.jindunum = fill.ref();
  skill.effectinter = ready.ref();
}

// The range of a unit: a faint disc with a firm rim, one battlefield unit across at scale 1 per
// radius unit.
GameObject& RangeShow(GameObject& unit, Color color) {
  GameObject& range = Child(unit, "rangshow", false);
  Sprite(range, "", {color.r, color.g, color.b, 0.16f}, {2, 2}, look::kMarkLayer, SpriteFacing::Ground,
         SpriteShape::Disc);
  GameObject& rim = Child(range, "rim");
  Sprite(rim, "", {color.r, color.g, color.b, 0.8f}, {2, 2}, look::kMarkLayer, SpriteFacing::Ground,
         SpriteShape::Ring)
      .sortingOrder = 1;
  return range;
}

GameObject& ChooseMarker(GameObject& unit, SpriteShape shape) {
  GameObject& marker = Child(unit, "ischooseinter", false);
  Sprite(marker, "", look::Gold(), {1, 1}, look::kMarkLayer, SpriteFacing::Ground, shape);
  Glint(marker, look::Gold(), 1.5f);
  return marker;
}

Template Ground(const char* tag, const char* kind) {
  return [tag, kind](GameObject& tile) {
    tile.tag = tag;
    Sprite(tile, look::TilePath(kind), look::TileColor(kind), {kTileSide, kTileSide}, look::kGroundLayer,
           SpriteFacing::Ground);
  };
}
}  // namespace

Template RoadTile() { return Ground("road", "road"); }
Template RoadStartTile() { return Ground("roadstart", "start"); }
Template WallTile() { return Ground("wall", "wall"); }

Template RouteMark(bool drawn) {
  return [drawn](GameObject& mark) {
    const float side = drawn ? 0.34f : 0.22f;
    Sprite(mark, "", drawn ? look::Cinnabar() : look::Amber(), {side, side}, look::kMarkLayer, SpriteFacing::Ground,
           SpriteShape::Disc);
  };
}

Template RoadEndTile() {
  return [](GameObject& tile) {
    Ground("roadend", "end")(tile);
    tile.SetLayer(kRoadEndLayer);
    auto& end = tile.AddComponent<RoadEnd>();
    auto& volume = tile.AddComponent<Collider>();
    volume.SetBox({0.5f, 0.5f, 0.5f});
    volume.SetTrigger(true);
    volume.SetStatic(true);
    GameObject& count = Child(tile, "fleenum");
    count.SetLocalPosition({0, 1, 0});
    end.fleenum = RefOf(&Text(count, "", look::Paper(), 0.3f, look::kBarLayer));
  };
}

Template BuildTile() {
  return [](GameObject& tile) {
    tile.tag = "buildpoint";
    auto& tower = tile.AddComponent<TowerScript>();
    // Tiles never move: their volumes are filed once, and units are looked up among them.
    RangeVolume(tile, kTowerRangeLayer).SetStatic(true);
    HitBox(tile, "Towerdamage", kTowerHitLayer).SetStatic(true);
    GameObject& bg = Child(tile, "deathbg");
    Sprite(bg, look::TilePath("build"), look::TileColor("build"), {kTileSide, kTileSide}, look::kGroundLayer,
           SpriteFacing::Ground);
    tower.ischooseinter = ChooseMarker(tile, SpriteShape::Ring).ref();
    GameObject& death = Child(tile, "deathmessage", false);
    death.SetLocalPosition({0, 0.2f, 0});
    Text(death, "阵亡", look::Paper(), look::kSmallestText, look::kBarLayer);
    tower.deathmessage = death.ref();
    tower.hpinter = Bar(tile, "hpinter", "hpshow", {0, 0.05f, 0.42f}, look::Jade(), false).ref();
    tower.hpshow = tower.hpinter->Find("hpshow")->ref();
    tower.rangshow = RangeShow(tile, look::Jade()).ref();
    GameObject& plate = Child(tile, "towername");
    tower.towernameinter = RefOf(&Sprite(plate, "", Color::White(), {0.8f, 0.3f}, look::kUnitLayer,
                                         SpriteFacing::Camera, SpriteShape::None));
    GameObject& head = Child(tile, "headicon", false);
    tower.headicon = RefOf(&Sprite(head, "", Color::White(), {0.78f, 0.78f}, look::kUnitLayer,
                                   SpriteFacing::Camera, SpriteShape::Disc));
    tower.headicon->sortingOrder = 1;
    Sprite(Child(head, "towerbase"), "Texture/board/towerbase", Color::White(), {0.96f, 0.96f}, look::kUnitLayer,
           SpriteFacing::Ground, SpriteShape::Disc);
    GameObject& leader = Child(tile, "leadertitle", false);
    leader.SetLocalPosition({-0.3f, 0.1f, 0.3f});
    Sprite(leader, "", look::Cinnabar(), {0.4f, 0.4f}, look::kBarLayer, SpriteFacing::Camera, SpriteShape::Disc);
    Text(Child(leader, "seal"), "帅", look::Paper(), look::kSmallestText, look::kBarLayer).sortingOrder = 1;
    tower.leadertitle = leader.ref();
    SetUnitTemplates(tower);
    SkillDisplays(tile.AddComponent<TowerSkill>());
    tile.AddComponent<TowerLook>();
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
    Sprite(body, "", look::Cinnabar(), {0.62f, 0.62f}, look::kUnitLayer, SpriteFacing::Camera, SpriteShape::Disc);
    GameObject& click = Child(body, "click");
    click.tag = "mosterclick";
    click.AddComponent<Collider>().SetBox({0.4f, 0.6f, 0.4f});
    GameObject& name = Child(enemy, "nameshow");
    name.SetLocalPosition({0, 0.2f, 0.58f});
    moster.nameshow = RefOf(&Text(name, "", look::Paper(), look::kSmallestText, look::kBarLayer));
    moster.nameshow->width = look::kEnemyNameWidth;
    GameObject& hp = Bar(enemy, "hpbar", "hpshow", {0, 0.1f, 0.36f}, look::Cinnabar(), true);
    moster.hpshow = hp.Find("hpshow")->ref();
    moster.rangshow = RangeShow(enemy, look::Cinnabar()).ref();
    moster.ischooseinter = ChooseMarker(enemy, SpriteShape::Ring).ref();
    SetUnitTemplates(moster);
    enemy.AddComponent<MosterLook>();
  };
}

Template CoverageCell() {
  return [](GameObject& cell) {
    Sprite(cell, "", Color::Clear(), {kTileSide, kTileSide}, look::kMarkLayer, SpriteFacing::Ground);
    // Under the units, so a fight stays readable through the map.
    GameObject& dps = Child(cell, "dps");
    dps.SetLocalPosition({0, 0.1f, 0});
    Text(dps, "", look::Paper(), 0.3f, look::kMarkLayer).sortingOrder = 1;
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
