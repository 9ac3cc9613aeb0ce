#pragma once
// The living enemies near a point, for the hero's skills, found by walking the world's enemy list
// instead of asking the physics world. A physics sphere query first brings the broadphase up to
// date with whatever entered or left since the last query, which walks every touching pair of the
// crowd: in a full fight each skill that fired a shot and then looked for its next target paid
// that walk again (a millisecond or more). Walking a thousand enemies costs a few microseconds.
//
// An enemy counts exactly when the physics query would report it: its collider, active and where
// its transform puts it now, touches the sphere (a sphere collider up to the sum of the radii, as
// the physics test; other shapes by their bounding sphere). Hits come in the world's list order.
#include <glm/vec3.hpp>

#include "core/query_result.h"

namespace vesk {

class World;
class EnemyScript;
class Collider;

/// Fills one of the world's enemy query results (give it back as with the query manager's own:
/// Dispose(), or a QueryResult::Use).
QueryResult<EnemyScript*>& EnemiesInSphere(World& world, const glm::vec3& centre, float radius);

/// Whether `collider`, where its entity stands now, touches the sphere (centre, radius).
bool ColliderTouchesSphere(const Collider& collider, const glm::vec3& centre, float radius);

}  // namespace vesk
