#include "app/sim/sim_game.h"

#include <cmath>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "app/game_operations.h"
#include "app/game_scene.h"
#include "app/script_runner.h"
#include "combat/tower_script.h"
#include "combat/tower_skill.h"
#include "core/attr_list.h"
#include "data/card_data.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/ui.h"
#include "progress/money_data.h"
#include "progress/player_data.h"
#include "progress/show_skill.h"
#include "screens/card_selection.h"
#include "screens/game_lose.h"
#include "screens/game_win.h"
#include "screens/tower_bag.h"
#include "world/a_star.h"
#include "world/creat_moster.h"
#include "world/creat_tower.h"
#include "world/road_end.h"

namespace {

// A tall phone screen, so that every map of the game is framed whole and each cell can be tapped.
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;

ContextServices Services(const std::string& dataRoot, uint64_t seed) {
  ContextServices s;
  s.dataRoot = dataRoot;
  s.seed = seed;
  // A fixed date: a bot's game never depends on when it is played.
  s.clock = std::make_unique<ManualClock>();
  return s;
}

bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

// splitmix64: the bot's own choices never draw from the game's random stream.
uint64_t NextBits(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

SimGame::SimGame(const std::string& dataRoot, uint64_t seed, int level)
    : context_(Services(dataRoot, seed)), scope_(context_), scene_(context_.time()), botState_(seed ^ 0xB07B07ull) {
  // The bot reads the board, not the log; a refused move reaches it as an exception.
  context_.log().SetSink(Log::SilentSink);
  game_ = std::make_unique<GameScene>(scene_, kScreenWidth, kScreenHeight);
  runner_ = std::make_unique<ScriptRunner>(scene_, kStep, std::cout);
  ConnectScriptRunner(*runner_, *game_, kStep);
  // A new player with full stamina, sent to the level under test.
  MoneyData::GetInstance().SetPowerNum(MoneyData::kPowerCap);
  MoneyData::GetInstance().SetPowerTime(context_.clock().Now().ToString());
  PlayerData::GetInstance().setLevelInfo(level);
  PlayerData::GetInstance().SetNowLevel(level);
}

SimGame::~SimGame() = default;

void SimGame::Do(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  runner_->Perform(words);
}

void SimGame::TapCell(int row, int col) {
  // Best in the middle of the camera's view (the band between the battle screen's bars); a cell at
  // the map's edge, where the camera stops, is still tapped anywhere in that band.
  constexpr float kReachLow = 0.25f, kReachHigh = 0.75f, kMargin = 0.05f, kBandLow = kMargin, kBandHigh = 1 - kMargin;
  constexpr float kLongestDrag = 400;
  constexpr int kMostDrags = 24;
  const Camera& camera = *game_->camera;
  const float x0 = static_cast<float>(camera.pixelX()), y0 = static_cast<float>(camera.pixelY());
  const float w = static_cast<float>(camera.pixelWidth()), h = static_cast<float>(camera.pixelHeight());
  const Vec2 centre{x0 + w / 2, y0 + h / 2};
  auto onScreen = [&] {
    const Vec3 s = camera.WorldToScreenPoint({static_cast<float>(col), 0, -static_cast<float>(row)});
    return Vec2{s.x, s.y};
  };
  auto within = [&](Vec2 p, float low, float high) {
    return p.x >= x0 + w * kMargin && p.x <= x0 + w * (1 - kMargin) && p.y >= y0 + h * low && p.y <= y0 + h * high;
  };
  float lastDistance = -1;
  for (int drags = 0; drags < kMostDrags; ++drags) {
    const Vec2 at = onScreen();
    Vec2 move = centre - at;
    const float distance = std::sqrt(move.x * move.x + move.y * move.y);
    // Done when in easy reach, or when the camera has stopped at the map's edge.
    if (within(at, kReachLow, kReachHigh) || (lastDistance >= 0 && distance > lastDistance - 1)) break;
    lastDistance = distance;
    if (distance > kLongestDrag) move = move * (kLongestDrag / distance);
    const Vec2 from = centre - move * 0.5f, to = centre + move * 0.5f;
    Do("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
       std::to_string(to.y) + " 0.2");
  }
  const Vec2 at = onScreen();
  if (!within(at, kBandLow, kBandHigh) || IsPointerOverUi(*game_->canvas, at))
    throw CellOutOfReach("cell " + std::to_string(row) + " " + std::to_string(col) + " cannot be brought into reach");
  // A second tap on the chosen tile would close it (and count as a double tap): first tap the
  // road, which lets go of the tile, so the panel opens afresh.
  const CreatTower& towers = *game_->towers;
  if (towers.nowchooserow == row && towers.nowchoosecol == col) {
    for (int32_t cell : RoadCells()) {
      const Vec3 s = camera.WorldToScreenPoint({static_cast<float>(cell % 100), 0, -static_cast<float>(cell / 100)});
      const Vec2 road{s.x, s.y};
      if (within(road, kBandLow, kBandHigh) && !IsPointerOverUi(*game_->canvas, road)) {
        Do("tapcell " + std::to_string(cell / 100) + " " + std::to_string(cell % 100));
        break;
      }
    }
  }
  Do("tapcell " + std::to_string(row) + " " + std::to_string(col));
  WaitOutSkillBanner();
}

// Two taps in a row on one tower are a double tap: a charged skill fires and holds the battle for
// its banner, during which the battlefield takes no taps.
void SimGame::WaitOutSkillBanner() {
  const ShowSkill* banner = game_->banner;
  for (int frame = 0; banner && Shown(banner->showinter) && frame < 600; ++frame) Frames(1);
}

void SimGame::Frames(long count) {
  for (long i = 0; i < count; ++i) scene_.Step(kStep);
}

void SimGame::Wait(float seconds) { Frames(static_cast<long>(seconds / kStep + 0.5f)); }

SimGame::Phase SimGame::phase() const {
  const CreatMoster& waves = *game_->waves;
  if (waves.outcome == 1) return Phase::Won;
  if (waves.outcome == 2) return Phase::Lost;
  if (Shown(game_->cards->bginter)) return Phase::Draft;
  if (waves.isoutmoster || !waves.GetMosterList().empty()) return Phase::Fight;
  if (Shown(waves.fightbtn)) return Phase::Prepare;
  if (Shown(waves.choosecardbtn)) return Phase::BeforeRound;
  return Phase::Fight;
}

int SimGame::round() const { return game_->waves->nowroundnum; }
int SimGame::maxRound() const { return game_->waves->maxround; }

std::vector<int32_t> SimGame::Dealt() const {
  std::vector<int32_t> dealt;
  for (size_t i = 0; i < game_->cards->nowcardlist.size(); ++i)
    if (game_->cards->Card(static_cast<int32_t>(i))) dealt.push_back(game_->cards->nowcardlist[i]);
  return dealt;
}

int SimGame::refreshesLeft() const { return CardData::GetInstance().GetReshNum(); }
bool SimGame::leaderPick() const { return game_->cards->leaderchoose; }
const std::vector<int32_t>& SimGame::bag() const { return game_->bag->GetBagList(); }

std::vector<SimGame::Site> SimGame::Sites() const {
  std::vector<Site> sites;
  const CreatTower& towers = *game_->towers;
  for (int r = 0; r < towers.walllist.Rows(); ++r)
    for (int c = 0; c < towers.walllist.Cols(); ++c) {
      const Ref<GameObject>& tile = towers.walllist(r, c);
      if (!tile) continue;
      TowerScript* tower = towers.hastower(r, c) ? tile->GetComponent<TowerScript>() : nullptr;
      sites.push_back({r, c, tower});
    }
  return sites;
}

std::vector<int32_t> SimGame::RoadCells() const {
  std::vector<int32_t> cells;
  for (const auto& route : AStar::GetInstance().roadpath) cells.insert(cells.end(), route.begin(), route.end());
  return cells;
}

std::vector<SimGame::Site> SimGame::ChargedSkills() const {
  std::vector<Site> ready;
  for (const Site& site : Sites()) {
    if (!site.tower) continue;
    const auto* skill = site.tower->gameObject().GetComponent<TowerSkill>();
    if (skill && skill->nowlevel > 0 && skill->nowkillnum >= TowerSkill::kFullCharge) ready.push_back(site);
  }
  return ready;
}

int EscapedEnemies(const Scene& scene) {
  int total = 0;
  for (RoadEnd* end : scene.FindObjectsOfType<RoadEnd>())
    if (!end->gameObject().IsDestroyed()) total += end->nownum;
  return total;
}

namespace {
TowerScript* LeaderTower(const CreatTower& towers) {
  const int row = towers.nowleadercor / 100, col = towers.nowleadercor % 100;
  if (towers.nowleadercor < 0 || !towers.hastower(row, col)) return nullptr;
  const Ref<GameObject>& tile = towers.walllist(row, col);
  return tile ? tile->GetComponent<TowerScript>() : nullptr;
}
}  // namespace

int32_t LeaderHealth(const CreatTower& towers) {
  const TowerScript* leader = LeaderTower(towers);
  return leader && !leader->isdeath ? leader->finalattr.at(Attr::Health) : 0;
}

SimGame::Site SimGame::LeaderSite() const {
  const CreatTower& towers = *game_->towers;
  return {towers.nowleadercor / 100, towers.nowleadercor % 100, LeaderTower(towers)};
}

int SimGame::escaped() const { return EscapedEnemies(scene_); }

int32_t SimGame::leaderHealth() const { return LeaderHealth(*game_->towers); }

int SimGame::CollectReward() {
  constexpr int kPatienceFrames = 600;
  const bool won = phase() == Phase::Won;
  GameObject* confirm = won ? game_->win->nextbtn.get()
                            : (game_->lose->coininter ? game_->lose->coininter->Find("yesbtn") : nullptr);
  for (int frame = 0; confirm && !confirm->activeInHierarchy() && frame < kPatienceFrames; ++frame) Frames(1);
  const int32_t before = gold();
  Do(won ? "call GameWin.Next" : "call GameLose.Yes");
  for (int frame = 0; gold() == before && frame < kPatienceFrames; ++frame) Frames(1);
  return gold() - before;
}

int32_t SimGame::gold() const { return MoneyData::GetInstance().GetGoldNum(); }

uint64_t SimGame::random(uint64_t bound) { return bound == 0 ? 0 : NextBits(botState_) % bound; }
