#pragma once
#include "engine/scene.h"

// The templates of the battlefield: the five tiles of a map and the enemy. Build tiles and enemies
// carry their unit templates: the kill projectile and the combat popups.
Template RoadTile();
Template RoadStartTile();
Template RoadEndTile();
Template WallTile();
Template BuildTile();
Template EnemyUnit();
