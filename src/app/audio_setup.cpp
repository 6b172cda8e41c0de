/*
 * Builds the sound player from one table, then ties interface events to it through the canvas.
 * BuildAudioManager walks kSources, giving each row a child object with its own source and storing
 * that source in the manager's matching field. AddInterfaceSounds plays nothing itself: it
 * installs a press handler and a component on the victory screen, and both pass a sound name to
 * Playbtn.
 */
#include "app/audio_setup.h"

#include <string>

#include "combat/damage_data.h"
#include "engine/context.h"
#include "engine/scene.h"
#include "engine/ui_elements.h"
#include "engine/ui_events.h"
#include "progress/player_data.h"
#include "screens/canvas_ui.h"
#include "services/audio_manager.h"

namespace {

struct SourceSetup {
  // A pointer to member, so one loop can fill a different AudioManager field for each row.
  Ref<AudioSource> AudioManager::*field;
  const char* object;
  const char* file;
  float volume;
  bool loop;
};

// The mix: music under everything, combat sounds (heard many at a time) below the interface.
constexpr SourceSetup kSources[] = {
    {&AudioManager::backgroundMusic, "backgroundMusic", "Sound/background.ogg", 0.55f, true},
    {&AudioManager::touchSound, "touchSound", "Sound/touch.ogg", 0.8f, false},
    {&AudioManager::startSound, "startSound", "Sound/start.ogg", 0.9f, false},
    {&AudioManager::victorySound, "victorySound", "Sound/victory.ogg", 0.9f, false},
    {&AudioManager::levelupSound, "levelupSound", "Sound/levelup.ogg", 0.85f, false},
    {&AudioManager::hitSound, "hitSound", "Sound/hit.ogg", 0.45f, false},
    {&AudioManager::shaSound, "shaSound", "Sound/sha.ogg", 0.4f, false},
    {&AudioManager::shahSound, "shahSound", "Sound/shah.ogg", 0.4f, false},
    {&AudioManager::deathSound, "deathSound", "Sound/death.ogg", 0.9f, false},
};

// Sounds a name through the canvas each time its object is shown.
class SoundOnShow : public Behaviour {
 public:
  SoundOnShow() : Behaviour(FrameUpdates::No) {}
  Ref<CanvasUi> canvas;
  std::string sound;

 protected:
  // AddInterfaceSounds sets the canvas only after AddComponent, so an OnEnable that runs during
  // the add finds no canvas and plays nothing.
  void OnEnable() override {
    if (canvas) canvas->Playbtn(sound);
  }
};

}  // namespace

AudioManager& BuildAudioManager(Scene& scene) {
  Context& context = Context::Current();
  GameObject& root = scene.CreateObject("AudioManager");
  auto& manager = root.AddComponent<AudioManager>();
  // The switch as the player left it; the units' kill and hit sounds play through this manager.
  manager.soundIsOn = PlayerData::GetInstance().GetSetting(0) != 1;
  DamageData::GetInstance().audiosp = RefOf(&manager);
  std::string missing;
  for (const SourceSetup& setup : kSources) {
    auto& source = scene.CreateObject(setup.object, &root).AddComponent<AudioSource>();
    source.clip = LoadClip(context.audio(), context.data(), setup.file);
    source.volume = setup.volume;
    source.loop = setup.loop;
    manager.*setup.field = RefOf(&source);
    // The source stays in its field even without a clip. Names are joined as they turn up, so two
    // gaps read "Sound/hit.ogg, Sound/sha.ogg" in the single warning.
    if (!source.clip) missing += (missing.empty() ? "" : ", ") + std::string(setup.file);
  }
  if (!missing.empty()) context.log().Warning("sounds missing from the data folder, left silent: " + missing);
  return manager;
}

void AddInterfaceSounds(Scene& scene, CanvasUi& canvas, GameObject& start, GameObject& victory) {
  // The handler is kept after this call returns, so it holds Refs and tests the canvas before
  // using it. The start button is recognised by object identity, not by name.
  UiEvents::Of(scene).onButtonPressed = [ui = RefOf(&canvas), start = start.ref()](Button& button) {
    if (ui) ui->Playbtn(&button.gameObject() == start.get() ? "startSound" : "touch");
  };
  auto& shown = victory.AddComponent<SoundOnShow>();
  shown.canvas = RefOf(&canvas);
  shown.sound = "victory";
}
