#pragma once
#include "engine/scene.h"

class TriggerWorld;

// The templates of the battlefield: the five tiles of a map and the enemy. Build tiles and enemies
// carry their unit templates: the kill projectile and the combat popups.
Template RoadTile();
Template RoadStartTile();
Template RoadEndTile();
Template WallTile();
Template BuildTile();
Template EnemyUnit();

// Lets only the volumes the game reacts to meet: ranges and hit boxes, road ends and enemies,
// kills in flight and their targets.
void ConfigureBattlefieldContacts(TriggerWorld& world);
