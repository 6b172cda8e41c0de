#pragma once
#include "engine/math.h"

class CardSelection;
class CreatTower;
class GameObject;
class Guide;
class ShowCard;
class ShowMosterMes;
class ShowTowerMes;
class TowerBag;
class TowerStatsList;

// The battle's screens, each laid out in one file of this folder, on a portrait canvas of
// 1080 x 1920 units. Build them inside Scene::Build, after the battle controls they draw over.

// draft_screen.cpp: the card draft, its backdrop and its general panel. The draft shows the fight
// control and hides the choose control when its last card is taken.
CardSelection& BuildDraftScreen(GameObject& canvas, GameObject& fightbtn, GameObject& choosebtn, TowerBag& bag);

// bag_screen.cpp: the bag list, a built tower's actions and details, and the enemy panel.
TowerBag& BuildBagScreen(GameObject& canvas, CreatTower& towers);

// info_panels.cpp: the unit panels, each centred at `position` from `anchor` of its parent, all
// hidden until their screen shows them.
ShowCard& BuildCardInfoPanel(GameObject& parent, Vec2 anchor, Vec2 position);
ShowTowerMes& BuildTowerInfoPanel(GameObject& parent, Vec2 anchor, Vec2 position);
ShowMosterMes& BuildMosterInfoPanel(GameObject& parent, Vec2 anchor, Vec2 position);

// stats_screen.cpp: the towers' numbers as a sortable list, hidden until opened; and the button
// that opens it with the whole level's numbers, put in a result screen's dialog.
TowerStatsList& BuildStatsList(GameObject& canvas, CreatTower& towers);
void AddReportButton(GameObject& dialog, TowerStatsList& list);

// guide_hand.cpp: the tutorial hand of the first levels, tapping at `pointedAt`; hidden until a
// level shows it.
Guide& BuildGuide(GameObject& canvas, GameObject& pointedAt);
