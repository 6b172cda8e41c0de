#pragma once
#include "engine/math.h"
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
// One road cell of the coverage map: a tint over the ground and, above it, the text "dps".
Template CoverageCell();
// A mark on a road cell of the coming round's route: the drawn route's, or a route it may still draw.
Template RouteMark(bool drawn);

// Half the size of a unit's hit box: well inside its tile, so neighbours never touch.
inline constexpr Vec3 kUnitHitBoxHalf{0.3f, 0.5f, 0.3f};

// Lets only the volumes the game reacts to meet: ranges and hit boxes, road ends and enemies,
// kills in flight and their targets.
void ConfigureBattlefieldContacts(TriggerWorld& world);
