#include "app/sim/bot_strategy.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "app/sim/sim_game.h"
#include "combat/tower_script.h"
#include "core/attr_list.h"
#include "data/card_data.h"
#include "data/people_data.h"
#include "screens/tower_bag.h"

namespace {

constexpr float kDecisionPause = 0.5f;  // a player's beat between moves
constexpr float kTapPause = 0.1f;
constexpr double kLevelTimeLimit = 4 * 3600;  // a level that runs longer than this is stuck

std::string Cell(int row, int col) { return std::to_string(row) + " " + std::to_string(col); }

int CountIn(const std::vector<int32_t>& list, int32_t general) {
  return static_cast<int>(std::count(list.begin(), list.end(), general));
}

// Builds bag entry bagIndex on the site; false, with nothing done, when the site is out of reach.
bool Build(SimGame& game, const SimGame::Site& site, int bagIndex) {
  try {
    game.TapCell(site.row, site.col);
  } catch (const CellOutOfReach&) {
    return false;
  }
  game.Wait(kTapPause);
  game.Do("call CreatTower " + std::to_string(bagIndex));
  game.Wait(kTapPause);
  return true;
}

// Selects the tower and presses 升级; false, with nothing done, when the tower is out of reach.
bool LevelUp(SimGame& game, const SimGame::Site& site) {
  const int before = site.tower->GetLevel();
  try {
    game.TapCell(site.row, site.col);
  } catch (const CellOutOfReach&) {
    return false;
  }
  game.Wait(kTapPause);
  game.Do("call LevelUp");
  game.Wait(kTapPause);
  if (site.tower->GetLevel() != before + 1)
    throw std::runtime_error("the tower at " + Cell(site.row, site.col) + " did not go up a level");
  return true;
}

// Towers that have copies enough in the bag to go up one level.
std::vector<SimGame::Site> LevelUpCandidates(SimGame& game) {
  std::vector<SimGame::Site> ready;
  for (const SimGame::Site& site : game.Sites()) {
    if (!site.tower || site.tower->isdeath) continue;
    const int level = site.tower->GetLevel();
    if (level >= TowerBag::kTopLevel) continue;
    if (CountIn(game.bag(), site.tower->GetTowerId()) >= TowerBag::kLevelNeed[static_cast<size_t>(level - 1)])
      ready.push_back(site);
  }
  return ready;
}

// Empty build tiles, but those found out of reach this time.
std::vector<SimGame::Site> FreeSites(SimGame& game, const std::set<int>& outOfReach) {
  std::vector<SimGame::Site> free;
  for (const SimGame::Site& site : game.Sites())
    if (!site.tower && !outOfReach.count(site.row * 100 + site.col)) free.push_back(site);
  return free;
}

// Builds the leader from the first card, then takes card 0 for the bag: the null strategy.
class LeaderOnly final : public BotStrategy {
 public:
  void Draft(SimGame& game) override { game.Do("call ChooseCard 0"); }
  void Prepare(SimGame&) override {}
  void Fight(SimGame&) override {}
};

// Random legal moves: the floor any strategy must beat.
class RandomMoves final : public BotStrategy {
 public:
  void Draft(SimGame& game) override {
    const size_t dealt = game.Dealt().size();
    game.Do("call ChooseCard " + std::to_string(game.random(dealt)));
  }
  void Prepare(SimGame& game) override {
    for (auto ready = LevelUpCandidates(game); !ready.empty() && game.random(2) == 0; ready = LevelUpCandidates(game))
      if (!LevelUp(game, ready[game.random(ready.size())])) break;
    std::set<int> outOfReach;
    while (!game.bag().empty() && game.random(4) != 0) {
      const auto free = FreeSites(game, outOfReach);
      if (free.empty()) break;
      const SimGame::Site& site = free[game.random(free.size())];
      if (!Build(game, site, static_cast<int>(game.random(game.bag().size()))))
        outOfReach.insert(site.row * 100 + site.col);
    }
  }
  void Fight(SimGame& game) override {
    for (const SimGame::Site& site : game.ChargedSkills())
      if (game.random(2) == 0) game.Do("call ReleaseSkill " + Cell(site.row, site.col));
  }
};

// Drafts towards the combos closest to their next level, builds where a tower sees the most road
// (the road near the leader first), levels up with copies and fires every charged skill.
class Greedy final : public BotStrategy {
 public:
  void Draft(SimGame& game) override {
    const auto dealt = game.Dealt();
    int best = 0;
    double bestScore = -1;
    for (size_t i = 0; i < dealt.size(); ++i) {
      const double score = game.leaderPick() ? LeaderScore(dealt[i]) : CardScore(game, dealt[i]);
      if (score > bestScore) bestScore = score, best = static_cast<int>(i);
    }
    game.Do("call ChooseCard " + std::to_string(best));
  }

  void Prepare(SimGame& game) override {
    for (auto ready = LevelUpCandidates(game); !ready.empty() && LevelUp(game, ready.front());
         ready = LevelUpCandidates(game)) {
    }
    BuildAll(game);
  }

  void Fight(SimGame& game) override {
    for (const SimGame::Site& site : game.ChargedSkills()) game.Do("call ReleaseSkill " + Cell(site.row, site.col));
  }

 private:
  // The leader must last: health and armour count most.
  static double LeaderScore(int32_t general) {
    const AttrList& a = PeopleData::GetInstance().GetPeopleAttr(general);
    return a[Attr::MaxHealth] + 4.0 * a[Attr::Armour] + a[Attr::Attack];
  }

  // Distinct generals planned for the board: built or waiting in the bag.
  static std::set<int32_t> Planned(SimGame& game) {
    std::set<int32_t> planned(game.bag().begin(), game.bag().end());
    for (const SimGame::Site& site : game.Sites())
      if (site.tower) planned.insert(site.tower->GetTowerId());
    return planned;
  }

  static int CopiesHeld(SimGame& game, int32_t general) {
    int copies = CountIn(game.bag(), general);
    for (const SimGame::Site& site : game.Sites())
      if (site.tower && site.tower->GetTowerId() == general) copies += site.tower->GetLevel();
    return copies;
  }

  static double CardScore(SimGame& game, int32_t general) {
    const CardData& cards = CardData::GetInstance();
    const std::set<int32_t> planned = Planned(game);
    if (planned.count(general)) {
      // A copy is worth keeping until the tower can reach the top level.
      return CopiesHeld(game, general) < 1 + TowerBag::kLevelNeed[0] + TowerBag::kLevelNeed[1] ? 1.5 : 0.5;
    }
    double score = 1;
    const std::vector<int32_t>& record = cards.GetGenerCombo(general);
    for (size_t k = 0; k < 2 && k < record.size(); ++k) score += ComboPull(planned, record[k]);
    return score;
  }

  // How much one more member brings a combo towards its next level: a member that completes a
  // level counts most, one that leaves it far away little.
  static double ComboPull(const std::set<int32_t>& planned, int32_t combo) {
    const CardData& cards = CardData::GetInstance();
    auto it = cards.combattr.find(combo);
    if (it == cards.combattr.end()) return 0;
    int members = 0;
    for (int32_t g : planned) {
      const std::vector<int32_t>& record = cards.GetGenerCombo(g);
      if (std::find(record.begin(), record.begin() + std::min<size_t>(2, record.size()), combo) !=
          record.begin() + std::min<size_t>(2, record.size()))
        ++members;
    }
    const std::vector<int32_t>& attr = it->second;
    const int levels = attr.empty() ? 0 : attr[0];
    for (int level = 1; level <= levels && level < static_cast<int>(attr.size()); ++level) {
      const int need = attr[static_cast<size_t>(level)];
      if (members < need) return 4.0 / (need - members);
    }
    return 0;
  }

  // Enemies on the road near the leader are the ones that can shoot it: a player guards that
  // stretch first, so its cells count kLeaderRoadWeight times.
  static constexpr float kLeaderGuardRadius = 4.0f;
  static constexpr int kLeaderRoadWeight = 3;

  static bool Within(int32_t cell, int row, int col, float radius) {
    const float dr = static_cast<float>(cell / 100 - row), dc = static_cast<float>(cell % 100 - col);
    return dr * dr + dc * dc <= radius * radius;
  }

  // Road cells within a tower's reach from the site, the leader's stretch weighted.
  static int RoadInReach(const std::vector<int32_t>& road, const SimGame::Site& leader, const SimGame::Site& site,
                         float reach) {
    int seen = 0;
    for (int32_t cell : road)
      if (Within(cell, site.row, site.col, reach))
        seen += Within(cell, leader.row, leader.col, kLeaderGuardRadius) ? kLeaderRoadWeight : 1;
    return seen;
  }

  // Builds the bag's distinct generals first, copies held back for level-ups once a tower of the
  // general stands, on the free sites that see the most road.
  static void BuildAll(SimGame& game) {
    const std::vector<int32_t> road = game.RoadCells();
    const SimGame::Site leader = game.LeaderSite();
    std::set<int> outOfReach;
    for (;;) {
      const auto free = FreeSites(game, outOfReach);
      if (free.empty() || game.bag().empty()) return;
      const int entry = ChooseEntry(game);
      if (entry < 0) return;
      const int32_t general = game.bag()[static_cast<size_t>(entry)];
      const float reach = static_cast<float>(PeopleData::GetInstance().GetPeopleAttr(general)[Attr::Range]) / 100.0f;
      const SimGame::Site* best = &free.front();
      int bestSeen = -1;
      for (const SimGame::Site& site : free) {
        const int seen = RoadInReach(road, leader, site, reach);
        if (seen > bestSeen) bestSeen = seen, best = &site;
      }
      if (!Build(game, *best, entry)) outOfReach.insert(best->row * 100 + best->col);
    }
  }

  // The bag entry to build next: a general not on the board yet first (a new member for the
  // combos), then the copies that no level-up took.
  static int ChooseEntry(SimGame& game) {
    std::set<int32_t> built;
    for (const SimGame::Site& site : game.Sites())
      if (site.tower) built.insert(site.tower->GetTowerId());
    const std::vector<int32_t>& bag = game.bag();
    for (size_t i = 0; i < bag.size(); ++i)
      if (!built.count(bag[i])) return static_cast<int>(i);
    return bag.empty() ? -1 : 0;
  }
};

}  // namespace

const std::vector<std::string>& StrategyNames() {
  static const std::vector<std::string> names = {"greedy", "random", "leader"};
  return names;
}

std::unique_ptr<BotStrategy> MakeStrategy(const std::string& name) {
  if (name == "greedy") return std::make_unique<Greedy>();
  if (name == "random") return std::make_unique<RandomMoves>();
  if (name == "leader") return std::make_unique<LeaderOnly>();
  throw std::invalid_argument("no strategy called \"" + name + "\" (greedy, random or leader)");
}

namespace {

// One move of the bot at the moment the game waits for, and a player's beat after it; false,
// with nothing done, once the level is won or lost.
bool PlayMove(SimGame& game, BotStrategy& bot) {
  if (game.gameSeconds() > kLevelTimeLimit) throw std::runtime_error("the level did not end within four hours");
  switch (game.phase()) {
    case SimGame::Phase::BeforeRound:
      game.Do("call NextRound");
      game.Wait(kDecisionPause);
      return true;
    case SimGame::Phase::Draft:
      if (game.Dealt().empty()) {
        game.Frames(1);
        return true;
      }
      bot.Draft(game);
      game.Wait(kDecisionPause);
      return true;
    case SimGame::Phase::Prepare:
      bot.Prepare(game);
      game.Do("call StartOutMoster");
      return true;
    case SimGame::Phase::Fight:
      bot.Fight(game);
      game.Wait(kDecisionPause);
      return true;
    case SimGame::Phase::Won:
    case SimGame::Phase::Lost:
      break;
  }
  return false;
}

}  // namespace

void PlayUntilFight(SimGame& game, BotStrategy& bot, int round) {
  game.Do("call StartMap");
  while (!(game.phase() == SimGame::Phase::Prepare && game.round() == round))
    if (!PlayMove(game, bot)) throw std::runtime_error("the level ended before round " + std::to_string(round));
  bot.Prepare(game);
  game.Frames(1);
}

LevelResult PlayLevel(SimGame& game, BotStrategy& bot) {
  game.Do("call StartMap");
  while (PlayMove(game, bot)) {
  }
  LevelResult result;
  result.won = game.phase() == SimGame::Phase::Won;
  result.rounds = game.round();
  result.maxRounds = game.maxRound();
  result.leaderHealth = game.leaderHealth();
  result.escaped = game.escaped();
  result.gameSeconds = game.gameSeconds();
  result.goldEarned = game.CollectReward();
  return result;
}
