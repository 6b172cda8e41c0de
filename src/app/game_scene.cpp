#include "app/game_scene.h"

#include <array>
#include <cmath>
#include <string>

#include "app/audio_setup.h"
#include "app/battlefield_templates.h"
#include "app/look_ahead_tools.h"
#include "app/replay_recorder.h"
#include "combat/sha_script.h"
#include "core/game_data.h"
#include "core/game_speed.h"
#include "engine/camera.h"
#include "engine/context.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "progress/change_combo.h"
#include "progress/show_skill.h"
#include "screens/battle_bars.h"
#include "screens/battle_screens.h"
#include "screens/canvas_ui.h"
#include "screens/card_selection.h"
#include "screens/choose_gener.h"
#include "screens/choose_level.h"
#include "screens/coverage_legend.h"
#include "screens/game_lose.h"
#include "screens/game_win.h"
#include "screens/gold_show.h"
#include "screens/guide.h"
#include "screens/level_screens.h"
#include "screens/main_menu.h"
#include "screens/menu_screens.h"
#include "screens/player_tools.h"
#include "screens/progress_screens.h"
#include "screens/recovery_notice.h"
#include "screens/replay_save.h"
#include "screens/setting.h"
#include "screens/tower_stats_list.h"
#include "screens/ui_builders.h"
#include "services/audio_manager.h"
#include "world/coverage_map.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"
#include "world/game_manage.h"
#include "world/map_data.h"
#include "world/map_scripts.h"

namespace {
// One wheel step zooms as far as two fingers spreading this many pixels apart would.
constexpr float kWheelPinchPixels = 300;

// The speed button's caption ("×2"), made once for each speed: the button asks for it every frame.
const std::string& SpeedCaption(int speed) {
  static const std::array<std::string, GameSpeed::kFastest> captions = [] {
    std::array<std::string, GameSpeed::kFastest> made;
    for (int s = 1; s <= GameSpeed::kFastest; ++s) made[s - 1] = "×" + std::to_string(s);
    return made;
  }();
  return captions.at(static_cast<size_t>(speed - 1));
}
}  // namespace

GameScene::GameScene(Scene& s, int screenWidth, int screenHeight) : scene(s), camera(std::make_unique<Camera>()) {
  camera->SetViewport(screenWidth, screenHeight);
  camera->eulerAngles = {80, 0, 0};
  camera->orthographicSize = 8;
  scene.input().SetScreenSize(screenWidth, screenHeight);
  ConfigureBattlefieldContacts(TriggerWorld::Of(scene));
  KillFlights::Of(scene);  // in place before the first frame, whichever phase fires the first kill
  const auto buildObjects = [&] {
    audio = &BuildAudioManager(scene);
    GameObject& mapObject = scene.CreateObject("map");
    GameObject& grounds = scene.CreateObject("Grounds", &mapObject);
    map = &mapObject.AddComponent<MapScripts>();
    waves = &mapObject.AddComponent<CreatMoster>();
    towers = &mapObject.AddComponent<CreatTower>();
    map->grounds = grounds.ref();
    map->road = RoadTile();
    map->roadstart = RoadStartTile();
    map->roadend = RoadEndTile();
    map->nobuildwall = WallTile();
    map->buildpoint = BuildTile();
    map->maincam = camera.get();
    map->audiosp = RefOf(audio);
    towers->maincam = camera.get();
    waves->mostercube = EnemyUnit();
    waves->grounds = grounds.ref();
    coverage = &mapObject.AddComponent<CoverageMap>();
    coverage->grounds = grounds.ref();
    coverage->hitHalf = kUnitHitBoxHalf;
    coverage->covercell = CoverageCell();

    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvas = &canvasObject.AddComponent<Canvas>();
    canvas->SetScreenSize({static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
    canvasUi = &canvasObject.AddComponent<CanvasUi>();

    GameObject& manager = scene.CreateObject("GameManage");
    manage = &manager.AddComponent<GameManage>();
    manage->map = mapObject.ref();
    manage->mapsp = RefOf(map);
    manage->audiosp = RefOf(audio);
    canvasUi->gmsp = RefOf(manage);
    canvasUi->audiosp = RefOf(audio);

    GameObject& battle = UiBox(canvasObject, "battle", {0.5f, 0.5f}, {}, {1080, 1920});
    battle.GetComponent<RectTransform>()->Stretch();
    // A thin line along the top, over the combo strip, so the band above the board holds both.
    manage->levelText = RefOf(&UiLabel(battle, "levelText", "", {0, 1}, {160, -30}, {300, 60}));
    waves->roundtext = RefOf(&UiLabel(battle, "roundtext", "", {1, 1}, {-160, -30}, {300, 60}));
    manage->levelText->fontSize = waves->roundtext->fontSize = 30;
    // In the gold of the theme's captions, over the bare band above the strip.
    manage->levelText->color = waves->roundtext->color = Color::FromBytes(230, 190, 110);
    manage->playBtn =
        UiButton(battle, "playBtn", "出征", {0.5f, 0.5f}, {0, -200}, {360, 120}, [this] { manage->StartMap(); }).ref();
    GameObject& choose =
        UiButton(battle, "choosecardbtn", "下一波", {0.5f, 0}, {0, 120}, {360, 120}, [this] { waves->NextRound(); });
    GameObject& fight =
        UiButton(battle, "fightbtn", "开战", {0.5f, 0}, {0, 120}, {360, 120}, [this] { waves->StartOutMoster(); });
    waves->choosecardbtn = choose.ref();
    waves->fightbtn = fight.ref();
    manage->choosebtn = choose.ref();
    manage->outmoseterbtn = fight.ref();
    tools = &BuildPlayerTools(battle);
    tools->wavesp = RefOf(waves);
    tools->AddTool(
        "speedbtn", [] { return SpeedCaption(GameSpeed::GetInstance().speed()); },
        [] { GameSpeed::GetInstance().Cycle(); });
    tools->AddTool(
        "coverbtn", [this] { return coverage->shown ? "关覆盖" : "覆盖"; }, [this] { coverage->Toggle(); });
    BuildCoverageLegend(battle, *coverage);
    towers->combosp = RefOf(&BuildComboStrip(canvasObject));
    bag = &BuildBagScreen(canvasObject, *towers);
    cards = &BuildDraftScreen(canvasObject, fight, choose, *bag);
    BuildComboDescription(canvasObject, *towers->combosp);
    guide = &BuildGuide(canvasObject, choose);
    menu = &BuildMainMenu(canvasObject, *canvasUi);
    manage->menuinter = menu->gameObject().ref();
    canvasUi->menuinter = menu->gameObject().ref();
    win = &BuildVictoryScreen(canvasObject);
    lose = &BuildDefeatScreen(canvasObject);
    winReplay = &BuildReplaySave(win->gameObject());
    loseReplay = &BuildReplaySave(lose->gameObject());
    manage->gameoverinter = lose->gameObject().ref();
    canvasUi->wininter = win->gameObject().ref();
    canvasUi->loseinter = lose->gameObject().ref();
    // Over the result screens, which open it with the whole level's numbers.
    stats = &BuildStatsList(canvasObject, *towers);
    stats->resultscreens = {win->gameObject().ref(), lose->gameObject().ref()};
    AddReportButton(*win->panel, *stats);
    AddReportButton(*lose->panel, *stats);
    // The button tells of a round's numbers not looked at yet.
    tools->AddTool(
        "statsbtn", [this] { return std::string(stats->news ? "新战报" : "战报"); }, [this] { stats->Toggle(); });
    levels = &BuildLevelScreen(canvasObject);
    canvasUi->levelinter = levels->gameObject().ref();
    geners = &BuildGenerScreen(canvasObject);
    canvasUi->generinter = geners->gameObject().ref();
    gold = &BuildGoldCounter(canvasObject);
    geners->goldsp = RefOf(gold);
    for (RewardPanel* screen : {static_cast<RewardPanel*>(win), static_cast<RewardPanel*>(lose)}) {
      screen->goldsp = RefOf(gold);
      screen->flyend = gold->goldinter->Find("icon")->ref();
    }
    banner = &BuildSkillBanner(canvasObject);
    // The menus' panels lie over the battle and its banner.
    canvasUi->setinter = BuildSettingPanel(canvasObject, *canvasUi).gameObject().ref();
    GameObject& giveup = BuildGiveupPanel(canvasObject, *canvasUi);
    // Beside the round's control, in the bottom band.
    UiButton(battle, "setbtn", "设置", {0, 0}, {130, 120}, {200, 100},
             [this] { canvasUi->OpenSetting(*canvasUi->setinter); });
    UiButton(battle, "giveupbtn", "放弃", {1, 0}, {-130, 120}, {200, 100},
             [this, &giveup] { canvasUi->OpenIsGiveup(giveup); });
    BuildLookAheadTools(*this, battle);
    // Last, so it lies over everything the start shows.
    BuildRecoveryNotice(canvasObject, Context::Current().store().RecoveryNotice());
  };
  // A first launch writes the save's starting entries as the scene wakes: one commit for them all.
  Context::Current().store().Transaction([&] { scene.Build(buildObjects); });
  AddInterfaceSounds(scene, *canvasUi, *manage->playBtn, win->gameObject());
  FrameBoardArea();
}

// Defined here, where Camera is a complete type; the header only declares it, and unique_ptr could
// not delete it there.
GameScene::~GameScene() = default;

void GameScene::Resize(int screenWidth, int screenHeight) {
  if (recorder) recorder->Resize(screenWidth, screenHeight);
  scene.input().SetScreenSize(screenWidth, screenHeight);
  canvas->SetScreenSize({static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
  canvasUi->ChangeScale();
  FrameBoardArea();
  MapData& framing = MapData::GetInstance();
  if (framing.maincam) {
    framing.ResetLimit();
    framing.LimitJudge();
  }
}

void GameScene::FrameBoardArea() {
  const Rect area = BoardArea(*canvas);
  const auto pixel = [](float v) { return static_cast<int>(std::lround(v)); };
  camera->SetViewport(pixel(area.x), pixel(area.y), pixel(area.w), pixel(area.h));
}

void GameScene::ZoomByWheel(Vec2 at, float steps) {
  if (steps == 0) return;
  if (recorder) recorder->Wheel(at, steps);
  const GameData& flags = GameData::GetInstance();
  if (!flags.gameisstart || flags.gameisstop || flags.gamechoosecard) return;
  if (IsPointerOverUi(*canvas, at)) return;
  // Two fingers about the pointer that part (wheel up) or close by kWheelPinchPixels a step, set
  // out far enough apart that closing never passes them through each other into a zoom the other way.
  const float from = kWheelPinchPixels * (1 + std::abs(steps)) / 2, to = from + steps * kWheelPinchPixels / 2;
  towers->IsScaleUpandScaleDown({at.x - from, at.y}, {at.x + from, at.y}, {at.x - to, at.y}, {at.x + to, at.y});
}
