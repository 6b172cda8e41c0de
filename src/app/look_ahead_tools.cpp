/*
 * Puts the preview and the forecast on the battle screen and opens them to players, scripts and
 * the dump. BuildLookAheadTools creates both panels, stores them in the GameScene and adds their
 * buttons; the operations and the dump then reach them through it. A LookAheadButtons component on
 * the battle object decides each frame which button can be pressed, and scripts refresh it before
 * they use a button. A forecast takes the same path from the button and from a script, but they
 * differ in where a failure goes.
 */
#include "app/look_ahead_tools.h"

#include <stdexcept>
#include <string>

#include "app/battlefield_templates.h"
#include "app/battlefield_view.h"
#include "app/button_press.h"
#include "app/game_scene.h"
#include "app/round_forecast.h"
#include "app/script_args.h"
#include "app/script_runner.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui_elements.h"
#include "screens/forecast_panel.h"
#include "screens/player_tools.h"
#include "screens/round_preview.h"
#include "world/creat_moster.h"

using nlohmann::json;

namespace {

// Stands in when the frame time is zero or less, so a forecast still has a step that moves its
// copies forward.
constexpr float kDefaultStep = 1.0f / 60.0f;

// A forecast steps the copies as the game steps itself.
float GameStep(const GameScene& game) {
  const float dt = game.scene.time().deltaTime;
  return dt > 0 ? dt : kDefaultStep;
}

// Lets the errors of ForecastRound through: the button's handler logs them, the script operation
// passes them on.
void Forecast(GameScene& game) {
  const RoundForecast f = ForecastRound(game, GameStep(game));
  game.forecast->Show(Summarise(f.round, f.runs, f.seconds));
}

// Keeps each button pressable exactly when its tool has something to show.
class LookAheadButtons : public Behaviour {
 public:
  GameScene* game = nullptr;
  Ref<Button> preview, forecast;

  // An open preview keeps its button pressable even when nothing is available any more, so that it
  // can still be closed. ForecastRefusal gives null when a forecast can be made.
  void Refresh() {
    if (preview) preview->interactable = game->preview->IsOpen() || game->preview->Available();
    if (forecast) forecast->interactable = ForecastRefusal(*game) == nullptr;
  }

 protected:
  void Update() override { Refresh(); }
};

// A script's press of a tool's button sees the board as it is now, not as the last frame left it.
GameObject* RefreshedButton(GameScene& game, Ref<Button> LookAheadButtons::*button) {
  // Null comes back both when the scene has no such component and when the button's reference is
  // empty.
  auto* buttons = game.scene.FindObjectOfType<LookAheadButtons>();
  if (!buttons || !(buttons->*button)) return nullptr;
  buttons->Refresh();
  return &(buttons->*button)->gameObject();
}

json SpreadState(const Spread& s) { return {{"min", s.min}, {"median", s.median}, {"max", s.max}}; }

}  // namespace

void BuildLookAheadTools(GameScene& game, GameObject& battle) {
  RoundPreview& preview = BuildRoundPreview(battle, *game.waves);
  preview.routemark = RouteMark(true);
  preview.candidatemark = RouteMark(false);
  preview.tokenpath = look::EnemyToken;
  game.preview = &preview;
  game.forecast = &BuildForecastPanel(battle, *game.waves->fightbtn);
  GameObject& previewbtn = game.tools->AddTool("previewbtn", "预览", [&game] { game.preview->Toggle(); });
  GameObject& forecastbtn = game.tools->AddTool("forecastbtn", "预测", [&game] {
    // A failed forecast from a button press ends as a warning in the log and the game goes on.
    try {
      Forecast(game);
    } catch (const std::runtime_error& e) {
      Context::Current().log().Warning(std::string("the forecast failed: ") + e.what());
    }
  });
  auto& buttons = battle.AddComponent<LookAheadButtons>();
  // Refresh uses this pointer without a check, so it must be set before the first Update or
  // scripted press.
  buttons.game = &game;
  buttons.preview = RefOf(previewbtn.GetComponent<Button>());
  buttons.forecast = RefOf(forecastbtn.GetComponent<Button>());
}

void RegisterLookAheadOperations(ScriptRunner& runner, GameScene& game) {
  runner.AddOperation("RoundPreview.Toggle", [&game](const ScriptArgs& a) {
    NoArgs(a);
    PressControl(RefreshedButton(game, &LookAheadButtons::preview), "the preview button");
  });
  // Called, not pressed: a copy that fails says why to the script instead of only to the log.
  runner.AddOperation("RoundForecast.Run", [&game](const ScriptArgs& a) {
    NoArgs(a);
    GameObject* button = RefreshedButton(game, &LookAheadButtons::forecast);
    // The refusal is tested before the button's visibility, so the script hears the game's reason
    // first if both apply.
    if (const char* refusal = ForecastRefusal(game))
      throw std::runtime_error(std::string("nothing to forecast: ") + refusal);
    if (!button || !button->activeInHierarchy()) throw std::runtime_error("the forecast button is not shown");
    Forecast(game);
  });
}

void AddLookAheadState(json& state, const GameScene& game) {
  // A closed preview leaves the key out altogether, while a forecast stays in the dump after its
  // panel closes, with "open" false.
  if (game.preview->IsOpen()) {
    const ComingRound& c = game.preview->shown();
    json kinds = json::array();
    for (const auto& k : c.kinds)
      kinds.push_back({{"id", k.id}, {"name", k.name}, {"count", k.count}, {"health", k.health}, {"attack", k.attack}});
    state["preview"] = {{"round", c.round}, {"routeknown", c.routeKnown}, {"kinds", kinds}, {"routes", c.routes}};
  }
  if (const auto& f = game.forecast->last()) {
    state["forecast"] = {{"round", f->round},
                         {"runs", f->runs},
                         {"lost", f->lost},
                         {"escaped", SpreadState(f->escaped)},
                         {"leader", SpreadState(f->leaderHealth)},
                         {"open", game.forecast->IsOpen()}};
  }
}
