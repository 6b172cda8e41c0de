/*
 * Dresses tower tiles and enemies to match the state of their scripts, and plays the short effects
 * of a hit and a fall. Towers are polled: Refresh compares the tower with the values last shown
 * and calls Show on a difference. An enemy is dressed once in Start, and when it falls its
 * OnDestroy spawns a separate object, so the DeathFade on it can outlive the enemy and then
 * destroy itself. Both timed effects are coroutines started from OnEnable.
 */
#include "app/battlefield_view.h"

#include <map>

#include "combat/moster_script.h"
#include "combat/tower_script.h"
#include "data/people_data.h"
#include "engine/context.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/scene.h"

namespace {
constexpr float kFlashSeconds = 0.08f;
constexpr float kFadeSeconds = 0.4f;
// The fade moves in steps rather than every frame: 0.4 s over 8 steps is one change each 0.05 s.
constexpr int kFadeSteps = 8;
constexpr int32_t kBossHealth = 1000;     // a named leader of a band
constexpr int32_t kCaptainHealth = 600;  // a captain of a band
constexpr int32_t kFirstGeneral = 1000;  // enemy ids from here on are generals

// Looks draw their few random numbers from a stream of their own, so the way a battle looks never
// moves the battle's rolls.
struct CosmeticRandom {
  // The fixed seed makes a fresh instance give the same sequence of draws again.
  Random random{0x5eed5eed};
};

// Alpha is kept, so a dimmed sprite turns darker but not see-through.
Color Dimmed(Color c) { return {c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, c.a}; }

// Levels below 2, including 0, get one star; levels above 3 stay at three.
const char* LevelMark(int level) { return level >= 3 ? "★★★" : level == 2 ? "★★" : "★"; }

SpriteRenderer* SpriteOf(GameObject* object) { return object ? object->GetComponent<SpriteRenderer>() : nullptr; }

WorldText& AddText(GameObject& parent, const char* name, Vec3 at, Color color, float height) {
  GameObject& object = parent.scene().CreateObject(name, &parent);
  object.SetLocalPosition(at);
  auto& text = object.AddComponent<WorldText>();
  text.color = color;
  text.height = height;
  text.sortingLayer = look::kBarLayer;
  return text;
}
}  // namespace

namespace look {
Color Ink() { return Color::FromBytes(34, 26, 20); }
Color Paper() { return Color::FromBytes(246, 234, 206); }
Color Cinnabar() { return Color::FromBytes(196, 52, 36); }
Color Jade() { return Color::FromBytes(70, 170, 110); }
Color Gold() { return Color::FromBytes(232, 188, 72); }
Color Amber() { return Color::FromBytes(255, 150, 40); }
Color BarBack() { return Color::FromBytes(30, 22, 16, 220); }

std::string TilePath(const std::string& kind) { return "Texture/board/" + kind; }

// Id 999 gives "Texture/enemy/999", id 1000 gives "Texture/genericon/1000".
std::string EnemyToken(int32_t id) {
  // Generals who fight against the player wear their portrait; the bands have tokens of their own.
  return (id >= kFirstGeneral ? "Texture/genericon/" : "Texture/enemy/") + std::to_string(id);
}

Color TileColor(const std::string& kind) {
  static const std::map<std::string, Color> colours{
      {"road", Color::FromBytes(214, 188, 136)}, {"wall", Color::FromBytes(92, 84, 74)},
      {"build", Color::FromBytes(120, 150, 96)}, {"leader", Color::FromBytes(170, 130, 70)},
      {"start", Color::FromBytes(110, 150, 190)}, {"end", Color::FromBytes(176, 70, 56)}};
  // An unknown kind gets white, which as a tint leaves the picture's own colours alone.
  auto found = colours.find(kind);
  return found == colours.end() ? Color::White() : found->second;
}
}  // namespace look

void TowerLook::Awake() {
  GameObject& tile = gameObject();
  tower_ = tile.GetComponent<TowerScript>();
  ground_ = SpriteOf(tile.Find("deathbg"));
  GameObject* head = tile.Find("headicon");
  head_ = SpriteOf(head);
  // Without a portrait no texts are made; name_ and level_ stay null, and Refresh and Show test
  // them before use.
  if (!head) return;
  name_ = &AddText(*head, "namemark", {0, 0.2f, -0.2f}, look::Paper(), look::kSmallestText);
  name_->width = look::kTowerNameWidth;
  level_ = &AddText(*head, "levelmark", {0.28f, 0.2f, 0.3f}, look::Gold(), 0.18f);
}

void TowerLook::Refresh() {
  if (!tower_) return;
  // isdeath is not enough by itself: while nowpeopletower is 0 the tile is shown undimmed.
  const bool dead = tower_->isdeath && tower_->nowpeopletower != 0;
  // shownLook_ and shownLevel_ start at -1, so a tower with ordinary values is painted on its
  // first refresh. The name has no shown copy; it is compared with the text itself.
  if (tower_->tilelook != shownLook_ || dead != shownDead_ || tower_->GetLevel() != shownLevel_ ||
      (name_ && name_->text() != tower_->GetTowerName()))
    Show(dead);
}

void TowerLook::Show(bool dead) {
  // Ground and portrait tints depend on the look and on death, so a change of name or level leaves
  // the sprites untouched.
  if (tower_->tilelook != shownLook_ || dead != shownDead_) {
    shownLook_ = tower_->tilelook;
    shownDead_ = dead;
    if (ground_) {
      // Look 2 is the leader's ground; every other value falls back to the plain build tile.
      const char* kind = shownLook_ == 2 ? "leader" : "build";
      ground_->SetSprite(look::TilePath(kind));
      ground_->color = dead ? Dimmed(look::TileColor(kind)) : look::TileColor(kind);
      if (head_) head_->color = dead ? Dimmed(Color::White()) : Color::White();
    }
  }
  if (name_ && name_->text() != tower_->GetTowerName()) name_->SetText(tower_->GetTowerName());
  if (tower_->GetLevel() != shownLevel_) {
    // Remembered even when there is no level text, or Refresh would find a difference on every
    // frame.
    shownLevel_ = tower_->GetLevel();
    if (level_) level_->SetText(LevelMark(shownLevel_));
  }
}

void RefreshTowerLooks(const Scene& scene) {
  for (TowerLook* look : scene.FindObjectsOfType<TowerLook>()) look->Refresh();
}

void MosterLook::Start() {
  const auto* moster = gameObject().GetComponent<MosterScript>();
  SpriteRenderer* body = SpriteOf(gameObject().Find("body"));
  if (moster && body) {
    body->SetSprite(look::EnemyToken(moster->GetId()));
    const PeopleData& people = PeopleData::GetInstance();
    const int32_t id = moster->GetId();
    // Health is the first attribute of the id's people data. An unknown id or an empty attribute
    // list counts as 0 and so keeps the ordinary size.
    const int32_t health = people.HasPeople(id) && !people.GetPeopleAttr(id).empty() ? people.GetPeopleAttr(id)[0] : 0;
    // Both limits are inclusive: 599 stays at 1.0, 600 gives 1.15 and 1000 gives 1.35.
    const float size = health >= kBossHealth ? 1.35f : health >= kCaptainHealth ? 1.15f : 1.0f;
    body->size = {body->size.x * size, body->size.y * size};
  }
  SetEnabled(false);  // nothing more to follow each frame
}

void MosterLook::OnDestroy() {
  const auto* moster = gameObject().GetComponent<MosterScript>();
  const GameObject* grounds = gameObject().parent();
  // Only a fall in battle leaves a trace, not a battlefield being cleared.
  if (!moster || !moster->IsDead() || !grounds || grounds->IsDestroyed()) return;
  const SpriteRenderer* body = SpriteOf(gameObject().Find("body"));
  if (!body) return;
  const Vec3 at = gameObject().position();
  // The ghost copies the body's look while the body still exists. DeathFade is added last, because
  // Fade looks up the SpriteRenderer and takes its colour as the starting point.
  scene().Spawn(
      [&](GameObject& ghost) {
        ghost.SetLocalPosition(at);
        auto& sprite = ghost.AddComponent<SpriteRenderer>();
        sprite.SetSprite(body->sprite());
        sprite.color = body->color;
        sprite.size = body->size;
        sprite.shape = body->shape;
        sprite.sortingLayer = body->sortingLayer;
        ghost.AddComponent<DeathFade>();
      },
      nullptr, "fallen");
}

void HitFlash::OnEnable() {
  // OnEnable runs again when the unit comes back into sight; the flag keeps that from flashing it
  // a second time.
  if (flashed_) return;
  flashed_ = true;
  GameObject* unit = gameObject().parent();
  if (!unit) return;
  // An enemy's picture is its body, a tower's its portrait; no unit has both. One walk finds
  // either: a tower carries its popups as later children, and looking for a body it lacks
  // walked all of them on every hit.
  SpriteRenderer* target = nullptr;
  for (auto& child : unit->children()) {
    if (child->name == "body" || child->name == "headicon") {
      target = SpriteOf(child.get());
      break;
    }
  }
  if (target && target->gameObject().activeInHierarchy()) StartCoroutine(Flash(target));
}

void HitFlash::OnDisable() {
  // activeSelf is false when the number itself was switched off. When just a parent was hidden it
  // stays true, and the flag is kept.
  if (!gameObject().activeSelf()) flashed_ = false;
}

Routine HitFlash::Flash(SpriteRenderer* target) {
  // The unit may be destroyed during the wait, so the sprite is held by a Ref and tested again
  // before the glow is taken off.
  Ref<SpriteRenderer> held = RefOf(target);
  // This reference serves only up to the wait; afterwards the material is fetched anew through the
  // tested Ref.
  Material& m = held->materials().front();
  m.EnableKeyword(Material::kEmissionKeyword);
  m.SetColor(Material::kEmissionColor, Color{0.7f, 0.7f, 0.7f, 1});
  co_await WaitSeconds(kFlashSeconds);
  if (held) held->materials().front().DisableKeyword(Material::kEmissionKeyword);
}

void DeathFade::OnEnable() { StartCoroutine(Fade()); }

Routine DeathFade::Fade() {
  Random& random = Context::Current().Instance<CosmeticRandom>().random;
  // The sideways drift in hundredths of a unit: a draw of 5 moves the token 0.05 in all, a
  // negative one the other way.
  const float drift = random.Range(-10, 11) / 100.0f;
  auto* sprite = gameObject().GetComponent<SpriteRenderer>();
  const Color start = sprite->color;
  for (int i = 1; i <= kFadeSteps; ++i) {
    const float t = static_cast<float>(i) / kFadeSteps;
    // Alpha is worked out from the starting colour, not the present one, so it falls evenly: at
    // step 4 of 8 it is half, at step 8 zero. The scale at step 4 is 1.15.
    sprite->color = {start.r, start.g, start.b, start.a * (1 - t)};
    const float grow = 1 + 0.3f * t;
    gameObject().SetLocalScale({grow, grow, grow});
    // Position, unlike colour and scale, is moved by a share per step; the eight shares add up to
    // the whole drift and 0.2 along z.
    gameObject().SetLocalPosition(gameObject().localPosition() + Vec3{drift / kFadeSteps, 0, 0.2f / kFadeSteps});
    co_await WaitSeconds(kFadeSeconds / kFadeSteps);
  }
  scene().Destroy(gameObject());
}
