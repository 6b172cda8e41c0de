/*
 * Works out which round the player faces next and previews its enemies and routes.
 * ComingRoundNumber picks the number from the state of the waves; PreviewComingRound then groups
 * that round's spawn list by kind and collects the routes from AStar. Routes are kept there with
 * the road end first, so each is reversed before it is handed out.
 */
#include "world/coming_round.h"

#include <algorithm>

#include "core/game_data.h"
#include "data/level_data.h"
#include "data/people_data.h"
#include "world/a_star.h"
#include "world/creat_moster.h"

namespace {

bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

std::vector<int> FromStart(std::vector<int> cells) {
  std::reverse(cells.begin(), cells.end());
  return cells;
}

}  // namespace

// Between rounds the next one has not drawn its route yet: every route is still possible.
int ComingRoundNumber(const CreatMoster& waves, bool& routeKnown) {
  routeKnown = false;
  if (!GameData::GetInstance().gameisstart || waves.outcome != 0) return 0;
  if (waves.isoutmoster || !waves.GetMosterList().empty()) return 0;
  // A visible card button means the next round has not been called: after round 2 of 5 this gives
  // 3, after round 5 it gives 0.
  if (Shown(waves.choosecardbtn)) return waves.nowroundnum < waves.maxround ? waves.nowroundnum + 1 : 0;
  routeKnown = true;
  return waves.nowroundnum >= 1 ? waves.nowroundnum : 0;
}

ComingRound PreviewComingRound(const CreatMoster& waves) {
  ComingRound coming;
  coming.round = ComingRoundNumber(waves, coming.routeKnown);
  // Returning a fresh value also drops a routeKnown that was set along with round 0.
  if (coming.round == 0 || coming.round > static_cast<int>(waves.outmoster.size())) return ComingRound{};
  const std::vector<int32_t> scaling = LevelData::GetInstance().GetNowleverAttr(coming.round);
  for (int32_t id : waves.outmoster[static_cast<size_t>(coming.round - 1)]) {
    auto kind = std::find_if(coming.kinds.begin(), coming.kinds.end(), [id](const auto& k) { return k.id == id; });
    // Attributes are scaled once per kind: the ids 3, 3, 5 make two kinds with counts 2 and 1.
    if (kind == coming.kinds.end()) {
      const AttrList attr = CreatMoster::ScaledAttr(id, scaling);
      coming.kinds.push_back({id, PeopleData::GetInstance().GetPeopleName(id), 0, attr[Attr::MaxHealth],
                              attr[Attr::Attack]});
      kind = coming.kinds.end() - 1;
    }
    ++kind->count;
  }
  const AStar& routes = AStar::GetInstance();
  if (coming.routeKnown) {
    coming.routes.push_back(FromStart(routes.GetPath()));
  } else {
    // Equal routes are kept once, so the size check below counts distinct ways.
    for (const auto& route : routes.roadpath)
      if (std::find(coming.routes.begin(), coming.routes.end(), FromStart(route)) == coming.routes.end())
        coming.routes.push_back(FromStart(route));
    // A level with one way through leaves nothing to the draw.
    coming.routeKnown = coming.routes.size() == 1;
  }
  return coming;
}
