#pragma once
#include <memory>

#include "engine/math.h"

class AudioManager;
class Camera;
class Canvas;
class CanvasUi;
class CardSelection;
class ChooseGener;
class ChooseLevel;
class CoverageMap;
class CreatMoster;
class CreatTower;
class ForecastPanel;
class GameLose;
class GameManage;
class GameObject;
class GameWin;
class GoldShow;
class Guide;
class MainMenu;
class MapScripts;
class PlayerTools;
class ReplayRecorder;
class ReplaySave;
class RoundPreview;
class Scene;
class ShowSkill;
class TowerBag;
class TowerStatsList;

// The whole game scene, assembled in code: the manager, the map with its "Grounds", the tile and
// enemy templates, the camera, and the canvas with its controls, each wired to the references its
// behaviour expects. Building it runs the game's start-up.
struct GameScene {
  GameScene(Scene& scene, int screenWidth, int screenHeight);
  ~GameScene();
  // The screen changed size: the input, the canvas (fitted anew), the camera's viewport (the
  // band the battle screen's bars leave free) and its limits follow.
  void Resize(int screenWidth, int screenHeight);
  // The mouse wheel turned `steps` at a screen point: it zooms the board where a pinch would.
  void ZoomByWheel(Vec2 at, float steps);

  // The camera sees the board in the band between the battle screen's bars.
  void FrameBoardArea();

  Scene& scene;
  std::unique_ptr<Camera> camera;
  AudioManager* audio = nullptr;
  GameManage* manage = nullptr;
  MapScripts* map = nullptr;
  CreatMoster* waves = nullptr;
  CreatTower* towers = nullptr;
  Canvas* canvas = nullptr;
  CanvasUi* canvasUi = nullptr;
  MainMenu* menu = nullptr;
  TowerBag* bag = nullptr;
  CardSelection* cards = nullptr;
  GameWin* win = nullptr;
  GameLose* lose = nullptr;
  ChooseLevel* levels = nullptr;
  ChooseGener* geners = nullptr;
  GoldShow* gold = nullptr;
  PlayerTools* tools = nullptr;  // the player-tools bar: features add their buttons to it here
  CoverageMap* coverage = nullptr;
  Guide* guide = nullptr;
  ShowSkill* banner = nullptr;
  TowerStatsList* stats = nullptr;
  ReplaySave* winReplay = nullptr;  // the result screens' offer to keep the replay
  ReplaySave* loseReplay = nullptr;
  ReplayRecorder* recorder = nullptr;  // told of the size changes and the wheel, when a run is recorded
  RoundPreview* preview = nullptr;
  ForecastPanel* forecast = nullptr;
};
