#pragma once
#include "engine/scene.h"

// The templates of the battlefield: the five tiles of a map and the enemy.
Template RoadTile();
Template RoadStartTile();
Template RoadEndTile();
Template WallTile();
Template BuildTile();
Template EnemyUnit();
